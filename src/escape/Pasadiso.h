#pragma once
// A hole the player crawls through, from one end to the other, with a short camera animation.

#include "items/Elemento.h"

namespace engine {
class Animator;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace noche {

class Jugador;
class Psicopata;

class Pasadiso : public Elemento {
    NOCHE_COMPONENT(Pasadiso)
public:
    static constexpr float kAlcance = 2.0f;

    Jugador* jugador = nullptr;
    Psicopata* psicopata = nullptr;
    engine::GameObject* camara = nullptr;
    engine::Animator* animator_camara = nullptr;
    engine::Transform* punto_1 = nullptr;
    engine::Transform* punto_2 = nullptr;
    bool con_electricidad = false;
    engine::AudioSource* audioSource = nullptr;

    void Awake() override;
    void Update() override;
    void accion_general() override;
    void desactivar();
    void electrocutar();
};

}  // namespace noche
