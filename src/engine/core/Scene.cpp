/*
 * Queues scene loads, carries them out at the frame end and owns the loaded scenes. A request only
 * records a name; an async one also starts a worker that reads the file. ProcessPending later
 * collects the prepared data, and Finish builds the objects, swaps scenes and tells the listeners.
 * LoadSceneNow takes the same path through Finish without the queue. Building comes before
 * unloading, so a failed load leaves the current scenes untouched.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// Scans all the world's objects on each call, skipping empty slots and objects already destroyed.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* g : world_.objects())
        if (g && g->scene() == this && !g->transform().parent() && !g->IsDestroyed()) out.push_back(g);
    return out;
}

// The persistent scene is created first and has build index -1. Single loads leave it out when
// unloading, so `persistent_` stays valid for the manager's lifetime.
SceneManager::SceneManager(World& world) : world_(world) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(world, "DontDestroyOnLoad", -1)));
    persistent_ = scenes_.back().get();
}

// The tables are copied into the world here, so later changes to the source's own tables don't
// reach it. A null source leaves the world's tables as they are.
void SceneManager::SetSource(SceneSource* source) {
    source_ = source;
    if (source && source->project()) world_.project() = *source->project();
}

// Workers call Prepare through a raw source pointer, so the source must stay alive until these
// waits end.
SceneManager::~SceneManager() {
    for (auto& p : pending_)
        if (p.future.valid()) p.future.wait();
}

std::string SceneManager::NameOf(int buildIndex) const {
    return source_ ? source_->SceneNameAt(buildIndex) : std::string();
}

bool SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    if (!source_ || source_->BuildIndexOf(name) < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the scene list");
        return false;
    }
    // The null op marks a plain load, whose file is read on the calling thread in ProcessPending.
    pending_.push_back({std::string(name), mode, nullptr, {}});
    return true;
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the scene list");
        return false;
    }
    return LoadScene(name, mode);
}

// The result is never null: an unknown scene gives an operation that is already done and failed,
// so callers can poll it as usual.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    if (!source_ || source_->BuildIndexOf(name) < 0) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not in the scene list");
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    std::string n(name);
    SceneSource* src = source_;
    // The explicit async policy matters: a deferred task would never report ready to the
    // zero-length wait in ProcessPending. The name is captured as a string because the caller's
    // view may be gone before the worker reads it.
    auto future = std::async(std::launch::async, [src, n] {
        std::string error;
        auto prepared = src->Prepare(n, error);
        return std::make_pair(prepared, error);
    });
    pending_.push_back({n, mode, op, std::move(future)});
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    std::string name = NameOf(buildIndex);
    if (name.empty()) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) +
                   " couldn't be loaded because it is not in the scene list");
        auto op = std::make_shared<AsyncOperation>();
        op->failed_ = true;
        op->done_ = true;
        return op;
    }
    return LoadSceneAsync(name, mode);
}

bool SceneManager::LoadSceneNow(std::string_view name, LoadSceneMode mode, std::string* error) {
    if (!source_ || source_->BuildIndexOf(name) < 0) {
        std::string e = "Scene '" + std::string(name) + "' is not in the scene list";
        if (error) *error = e;
        Log::Error(e);
        return false;
    }
    std::string localError;
    std::string& err = error ? *error : localError;
    auto prepared = source_->Prepare(std::string(name), err);
    return Finish(std::string(name), mode, prepared, &err);
}

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    // Loads asked for while these run wait for the next frame end.
    std::vector<Pending> now;
    std::vector<Pending> later;
    for (auto& p : pending_) {
        if (!p.op) {
            now.push_back(std::move(p));
            continue;
        }
        // Deterministic mode counts the load as ready without asking; future.get() below then
        // blocks until the worker finishes.
        bool ready = deterministic_ ||
                     p.future.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        // Set even when activation is held back, which is what makes progress() show 0.9 while the
        // load stays queued.
        if (ready) p.op->ready_ = true;
        if (ready && p.op->allowSceneActivation)
            now.push_back(std::move(p));
        else
            later.push_back(std::move(p));
    }
    // Replaced before any Finish runs, because listeners called there may request loads and so
    // append to `pending_`. Those land behind the loads carried over.
    pending_ = std::move(later);
    for (auto& p : now) {
        std::shared_ptr<const PreparedScene> prepared;
        std::string error;
        if (p.op) {
            auto result = p.future.get();
            prepared = result.first;
            error = result.second;
        } else {
            prepared = source_->Prepare(p.name, error);
        }
        bool ok = Finish(p.name, p.mode, prepared, &error);
        // Set only after Finish, so a scene-loaded listener still sees this operation as not done.
        if (p.op) {
            p.op->failed_ = !ok;
            p.op->done_ = true;
        }
    }
}

bool SceneManager::Finish(const std::string& name, LoadSceneMode mode,
                          const std::shared_ptr<const PreparedScene>& prepared, std::string* error) {
    std::string localError;
    std::string& err = error ? *error : localError;
    if (!prepared) {
        Log::Error("Scene '" + name + "' was not loaded: " + err);
        return false;
    }
    // Not in `scenes_` yet: until it is added below, a failure simply drops the scene. Its objects
    // are discarded first, while the scene still exists.
    auto scene = std::unique_ptr<Scene>(new Scene(world_, name, source_->BuildIndexOf(name)));
    std::vector<GameObject*> created;
    if (!source_->Instantiate(*prepared, *scene, created, err)) {
        // Nothing of the new scene ever runs; the current scenes stay.
        world_.DiscardUnderConstruction(created);
        Log::Error("Scene '" + name + "' was not loaded: " + err);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        // Pointers are gathered first because Unload erases from `scenes_`, which would break a
        // loop running over it.
        std::vector<Scene*> old;
        for (auto& s : scenes_)
            if (s.get() != persistent_) old.push_back(s.get());
        for (Scene* s : old) Unload(*s);
    }
    Scene* raw = scene.get();
    scenes_.push_back(std::move(scene));
    // An additive load becomes active only when no scene is. With "A" active, adding "B" keeps
    // "A".
    if (mode == LoadSceneMode::Single || !active_) active_ = raw;
    // Runs once the scene is listed and active, so code called from here on can find it through
    // the manager.
    world_.FinishConstruction(created);
    // Iterating a copy lets a listener add or remove listeners. One added waits for the next load;
    // one removed during this round may still be called.
    auto listeners = listeners_;
    for (auto& [id, fn] : listeners) fn(*raw, mode);
    return true;
}

// Objects go before the scene they refer to. Those moved to the persistent scene are not among its
// roots and survive. `scene` is dangling once the erase returns.
void SceneManager::Unload(Scene& scene) {
    world_.DestroyNow(scene.GetRootGameObjects(), false);
    world_.CompactObjects();
    scene.loaded_ = false;
    if (active_ == &scene) active_ = nullptr;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.get() == &scene; }),
                  scenes_.end());
}

// Returns the first match in load order if a name is loaded twice, and never the persistent scene.
Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (auto& s : scenes_)
        if (s.get() != persistent_ && s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s.get() != persistent_) out.push_back(s.get());
    return out;
}

// Leaves the other scenes loaded and calls no listeners.
Scene* SceneManager::CreateScene(std::string name) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(world_, std::move(name), -1)));
    active_ = scenes_.back().get();
    return active_;
}

// Moves the whole hierarchy from its root: passing a child takes its parent and siblings along
// too.
void SceneManager::DontDestroyOnLoad(GameObject& object) {
    Transform& root = object.transform().root();
    root.gameObject().SetSceneRecursive(persistent_);
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn) {
    int id = nextListener_++;
    listeners_.emplace_back(id, std::move(fn));
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) {
    listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](auto& l) { return l.first == id; }),
                     listeners_.end());
}

}  // namespace engine
