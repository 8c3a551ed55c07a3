#pragma once
// The one-of-a-kind things of a world (its sound bank, its exit door, its settings), one slot per type.
// Each World owns its own map, so two worlds in a process never see each other's.

#include <typeindex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"

namespace engine {

class Services {
public:
    // The newest provider of a type wins; a later Withdraw by an older one leaves it in place.
    template <class T>
    void Provide(T& s) {
        slots_[std::type_index(typeid(T))] = &s;
    }
    template <class T>
    void Withdraw(const T& s) {
        auto it = slots_.find(std::type_index(typeid(T)));
        if (it != slots_.end() && it->second == static_cast<const void*>(&s)) slots_.erase(it);
    }
    template <class T>
    T* Find() const {
        auto it = slots_.find(std::type_index(typeid(T)));
        return it == slots_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<std::type_index, void*> slots_;
};

// A behaviour that is "the one" of its kind in its world. It provides itself when it is enabled (the
// first time right after its Awake) and withdraws when it is destroyed: a hidden one stays the service,
// as the hand button does while the HUD is down, so what asks it then still finds it. Subclasses that
// override OnEnable or OnDestroy call these first. `Base` is the behaviour class it extends (an
// interactable that is also one of a kind).
template <class T, class Base = Behaviour>
class SceneService : public Base {
public:
    void OnEnable() override;
    void OnDestroy() override;

protected:
    SceneService() = default;
    SceneService(const SceneService&) = default;

    // For a service that lives for the whole run, called from Awake: the first of its kind is kept across
    // scene loads, and a later copy (its scene loaded again) removes itself and never becomes the service.
    void KeepFirstAcrossLoads();
    // A later copy on its way out.
    bool duplicate() const { return duplicate_; }

private:
    bool duplicate_ = false;
};

}  // namespace engine

// The bodies need the whole World; World.h includes this file for its member, so either order works.
#include "engine/core/World.h"

namespace engine {

template <class T, class Base>
void SceneService<T, Base>::OnEnable() {
    if (duplicate_) return;
    Base::OnEnable();
    this->world().services().Provide(static_cast<T&>(*this));
}

template <class T, class Base>
void SceneService<T, Base>::KeepFirstAcrossLoads() {
    auto& world = this->world();  // dependent, so World may still be incomplete here
    T* kept = world.services().template Find<T>();
    if (!kept) {
        world.scenes().DontDestroyOnLoad(this->gameObject());
    } else if (kept != this) {
        duplicate_ = true;
        world.Destroy(&this->gameObject());
    }
}

template <class T, class Base>
void SceneService<T, Base>::OnDestroy() {
    Base::OnDestroy();
    this->world().services().Withdraw(static_cast<const T&>(*this));
}

}  // namespace engine
