/*
 * Forwards a component's questions to the game object that holds it, and a behaviour's routines
 * and delayed calls to its world's scheduler. The accessors follow gameObject_ unchecked, so a
 * component must be attached to an object before they are used. Switching a behaviour on or off
 * goes through the world, and calls by name go through the class description.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
World& Component::world() const { return gameObject_->world(); }
const std::string& Component::name() const { return gameObject_->name(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

std::string_view Component::typeName() const {
    if (const ClassInfo* info = classInfo()) return info->name;
    return "Component";
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The new flag is kept even when no callback may go out yet. GameObject reads it later: a
    // behaviour disabled before its object wakes still gets Awake, but no OnEnable.
    if (!gameObject_ || IsDestroyed() || !awoken_ || !gameObject_->activeInHierarchy()) return;
    if (on && !enabledCalled_)
        world().OnBehaviourEnabled(*this);
    else if (!on && enabledCalled_)
        world().OnBehaviourDisabled(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroyed();
}

// Only the object's state counts here, not enabled_: a disabled behaviour on an active object can
// start routines.
Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the game object '" + name() + "' is inactive!");
        return {};
    }
    return world().scheduler().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(Coroutine c) {
    if (gameObject_) world().scheduler().Stop(c);
}

void Behaviour::StopAllCoroutines() {
    if (gameObject_) world().scheduler().StopAll(this);
}

void Behaviour::InvokeKey(const OperationKey& op, float delay, float repeatRate) {
    world().scheduler().Invoke(this, op, delay, repeatRate);
}

void Behaviour::CancelInvokeKey(const OperationKey& op) { world().scheduler().CancelInvoke(this, op); }

bool Behaviour::IsInvokingKey(const OperationKey& op) const { return world().scheduler().IsInvoking(this, op); }

bool Behaviour::CallOperation(std::string_view opName, const EventArg& arg) {
    const ClassInfo* info = classInfo();
    // An unregistered class and an unknown name both end in the warning below.
    const OperationFn* op = info ? info->FindOperation(opName) : nullptr;
    if (!op) {
        Log::Warning("Trying to call " + std::string(typeName()) + "." + std::string(opName) +
                     " on '" + name() + "', which has no such operation");
        return false;
    }
    (*op)(*this, arg);
    return true;
}

}  // namespace engine
