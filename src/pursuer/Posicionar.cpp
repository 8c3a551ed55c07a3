/*
 * Copies the target's position, rotation or both onto this object, as the two flags choose; with
 * both off, or with no target, the object stays as it is.
 */
#include "pursuer/Posicionar.h"

#include "engine/core/Transform.h"

namespace noche {

void Posicionar::Copiar() {
    if (!objetivo) return;
    if (copiarPosicion) transform().setPosition(objetivo->position());
    if (copiarRotacion) transform().setRotation(objetivo->rotation());
}

NOCHE_REGISTER(Posicionar, engine::Field("objetivo", &Posicionar::objetivo),
               engine::Field("copiarPosicion", &Posicionar::copiarPosicion),
               engine::Field("copiarRotacion", &Posicionar::copiarRotacion),
               engine::Operation("Copiar", &Posicionar::Copiar))

}  // namespace noche
