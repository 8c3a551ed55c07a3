#include "player/FP_Controller.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/World.h"
#include "game/Layers.h"
#include "player/FP_FootSteps.h"
#include "player/FP_Input.h"

namespace noche {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

float AngleFromUp(const glm::vec3& normal) {
    const float length = glm::length(normal);
    if (!(length > 1e-6f)) return 0.0f;  // no surface found: nothing to slide on
    return glm::degrees(std::acos(std::clamp(normal.y / length, -1.0f, 1.0f)));
}

// The part of `v` across `normal`, at length one; straight down the surface when `v` runs along the normal.
glm::vec3 AcrossNormal(const glm::vec3& normal, const glm::vec3& v) {
    const glm::vec3 n = glm::normalize(normal);
    glm::vec3 across = v - glm::dot(v, n) * n;
    if (glm::length(across) < 1e-6f) across = -kUp - glm::dot(-kUp, n) * n;
    const float length = glm::length(across);
    return length > 1e-6f ? across / length : glm::vec3(0.0f);
}

}  // namespace

engine::PhysicsWorld* FP_Controller::Physics() {
    if (!physics_) physics_ = world().GetSubsystem<engine::PhysicsWorld>();
    return physics_;
}

void FP_Controller::Awake() {
    myTransform = &transform();
    if (!controller) controller = GetComponent<engine::CharacterController>();
    // Here and not at the first frame: a player that starts on the keyboard controller may crouch before
    // this one ever runs, and must not be measured crouched then.
    MeasureCapsule();
    crouch = false;
    // Here, as a run that starts on the keyboard controller never gives this one a first frame, and the
    // jump and landing sound from here for both.
    FindParts();
    // Where the night puts the player counts as a contact: settling onto the floor at load is no landing.
    contactPoint = myTransform->position();
    JumpLandSource = gameObject().AddComponent<engine::AudioSource>();
}

void FP_Controller::MeasureCapsule() {
    if (measured_ || !controller) return;
    measured_ = true;
    defaultHeight = controller->height();
    const float diameter = controller->radius() * 2.0f;
    minCrouchHeight = crouchHeight > diameter ? crouchHeight : diameter;
}

void FP_Controller::FindParts() {
    // Players built in code may add them after this one.
    if (!footSteps) footSteps = GetComponent<FP_FootSteps>();
    if (!playerInput) playerInput = GetComponent<FP_Input>();
}

void FP_Controller::Start() {
    FindParts();
    MeasureCapsule();
    if (controller) {
        rayDistance = defaultHeight * 0.5f + controller->radius();
        slideLimit = controller->slopeLimit - 0.1f;
    }
    speed = walkSpeed;
    jumpTimer = antiBunnyHopFactor;
}

void FP_Controller::EaseCrouch(float dt) {
    MeasureCapsule();
    if (!controller) return;
    isCrouching = crouch && canCrouch;
    UpdateCrouchHeight(dt);
}

float FP_Controller::CrouchDrop() const {
    if (!controller || !measured_) return 0.0f;
    // Standing, the capsule is centred on the body.
    const float top = controller->center().y + controller->height() * 0.5f;
    return std::max(0.0f, defaultHeight * 0.5f - top);
}

void FP_Controller::PlaceHead(engine::Transform& head) {
    glm::vec3 p = head.localPosition();
    if (!headMeasured_) {
        headStandY_ = p.y + CrouchDrop();
        headMeasured_ = true;
    }
    const float y = headStandY_ - CrouchDrop();
    if (p.y == y) return;
    p.y = y;
    head.setLocalPosition(p);
}

bool FP_Controller::CanStand() {
    engine::PhysicsWorld* physics = Physics();
    if (!physics || !controller) return true;
    const float length = crouch ? 1.2f : controller->height() * 0.5f + 0.2f;
    return !physics->Raycast(controller->worldCenter(), kUp, length,
                             mascara::Estatico);
}

bool FP_Controller::CanSlide() const {
    if (!controller) return false;
    glm::vec3 flat = controller->velocity();
    flat.y = 0.0f;
    return glm::length(flat) < walkSpeed / 2.0f;
}

void FP_Controller::PlaySound(engine::AudioClip* audio, engine::AudioSource* source) {
    if (!source) return;
    source->setClip(audio);
    if (audio) source->Play();
}

void FP_Controller::Update() {
    if (!controller || !canControl) return;
    const glm::vec3 move = playerInput ? playerInput->MoveInput() : glm::vec3(0.0f);
    const bool runHeld = playerInput && playerInput->Run();

    runState = runHeld && canRun && !isCrouching ? 1 : 0;
    inputX = move.x;
    // Holding run pushes forward a whole unit on its own.
    inputZ = move.z + static_cast<float>(runState);
    run = runHeld;
    jump = playerInput && playerInput->Jump();

    if (CanStand() && jump && jumpTimer >= antiBunnyHopFactor) SoundJump();
    WatchFall();
    enMovimiento = inputX != 0.0f || inputZ != 0.0f;

    isCrouching = crouch && canCrouch;
    if (grounded) UpdateCrouchHeight(world().time().deltaTime());
}

void FP_Controller::SoundJump() {
    if (jumpState != 0) return;
    if (footSteps) PlaySound(footSteps->jumpSound, JumpLandSource);
    ++jumpState;
}

void FP_Controller::WatchFall() {
    if (glm::distance(myTransform->position(), contactPoint) > 2.0f) landTimer = 1;
}

void FP_Controller::MovedBy(std::uint32_t flags, bool jumped, bool moving) {
    if (!myTransform) return;
    FindParts();
    if (jumped) SoundJump();
    WatchFall();
    // Read by the next move's contacts, as after this controller's own move.
    grounded = (flags & engine::kCollisionBelow) != 0;
    enMovimiento = moving;
}

void FP_Controller::OnDisable() {
    enMovimiento = false;
}

void FP_Controller::UpdateCrouchHeight(float dt) {
    const float t = std::clamp(15.0f * dt, 0.0f, 1.0f);
    glm::vec3 centreTarget;
    float heightTarget;
    if (isCrouching) {
        const glm::vec3 c = controller->center();
        centreTarget = {c.x, (minCrouchHeight - defaultHeight) / 2.0f, c.z};
        heightTarget = minCrouchHeight;
    } else {
        // Without head room a crouched player stays crouched.
        if (!CanStand()) return;
        centreTarget = glm::vec3(0.0f);
        heightTarget = defaultHeight;
    }
    const glm::vec3 centre = glm::mix(controller->center(), centreTarget, t);
    const float height = controller->height() + (heightTarget - controller->height()) * t;
    // The shape is rebuilt on every change; leave it alone once it has settled.
    if (centre != controller->center()) controller->setCenter(centre);
    if (height != controller->height()) controller->setHeight(height);
}

void FP_Controller::FixedUpdate() {
    if (!controller) return;
    engine::PhysicsWorld* physics = Physics();
    const float dt = world().time().deltaTime();
    const glm::quat rotation = myTransform->rotation();

    // Diagonal input is not faster.
    inputModifyFactor = inputX != 0.0f && inputZ != 0.0f ? 0.7071f : 1.0f;

    if (grounded) {
        sliding = false;
        if (physics) {
            const glm::vec3 down = -kUp;
            if (!physics->Raycast(myTransform->position(), down, hit, rayDistance, engine::kAllLayers,
                                  engine::QueryTriggers::Ignore) &&
                !physics->Raycast(contactPoint + kUp, down, hit, 100.0f, engine::kAllLayers,
                                  engine::QueryTriggers::Ignore))
                hit = engine::RaycastHit{};
        }
        if (AngleFromUp(hit.normal) > slideLimit && CanSlide()) sliding = true;

        if (isCrouching || !CanStand())
            speed = crouchSpeed;
        else
            speed = run && canRun ? runSpeed : walkSpeed;

        if (!sliding) {
            // The small push down keeps the capsule on slopes and steps.
            moveDirection =
                rotation *
                glm::vec3(inputX * inputModifyFactor, -antiBumpFactor, inputZ * inputModifyFactor) * speed;
            playerControl = true;
        } else {
            hitNormal = hit.normal;
            moveDirection = AcrossNormal(hitNormal, {hitNormal.x, -hitNormal.y, hitNormal.z}) * slideSpeed;
            playerControl = false;
        }

        if (!jump) {
            if (jumpTimer < std::numeric_limits<int>::max()) ++jumpTimer;
        } else if (canJump && jumpTimer >= antiBunnyHopFactor) {
            jumpTimer = 0;
            moveDirection.y = jumpForce;
        }
    } else if (airControl && playerControl) {
        moveDirection.x = inputX * speed * inputModifyFactor;
        moveDirection.z = inputZ * speed * inputModifyFactor;
        moveDirection = rotation * moveDirection;
    }

    moveDirection.y -= gravity * dt;
    grounded = (controller->Move(moveDirection * dt) & engine::kCollisionBelow) != 0;
}

void FP_Controller::OnControllerColliderHit(const engine::ControllerHit& h) {
    if (!grounded && landTimer == 1 && footSteps) PlaySound(footSteps->landSound, JumpLandSource);
    landTimer = 0;
    jumpState = 0;
    contactPoint = h.point;
    // Walls count as well as floors.
    if (h.collider)
        surfaceTag = h.collider->tag();
    else if (h.gameObject)
        surfaceTag = h.gameObject->tag();
}

NOCHE_REGISTER(FP_Controller, engine::Field("canControl", &FP_Controller::canControl),
               engine::Field("gravity", &FP_Controller::gravity),
               engine::Field("walkSpeed", &FP_Controller::walkSpeed),
               engine::Field("runSpeed", &FP_Controller::runSpeed),
               engine::Field("jumpForce", &FP_Controller::jumpForce),
               engine::Field("crouchSpeed", &FP_Controller::crouchSpeed),
               engine::Field("crouchHeight", &FP_Controller::crouchHeight),
               engine::Field("enMovimiento", &FP_Controller::enMovimiento),
               engine::Field("airControl", &FP_Controller::airControl),
               engine::Field("canCrouch", &FP_Controller::canCrouch),
               engine::Field("canJump", &FP_Controller::canJump),
               engine::Field("canRun", &FP_Controller::canRun),
               engine::Field("controller", &FP_Controller::controller),
               engine::Field("crouch", &FP_Controller::crouch))

}  // namespace noche
