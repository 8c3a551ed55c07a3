/*
 * Gives the Spanish text only when a manager is running and reports 1; the reference returned
 * points into this record.
 */
#include "game/ElementoTraducido.h"

#include "game/ManagerIdioma.h"

namespace noche {

const std::string& ElementoTraducido::traduccion(engine::World& world) const {
    const ManagerIdioma* manager = servicio<ManagerIdioma>(world);
    return manager && manager->ObtenerIdioma() == 1 ? español : ingles;
}

}  // namespace noche
