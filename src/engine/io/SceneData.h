#pragma once
// The checked form of one scene or prefab file, shared by the reader (any thread) and the builder
// (main thread). Only field values are kept as JSON; the descriptions point into them.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/ClassInfo.h"

namespace engine {

// What the world can hold: Bullet's ray casts recurse without end on bodies at 1e38, and a float
// keeps centimetres only to about 1e5 m. The house is tens of metres across.
inline constexpr double kMaxWorldCoordinate = 1e5;  // metres from the origin, any axis; also degrees
inline constexpr double kMaxWorldScale = 1e4;       // times an object's own size
// Prefabs including prefabs multiply: nine small ones nested eight deep make 8^8 objects. A scene may
// expand to this much, far above the house's few thousand objects.
inline constexpr std::uint64_t kMaxSceneObjects = 100'000;
inline constexpr std::uint64_t kMaxSceneComponents = 400'000;

class GameObject;
class ProjectTables;
class Scene;
}  // namespace engine

namespace engine::scenefile {

struct FileDesc;

struct FieldValue {
    const FieldInfo* field;
    const nlohmann::json* value;
    const std::string* key;
};

struct ComponentDesc {
    const ClassInfo* info = nullptr;
    bool enabled = true;
    int flat = 0;  // position among all components of the file
    std::vector<FieldValue> fields;
};

// Field values a prefab instance sets on the first component of a type on the prefab's root.
struct Override {
    const ClassInfo* type = nullptr;
    const std::string* typeKey = nullptr;
    std::vector<FieldValue> fields;
};

struct ObjectDesc {
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees
    glm::vec3 scale{1.0f};
    // What the file sets; a prefab instance keeps the prefab root's own value for the rest.
    bool hasTag = false, hasLayer = false, hasActive = false;
    bool hasPosition = false, hasRotation = false, hasScale = false;
    int parent = -1;  // index in FileDesc::objects
    std::vector<ComponentDesc> components;
    std::shared_ptr<const FileDesc> prefab;  // set on a prefab instance
    std::string prefabName;
    std::vector<Override> overrides;
    std::string path;  // "objects[3].children[0]"
};

// What an id of the file names: an object, or a component of one.
struct IdTarget {
    int object = -1;
    int component = -1;  // index in the object's list; -1 for the object itself
    int flat = -1;
};

// A {"prefab": "Name"} value: a template copy of that prefab is made with the scene.
struct TemplateUse {
    std::string name;
    std::string path;  // where the value is, for errors
};

struct FileDesc {
    std::string shown;                  // "assets/scenes/Scene.json"
    std::deque<nlohmann::json> values;  // "fields" and "override" values, where FieldValue points
    std::vector<ObjectDesc> objects;    // in file order, parents of nested children first
    int componentCount = 0;
    std::unordered_map<std::int64_t, IdTarget> ids;
    std::vector<TemplateUse> templates;
    int root = -1;  // the object without a parent (prefabs have exactly one)
    // What building the file makes, every prefab instance expanded.
    std::uint64_t expandedObjects = 0;
    std::uint64_t expandedComponents = 0;
};

// Gives the checked prefab of that name; `stack` names the prefabs being read around the caller.
using PrefabLoader = std::function<std::shared_ptr<const FileDesc>(
    const std::string& name, std::vector<std::string>& stack, std::string& error)>;

// Reads and checks `text` into `file` (whose `shown` is set). The error names the file and place.
// Layers and tags are checked against `project`.
bool DescribeFile(FileDesc& file, std::string_view text, bool isPrefab, const ProjectTables& project,
                  std::vector<std::string>& stack, const PrefabLoader& load, std::string& error);

// Prefabs copied as templates with the scene, by name.
using TemplateList = std::vector<std::pair<std::string, std::shared_ptr<const FileDesc>>>;

// Makes the objects of a checked scene file (all under construction, each added to `created`), then its
// templates, then fills every field. False with the reason at the first field that does not fit.
bool BuildScene(const FileDesc& file, const TemplateList& templates, Scene& scene,
                std::vector<GameObject*>& created, std::string& error);

}  // namespace engine::scenefile
