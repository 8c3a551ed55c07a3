#pragma once
// Heartbeat and breathing that swell while the pursuer is on the player's heels and die away when it
// loses them. It only sets the volumes of the sources on its object; it never starts or stops them.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace noche {

class Perseguidor;

class Agitacion : public engine::Behaviour {
    NOCHE_COMPONENT(Agitacion)
private:
    std::vector<engine::AudioSource*> fuentes;
    std::vector<float> volumenesIniciales;

public:
    bool activada = false;

private:
    Perseguidor* psicopata = nullptr;

public:
    void Awake() override;
    void Update() override;
};

}  // namespace noche
