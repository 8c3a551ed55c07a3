/*
 * Each frame works out the local pitch and yaw that would face the wanted direction, clamps them,
 * and eases the head there from its present angles. Start finds the camera used when there is no
 * lookAt; LateUpdate does the rest, carrying the smoothing speeds in rxVel and ryVel from frame to
 * frame.
 */
#include "household/HeadRotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "household/EnemyHeadGiro.h"

namespace noche {

namespace {

// Brings an angle from 0..360 to -180..180, as the limits are signed: 350 becomes -10. Left at
// 350, a slight upward pitch would be clamped to the 45 degree down limit.
float Firmado(float grados) {
    return grados > 180.0f ? grados - 360.0f : grados;
}

// Critically damped approach of `current` to `target` in about `smoothTime` seconds, the shorter way
// round; `velocity` carries over between frames.
float SuavizarAngulo(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0.0f) return current;
    // Moves the target to within half a turn of current: from 350 to 10 the difference -340
    // becomes 20, so the target is 370 and the head does not swing back through 180.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    target = current + d;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        // Dropping the speed keeps the next frame from carrying on past the target.
        velocity = 0.0f;
    }
    return out;
}

}  // namespace

void HeadRotation::Start() {
    if (engine::GameObject* camara = world().FindWithTag("MainCamera")) mainCamera_ = &camara->transform();
}

void HeadRotation::LateUpdate() {
    glm::vec3 dir;
    if (lookAt) {
        dir = lookAt->position() - transform().position();
        // Normalizing a near-zero vector would divide by almost nothing, so the head keeps its
        // pose.
        if (glm::dot(dir, dir) < 1e-12f) return;
        dir = glm::normalize(dir);
    } else if (mainCamera_) {
        dir = mainCamera_->forward();
    } else {
        return;
    }
    glm::quat wanted;
    if (!giro::MirarHacia(dir, wanted)) return;
    // Read before the rotation is overwritten. The full turn is set only to read it back as local
    // angles; the smoothed result replaces it below.
    const glm::vec3 antes = transform().localEulerAngles();
    transform().setRotation(wanted);
    const glm::vec3 ahora = transform().localEulerAngles();
    // The limits hold yaw in x and y, pitch in z and w, the lower value first as std::clamp
    // requires.
    const float pitch = std::clamp(Firmado(ahora.x), limitLeftRightUpDown.z, limitLeftRightUpDown.w);
    const float yaw = std::clamp(Firmado(ahora.y), limitLeftRightUpDown.x, limitLeftRightUpDown.y);
    const float dt = world().time().deltaTime();
    transform().setLocalEulerAngles({SuavizarAngulo(antes.x, pitch, rxVel, rotationSpeed, dt),
                                     SuavizarAngulo(antes.y, yaw, ryVel, rotationSpeed, dt), 0.0f});
}

NOCHE_REGISTER(HeadRotation, engine::Field("lookAt", &HeadRotation::lookAt),
               engine::Field("rotationSpeed", &HeadRotation::rotationSpeed),
               engine::Field("limitLeftRightUpDown", &HeadRotation::limitLeftRightUpDown),
               engine::Field("rxVel", &HeadRotation::rxVel), engine::Field("ryVel", &HeadRotation::ryVel))

}  // namespace noche
