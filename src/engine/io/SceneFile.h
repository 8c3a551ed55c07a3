#pragma once
// Scenes as files: <assets>/scenes/<Name>.json, prefabs in <assets>/prefabs/<Name>.json, the scene list,
// layers and tags in <assets>/project/. A file is read and checked whole (on any thread) before a single
// object is made; building then fills every field and resolves every reference, and any failure leaves
// the running scenes as they were.
//
//   engine::FileSceneSource source(assetsDir);
//   if (!source.LoadProject(&error)) ...
//   world.scenes().SetSource(&source);
//   world.scenes().LoadSceneNow("Scene", engine::LoadSceneMode::Single, &error);

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/io/ProjectSettings.h"

namespace engine {

namespace scenefile {
struct FileDesc;
}

class FileSceneSource : public SceneSource {
public:
    explicit FileSceneSource(std::filesystem::path assetsDir);
    ~FileSceneSource() override;
    FileSceneSource(const FileSceneSource&) = delete;
    FileSceneSource& operator=(const FileSceneSource&) = delete;

    // Reads the scene list, layers and tags; scenes are checked against them, and a world given this
    // source afterwards takes them. False with the reason; then nothing changes. Call it before
    // loading scenes, not while a load runs.
    bool LoadProject(std::string* error = nullptr);
    const ProjectSettings& settings() const { return project_; }
    const ProjectTables* project() const override { return &tables_; }
    const std::filesystem::path& assetsDir() const { return assetsDir_; }

    int SceneCount() const override;
    std::string SceneNameAt(int buildIndex) const override;
    int BuildIndexOf(std::string_view name) const override;
    std::shared_ptr<const PreparedScene> Prepare(const std::string& name, std::string& error) const override;
    bool Instantiate(const PreparedScene& prepared, Scene& scene, std::vector<GameObject*>& created,
                     std::string& error) override;

private:
    std::shared_ptr<const scenefile::FileDesc> LoadPrefab(const std::string& name,
                                                          std::vector<std::string>& stack,
                                                          std::string& error) const;

    std::filesystem::path assetsDir_;
    ProjectSettings project_;
    ProjectTables tables_;
    // Prefabs read once per source; loads on worker threads share them.
    mutable std::mutex prefabMutex_;
    mutable std::map<std::string, std::shared_ptr<const scenefile::FileDesc>, std::less<>> prefabs_;
};

}  // namespace engine
