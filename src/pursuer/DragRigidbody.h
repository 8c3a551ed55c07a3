#pragma once
// On the pursuer: lets the player drag the knocked-out body by the bone they hold. A spring pulls the bone
// toward a point just ahead of the camera, kept near the floor; the player walks slowly meanwhile.

#include "engine/core/Component.h"
#include "engine/io/Registry.h"

namespace engine {
class SpringJoint;
class Rigidbody;
class Transform;
}  // namespace engine

namespace noche {

class FP_Controller;

class DragRigidbody : public engine::Behaviour {
    NOCHE_COMPONENT(DragRigidbody)
private:
    FP_Controller* controlador = nullptr;
    engine::SpringJoint* m_SpringJoint = nullptr;

public:
    // Set and cleared by the bone the player holds.
    bool arrastrar = false;
    // A drag is under way; the pursuer plays the drag sound meanwhile.
    bool esta_arrastrando = false;

private:
    float distancia = 1.0f;

public:
    void Awake() override;
    void Update() override;

    engine::SpringJoint* joint() const { return m_SpringJoint; }

private:
    engine::Transform* CamaraDeArrastre() const;
    engine::Routine ArrastrarObjeto(float distancia_);
};

}  // namespace noche
