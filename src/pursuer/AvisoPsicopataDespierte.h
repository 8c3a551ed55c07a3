#pragma once
// The notice after a knock-out: how many seconds the pursuer stays down, shown late and briefly so it
// does not cover the moment of the hit.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/ui/Text.h"
#include "game/AvisoDeDespertar.h"

namespace noche {

class Psicopata;

class AvisoPsicopataDespierte : public engine::Behaviour, public AvisoDeDespertar {
    NOCHE_COMPONENT(AvisoPsicopataDespierte)
public:
    Psicopata* psicopata = nullptr;
    engine::Text* texto = nullptr;

private:
    [[maybe_unused]] engine::AudioSource* fuente = nullptr;  // nothing plays on it

public:
    void Awake() override;

    // Called by the weapons right after a knock-out.
    void Activar() override;

private:
    engine::Routine Desaparecer();
};

}  // namespace noche
