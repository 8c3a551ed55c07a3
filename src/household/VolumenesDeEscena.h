#pragma once
// Scripted scenes driven by a volume: what enters with the right tag shows an object (and, for some,
// hides it again on leaving), hides one for a while, or plays a sound. The house has no 2D physics,
// so the volumes that answered to 2D bodies answer to the 3D ones with the same tag.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace noche {

// Shows `objetivo` when a collider tagged `etiqueta_` enters; hides it on leaving when `ocultarAlSalir_`.
class VolumenQueMuestra : public engine::Behaviour {
public:
    engine::GameObject* objetivo = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    VolumenQueMuestra(const char* etiqueta, bool ocultarAlSalir)
        : etiqueta_(etiqueta), ocultarAlSalir_(ocultarAlSalir) {}
    const char* etiqueta_;
    bool ocultarAlSalir_;
};

#define NOCHE_VOLUMEN(Nombre, ...)                   \
    class Nombre : public VolumenQueMuestra {        \
        NOCHE_COMPONENT(Nombre)                      \
    public:                                          \
        Nombre() : VolumenQueMuestra(__VA_ARGS__) {} \
    };

NOCHE_VOLUMEN(RadioHandScript, "Jugador", true)
NOCHE_VOLUMEN(GetHitMom, "Jugador", false)
NOCHE_VOLUMEN(HalloweenJumpscares, "Jugador", false)
NOCHE_VOLUMEN(RadioOutsideStart, "Psicopata", true)
NOCHE_VOLUMEN(RadioStart, "DanceStart", false)
NOCHE_VOLUMEN(Example, "Player", true)

#undef NOCHE_VOLUMEN

// Hidden from the first frame until a body tagged "player" comes in.
class ActiveObjects : public VolumenQueMuestra {
    NOCHE_COMPONENT(ActiveObjects)
public:
    ActiveObjects() : VolumenQueMuestra("player", false) {}
    void Start() override;
};

// The player walking in hides `objetivo`, and `duracion` seconds later it is back.
class OcultarUnRato : public engine::Behaviour {
public:
    engine::GameObject* objetivo = nullptr;
    float duracion = 5.0f;

    void OnTriggerEnter(engine::Collider& other) override;
    void Mostrar();
};

class UIUnable : public OcultarUnRato {
    NOCHE_COMPONENT(UIUnable)
};
class UIUnable1 : public OcultarUnRato {
    NOCHE_COMPONENT(UIUnable1)
};

class SoundTrigger : public engine::Behaviour {
    NOCHE_COMPONENT(SoundTrigger)
public:
    engine::AudioSource* audioSource = nullptr;

    void OnTriggerEnter(engine::Collider& other) override;
};

// Anything walking on the navigation mesh that enters sends the old woman to a random spawn point for a
// second, then brings her back where she stood at the start.
class SimpleTest : public engine::Behaviour {
    NOCHE_COMPONENT(SimpleTest)
public:
    static constexpr float kFuera = 1.0f;

    engine::GameObject* vorlaObject = nullptr;
    std::vector<engine::Transform*> spawnPoints;
    glm::vec3 initialPosition{0.0f};
    bool isTeleporting = false;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void Volver();
};

}  // namespace noche
