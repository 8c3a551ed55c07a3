#pragma once
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ProjectTables;

class GameObject;
class World;

class Scene {
public:
    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> GetRootGameObjects() const;
    World& world() const { return world_; }

private:
    friend class SceneManager;
    Scene(World& w, std::string name, int buildIndex) : world_(w), name_(std::move(name)), buildIndex_(buildIndex) {}
    World& world_;
    std::string name_;
    int buildIndex_;
    bool loaded_ = true;
};

enum class LoadSceneMode { Single, Additive };

// A scene file read and checked, ready to be built into objects.
struct PreparedScene {
    virtual ~PreparedScene() = default;
    std::string name;
};

// Where scenes come from: the ordered scene list and the files (the io module provides one).
class SceneSource {
public:
    virtual ~SceneSource() = default;
    virtual int SceneCount() const = 0;
    virtual std::string SceneNameAt(int buildIndex) const = 0;   // empty when out of range
    virtual int BuildIndexOf(std::string_view name) const = 0;  // -1 when not listed
    // Reads and checks the file. Safe to call from a worker thread. Null with an error text on failure.
    virtual std::shared_ptr<const PreparedScene> Prepare(const std::string& name, std::string& error) const = 0;
    // Builds the objects into `scene`, every one created with World::CreateUnderConstruction. On failure it
    // returns false with an error; the scene manager then discards what was created, without callbacks.
    virtual bool Instantiate(const PreparedScene& prepared, Scene& scene, std::vector<GameObject*>& created,
                             std::string& error) = 0;
    // The project the scenes are written against; a world given this source takes a copy.
    virtual const ProjectTables* project() const { return nullptr; }
};

class AsyncOperation {
public:
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : (ready_ ? 0.9f : 0.0f); }
    bool failed() const { return failed_; }
    // While false the load stops at 0.9 and the new scene does not replace the old one.
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    bool done_ = false;
    bool ready_ = false;
    bool failed_ = false;
};

class SceneManager {
public:
    explicit SceneManager(World& world);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Also gives the world the source's project tables, when it has them.
    void SetSource(SceneSource* source);
    SceneSource* source() const { return source_; }
    // Headless runs finish a background load at the first frame end after the request, so runs repeat
    // to the frame whatever the machine's speed.
    void SetDeterministicLoads(bool on) { deterministic_ = on; }

    // The load happens at the end of the current frame. False (and a console line) for an unknown scene.
    bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Reads the file on a worker thread; the scene replaces the current one at a later frame end.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads right now (start-up, tests). False with the reason; the current scenes stay as they were.
    bool LoadSceneNow(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single, std::string* error = nullptr);

    Scene* GetActiveScene() const { return active_; }
    Scene* GetSceneByName(std::string_view name) const;
    // Loaded scenes in load order, not counting the one of objects that survive loads.
    std::vector<Scene*> loadedScenes() const;
    // An empty scene made in code (tests, tools); it becomes the active one.
    Scene* CreateScene(std::string name);
    Scene& persistentScene() const { return *persistent_; }
    void DontDestroyOnLoad(GameObject& object);

    int AddSceneLoadedListener(std::function<void(Scene&, LoadSceneMode)> fn);
    void RemoveSceneLoadedListener(int id);

    // End of frame: carries out the requested loads.
    void ProcessPending();
    bool HasPending() const { return !pending_.empty(); }

private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;  // null for a plain load
        std::future<std::pair<std::shared_ptr<const PreparedScene>, std::string>> future;
    };
    bool Finish(const std::string& name, LoadSceneMode mode, const std::shared_ptr<const PreparedScene>& prepared,
                std::string* error);
    std::string NameOf(int buildIndex) const;
    void Unload(Scene& scene);

    World& world_;
    SceneSource* source_ = nullptr;
    bool deterministic_ = false;
    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* active_ = nullptr;
    Scene* persistent_ = nullptr;
    std::vector<Pending> pending_;
    std::vector<std::pair<int, std::function<void(Scene&, LoadSceneMode)>>> listeners_;
    int nextListener_ = 1;
};

}  // namespace engine
