/*
 * Deactivates the object listed at the given index; an index outside the list, or a null entry in
 * it, changes nothing.
 */
#include "pursuer/EventosObjetos.h"

#include <cstddef>

namespace noche {

void EventosObjetos::desactivar_objeto(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= objetos.size()) return;
    if (engine::GameObject* g = objetos[static_cast<std::size_t>(index)]) g->SetActive(false);
}

NOCHE_REGISTER(EventosObjetos, engine::Field("objetos", &EventosObjetos::objetos),
               engine::Operation("desactivar_objeto", &EventosObjetos::desactivar_objeto))

}  // namespace noche
