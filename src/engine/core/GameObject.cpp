/*
 * Builds a game object around its one Transform, takes ownership of added components and carries
 * changes of active state down the hierarchy. SetActive changes only the object's own switch;
 * RefreshActive combines it with the parent's state, sends the callbacks through the world and
 * then descends to the children. A component added to an active object wakes inside AddComponent,
 * while one added to an inactive object waits for RefreshActive.
 */
#include "engine/core/GameObject.h"

#include <cassert>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : world_(world), name_(std::move(name)) {
    auto t = MakeComponent<Transform>();
    t->gameObject_ = this;
    // The Transform bypasses AddComponent, which refuses one, so it is marked awake here and
    // RefreshActive never wakes it.
    t->awoken_ = true;
    transform_ = t.get();
    components_.push_back(std::move(t));
}

GameObject::~GameObject() = default;

namespace {
constexpr std::uint32_t kListenerBits[3] = {kCbTrigger, kCbCollision, kCbControllerHit};
}

const std::vector<Behaviour*>& GameObject::BehavioursWith(std::uint32_t bit) const {
    // Shared empty list for a value that is not exactly one listener bit, so the returned
    // reference stays valid.
    static const std::vector<Behaviour*> kNone;
    for (int k = 0; k < 3; ++k)
        if (bit == kListenerBits[k]) return listeners_[k];
    return kNone;
}

void GameObject::ForgetListener(const Component& c) {
    for (auto& list : listeners_) std::erase(list, &c);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
    if (!c) return nullptr;
    if (dynamic_cast<Transform*>(c.get())) {
        Log::Warning("A game object has exactly one Transform; ignoring another");
        return nullptr;
    }
    c->gameObject_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    // Only behaviours override callbacks, so a component with any of these bits is one.
    for (int k = 0; k < 3; ++k)
        if (raw->callbacks_ & kListenerBits[k]) listeners_[k].push_back(static_cast<Behaviour*>(raw));
    world_.StructureChanged();
    if (activeInHierarchy_) {
        raw->awoken_ = true;
        raw->OnComponentAwake();
        if (auto* b = dynamic_cast<Behaviour*>(raw)) {
            b->Awake();
            // Awake may have disabled the behaviour, switched the object off or destroyed it, so
            // all three are checked again.
            if (b->enabled_ && activeInHierarchy_ && !b->IsDestroyed()) world_.OnBehaviourEnabled(*b);
        }
    }
    return raw;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    RefreshActive();
}

void GameObject::SetSceneRecursive(Scene* s) {
    scene_ = s;
    for (Transform* c : transform_->children()) c->gameObject().SetSceneRecursive(s);
}

void GameObject::RefreshActive() {
    Transform* p = transform_->parent();
    const bool should =
        activeSelf_ && !constructing_ && !destroyed_ && (!p || p->gameObject().activeInHierarchy_);
    if (should == activeInHierarchy_) {
        // Children may still differ (an object whose construction just finished).
        if (should)
            for (std::size_t i = 0; i < transform_->children().size(); ++i)
                transform_->children()[i]->gameObject().RefreshActive();
        return;
    }
    // Set before the callbacks run, so that one calling SetActive compares against the new state.
    // The loop below rereads it and wakes nothing more once a callback has switched the object
    // off.
    activeInHierarchy_ = should;
    world_.StructureChanged();
    if (should) {
        // Index loops: callbacks may add components or children.
        for (std::size_t i = 0; i < components_.size(); ++i) {
            Component* c = components_[i].get();
            if (c->IsDestroyed() || !activeInHierarchy_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->OnComponentAwake();
                if (auto* b = dynamic_cast<Behaviour*>(c)) b->Awake();
            }
            // Awake comes once, but this runs at each activation. enabledCalled_ prevents a second
            // OnEnable when a nested refresh has already sent it.
            if (auto* b = dynamic_cast<Behaviour*>(c);
                b && b->enabled_ && activeInHierarchy_ && !b->enabledCalled_)
                world_.OnBehaviourEnabled(*b);
        }
    } else {
        for (std::size_t i = 0; i < components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(components_[i].get())) {
                if (b->enabledCalled_) world_.OnBehaviourDisabled(*b);
                // Switching an object off stops its routines, even those of a disabled behaviour.
                world_.scheduler().StopAll(b);
            }
    }
    for (std::size_t i = 0; i < transform_->children().size(); ++i)
        transform_->children()[i]->gameObject().RefreshActive();
}

}  // namespace engine
