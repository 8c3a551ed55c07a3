#include "menu/ElementoTraducido.h"

#include "menu/ManagerIdioma.h"

namespace noche {

const std::string& ElementoTraducido::traduccion() const {
    const ManagerIdioma* manager = ManagerIdioma::managerIdioma;
    return manager && manager->ObtenerIdioma() == 1 ? español : ingles;
}

}  // namespace noche
