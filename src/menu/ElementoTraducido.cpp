/*
 * Picks a name by the manager's language index: 1 gives Spanish, any other index English.
 */
#include "menu/ElementoTraducido.h"

#include "menu/ManagerIdioma.h"

namespace noche {

const std::string& ElementoTraducido::traduccion(engine::World& world) const {
    const ManagerIdioma* manager = servicio<ManagerIdioma>(world);
    return manager && manager->ObtenerIdioma() == 1 ? español : ingles;
}

}  // namespace noche
