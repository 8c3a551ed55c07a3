#pragma once
// The vise: the wooden box goes in from the hand, a second action crushes it and frees the blue key.

#include <glm/vec3.hpp>

#include "items/Elemento.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine

namespace noche {

class CajaDeMadera;
class Psicopata;

class Morza : public Elemento {
    NOCHE_COMPONENT(Morza)
public:
    CajaDeMadera* caja_de_madera = nullptr;
    // Where the placed box sits, in the vise's own space (Euler degrees for the turn).
    glm::vec3 caja_posicion{0.0f};
    glm::vec3 caja_rotacion{0.0f};
    // The first child unless the scene names it.
    engine::GameObject* llave_azul = nullptr;

private:
    engine::Animator* animator = nullptr;

public:
    bool caja_colocada = false;

private:
    Psicopata* psicopata = nullptr;

public:
    void Awake() override;
    void Start() override;
    void Update() override;
    void accion_general() override;

    void colocar_caja();
    void romper_caja();
};

}  // namespace noche
