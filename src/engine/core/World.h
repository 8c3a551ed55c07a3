#pragma once
// One running game: its objects, clock, random numbers, routines, scenes and the subsystems that take
// part in each frame (physics, input, animation, rendering). Nothing here is global, so tests can run
// several worlds side by side.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Events.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Layers.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace engine {

// A part of the engine with work at fixed places in the frame.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void FixedStep(World&) {}    // after FixedUpdate: the physics step and its callbacks
    virtual void EarlyUpdate(World&) {}  // before Update: input
    virtual void Animate(World&) {}      // after the routines: animation and its events
    virtual void Render(World&) {}       // after LateUpdate
    virtual void EndFrame(World&) {}     // after the end-of-frame routines
    // An object is about to be freed; drop any pointer to it or its components.
    virtual void OnObjectDestroyed(GameObject&) {}
};

class World {
public:
    explicit World(std::uint32_t seed = 1);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return random_; }
    // The seed the world started from; for things that want numbers of their own without moving random().
    std::uint32_t seed() const { return seed_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return *scenes_; }
    // What happens in the game, as typed events (see Events.h).
    Events& events() { return events_; }
    // The project's layers, layer pairs that never meet, and tags (see Layers.h).
    ProjectTables& project() { return project_; }
    const ProjectTables& project() const { return project_; }
    Services& services() { return services_; }

    // A new active object in the active scene (or the given one), alive at once.
    GameObject* CreateGameObject(std::string name, Scene* scene = nullptr);
    // For loaders and copies: the object gets no callbacks until FinishConstruction.
    GameObject* CreateUnderConstruction(std::string name, Scene* scene);
    void FinishConstruction(const std::vector<GameObject*>& objects);
    // Frees objects that never came alive (a loader that failed half way).
    void DiscardUnderConstruction(const std::vector<GameObject*>& objects);

    // Copies an object with its children and components; references inside the copied hierarchy point to
    // the copy. The copy goes into the active scene (or the parent's).
    GameObject* Instantiate(GameObject& original, Transform* parent = nullptr,
                            bool worldPositionStays = false);
    GameObject* Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

    // Destruction is deferred to the end of the frame.
    void Destroy(GameObject* object, float delay = 0.0f);
    void Destroy(Component* component);
    // Destroyed, or to be at the end of this frame.
    bool Leaving(const Component& component) const;

    // Searches by component type, in creation order. Behaviours use them every frame, so the answer for
    // a type is kept until an object or component is created, destroyed, switched on or off.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (void* p : Candidates<T>(includeInactive)) {
            T* t = static_cast<T*>(p);
            if constexpr (std::is_base_of_v<Behaviour, T>)
                if (!includeInactive && !static_cast<Behaviour*>(t)->enabled()) continue;
            return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        const std::vector<T*>& found = Candidates<T>(includeInactive);
        return std::vector<T*>(found.begin(), found.end());
    }
    // The same answer without a copy, for the per-frame paths. It stays valid until something the
    // searches depend on changes and the same search runs again, so a loop whose body may create,
    // destroy or switch objects takes FindObjectsOfType's copy instead.
    template <class T>
    std::span<T* const> ObjectsOfType(bool includeInactive = false) const {
        return Candidates<T>(includeInactive);
    }
    // Something that the searches above depend on changed.
    void StructureChanged() { ++structureVersion_; }
    std::uint64_t structureVersion() const { return structureVersion_; }
    // State a module keeps for each world without the world knowing its type (a list derived from the
    // objects, reused frame after frame); made on first use, freed with the world.
    template <class T>
    T& Cache() const {
        std::shared_ptr<void>& slot = caches_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>();
        return *static_cast<T*>(slot.get());
    }
    // First active object of that name, or by a path "Parent/Child".
    GameObject* Find(std::string_view name) const;
    // First object of that name, active or not.
    GameObject* FindIncludingInactive(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // In creation order. While a scene is torn down it may hold null entries for objects already freed.
    const std::vector<GameObject*>& objects() const { return objects_; }

    void AddSubsystem(Subsystem* s);
    void RemoveSubsystem(Subsystem* s);
    // Found once per type and kept until a subsystem joins or leaves: components ask every frame.
    template <class T>
    T* GetSubsystem() const {
        const std::size_t slot = SubsystemSlot<T>();
        if (slot >= subsystemLookup_.size()) subsystemLookup_.resize(slot + 1);
        SubsystemLookup& found = subsystemLookup_[slot];
        if (found.version != subsystemVersion_) {
            found.subsystem = nullptr;
            for (auto* s : subsystems_)
                if (auto* t = dynamic_cast<T*>(s)) {
                    found.subsystem = t;
                    break;
                }
            found.version = subsystemVersion_;
        }
        return static_cast<T*>(found.subsystem);
    }

    // One frame of `realDelta` seconds.
    void Step(float realDelta);
    // Steps frames of 1/fps until `seconds` have passed.
    void StepSeconds(float seconds, float fps = 60.0f);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Engine internals called by GameObject and Behaviour.
    void OnBehaviourEnabled(Behaviour& b);
    void OnBehaviourDisabled(Behaviour& b);

private:
    friend class SceneManager;

    struct FindKey {
        std::type_index type;
        bool includeInactive;
        bool operator==(const FindKey&) const = default;
    };
    struct FindKeyHash {
        std::size_t operator()(const FindKey& k) const { return k.type.hash_code() * 2 + k.includeInactive; }
    };
    struct FindResultBase {
        virtual ~FindResultBase() = default;
        std::uint64_t version = 0;
    };
    template <class T>
    struct FindResult final : FindResultBase {
        std::vector<T*> items;
    };
    template <class T>
    const std::vector<T*>& Candidates(bool includeInactive) const {
        std::unique_ptr<FindResultBase>& slot =
            findCache_[FindKey{std::type_index(typeid(T)), includeInactive}];
        if (!slot) slot = std::make_unique<FindResult<T>>();
        auto& r = static_cast<FindResult<T>&>(*slot);
        if (r.version == structureVersion_) return r.items;
        r.items.clear();
        for (GameObject* g : objects_) {
            if (!g || g->destroyed_ || g->constructing_ || (!includeInactive && !g->activeInHierarchy()))
                continue;
            for (auto& c : g->components())
                if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed()) r.items.push_back(t);
        }
        r.version = structureVersion_;
        return r.items;
    }

    // A small number per subsystem type, the same in every world, indexing subsystemLookup_.
    static std::size_t NextSubsystemSlot();
    template <class T>
    static std::size_t SubsystemSlot() {
        static const std::size_t slot = NextSubsystemSlot();
        return slot;
    }
    struct SubsystemLookup {
        std::uint64_t version = 0;
        Subsystem* subsystem = nullptr;
    };

    Scene* SceneForCopy(Transform* parent);
    void FlushStarts();
    void Dispatch(int list);
    void ProcessDestroys();
    // With compact false the freed objects leave `objects_` at the next CompactObjects, so tearing down
    // many roots stays linear.
    void DestroyNow(GameObject& object, bool compact = true);
    void DestroyNow(std::span<GameObject* const> roots, bool compact = true);
    void CompactObjects();
    void DestroyComponentNow(Component& c);
    void CompactLists();
    void SendDestroyCallbacks(GameObject& object);

    Events events_;  // first, so it outlives whatever subscribes while the world is torn down
    Time time_;
    std::uint32_t seed_;
    Random random_;
    Scheduler scheduler_;
    ProjectTables project_;
    Services services_;
    std::unique_ptr<SceneManager> scenes_;
    std::vector<GameObject*> objects_;  // every object, in creation order; owned
    std::vector<Behaviour*> lists_[3];  // Update, FixedUpdate, LateUpdate
    bool listsDirty_ = false;
    std::vector<Behaviour*> pendingStart_;
    std::vector<std::pair<GameObject*, double>> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<Subsystem*> subsystems_;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    std::uint64_t structureVersion_ = 1;
    mutable std::unordered_map<FindKey, std::unique_ptr<FindResultBase>, FindKeyHash> findCache_;
    std::uint64_t subsystemVersion_ = 1;
    mutable std::vector<SubsystemLookup> subsystemLookup_;
    mutable std::unordered_map<std::type_index, std::shared_ptr<void>> caches_;
};

}  // namespace engine
