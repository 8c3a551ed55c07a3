/*
 * Declares the object that owns a list of components and ties them to a transform hierarchy, a
 * world and a scene. Lookups walk that list, or the hierarchy through the transforms, and match by
 * dynamic_cast, so asking for a base class also finds derived components. Components flagged as
 * destroyed can still sit in the list, and the lookups pass over them. The Component templates at
 * the end forward to the same lookups on the owning object.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class World;

class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;
    // Not copyable: each component points back to its object through gameObject_, and a copy would
    // leave those pointers on the original.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l) { layer_ = l; }

    // The object's own switch, which can be true while activeInHierarchy() is false because a
    // parent is off.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    World& world() const { return world_; }
    Scene* scene() const { return scene_; }
    bool IsDestroyed() const { return destroyed_; }

    // On an active object the new component's Awake, and OnEnable if it is enabled, are handled
    // before this returns. Values the caller sets through the returned pointer come too late for
    // them.
    template <class T>
    T* AddComponent() {
        auto c = MakeComponent<T>();
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    // Takes a component made with MakeComponent or a registry factory.
    Component* AddComponent(std::unique_ptr<Component> c);

    // The first match in the order of adding; null when there is none.
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        return out;
    }
    // Depth first, starting with this object: a match in the first child's subtree wins over one
    // on the second child. Without includeInactive, an inactive object hides its whole subtree.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    // Starts at this object and climbs to the root. Inactive objects are searched too, unlike the
    // default search through children.
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* g = this; g; g = g->transform_->parent() ? &g->transform_->parent()->gameObject() : nullptr)
            if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // The behaviours here whose class overrides a physics callback of `bit` (kCbTrigger, kCbCollision or
    // kCbControllerHit), in component order; kept as components come and go.
    const std::vector<Behaviour*>& BehavioursWith(std::uint32_t bit) const;

private:
    friend class World;
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    // Appends to one shared vector, parents before their children, so the recursion builds no list
    // per level.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }
    // The component is about to be freed: it leaves the lists above.
    void ForgetListener(const Component& c);
    // Brings activeInHierarchy in line with the parents, sending the callbacks of the change.
    void RefreshActive();
    void SetSceneRecursive(Scene* s);

    // Held by reference, so the world must outlive the object.
    World& world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    // Derived from activeSelf_, the flags below and the parent. It starts false, so the first
    // RefreshActive that finds the object active counts as a change and wakes its components.
    bool activeInHierarchy_ = false;
    bool constructing_ = false;  // being built by a loader or a copy: no callbacks yet
    bool destroyed_ = false;
    bool pendingDestroy_ = false;
    Scene* scene_ = nullptr;
    // Points into components_, which owns the Transform as its first entry.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<Behaviour*> listeners_[3];  // kCbTrigger, kCbCollision, kCbControllerHit
};

// Defined here because the bodies need the complete GameObject, which Component.h only declares.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace engine
