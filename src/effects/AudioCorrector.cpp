#include "effects/AudioCorrector.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Layers.h"

namespace noche {

namespace {
constexpr std::uint32_t kBloquean = mascara::Estatico | mascara::ElementoConColision | mascara::PisoAgente;
}

void AudioCorrector::Awake() {
    if (engine::AudioListener* oidos = engine::AudioListener::Current(world())) jugador = &oidos->transform();
}

void AudioCorrector::OnEnable() {
    // The volumes the scene gave them, once: what the fade aims at every time after.
    if (!registrado_) {
        registrado_ = true;
        volumenInicial.clear();
        for (engine::AudioSource* f : fuentes) volumenInicial.push_back(f ? f->volume() : 0.0f);
    }
    StartCoroutine(Regular());
}

bool AudioCorrector::Linecast() {
    // Asked again each time: the ears may come later than this object or move to another camera, and a
    // kept pointer could outlive them.
    engine::AudioListener* oidos = engine::AudioListener::Current(world());
    jugador = oidos ? &oidos->transform() : nullptr;
    auto* fisica = world().GetSubsystem<engine::PhysicsWorld>();
    if (!jugador || !fisica) return false;
    engine::RaycastHit hit;
    // Trigger zones on those layers are not walls.
    return fisica->Linecast(transform().position(), jugador->position(), hit, kBloquean,
                            engine::QueryTriggers::Ignore);
}

engine::Routine AudioCorrector::Regular() {
    for (;;) {
        // One test decides for the whole group: the line starts here, not at each source.
        const bool bloqueado = Linecast();
        const float paso = std::min(1.0f, world().time().deltaTime() * VEL);
        sordina_ += ((bloqueado ? 1.0f : 0.0f) - sordina_) * paso;
        for (std::size_t i = 0; i < fuentes.size() && i < volumenInicial.size(); ++i) {
            engine::AudioSource* f = fuentes[i];
            if (!f || f->IsDestroyed()) continue;
            volumenFinal = bloqueado ? volumenInicial[i] * VOL : volumenInicial[i];
            f->setVolume(f->volume() + (volumenFinal - f->volume()) * paso);
            f->setMuffle(sordina_);
        }
        co_await engine::NextFrame{};
    }
}

NOCHE_REGISTER(AudioCorrector, engine::Field("fuentes", &AudioCorrector::fuentes))

}  // namespace noche
