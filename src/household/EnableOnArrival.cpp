/*
 * Compares an enemy's position with a point each frame, switches a behaviour to match, and starts
 * a delayed switch-off while in range.
 */
#include "household/EnableOnArrival.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace noche {

EnableOnArrival::~EnableOnArrival() = default;

void EnableOnArrival::Update() {
    if (!enemy || !point || !scriptToEnable) return;
    if (glm::distance(enemy->transform().position(), point->position()) <= distanceThreshold) {
        scriptToEnable->setEnabled(true);
        // The waits overlap, and leaving the point cancels none of them. One that ends while the
        // enemy is still in range turns the behaviour off until the next Update turns it on again.
        StartCoroutine(SwitchOffLater());
    } else {
        scriptToEnable->setEnabled(false);
    }
}

engine::Routine EnableOnArrival::SwitchOffLater() {
    co_await engine::WaitForSeconds(kHold);
    // Checked again because the pointer may have been cleared during the wait.
    if (scriptToEnable) scriptToEnable->setEnabled(false);
}

// Each derived class registers enemy under its own field name, so it is not listed here.
NOCHE_REGISTER(EnableOnArrival, engine::Field("point", &EnableOnArrival::point),
               engine::Field("distanceThreshold", &EnableOnArrival::distanceThreshold),
               engine::Field("scriptToEnable", &EnableOnArrival::scriptToEnable))
NOCHE_REGISTER(MomStartStand, engine::Inherit(EnableOnArrival::StaticClassInfo()),
               engine::Field("mom", &EnableOnArrival::enemy))
NOCHE_REGISTER(TobrikStartStand, engine::Inherit(EnableOnArrival::StaticClassInfo()),
               engine::Field("tobrik17", &EnableOnArrival::enemy))

}  // namespace noche
