/*
 * Reparents its object on Awake, then sets the local pose, in that order so the values are
 * measured from the new parent; without padre nothing moves.
 */
#include "game/Guardado.h"

namespace noche {

void Guardado::Awake() {
    if (!padre) return;
    transform().SetParent(padre);
    transform().setLocalPosition(posicion_local);
    transform().setLocalEulerAngles(rotacion_local);
}

NOCHE_REGISTER(Guardado, engine::Field("padre", &Guardado::padre),
               engine::Field("posicion_local", &Guardado::posicion_local),
               engine::Field("rotacion_local", &Guardado::rotacion_local))

}  // namespace noche
