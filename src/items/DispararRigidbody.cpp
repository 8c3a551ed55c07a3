/*
 * Pulls a body along a ray by tying it briefly to a spring on a kinematic helper object. disparar
 * looks for the wall behind, places the helper, connects the body and schedules desenganchar to
 * release it. The helper is created on the first pull that finds a wall and is reused afterwards.
 */
#include "items/DispararRigidbody.h"

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/Layers.h"

namespace noche {

namespace {
// The pull lasts this long.
constexpr float kTiron = 0.1f;
}  // namespace

void DispararRigidbody::Awake() {
    body = GetComponent<engine::Rigidbody>();
}

void DispararRigidbody::disparar(glm::vec3 origen, glm::vec3 direccion, float fuerza,
                                 glm::vec3 posicion_hueso) {
    auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
    // Normalizing a near-zero vector gives garbage, so directions shorter than about 1e-6 are
    // refused.
    if (!physics || glm::dot(direccion, direccion) < 1e-12f) return;
    direccion = glm::normalize(direccion);
    engine::RaycastHit pared;
    // With no wall or ceiling within 100 units there is no pull at all.
    if (!physics->Raycast(origen, direccion, pared, 100.0f, mascara::Estatico | mascara::Techo,
                          engine::QueryTriggers::Ignore))
        return;
    if (!joint) {
        engine::GameObject* g = world().CreateGameObject(name() + " tiron");
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->setIsKinematic(true);
        rb->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        joint = g->AddComponent<engine::SpringJoint>();
        joint->autoConfigureConnectedAnchor = false;
    }
    const float hasta_hueso = glm::distance(origen, posicion_hueso);
    // A bone 4 away with fuerza 1.5 puts the anchor at 5.5. If the wall is at 5, the distance
    // becomes 4 plus the gap from bone to wall, which is 5 for a bone lying on the ray.
    float d = hasta_hueso + fuerza;
    if (d > glm::distance(origen, pared.point)) d = hasta_hueso + glm::distance(posicion_hueso, pared.point);
    joint->transform().setPosition(origen + direccion * d);
    joint->connectedBody = body;
    Invoke(&DispararRigidbody::desenganchar, kTiron);
}

void DispararRigidbody::desenganchar() {
    if (joint) joint->connectedBody = nullptr;
}

NOCHE_REGISTER(DispararRigidbody, engine::Operation("desenganchar", &DispararRigidbody::desenganchar))

}  // namespace noche
