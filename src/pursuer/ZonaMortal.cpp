#include "pursuer/ZonaMortal.h"

#include "engine/physics/Collider.h"
#include "player/Jugador.h"

namespace noche {

void ZonaMortal::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Jugador")) return;
    if (auto* jugador = other.GetComponentInParent<Jugador>()) jugador->electrocutar();
}

NOCHE_REGISTER(ZonaMortal)

}  // namespace noche
