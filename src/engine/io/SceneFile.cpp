/*
 * Serves scenes from JSON files in two steps: one reads and checks, the other makes the objects.
 * LoadProject fills the scene list and the layer and tag tables that the checks consult, so it
 * comes first. Prepare turns a scene file into a description, gets the prefabs it includes through
 * LoadPrefab and gathers those its field values want as templates. Instantiate passes that result
 * to scenefile::BuildScene. Prefab descriptions sit in a map behind a mutex, shared by the scenes
 * that use them.
 */
#include "engine/io/SceneFile.h"

#include <algorithm>
#include <set>
#include <system_error>

#include "engine/io/SceneData.h"
#include "engine/io/SceneJson.h"

namespace engine {

namespace {

// Holds shared ownership because field values are pointers into the descriptions: they must live
// until the scene is built.
struct PreparedFileScene final : PreparedScene {
    std::shared_ptr<const scenefile::FileDesc> file;
    scenefile::TemplateList templates;
};

}  // namespace

FileSceneSource::FileSceneSource(std::filesystem::path assetsDir) : assetsDir_(std::move(assetsDir)) {}

FileSceneSource::~FileSceneSource() = default;

// Reads into a local first, so a failure leaves the present settings and tables as they were.
bool FileSceneSource::LoadProject(std::string* error) {
    ProjectSettings settings;
    if (!ReadProjectSettings(assetsDir_, settings, error)) return false;
    ApplyProjectSettings(settings, tables_);
    project_ = std::move(settings);
    return true;
}

int FileSceneSource::SceneCount() const {
    return static_cast<int>(project_.scenes.size());
}

std::string FileSceneSource::SceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= SceneCount()) return {};
    return project_.scenes[static_cast<std::size_t>(buildIndex)];
}

// Gives -1 for a name that is not in the list; for a name listed twice, the first position.
int FileSceneSource::BuildIndexOf(std::string_view name) const {
    auto it = std::find(project_.scenes.begin(), project_.scenes.end(), name);
    return it == project_.scenes.end() ? -1 : static_cast<int>(it - project_.scenes.begin());
}

// Returns the stored description or reads and checks the file. A failed read is not stored, so the
// next request tries again.
std::shared_ptr<const scenefile::FileDesc> FileSceneSource::LoadPrefab(const std::string& name,
                                                                       std::vector<std::string>& stack,
                                                                       std::string& error) const {
    {
        // Held for the lookup only. DescribeFile below may come back into this function for an
        // inner prefab, and locking a std::mutex twice on one thread is not allowed.
        std::lock_guard lock(prefabMutex_);
        if (auto it = prefabs_.find(name); it != prefabs_.end()) return it->second;
    }
    const std::filesystem::path rel = std::filesystem::path("prefabs") / (name + ".json");
    auto f = std::make_shared<scenefile::FileDesc>();
    f->shown = DisplayPath(assetsDir_, rel);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(assetsDir_ / rel, ec)) {
        error = "no prefab named \"" + name + "\" (" + f->shown + ")";
        return nullptr;
    }
    std::string text, readError;
    if (!ReadTextFile(assetsDir_ / rel, text, readError)) {
        error = f->shown + ": " + readError;
        return nullptr;
    }
    const scenefile::PrefabLoader load = [this](const std::string& n, std::vector<std::string>& s,
                                                std::string& e) { return LoadPrefab(n, s, e); };
    // While this file is read its name stays on the stack. If A includes B and B includes A, the
    // reader of B finds A there and refuses it.
    stack.push_back(name);
    const bool ok = scenefile::DescribeFile(*f, text, true, tables_, stack, load, error);
    stack.pop_back();
    if (!ok) return nullptr;
    // Two loads may have read the same prefab at once; both then use the first one stored.
    std::lock_guard lock(prefabMutex_);
    return prefabs_.try_emplace(name, std::move(f)).first->second;
}

std::shared_ptr<const PreparedScene> FileSceneSource::Prepare(const std::string& name,
                                                              std::string& error) const {
    // Checked before the name becomes part of a path.
    if (!IsSafeAssetName(name)) {
        error = "\"" + name + "\" is not a usable scene name";
        return nullptr;
    }
    const std::filesystem::path rel = std::filesystem::path("scenes") / (name + ".json");
    auto f = std::make_shared<scenefile::FileDesc>();
    f->shown = DisplayPath(assetsDir_, rel);
    std::string text, readError;
    if (!ReadTextFile(assetsDir_ / rel, text, readError)) {
        error = f->shown + ": " + readError;
        return nullptr;
    }
    const scenefile::PrefabLoader load = [this](const std::string& n, std::vector<std::string>& s,
                                                std::string& e) { return LoadPrefab(n, s, e); };
    std::vector<std::string> stack;
    if (!scenefile::DescribeFile(*f, text, false, tables_, stack, load, error)) return nullptr;

    auto prepared = std::make_shared<PreparedFileScene>();
    prepared->name = name;
    prepared->file = f;
    // Every prefab asked for as a template, also by prefabs the scene uses and by other templates.
    std::set<const scenefile::FileDesc*> visited;
    // Names already in the template list, so a prefab wanted by many fields is copied once.
    std::set<std::string, std::less<>> named;
    auto collect = [&](auto&& self, const scenefile::FileDesc& file) -> bool {
        // Descriptions are told apart by address, which works because LoadPrefab hands out one
        // stored description per name.
        if (!visited.insert(&file).second) return true;
        for (const scenefile::ObjectDesc& od : file.objects)
            if (od.prefab && !self(self, *od.prefab)) return false;
        for (const scenefile::TemplateUse& t : file.templates) {
            if (named.count(t.name)) continue;
            if (!IsSafeAssetName(t.name)) {
                error = file.shown + ": " + t.path + ": \"" + t.name + "\" is not a usable prefab name";
                return false;
            }
            // Starts with an empty stack: a template is copied beside the scene rather than inside
            // the prefab that asks for it, so a prefab may name itself in a field without endless
            // nesting.
            std::vector<std::string> none;
            std::string loadError;
            auto prefab = LoadPrefab(t.name, none, loadError);
            if (!prefab) {
                error = file.shown + ": " + t.path + ": " + loadError;
                return false;
            }
            // Noted before the recursion, so templates that ask for each other end it.
            named.insert(t.name);
            prepared->templates.emplace_back(t.name, prefab);
            if (!self(self, *prefab)) return false;
        }
        return true;
    };
    if (!collect(collect, *f)) return nullptr;
    return prepared;
}

bool FileSceneSource::Instantiate(const PreparedScene& prepared, Scene& scene,
                                  std::vector<GameObject*>& created, std::string& error) {
    // Only a scene prepared by this kind of source carries the descriptions that the builder
    // needs.
    const auto* p = dynamic_cast<const PreparedFileScene*>(&prepared);
    if (!p) {
        error = "scene '" + prepared.name + "' was not read by this scene source";
        return false;
    }
    return scenefile::BuildScene(*p->file, p->templates, scene, created, error);
}

}  // namespace engine
