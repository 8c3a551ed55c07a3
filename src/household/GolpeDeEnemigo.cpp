/*
 * Turns the blow of an attack into a lost night through the NocheHogar service. Start settles
 * which transform to measure against, and Golpe tests the reach at the moment it is called.
 */
#include "household/GolpeDeEnemigo.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "household/NocheHogar.h"

namespace noche {

void GolpeDeEnemigo::Start() {
    if (jugador) return;
    if (engine::GameObject* j = world().FindWithTag("Jugador")) jugador = &j->transform();
}

void GolpeDeEnemigo::Golpe() {
    // A player hiding under a bed (switched off) is out of reach.
    if (!jugador || !jugador->gameObject().activeInHierarchy()) return;
    // Measured between the two origins, with the limit itself still a hit: at the default 2.0, a
    // player 2.1 away is missed.
    if (glm::distance(transform().position(), jugador->position()) > alcance) return;
    // An empty quien falls back to this object's name as the cause.
    if (NocheHogar* noche = servicio<NocheHogar>(*this))
        noche->Perder(quien.empty() ? std::string_view(gameObject().name()) : std::string_view(quien));
}

NOCHE_REGISTER(GolpeDeEnemigo, engine::Field("quien", &GolpeDeEnemigo::quien),
               engine::Field("jugador", &GolpeDeEnemigo::jugador), engine::Field("alcance", &GolpeDeEnemigo::alcance),
               engine::Operation("Golpe", &GolpeDeEnemigo::Golpe))

}  // namespace noche
