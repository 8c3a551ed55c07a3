// Checks a scene or prefab file against the format and the component registry, without making anything,
// so a broken file is refused before the running scene is touched.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/Layers.h"
#include "engine/io/ProjectSettings.h"
#include "engine/io/SceneData.h"

namespace engine::scenefile {

namespace {

using Json = nlohmann::json;

constexpr std::array<std::string_view, 13> kObjectKeys{"id",       "name",       "tag",    "layer",    "active",
                                                       "position", "rotation",   "scale",  "components",
                                                       "children", "parent",     "prefab", "override"};
constexpr std::array<std::string_view, 4> kComponentKeys{"type", "id", "enabled", "fields"};

template <std::size_t N>
bool Known(const std::array<std::string_view, N>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

bool RootHas(const FileDesc& prefab, const ClassInfo* type) {
    const ObjectDesc& root = prefab.objects[static_cast<std::size_t>(prefab.root)];
    for (const ComponentDesc& c : root.components)
        if (c.info == type) return true;
    return root.prefab && RootHas(*root.prefab, type);
}

class Describer {
public:
    Describer(FileDesc& f, bool isPrefab, std::vector<std::string>& stack, const PrefabLoader& load)
        : f_(f), isPrefab_(isPrefab), stack_(stack), load_(load) {}

    bool Run(std::string& error) {
        const bool ok = Top();
        if (!ok) error = std::move(error_);
        return ok;
    }

private:
    struct ParentRef {
        int object;
        std::int64_t id;
    };

    bool Fail(const std::string& place, const std::string& reason) {
        error_ = f_.shown + ": " + (place.empty() ? std::string() : place + ": ") + reason;
        return false;
    }

    bool Top() {
        const Json& j = f_.json;
        if (!j.is_object()) return Fail("", "expected an object {\"objects\": [...]}");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (it.key() != "objects") return Fail("", "unknown key " + Quoted(it.key()));
        auto objects = j.find("objects");
        if (objects == j.end()) return Fail("", "missing \"objects\"");
        if (!objects->is_array()) return Fail("objects", "expected a list of objects");
        f_.objects.reserve(objects->size());
        f_.ids.reserve(objects->size() * 2);
        for (std::size_t i = 0; i < objects->size(); ++i)
            if (!Object((*objects)[i], "objects[" + std::to_string(i) + "]", -1)) return false;
        if (!LinkParents()) return false;
        int roots = 0;
        for (std::size_t i = 0; i < f_.objects.size(); ++i)
            if (f_.objects[i].parent < 0) {
                if (roots++ == 0) f_.root = static_cast<int>(i);
            }
        if (isPrefab_ && roots != 1)
            return Fail("objects", "a prefab has exactly one root object, found " + std::to_string(roots));
        return true;
    }

    bool Text(const Json& j, const std::string& place, std::string& out) {
        if (!j.is_string()) return Fail(place, "expected a text");
        out = j.get_ref<const std::string&>();
        return true;
    }

    bool Vec3(const Json& j, const std::string& place, glm::vec3& out) {
        if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
            return Fail(place, "expected an array of 3 numbers");
        for (int i = 0; i < 3; ++i) {
            out[i] = j[static_cast<std::size_t>(i)].get<float>();
            if (!std::isfinite(out[i])) return Fail(place, "number out of range");
        }
        return true;
    }

    bool Integer(const Json& j, const std::string& place, std::int64_t& out) {
        if (!j.is_number_integer() ||
            (j.is_number_unsigned() &&
             j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())))
            return Fail(place, "expected a whole number");
        out = j.get<std::int64_t>();
        return true;
    }

    std::string PlaceOf(const IdTarget& t) const {
        std::string p = f_.objects[static_cast<std::size_t>(t.object)].path;
        if (t.component >= 0) p += ".components[" + std::to_string(t.component) + "]";
        return p;
    }

    bool Id(const Json& j, const std::string& place, const IdTarget& target) {
        std::int64_t id = 0;
        if (!Integer(j, place, id)) return false;
        auto [it, inserted] = f_.ids.try_emplace(id, target);
        if (!inserted) return Fail(place, "id " + std::to_string(id) + " is already used by " + PlaceOf(it->second));
        return true;
    }

    bool Object(const Json& j, const std::string& path, int nestParent) {
        if (!j.is_object()) return Fail(path, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!Known(kObjectKeys, it.key())) return Fail(path, "unknown key " + Quoted(it.key()));

        ObjectDesc od;
        auto name = j.find("name");
        if (name == j.end()) return Fail(path, "missing \"name\"");
        if (!Text(*name, path + ".name", od.name)) return false;
        if (auto v = j.find("tag"); v != j.end()) {
            if (!Text(*v, path + ".tag", od.tag)) return false;
            if (!Tags::IsDefined(od.tag)) return Fail(path + ".tag", "unknown tag " + Quoted(od.tag));
            od.hasTag = true;
        }
        if (auto v = j.find("layer"); v != j.end()) {
            std::string layer;
            if (!Text(*v, path + ".layer", layer)) return false;
            od.layer = LayerMask::NameToLayer(layer);
            if (od.layer < 0) return Fail(path + ".layer", "unknown layer " + Quoted(layer));
            od.hasLayer = true;
        }
        if (auto v = j.find("active"); v != j.end()) {
            if (!v->is_boolean()) return Fail(path + ".active", "expected true or false");
            od.active = v->get<bool>();
            od.hasActive = true;
        }
        if (auto v = j.find("position"); v != j.end()) {
            if (!Vec3(*v, path + ".position", od.position)) return false;
            od.hasPosition = true;
        }
        if (auto v = j.find("rotation"); v != j.end()) {
            if (!Vec3(*v, path + ".rotation", od.rotation)) return false;
            od.hasRotation = true;
        }
        if (auto v = j.find("scale"); v != j.end()) {
            if (!Vec3(*v, path + ".scale", od.scale)) return false;
            od.hasScale = true;
        }
        if (auto v = j.find("prefab"); v != j.end()) {
            if (!Text(*v, path + ".prefab", od.prefabName)) return false;
            if (!IsSafeAssetName(od.prefabName))
                return Fail(path + ".prefab", Quoted(od.prefabName) + " is not a usable prefab name");
            if (std::find(stack_.begin(), stack_.end(), od.prefabName) != stack_.end())
                return Fail(path + ".prefab", "prefab " + Quoted(od.prefabName) + " includes itself");
            std::string loadError;
            od.prefab = load_(od.prefabName, stack_, loadError);
            if (!od.prefab) return Fail(path + ".prefab", loadError);
        }
        od.parent = nestParent;
        od.path = path;

        const int index = static_cast<int>(f_.objects.size());
        f_.objects.push_back(std::move(od));
        if (auto v = j.find("id"); v != j.end())
            if (!Id(*v, path + ".id", IdTarget{index, -1, -1})) return false;
        if (auto v = j.find("parent"); v != j.end()) {
            if (nestParent >= 0) return Fail(path + ".parent", "an object under \"children\" takes no \"parent\"");
            std::int64_t id = 0;
            if (!Integer(*v, path + ".parent", id)) return false;
            parents_.push_back({index, id});
        }
        if (auto v = j.find("components"); v != j.end()) {
            if (!v->is_array()) return Fail(path + ".components", "expected a list of components");
            for (std::size_t k = 0; k < v->size(); ++k)
                if (!Component((*v)[k], path + ".components[" + std::to_string(k) + "]", index)) return false;
        }
        if (auto v = j.find("override"); v != j.end())
            if (!Overrides(*v, path, index)) return false;
        if (auto v = j.find("children"); v != j.end()) {
            if (!v->is_array()) return Fail(path + ".children", "expected a list of objects");
            for (std::size_t c = 0; c < v->size(); ++c)
                if (!Object((*v)[c], path + ".children[" + std::to_string(c) + "]", index)) return false;
        }
        return true;
    }

    bool Component(const Json& j, const std::string& path, int object) {
        if (!j.is_object()) return Fail(path, "expected an object");
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!Known(kComponentKeys, it.key())) return Fail(path, "unknown key " + Quoted(it.key()));
        auto type = j.find("type");
        if (type == j.end()) return Fail(path, "missing \"type\"");
        std::string typeName;
        if (!Text(*type, path + ".type", typeName)) return false;
        ComponentDesc cd;
        cd.info = ComponentRegistry::Find(typeName);
        if (!cd.info) return Fail(path + ".type", "unknown component type " + Quoted(typeName));
        if (!cd.info->create) return Fail(path + ".type", typeName + " cannot be added to an object");
        if (auto v = j.find("enabled"); v != j.end()) {
            if (!v->is_boolean()) return Fail(path + ".enabled", "expected true or false");
            cd.enabled = v->get<bool>();
        }
        if (auto v = j.find("fields"); v != j.end())
            if (!Fields(*v, *cd.info, path + ".fields", cd.fields)) return false;
        cd.flat = f_.componentCount++;
        auto& list = f_.objects[static_cast<std::size_t>(object)].components;
        const int k = static_cast<int>(list.size());
        const int flat = cd.flat;
        list.push_back(std::move(cd));
        if (auto v = j.find("id"); v != j.end())
            if (!Id(*v, path + ".id", IdTarget{object, k, flat})) return false;
        return true;
    }

    bool Overrides(const Json& j, const std::string& path, int object) {
        const std::string place = path + ".override";
        const ObjectDesc& od = f_.objects[static_cast<std::size_t>(object)];
        if (!od.prefab) return Fail(place, "only a prefab instance takes an override");
        if (!j.is_object()) return Fail(place, "expected an object of fields per component type");
        std::vector<Override> overrides;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string typePlace = place + "." + it.key();
            Override o;
            o.type = ComponentRegistry::Find(it.key());
            o.typeKey = &it.key();
            if (!o.type) return Fail(typePlace, "unknown component type " + Quoted(it.key()));
            if (!RootHas(*od.prefab, o.type))
                return Fail(typePlace, "the root of prefab " + Quoted(od.prefabName) + " has no " + it.key());
            if (!Fields(it.value(), *o.type, typePlace, o.fields)) return false;
            overrides.push_back(std::move(o));
        }
        f_.objects[static_cast<std::size_t>(object)].overrides = std::move(overrides);
        return true;
    }

    bool Fields(const Json& j, const ClassInfo& info, const std::string& path, std::vector<FieldValue>& out) {
        if (!j.is_object()) return Fail(path, "expected an object of fields");
        out.reserve(j.size());
        for (auto it = j.begin(); it != j.end(); ++it) {
            const FieldInfo* field = info.FindField(it.key());
            if (!field) return Fail(path + "." + it.key(), info.name + " has no field " + Quoted(it.key()));
            out.push_back({field, &it.value(), &it.key()});
            if (it.value().is_structured()) FindTemplates(it.value(), path + "." + it.key());
        }
        return true;
    }

    // {"prefab": "Name"} anywhere in a value asks for a template copy of that prefab.
    void FindTemplates(const Json& v, const std::string& path) {
        if (v.is_object()) {
            if (v.size() == 1 && v.begin().key() == "prefab" && v.begin()->is_string()) {
                f_.templates.push_back({v.begin()->get<std::string>(), path});
                return;
            }
            for (auto it = v.begin(); it != v.end(); ++it)
                if (it->is_structured()) FindTemplates(*it, path + "." + it.key());
        } else if (v.is_array()) {
            for (std::size_t i = 0; i < v.size(); ++i)
                if (v[i].is_structured()) FindTemplates(v[i], path + "[" + std::to_string(i) + "]");
        }
    }

    bool LinkParents() {
        auto& objects = f_.objects;
        std::vector<char> byKey(objects.size(), 0);
        for (const ParentRef& p : parents_) {
            const std::string place = objects[static_cast<std::size_t>(p.object)].path + ".parent";
            auto it = f_.ids.find(p.id);
            if (it == f_.ids.end() || it->second.component >= 0)
                return Fail(place, "no object with id " + std::to_string(p.id));
            objects[static_cast<std::size_t>(p.object)].parent = it->second.object;
            byKey[static_cast<std::size_t>(p.object)] = 1;
        }
        if (parents_.empty()) return true;
        // 0 unseen, 1 on the chain being walked, 2 known to reach a root.
        std::vector<char> state(objects.size(), 0);
        std::vector<int> chain;
        for (std::size_t i = 0; i < objects.size(); ++i) {
            chain.clear();
            int cur = static_cast<int>(i);
            while (cur >= 0 && state[static_cast<std::size_t>(cur)] == 0) {
                state[static_cast<std::size_t>(cur)] = 1;
                chain.push_back(cur);
                cur = objects[static_cast<std::size_t>(cur)].parent;
            }
            if (cur >= 0 && state[static_cast<std::size_t>(cur)] == 1) {
                // Name the loop at an object whose "parent" closes it.
                int at = cur;
                while (!byKey[static_cast<std::size_t>(at)]) at = objects[static_cast<std::size_t>(at)].parent;
                const ObjectDesc& o = objects[static_cast<std::size_t>(at)];
                return Fail(o.path + ".parent",
                            "the parent makes a loop through " + objects[static_cast<std::size_t>(o.parent)].path);
            }
            for (int c : chain) state[static_cast<std::size_t>(c)] = 2;
        }
        return true;
    }

    FileDesc& f_;
    bool isPrefab_;
    std::vector<std::string>& stack_;
    const PrefabLoader& load_;
    std::vector<ParentRef> parents_;
    std::string error_;
};

}  // namespace

bool DescribeFile(FileDesc& file, bool isPrefab, std::vector<std::string>& stack, const PrefabLoader& load,
                  std::string& error) {
    return Describer(file, isPrefab, stack, load).Run(error);
}

}  // namespace engine::scenefile
