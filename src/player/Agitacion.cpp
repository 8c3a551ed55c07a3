/*
 * Awake records the starting volume of each source as its ceiling; Update then moves the volumes
 * part of the way toward that ceiling or toward 0, as activada says.
 */
#include "player/Agitacion.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/World.h"
#include "game/Perseguidor.h"

namespace noche {

void Agitacion::Awake() {
    fuentes = gameObject().GetComponents<engine::AudioSource>();
    volumenesIniciales.clear();
    for (engine::AudioSource* f : fuentes) volumenesIniciales.push_back(f->volume());
    psicopata = world().FindObjectOfType<Perseguidor>(true);
}

void Agitacion::Update() {
    // While the pursuer is out, the flag is cleared on each update, whoever set it.
    if (psicopata && psicopata->esta_desmayado()) activada = false;
    const float dt = world().time().deltaTime();
    // Slow to swell, ten times quicker to fade.
    const float factor = std::clamp(activada ? dt * 0.1f : dt, 0.0f, 1.0f);
    // Both lists are filled in the same order in Awake and must stay equal in length.
    for (std::size_t i = 0; i < fuentes.size(); ++i) {
        const float objetivo = activada ? volumenesIniciales[i] : 0.0f;
        // With dt 0.02 a swell covers 0.002 of the remaining gap and a fade 0.02; the clamp stops
        // a frame longer than a second from overshooting.
        fuentes[i]->setVolume(glm::mix(fuentes[i]->volume(), objetivo, factor));
    }
}

NOCHE_REGISTER(Agitacion, engine::Field("activada", &Agitacion::activada))

}  // namespace noche
