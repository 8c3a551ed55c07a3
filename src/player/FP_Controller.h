#pragma once
// Walks, runs, crouches, jumps, slides down steep slopes and falls, all through the collider-mover.
// Input is read every frame; the body moves every physics step.

#include <cstdint>
#include <string>

#include <glm/vec3.hpp>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"

namespace noche {

class FP_FootSteps;
class FP_Input;

class FP_Controller : public engine::Behaviour {
    NOCHE_COMPONENT(FP_Controller)
public:
    bool canControl = true;
    float gravity = 20.0f;
    float walkSpeed = 6.0f;
    float runSpeed = 11.0f;
    float jumpForce = 8.0f;
    float crouchSpeed = 2.0f;
    float crouchHeight = 1.0f;
    bool enMovimiento = false;
    bool airControl = true;
    bool canCrouch = true;
    bool canJump = true;
    bool canRun = true;
    engine::CharacterController* controller = nullptr;
    bool crouch = false;

    // Head room: nothing static straight above the capsule's centre.
    bool CanStand();
    // Slow enough sideways to start a slide.
    bool CanSlide() const;
    bool IsGrounded() const { return grounded; }
    bool IsCrouching() const { return crouch; }
    bool IsRunning() const { return run; }
    const std::string& SurfaceTag() const { return surfaceTag; }
    void PlaySound(engine::AudioClip* audio, engine::AudioSource* source);

    // The source the jump and landing play on (made at the first frame).
    engine::AudioSource* jumpLandSource() const { return JumpLandSource; }

    // One frame of the crouch: the capsule eased toward crouched (`crouch`) or standing, feet kept in
    // place. This controller does it while it has the player; the keyboard controller calls it otherwise,
    // so both crouch the same body.
    void EaseCrouch(float dt);
    // How far the capsule's top is below its standing top: how much lower the eye goes.
    float CrouchDrop() const;
    // `head` at its standing height (taken at the first call) lowered by CrouchDrop().
    void PlaceHead(engine::Transform& head);
    // The keyboard controller moved the body: `flags` is what its move met, `jumped` whether it left the
    // ground jumping, `moving` whether the player asks it to walk. The body keeps its ground, its jump and
    // landing sounds and enMovimiento as when this controller moves it, so the step cadence, the sounds
    // and whoever listens for a moving player do not care which controller has it.
    void MovedBy(std::uint32_t flags, bool jumped, bool moving);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnControllerColliderHit(const engine::ControllerHit& hit) override;

private:
    engine::PhysicsWorld* Physics();
    // The capsule's standing and crouched heights, once, while it still stands as the scene built it.
    void MeasureCapsule();
    void FindParts();
    void UpdateCrouchHeight(float dt);
    // The jump's sound, once per jump.
    void SoundJump();
    // Far from the last contact: the next one is a landing.
    void WatchFall();

    glm::vec3 moveDirection{0.0f};
    glm::vec3 contactPoint{0.0f};
    glm::vec3 hitNormal{0.0f};
    engine::AudioSource* JumpLandSource = nullptr;
    FP_FootSteps* footSteps = nullptr;
    engine::Transform* myTransform = nullptr;
    FP_Input* playerInput = nullptr;
    engine::RaycastHit hit;
    bool playerControl = false;
    bool isCrouching = false;
    bool grounded = false;
    bool sliding = false;
    bool jump = false;
    bool run = false;
    int antiBunnyHopFactor = 1;
    int jumpTimer = 0;
    int landTimer = 0;
    int jumpState = 0;
    int runState = 0;
    float antiBumpFactor = 0.75f;
    float inputModifyFactor = 1.0f;
    float slideSpeed = 2.0f;
    float minCrouchHeight = 0.0f;
    float inputX = 0.0f;
    float inputZ = 0.0f;
    float defaultHeight = 0.0f;
    float rayDistance = 0.0f;
    float slideLimit = 0.0f;
    float speed = 0.0f;
    std::string surfaceTag;

    engine::PhysicsWorld* physics_ = nullptr;
    bool measured_ = false;
    bool headMeasured_ = false;
    float headStandY_ = 0.0f;
};

}  // namespace noche
