#pragma once
// Sounds called from animation keyframes by index. Events that overlap on one object each get a source
// of their own, so a later one never cuts an earlier one off.

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

namespace noche {

class EventosAudio : public engine::Behaviour {
    NOCHE_COMPONENT(EventosAudio)
public:
    enum class Tipo : std::int32_t { DesdeElComponente = 0, Instantaneo = 1 };

    EventosAudio() = default;
    // A copy made at run time starts with no extra sources: those it would list belong to the original.
    EventosAudio(const EventosAudio& o)
        : Behaviour(o),
          tipo(o.tipo),
          fuente(o.fuente),
          audios(o.audios),
          posiciones(o.posiciones),
          volumenes(o.volumenes) {}

    Tipo tipo = Tipo::DesdeElComponente;
    engine::AudioSource* fuente = nullptr;
    // Parallel lists: entry i of each belongs to event index i.
    std::vector<engine::AudioClip*> audios;
    std::vector<engine::Transform*> posiciones;
    std::vector<float> volumenes;

private:
    std::vector<engine::AudioSource*> fuentesLista;

public:
    void reproducir_audio(int index);
    void limpiar_fuentes();

    // Read by tests.
    const std::vector<engine::AudioSource*>& fuentesExtra() const { return fuentesLista; }
};

}  // namespace noche

NOCHE_ENUM_NAMES(noche::EventosAudio::Tipo, "DesdeElComponente", "Instantaneo")
