// The animator's IK pass: after the clips' pose, the behaviours of its object set goals, the look-at
// turns the spine and the head toward a point, and the right arm bends so the hand reaches its goal.
// Bones that no curve poses start each frame from the pose they were bound in, so turns never pile up.

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr float kSpineLimit = glm::radians(45.0f);

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    return std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
}

// Turns `bone` so its forward leans toward `target` by `weight` of the angle, the angle first capped at
// `limit` radians. False when there was nothing to turn.
bool TurnToward(Transform& bone, const glm::vec3& target, float weight, float limit) {
    const glm::vec3 to = target - bone.position();
    if (glm::dot(to, to) < 1e-10f) return false;
    const glm::vec3 forward = glm::normalize(bone.forward());
    const glm::vec3 wanted = glm::normalize(to);
    const float turn = std::min(AngleBetween(forward, wanted), limit) * weight;
    if (turn <= 1e-6f) return false;
    glm::vec3 axis = glm::cross(forward, wanted);
    if (glm::dot(axis, axis) < 1e-12f) axis = bone.up();
    bone.setRotation(glm::normalize(glm::angleAxis(turn, glm::normalize(axis)) * bone.rotation()));
    return true;
}

}  // namespace

void Animator::BindIKBone(IKBone& bone, Transform* t) {
    bone = IKBone{};
    if (!t) return;
    bone.transform = t;
    bone.rest = t->localRotation();
    bone.driven = binding_.DrivesRotation(*t);
}

void Animator::BindIKBones(const std::string& owner) {
    const AnimatorController* c = runtimeAnimatorController;
    auto find = [&](const std::string& path, const char* what) -> Transform* {
        if (path.empty()) return nullptr;
        Transform* t = transform().Find(path);
        if (!t) Log::Warning(owner + ": no " + what + " bone \"" + path + "\"");
        return t;
    };
    Transform* head = find(lookAtBone.empty() ? c->lookAtBone : lookAtBone, "look-at");
    BindIKBone(head_, head);
    Transform* spine = find(spineBone, "spine");
    if (!spine && spineBone.empty() && head && head->parent() != &transform()) spine = head->parent();
    BindIKBone(spine_, spine);
    Transform* hand = find(rightHandBone, "right hand");
    Transform* forearm = hand && hand->parent() != &transform() ? hand->parent() : nullptr;
    Transform* upper = forearm && forearm->parent() != &transform() ? forearm->parent() : nullptr;
    if (!upper) forearm = nullptr;
    BindIKBone(hand_, hand);
    BindIKBone(forearm_, forearm);
    BindIKBone(upperArm_, upper);
}

void Animator::RestoreIKBones() {
    // Parents first would not matter: each bone gets back its own local rotation.
    for (IKBone* b : {&spine_, &head_, &upperArm_, &forearm_, &hand_}) {
        if (b->transform && b->applied && !b->driven) b->transform->setLocalRotation(b->rest);
        b->applied = false;
    }
}

void Animator::ApplyIK() {
    RestoreIKBones();
    if (ikHandlersVersion_ != world().structureVersion()) {
        ikHandlersVersion_ = world().structureVersion();
        ikHandlers_.clear();
        for (const auto& c : gameObject().components())
            if (auto* handler = dynamic_cast<AnimatorIKHandler*>(c.get()))
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) ikHandlers_.push_back({b, handler});
    }
    // Components added or destroyed meanwhile change the list only next frame (destruction waits for
    // the frame's end, so every pointer here stays good).
    for (const IKHandler& h : ikHandlers_)
        if (!h.behaviour->IsDestroyed() && h.behaviour->isActiveAndEnabled()) h.handler->OnAnimatorIK(*this);
    ApplyLookAt();
    ApplyHand();
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float, float clampWeight) {
    lookAtWeight_ = std::clamp(weight, 0.0f, 1.0f);
    lookAtBody_ = std::clamp(bodyWeight, 0.0f, 1.0f);
    lookAtHead_ = std::clamp(headWeight, 0.0f, 1.0f);
    lookAtClamp_ = std::clamp(clampWeight, 0.0f, 1.0f);
}

void Animator::SetIKPosition(AvatarIKGoal, const glm::vec3& position) {
    handPosition_ = position;
}
void Animator::SetIKPositionWeight(AvatarIKGoal, float weight) {
    handPositionWeight_ = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotation(AvatarIKGoal, const glm::quat& rotation) {
    handRotation_ = rotation;
}
void Animator::SetIKRotationWeight(AvatarIKGoal, float weight) {
    handRotationWeight_ = std::clamp(weight, 0.0f, 1.0f);
}

void Animator::ApplyLookAt() {
    if (lookAtWeight_ <= 0.0f) return;
    const float limit = glm::radians(180.0f * (1.0f - lookAtClamp_));
    if (spine_.transform && lookAtBody_ > 0.0f)
        spine_.applied = TurnToward(*spine_.transform, lookAtPosition_, lookAtWeight_ * lookAtBody_,
                                    std::min(limit, kSpineLimit));
    if (head_.transform && lookAtHead_ > 0.0f)
        head_.applied = TurnToward(*head_.transform, lookAtPosition_, lookAtWeight_ * lookAtHead_, limit);
}

void Animator::ApplyHand() {
    if (!hand_.transform) return;
    Transform& hand = *hand_.transform;
    if (handPositionWeight_ > 0.0f && upperArm_.transform && forearm_.transform) {
        // Two bones in the plane of the arm: the elbow opens or closes to the distance of the goal (law of
        // cosines), then the whole arm swings to point at it.
        Transform& upper = *upperArm_.transform;
        Transform& fore = *forearm_.transform;
        const glm::vec3 a = upper.position(), b = fore.position(), c = hand.position();
        const glm::vec3 t = glm::mix(c, handPosition_, handPositionWeight_);
        const float lab = glm::length(b - a), lcb = glm::length(c - b);
        const glm::vec3 ac = c - a, at = t - a;
        if (lab > 1e-5f && lcb > 1e-5f && glm::dot(ac, ac) > 1e-10f && glm::dot(at, at) > 1e-10f) {
            const float eps = 1e-4f * (lab + lcb);
            const float lat = std::clamp(glm::length(at), eps, lab + lcb - eps);
            const float acAb0 = AngleBetween(glm::normalize(ac), glm::normalize(b - a));
            const float baBc0 = AngleBetween(glm::normalize(a - b), glm::normalize(c - b));
            const float acAt0 = AngleBetween(glm::normalize(ac), glm::normalize(at));
            const float acAb1 =
                std::acos(std::clamp((lcb * lcb - lab * lab - lat * lat) / (-2.0f * lab * lat), -1.0f, 1.0f));
            const float baBc1 =
                std::acos(std::clamp((lat * lat - lab * lab - lcb * lcb) / (-2.0f * lab * lcb), -1.0f, 1.0f));
            glm::vec3 bend = glm::cross(ac, b - a);
            // A straight arm bends the way the upper arm faces.
            if (glm::dot(bend, bend) < 1e-12f) bend = glm::cross(ac, upper.forward());
            if (glm::dot(bend, bend) < 1e-12f) bend = glm::cross(ac, upper.up());
            bend = glm::normalize(bend);
            glm::vec3 swing = glm::cross(ac, at);
            const bool swings = glm::dot(swing, swing) > 1e-12f;
            const glm::quat bendUpper = glm::angleAxis(acAb1 - acAb0, bend);
            const glm::quat swingUpper =
                swings ? glm::angleAxis(acAt0, glm::normalize(swing)) : glm::quat(1, 0, 0, 0);
            const glm::quat foreLocal =
                fore.localRotation() * glm::angleAxis(baBc1 - baBc0, glm::inverse(fore.rotation()) * bend);
            const glm::quat handWorld = hand.rotation();
            upper.setRotation(glm::normalize(swingUpper * bendUpper * upper.rotation()));
            fore.setLocalRotation(glm::normalize(foreLocal));
            // The hand keeps its own world rotation until its rotation goal says otherwise.
            hand.setRotation(handWorld);
            upperArm_.applied = forearm_.applied = hand_.applied = true;
        }
    }
    if (handRotationWeight_ > 0.0f) {
        hand.setRotation(glm::normalize(glm::slerp(hand.rotation(), handRotation_, handRotationWeight_)));
        hand_.applied = true;
    }
}

}  // namespace engine
