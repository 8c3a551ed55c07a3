#pragma once
// On every ragdoll bone: yanks the bone along a shot (or a throw) with a short spring pull toward a point
// just past it, never much beyond the wall behind it.

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class SpringJoint;
class Rigidbody;
}  // namespace engine

namespace noche {

class DispararRigidbody : public engine::Behaviour {
    NOCHE_COMPONENT(DispararRigidbody)
private:
    engine::SpringJoint* joint = nullptr;
    engine::Rigidbody* body = nullptr;

public:
    void Awake() override;
    void disparar(glm::vec3 origen, glm::vec3 direccion, float fuerza, glm::vec3 posicion_hueso);
    void desenganchar();

    engine::SpringJoint* resorte() const { return joint; }
};

}  // namespace noche
