#pragma once
// The weak floor: the player stepping on it falls through to the level below, and the crash calls the
// pursuer to where they land.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

namespace noche {

class Perseguidor;
class Jugador;

class Caida : public engine::Behaviour {
    NOCHE_COMPONENT(Caida)
private:
    Perseguidor* psicopata = nullptr;

public:
    // Any solid shape may stand for the floor.
    engine::Collider* suelo = nullptr;

private:
    Jugador* jugador = nullptr;
    bool ya_roto = false;

public:
    engine::GameObject* trozo_techo = nullptr;
    engine::Transform* caida_lugar = nullptr;
    engine::Animator* trozos_suelo = nullptr;

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void romper_suelo();
    void reactivar_suelo();
    bool roto() const { return ya_roto; }
};

}  // namespace noche
