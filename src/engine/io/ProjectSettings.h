#pragma once
// The project's settings files under <assets>/project/: the ordered scene list (build positions),
// the named layers (index = layer number) with the pairs of them that never collide, the tags, and
// (optional) values.json, named texts of the build: {"values": {"ads.androidID": "0a1b2c3d"}}.

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class ProjectTables;

struct ProjectSettings {
    std::vector<std::string> scenes;
    std::vector<std::string> layers;                     // "" for an unused slot
    std::vector<std::pair<int, int>> ignoredCollisions;  // layer pairs that never meet in physics
    std::vector<std::string> tags;                       // "Untagged" is implicit
    std::map<std::string, std::string, std::less<>> values;
};

// Reads and checks the files. On failure `out` is untouched and `error` names the file, the
// place and the reason.
bool ReadProjectSettings(const std::filesystem::path& assetsDir, ProjectSettings& out, std::string* error);

// Fills a world's (or a scene source's) tables from the settings.
void ApplyProjectSettings(const ProjectSettings& settings, ProjectTables& tables);

// How messages name a file below the assets folder: from the assets folder's own name on
// ("assets/scenes/Scene.json"), so they read the same on every machine.
std::string DisplayPath(const std::filesystem::path& assetsDir, const std::filesystem::path& relative);

// Scene and prefab names become file names; refuse what would leave their folder.
bool IsSafeAssetName(const std::string& name);

}  // namespace engine
