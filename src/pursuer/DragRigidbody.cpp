/*
 * Drags a bone with a spring tied to an invisible helper body. While arrastrar is set, Update
 * casts from the camera for a bone, hooks the spring to the point hit and starts
 * ArrastrarObjeto(), which moves the helper each frame until arrastrar is cleared.
 * esta_arrastrando keeps Update from starting a second drag meanwhile. The bone's damping and the
 * player's walkSpeed are saved at the start and put back at the end.
 */
#include "pursuer/DragRigidbody.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/Layers.h"
#include "player/FP_Controller.h"

namespace noche {

namespace {
constexpr float kResorte = 50.0f;
constexpr float kAmortiguacion = 5.0f;
constexpr float kArrastre = 10.0f;
constexpr float kArrastreAngular = 5.0f;
constexpr float kVelocidadArrastrando = 2.0f;
// The held point stays within this height of the floor under the camera.
constexpr float kAlturaMaxima = 1.2f;
}  // namespace

void DragRigidbody::Awake() {
    controlador = world().FindObjectOfType<FP_Controller>(true);
}

// A camera on this same object comes before the one tagged MainCamera. It is looked up on each
// call, so a drag follows a change of camera.
engine::Transform* DragRigidbody::CamaraDeArrastre() const {
    if (auto* propia = GetComponent<engine::Camera>()) return &propia->transform();
    if (engine::GameObject* principal = world().FindWithTag("MainCamera")) return &principal->transform();
    return nullptr;
}

void DragRigidbody::Update() {
    if (!arrastrar || esta_arrastrando) return;
    engine::Transform* camara = CamaraDeArrastre();
    auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
    if (!camara || !physics) return;
    engine::RaycastHit hit;
    if (!physics->Raycast(camara->position(), camara->forward(), hit, 100.0f,
                          mascara::Hueso))
        return;
    engine::Rigidbody* cuerpo = hit.rigidbody();
    // A spring cannot move a kinematic body. arrastrar stays set, so the search is repeated next
    // frame.
    if (!cuerpo || cuerpo->isKinematic()) return;
    // Made on the first drag and reused by later ones. The helper is kinematic so that the spring
    // pulls the bone and not the helper.
    if (!m_SpringJoint) {
        engine::GameObject* g = world().CreateGameObject("Rigidbody dragger");
        auto* rb = g->AddComponent<engine::Rigidbody>();
        rb->setIsKinematic(true);
        rb->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        m_SpringJoint = g->AddComponent<engine::SpringJoint>();
    }
    m_SpringJoint->transform().setPosition(hit.point);
    m_SpringJoint->anchor = glm::vec3(0.0f);
    m_SpringJoint->spring = kResorte;
    m_SpringJoint->damper = kAmortiguacion;
    // No slack: the spring pulls as soon as the two points part.
    m_SpringJoint->maxDistance = 0.0f;
    // Held where the ray met it.
    m_SpringJoint->connectedAnchor = cuerpo->transform().InverseTransformPoint(hit.point);
    // Keeps the joint from replacing the anchor just given with one of its own.
    m_SpringJoint->autoConfigureConnectedAnchor = false;
    m_SpringJoint->connectedBody = cuerpo;
    StartCoroutine(ArrastrarObjeto(distancia));
}

engine::Routine DragRigidbody::ArrastrarObjeto(float distancia_) {
    esta_arrastrando = true;
    // Read before the loop overwrites it, so a drag begun at a slow zone's 1.9 goes back to 1.9.
    const float velocidad_anterior = controlador ? controlador->walkSpeed : 0.0f;
    engine::Rigidbody* cuerpo = m_SpringJoint ? m_SpringJoint->connectedBody : nullptr;
    const float arrastre = cuerpo ? cuerpo->drag() : 0.0f;
    const float arrastre_angular = cuerpo ? cuerpo->angularDrag() : 0.0f;
    if (cuerpo) {
        cuerpo->setDrag(kArrastre);
        cuerpo->setAngularDrag(kArrastreAngular);
    }
    const std::uint32_t piso = mascara::PisoAgente;
    while (arrastrar) {
        // Whatever a slow zone says, dragging a body is slow.
        if (controlador) controlador->walkSpeed = kVelocidadArrastrando;
        engine::Transform* camara = CamaraDeArrastre();
        auto* physics = world().GetSubsystem<engine::PhysicsWorld>();
        if (camara && physics && m_SpringJoint) {
            glm::vec3 punto = camara->position() + camara->forward() * distancia_;
            engine::RaycastHit suelo;
            // With the floor at 0 and the camera at 1.6 looking level, the point would be at 1.6
            // and is lowered to 1.2; looking 45 degrees down it is at about 0.9 and stays. With no
            // floor within 10 below the camera the height is left alone.
            if (physics->Raycast(camara->position(), glm::vec3(0, -1, 0), suelo, 10.0f, piso) &&
                std::abs(punto.y - suelo.point.y) > kAlturaMaxima)
                punto.y = suelo.point.y + kAlturaMaxima;
            m_SpringJoint->transform().setPosition(punto);
        }
        co_await engine::NextFrame{};
    }
    // The damping goes back through connectedBody, so that pointer is cleared last; clearing it
    // lets the bone go while the helper stays for the next drag.
    if (m_SpringJoint && m_SpringJoint->connectedBody) {
        m_SpringJoint->connectedBody->setDrag(arrastre);
        m_SpringJoint->connectedBody->setAngularDrag(arrastre_angular);
        m_SpringJoint->connectedBody = nullptr;
    }
    if (controlador) controlador->walkSpeed = velocidad_anterior;
    // Cleared only after the restoring: a drag begun sooner would save the dragging values as the
    // original ones.
    esta_arrastrando = false;
}

NOCHE_REGISTER(DragRigidbody)

}  // namespace noche
