#pragma once
// Components live on game objects. A Behaviour gets the lifecycle callbacks:
//   Awake      once, when it first comes alive in an active object
//   OnEnable   every time it becomes enabled and active
//   Start      once, before its first Update
//   FixedUpdate every physics step, Update every frame, LateUpdate late in the frame
//   OnDisable  when disabled or switched off; OnDestroy when destroyed (at the end of the frame)
// Only the callbacks a class overrides are dispatched.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/ClassInfo.h"
#include "engine/core/Object.h"
#include "engine/core/OperationKey.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;
struct Collision;
struct ControllerHit;

enum Callback : std::uint32_t {
    kCbUpdate = 1u << 0,
    kCbFixedUpdate = 1u << 1,
    kCbLateUpdate = 1u << 2,
    // Physics callbacks: any of OnTriggerEnter/Stay/Exit, any of OnCollisionEnter/Stay/Exit, and
    // OnControllerColliderHit. The physics world calls only the behaviours that have the bit.
    kCbTrigger = 1u << 3,
    kCbCollision = 1u << 4,
    kCbControllerHit = 1u << 5,
};

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    World& world() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Class description (fields, operations by name); null for classes not registered.
    virtual const ClassInfo* classInfo() const { return nullptr; }
    // Name of the class as scenes spell it.
    std::string_view typeName() const;

    bool IsDestroyed() const { return destroyed_; }

protected:
    Component() = default;
    // Copies (templates copied at run time) take the values, never the engine's bookkeeping.
    Component(const Component& o) : Object(o) {}
    Component& operator=(const Component&) { return *this; }

private:
    friend class GameObject;
    friend class World;
    friend class Behaviour;
    template <class T>
    friend std::unique_ptr<T> MakeComponent();
    template <class T>
    friend std::unique_ptr<Component> CloneComponent(const Component&);

    GameObject* gameObject_ = nullptr;
    std::uint32_t callbacks_ = 0;
    bool awoken_ = false;
    bool destroyed_ = false;
    bool pendingDestroy_ = false;

protected:
    // For engine components that need to react to their object being switched on or off.
    virtual void OnComponentAwake() {}
};

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Lifecycle. Public so the engine can tell which ones a class overrides.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics callbacks, sent to the behaviours on the object whose class overrides them.
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnControllerColliderHit(const ControllerHit&) {}

    // Timed routines, owned by this behaviour.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // Delayed calls of this behaviour's own operations: Invoke(&Psicopata::despertar, 2.0f).
    template <class C>
    void Invoke(void (C::*op)(), float delay) {
        InvokeKey(OperationKey::Of(op), delay, -1.0f);
    }
    template <class C>
    void InvokeRepeating(void (C::*op)(), float delay, float repeatRate) {
        InvokeKey(OperationKey::Of(op), delay, repeatRate);
    }
    template <class C>
    void CancelInvoke(void (C::*op)()) {
        CancelInvokeKey(OperationKey::Of(op));
    }
    template <class C>
    bool IsInvoking(void (C::*op)()) const {
        return IsInvokingKey(OperationKey::Of(op));
    }
    void CancelInvoke() { CancelInvokeKey({}); }  // every delayed call of this behaviour
    bool IsInvoking() const { return IsInvokingKey({}); }
    // Calls a registered operation; false (and a console line) when the class has none of that name.
    bool CallOperation(std::string_view name, const EventArg& arg = {});

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& o) : Component(o), enabled_(o.enabled_) {}

private:
    friend class World;
    friend class GameObject;
    // An invalid key stands for every call of this behaviour.
    void InvokeKey(const OperationKey& op, float delay, float repeatRate);
    void CancelInvokeKey(const OperationKey& op);
    bool IsInvokingKey(const OperationKey& op) const;
    bool enabled_ = true;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable sent and OnDisable not yet
    int listIndex_[3] = {-1, -1, -1};
};

// Which callbacks a class overrides, worked out at compile time.
template <class T>
constexpr std::uint32_t CallbacksOf() {
    std::uint32_t m = 0;
    if constexpr (std::is_base_of_v<Behaviour, T>) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Behaviour::*)()>) m |= kCbUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Behaviour::*)()>) m |= kCbFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Behaviour::*)()>) m |= kCbLateUpdate;
        using OnTrigger = void (Behaviour::*)(Collider&);
        if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), OnTrigger> ||
                      !std::is_same_v<decltype(&T::OnTriggerStay), OnTrigger> ||
                      !std::is_same_v<decltype(&T::OnTriggerExit), OnTrigger>)
            m |= kCbTrigger;
        using OnCollision = void (Behaviour::*)(const Collision&);
        if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), OnCollision> ||
                      !std::is_same_v<decltype(&T::OnCollisionStay), OnCollision> ||
                      !std::is_same_v<decltype(&T::OnCollisionExit), OnCollision>)
            m |= kCbCollision;
        if constexpr (!std::is_same_v<decltype(&T::OnControllerColliderHit),
                                      void (Behaviour::*)(const ControllerHit&)>)
            m |= kCbControllerHit;
    }
    return m;
}

template <class T>
std::unique_ptr<T> MakeComponent() {
    auto c = std::make_unique<T>();
    c->callbacks_ = CallbacksOf<T>();
    return c;
}

template <class T>
std::unique_ptr<Component> CloneComponent(const Component& original) {
    auto c = std::make_unique<T>(static_cast<const T&>(original));
    c->callbacks_ = CallbacksOf<T>();
    return c;
}

}  // namespace engine
