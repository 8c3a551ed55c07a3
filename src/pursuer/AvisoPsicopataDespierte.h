#pragma once
// The notice after a knock-out: how many seconds the pursuer stays down, shown late and briefly so it
// does not cover the moment of the hit.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/ui/Text.h"

namespace noche {

class Psicopata;

class AvisoPsicopataDespierte : public engine::Behaviour {
    NOCHE_COMPONENT(AvisoPsicopataDespierte)
public:
    Psicopata* psicopata = nullptr;
    engine::Text* texto = nullptr;

private:
    [[maybe_unused]] engine::AudioSource* fuente = nullptr;  // nothing plays on it

public:
    void Awake() override;

    // Called by the weapons right after a knock-out.
    void Activar();

private:
    engine::Routine Desaparecer();
};

}  // namespace noche
