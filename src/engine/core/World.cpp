/*
 * Owns the game objects of a world, creates, copies, finds and destroys them, and advances
 * everything by one frame in Step. Copies are built under construction and come alive together in
 * FinishConstruction. Destroy only queues, and ProcessDestroys does the work near the end of Step.
 * Enabled behaviours sit in one list per callback that Dispatch walks by index; code running
 * meanwhile may append to a list or leave null holes, which CompactLists closes when the frame is
 * over. StructureChanged goes with changes to the set of objects, so that results kept from
 * earlier searches are not used again.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <atomic>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"

namespace engine {

World::World(std::uint32_t seed)
    : seed_(seed), random_(seed), scheduler_(time_), scenes_(std::make_unique<SceneManager>(*this)) {}

World::~World() {
    tearingDown_ = true;
    // Everything gets its OnDisable and OnDestroy, so singletons let go of their instance. All of it is
    // switched off first, then destroyed, and only then freed: a behaviour may still look at another
    // object in its OnDisable or OnDestroy, whichever order the roots come in.
    std::vector<GameObject*> roots;
    for (GameObject* g : objects_)
        if (g && !g->destroyed_ && !g->transform().parent()) roots.push_back(g);
    for (GameObject* g : roots) {
        g->destroyed_ = true;
        g->RefreshActive();
    }
    for (GameObject* g : objects_)
        if (g) g->destroyed_ = true;
    StructureChanged();
    for (GameObject* g : roots) SendDestroyCallbacks(*g);
    // Closes holes left by a DestroyNow that did not compact, since the loops below follow each
    // pointer without a null check.
    CompactObjects();
    for (GameObject* g : objects_)
        for (auto* s : subsystems_) s->OnObjectDestroyed(*g);
    StructureChanged();
    for (GameObject* g : objects_) delete g;
    objects_.clear();
}

// Leaves out the RefreshActive that CreateGameObject ends with. The caller has to pass the object
// on to FinishConstruction, or to DiscardUnderConstruction when the build is given up.
GameObject* World::CreateUnderConstruction(std::string name, Scene* scene) {
    auto* g = new GameObject(*this, std::move(name));
    g->constructing_ = true;
    g->scene_ = scene;
    objects_.push_back(g);
    StructureChanged();
    return g;
}

GameObject* World::CreateGameObject(std::string name, Scene* scene) {
    if (!scene) scene = scenes_->GetActiveScene();
    if (!scene) scene = scenes_->CreateScene("Untitled");
    auto* g = new GameObject(*this, std::move(name));
    g->scene_ = scene;
    objects_.push_back(g);
    StructureChanged();
    g->RefreshActive();
    return g;
}

void World::FinishConstruction(const std::vector<GameObject*>& objects) {
    // The flags are cleared on the whole set before the first object is refreshed, so an Awake
    // that searches can already find the others.
    for (GameObject* g : objects) g->constructing_ = false;
    StructureChanged();
    for (GameObject* g : objects)
        if (!g->destroyed_) g->RefreshActive();
}

// Frees a half-built set without sending OnDestroy. Only parents outside the set need their child
// lists mended, as those inside are freed along with it.
void World::DiscardUnderConstruction(const std::vector<GameObject*>& objects) {
    std::unordered_set<GameObject*> set(objects.begin(), objects.end());
    for (GameObject* g : objects) {
        Transform* p = g->transform().parent();
        if (p && !set.count(&p->gameObject())) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), &g->transform()), sib.end());
        }
    }
    objects_.erase(
        std::remove_if(objects_.begin(), objects_.end(), [&](GameObject* g) { return set.count(g) > 0; }),
        objects_.end());
    StructureChanged();
    for (GameObject* g : objects) delete g;
}

namespace {
// The map leads from each copied object, transform and component to its copy; components holds the
// copies whose fields still have to be remapped.
struct CloneState {
    std::unordered_map<Object*, Object*> map;
    std::vector<GameObject*> created;
    std::vector<Component*> components;
};

GameObject* CloneTree(World& world, GameObject& src, Scene* scene, CloneState& st) {
    GameObject* g = world.CreateUnderConstruction(src.name(), scene);
    st.created.push_back(g);
    g->setTag(src.tag());
    g->setLayer(src.layer());
    g->SetActive(src.activeSelf());
    Transform& t = g->transform();
    t.setLocalPosition(src.transform().localPosition());
    t.setLocalRotation(src.transform().localRotation());
    t.setLocalScale(src.transform().localScale());
    st.map[&src] = g;
    st.map[&src.transform()] = &t;
    for (auto& c : src.components()) {
        if (c.get() == &src.transform() || c->IsDestroyed()) continue;
        const ClassInfo* info = c->classInfo();
        if (!info || !info->clone) {
            Log::Warning("Cannot copy a component of '" + src.name() + "' that has no class description");
            continue;
        }
        Component* nc = g->AddComponent(info->clone(*c));
        st.map[c.get()] = nc;
        st.components.push_back(nc);
    }
    // Each child is a finished subtree when it is attached, and with worldPositionStays false its
    // copied local values stand unchanged.
    for (Transform* child : src.transform().children()) {
        GameObject* cc = CloneTree(world, child->gameObject(), scene, st);
        cc->transform().SetParent(&t, false);
    }
    return g;
}

// Copies the hierarchy with no callbacks yet and points references inside it at the copies.
GameObject* CopyUnderConstruction(World& world, GameObject& original, Scene* scene,
                                  std::vector<GameObject*>& created) {
    CloneState st;
    GameObject* root = CloneTree(world, original, scene, st);
    // A reference to something outside the copied tree, or a null one, comes back as it was.
    // Remapping waits until the full tree exists, because a field may point to an object copied
    // later than its holder.
    const RemapFn remap = [&](Object* o) -> Object* {
        auto it = st.map.find(o);
        return it == st.map.end() ? o : it->second;
    };
    for (Component* c : st.components)
        if (const ClassInfo* info = c->classInfo())
            for (const FieldInfo& f : info->fields)
                if (f.remap) f.remap(*c, remap);
    created = std::move(st.created);
    return root;
}
}  // namespace

Scene* World::SceneForCopy(Transform* parent) {
    Scene* scene = parent ? parent->gameObject().scene() : scenes_->GetActiveScene();
    return scene ? scene : scenes_->CreateScene("Untitled");
}

// The copy is attached only after the original has been read in full, so a parent inside the
// original does not make the copy contain itself.
GameObject* World::Instantiate(GameObject& original, Transform* parent, bool worldPositionStays) {
    std::vector<GameObject*> created;
    GameObject* root = CopyUnderConstruction(*this, original, SceneForCopy(parent), created);
    if (parent) {
        if (worldPositionStays) {
            // The copy has no parent yet, so the original's world pose can be written as its local
            // one; SetParent then keeps it in place.
            root->transform().setLocalPosition(original.transform().position());
            root->transform().setLocalRotation(original.transform().rotation());
        }
        root->transform().SetParent(parent, worldPositionStays);
    }
    FinishConstruction(created);
    return root;
}

GameObject* World::Instantiate(GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
    std::vector<GameObject*> created;
    GameObject* root = CopyUnderConstruction(*this, original, SceneForCopy(parent), created);
    // Placed before it comes alive, so its Awake already sees where it is.
    if (parent) root->transform().SetParent(parent, false);
    // Both values are in world space, so they are set after the parent they are converted against.
    root->transform().setPosition(position);
    root->transform().setRotation(rotation);
    FinishConstruction(created);
    return root;
}

// The delay runs on scaled time, so a pause holds it up, and a negative one counts as zero. Even
// with no delay the object lives on until ProcessDestroys. Queuing it twice is allowed; the repeat
// is dropped there.
void World::Destroy(GameObject* object, float delay) {
    if (!object || object->destroyed_) return;
    pendingDestroy_.push_back({object, time_.timeAsDouble() + std::max(delay, 0.0f)});
}

// Already true once a component is queued, before its OnDestroy has run.
bool World::Leaving(const Component& component) const {
    return component.IsDestroyed() || std::find(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(),
                                                &component) != pendingComponentDestroy_.end();
}

void World::Destroy(Component* component) {
    if (!component || component->IsDestroyed()) return;
    if (dynamic_cast<Transform*>(component)) {
        Log::Warning("Destroying a Transform is not allowed; destroy its game object instead");
        return;
    }
    if (std::find(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(), component) ==
        pendingComponentDestroy_.end())
        pendingComponentDestroy_.push_back(component);
}

// A plain name matches at any depth, but the first name of a path matches only an object without a
// parent. A leading slash is dropped, so "/Hud" finds the same as "Hud". When a path fails under
// one root, the next root of that name is tried.
GameObject* World::Find(std::string_view name) const {
    std::string_view head = name, rest;
    if (auto slash = name.find('/'); slash != std::string_view::npos) {
        head = name.substr(0, slash);
        rest = name.substr(slash + 1);
        if (head.empty()) return Find(rest);
    }
    for (GameObject* g : objects_) {
        if (!g || g->destroyed_ || !g->activeInHierarchy() || g->name() != head) continue;
        if (rest.empty()) return g;
        if (g->transform().parent()) continue;
        if (Transform* t = g->transform().Find(rest); t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}

// Compares the full name, so paths do not work here, and leaves out objects still under
// construction.
GameObject* World::FindIncludingInactive(std::string_view name) const {
    for (GameObject* g : objects_)
        if (g && !g->destroyed_ && !g->constructing_ && g->name() == name) return g;
    return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
    for (GameObject* g : objects_)
        if (g && !g->destroyed_ && g->activeInHierarchy() && g->tag() == tag) return g;
    return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (GameObject* g : objects_)
        if (g && !g->destroyed_ && g->activeInHierarchy() && g->tag() == tag) out.push_back(g);
    return out;
}

// The world keeps just the pointer and does not delete it, so a subsystem has to be removed before
// it is freed. The version goes up even when s was listed already.
void World::AddSubsystem(Subsystem* s) {
    if (std::find(subsystems_.begin(), subsystems_.end(), s) == subsystems_.end()) subsystems_.push_back(s);
    ++subsystemVersion_;
}

void World::RemoveSubsystem(Subsystem* s) {
    subsystems_.erase(std::remove(subsystems_.begin(), subsystems_.end(), s), subsystems_.end());
    ++subsystemVersion_;
}

// One counter serves the whole process, so worlds do not hand out the same slot twice.
std::size_t World::NextSubsystemSlot() {
    static std::atomic<std::size_t> next{0};
    return next++;
}

// The bits of callbacks_ match the lists in Dispatch: 1 for Update, 2 for FixedUpdate, 4 for
// LateUpdate, so 5 means the first and the last. An index of -1 means not listed. Listing comes
// before OnEnable, so a behaviour disabled from inside it has its slots to clear.
void World::OnBehaviourEnabled(Behaviour& b) {
    b.enabledCalled_ = true;
    for (int k = 0; k < 3; ++k)
        if ((b.callbacks_ & (1u << k)) && b.listIndex_[k] < 0) {
            b.listIndex_[k] = static_cast<int>(lists_[k].size());
            lists_[k].push_back(&b);
        }
    if (!b.started_) pendingStart_.push_back(&b);
    b.OnEnable();
}

void World::OnBehaviourDisabled(Behaviour& b) {
    b.enabledCalled_ = false;
    for (int k = 0; k < 3; ++k)
        if (b.listIndex_[k] >= 0) {
            // Leaves a hole instead of erasing, since Dispatch may be walking this list and the
            // indices stored in the other behaviours must stay right.
            lists_[k][static_cast<std::size_t>(b.listIndex_[k])] = nullptr;
            b.listIndex_[k] = -1;
            listsDirty_ = true;
        }
    b.OnDisable();
}

void World::FlushStarts() {
    // Start may enable more behaviours; they start in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Behaviour* b = pendingStart_[i];
        // A behaviour switched off before its Start is dropped here, and OnBehaviourEnabled queues
        // it again later. The started_ test also covers one queued twice by being toggled.
        if (!b || b->started_ || b->IsDestroyed() || !b->isActiveAndEnabled()) continue;
        b->started_ = true;
        b->Start();
    }
    pendingStart_.clear();
}

// The length is read first, so behaviours enabled during the pass wait for the next one. Those
// that have not had their Start are skipped.
void World::Dispatch(int list) {
    auto& l = lists_[list];
    const std::size_t n = l.size();
    switch (list) {
        case 0:
            for (std::size_t i = 0; i < n; ++i)
                if (Behaviour* b = l[i]; b && b->started_) b->Update();
            break;
        case 1:
            for (std::size_t i = 0; i < n; ++i)
                if (Behaviour* b = l[i]; b && b->started_) b->FixedUpdate();
            break;
        default:
            for (std::size_t i = 0; i < n; ++i)
                if (Behaviour* b = l[i]; b && b->started_) b->LateUpdate();
            break;
    }
}

// Keeps the order and rewrites the stored indices: in [A, null, B], B moves from 2 to 1. It must
// not run during a Dispatch, which would then skip behaviours.
void World::CompactLists() {
    if (!listsDirty_) return;
    for (int k = 0; k < 3; ++k) {
        auto& l = lists_[k];
        std::size_t w = 0;
        for (std::size_t r = 0; r < l.size(); ++r)
            if (l[r]) {
                l[r]->listIndex_[k] = static_cast<int>(w);
                l[w++] = l[r];
            }
        l.resize(w);
    }
    listsDirty_ = false;
}

// Unscaled time takes the full realDelta, while scaled time is capped before scaling. With the
// default settings a frame of 0.5 s adds 0.5 to unscaled and 1/3 to scaled time; from an empty
// accumulator that makes 16 physics steps of 0.02, with about 0.013 carried over.
void World::Step(float realDelta) {
    realDelta = std::max(realDelta, 0.0f);
    time_.unscaledDeltaTime_ = realDelta;
    time_.unscaledTime_ += realDelta;
    time_.deltaTime_ = std::min(realDelta, time_.maximumDeltaTime_) * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;

    FlushStarts();

    // Physics steps of fixed length catch up with scaled time.
    time_.fixedAccumulator_ += time_.deltaTime_;
    const double fixed = time_.fixedDeltaTime_;
    // The small tolerance keeps rounding in the accumulator from putting a due step off to the
    // next frame.
    while (time_.fixedAccumulator_ + 1e-9 >= fixed) {
        time_.fixedAccumulator_ -= fixed;
        ++time_.fixedStepCount_;
        time_.fixedTime_ += fixed;
        // While this is set, the clock's time and deltaTime give the fixed values.
        time_.inFixedStep_ = true;
        FlushStarts();
        Dispatch(1);
        for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->FixedStep(*this);
        scheduler_.ResumeFixedStep();
        time_.inFixedStep_ = false;
    }

    // The order matters: LateUpdate comes after Animate, so it sees this frame's animation and can
    // still adjust things before Render. Starts are flushed again because physics steps and
    // EarlyUpdate may have enabled behaviours.
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->EarlyUpdate(*this);
    FlushStarts();
    Dispatch(0);
    scheduler_.RunInvokes();
    scheduler_.ResumeFrame();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Animate(*this);
    Dispatch(2);
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->Render(*this);
    scheduler_.ResumeEndOfFrame();
    for (std::size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->EndFrame(*this);

    ProcessDestroys();
    scenes_->ProcessPending();
    // Comes last because destroying components and objects can leave holes in the lists.
    CompactLists();
}

// Rounds to the nearest whole frame: 0.25 s at 30 fps is 7.5 frames and runs 8.
void World::StepSeconds(float seconds, float fps) {
    const float dt = 1.0f / std::max(fps, 1.0f);
    const auto frames = static_cast<long>(seconds * fps + 0.5f);
    for (long i = 0; i < frames; ++i) Step(dt);
}

void World::ProcessDestroys() {
    if (!pendingComponentDestroy_.empty()) {
        // Moved out first, so components queued by an OnDestroy wait for the next Step and do not
        // grow the list being walked.
        auto comps = std::move(pendingComponentDestroy_);
        pendingComponentDestroy_.clear();
        for (Component* c : comps) DestroyComponentNow(*c);
    }
    if (pendingDestroy_.empty()) return;
    const double now = time_.timeAsDouble() + 1e-5;
    std::vector<GameObject*> due;
    for (auto& [g, when] : pendingDestroy_)
        if (when <= now) due.push_back(g);
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [&](auto& p) { return p.second <= now; }),
                          pendingDestroy_.end());
    std::unordered_set<GameObject*> done;
    for (GameObject* g : due) {
        // An object may be in the list twice, or go with a parent destroyed first.
        if (done.count(g)) continue;
        done.insert(g);
        // An earlier destroy in this loop may have freed g, so the pointer is looked up in
        // objects_ before it is followed.
        if (std::find(objects_.begin(), objects_.end(), g) == objects_.end() || g->destroyed_) continue;
        DestroyNow(*g);
    }
}

// OnDestroy goes only to behaviours that had their Awake. Routines and delayed calls hold a
// pointer to their owner and are cancelled after it, which also catches those it started. An
// object's own components come before its children's.
void World::SendDestroyCallbacks(GameObject& g) {
    StructureChanged();
    for (auto& c : g.components_) {
        if (c->destroyed_) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
            if (b->awoken_) b->OnDestroy();
            scheduler_.StopAll(b);
            scheduler_.CancelInvoke(b, {});
        }
        c->destroyed_ = true;
    }
    for (Transform* child : g.transform().children()) SendDestroyCallbacks(child->gameObject());
}

void World::CompactObjects() {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
}

void World::DestroyNow(GameObject& object, bool compact) {
    GameObject* one[] = {&object};
    DestroyNow(std::span<GameObject* const>(one), compact);
}

void World::DestroyNow(std::span<GameObject* const> roots, bool compact) {
    // Every root is switched off (OnDisable) before any is destroyed (OnDestroy), and all are destroyed
    // before any is freed: a behaviour may look at an object of another root in either callback, whichever
    // order the roots come in (unloading a scene destroys all of its roots at once).
    std::vector<GameObject*> tops, subtree;
    // Gathers the subtree before callbacks run. The roots must be distinct and none may lie under
    // another, or an object would be listed, and freed, twice.
    auto collect = [&](auto&& self, GameObject& g) -> void {
        subtree.push_back(&g);
        for (Transform* child : g.transform().children()) self(self, child->gameObject());
    };
    for (GameObject* g : roots)
        if (g && !g->destroyed_) {
            tops.push_back(g);
            collect(collect, *g);
        }
    if (tops.empty()) return;
    StructureChanged();
    for (GameObject* g : tops) {
        g->destroyed_ = true;
        g->RefreshActive();
    }
    for (GameObject* g : subtree) g->destroyed_ = true;
    for (GameObject* g : tops) SendDestroyCallbacks(*g);
    std::unordered_set<GameObject*> set(subtree.begin(), subtree.end());
    // Set to null, not erased, because FlushStarts may be walking this list by index.
    for (auto& b : pendingStart_)
        if (b && set.count(&b->gameObject())) b = nullptr;
    for (auto& c : pendingComponentDestroy_)
        if (c && set.count(&c->gameObject())) c = nullptr;
    pendingComponentDestroy_.erase(
        std::remove(pendingComponentDestroy_.begin(), pendingComponentDestroy_.end(), nullptr),
        pendingComponentDestroy_.end());
    pendingDestroy_.erase(std::remove_if(pendingDestroy_.begin(), pendingDestroy_.end(),
                                         [&](auto& p) { return set.count(p.first) > 0; }),
                          pendingDestroy_.end());
    for (GameObject* g : subtree)
        for (auto* s : subsystems_) s->OnObjectDestroyed(*g);
    // Only a top whose parent survives has to be unlinked; the links inside the subtree go with
    // it.
    for (GameObject* g : tops)
        if (Transform* p = g->transform().parent(); p && !set.count(&p->gameObject())) {
            auto& sib = p->children_;
            sib.erase(std::remove(sib.begin(), sib.end(), &g->transform()), sib.end());
            g->transform().parent_ = nullptr;
        }
    if (compact) {
        objects_.erase(
            std::remove_if(objects_.begin(), objects_.end(), [&](GameObject* g) { return set.count(g) > 0; }),
            objects_.end());
    } else {
        // Leave holes; CompactObjects closes them in one pass.
        for (GameObject*& g : objects_)
            if (g && set.count(g)) g = nullptr;
    }
    // Callbacks above may have searched again and kept what is about to be freed.
    StructureChanged();
    for (GameObject* g : subtree) delete g;
}

// Runs OnDisable and OnDestroy where they are due, then frees the component by erasing its owning
// pointer. After that c must not be touched, so its game object is fetched up front and the start
// queue and listeners are cleared before the erase.
void World::DestroyComponentNow(Component& c) {
    if (c.destroyed_) return;
    StructureChanged();
    GameObject& g = c.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->enabledCalled_) OnBehaviourDisabled(*b);
        if (b->awoken_) b->OnDestroy();
        scheduler_.StopAll(b);
        scheduler_.CancelInvoke(b, {});
    }
    c.destroyed_ = true;
    for (auto& b : pendingStart_)
        if (b == &c) b = nullptr;
    g.ForgetListener(c);
    auto& comps = g.components_;
    comps.erase(std::remove_if(comps.begin(), comps.end(), [&](auto& p) { return p.get() == &c; }),
                comps.end());
    StructureChanged();
}

}  // namespace engine
