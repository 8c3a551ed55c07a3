// Builds the objects of a checked scene file: first every object and component (under construction, so
// nothing runs yet), then every field, so references may point anywhere in the file.
#include <cctype>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Assets.h"
#include "engine/io/SceneData.h"

namespace engine::scenefile {

namespace {

using Json = nlohmann::json;

// The objects made from one file: the scene, or one copy of a prefab. Ids resolve within it.
struct Unit {
    // Borrowed: the description belongs to the caller or to the shared prefab, and has to outlive
    // the build.
    const FileDesc* file = nullptr;
    std::string prefix;  // how errors reach this file, e.g. "<scene>: objects[4] (prefab "Silla"): "
    // Parallel to file->objects. A prefab instance's slot holds the root of its inner unit, so the
    // instance's id in this file leads to that root.
    std::vector<GameObject*> objects;
    // Indexed by ComponentDesc::flat, so an id finds its component without going through the
    // object.
    std::vector<Component*> components;
};

// One component whose fields wait until the objects they may refer to exist. The pointers lead
// into units and descriptions that stay in place for the whole build.
struct PendingFields {
    const Unit* unit;
    Component* component;
    const ObjectDesc* object;
    int componentIndex;        // in object->components; unused for an override
    const Override* override;  // set for an instance's override
};

// Field readers report the place inside a value as "[2]: " or "member: " before the reason; turn
// those into path steps as far as they match the value.
std::string Locate(const Json& value, std::string_view err) {
    // For the value {"target": [0, "x"]} and the error "target: [1]: bad", the first round takes
    // the member and the second the index, giving ".target[1]: bad". Whatever no longer matches
    // the value is kept as the reason.
    std::string steps;
    const Json* cur = &value;
    for (;;) {
        if (cur->is_array() && !err.empty() && err.front() == '[') {
            std::size_t close = err.find("]: ");
            // A close below 2 means "[]: ", which holds no index.
            if (close == std::string_view::npos || close < 2) break;
            std::string_view digits = err.substr(1, close - 1);
            bool allDigits = true;
            for (char c : digits) allDigits = allDigits && std::isdigit(static_cast<unsigned char>(c));
            // Nine digits at most keep std::stoul below from overflowing and throwing.
            if (!allDigits || digits.size() > 9) break;
            const std::size_t i = std::stoul(std::string(digits));
            if (i >= cur->size()) break;
            steps += "[" + std::string(digits) + "]";
            cur = &(*cur)[i];
            err.remove_prefix(close + 3);
            continue;
        }
        if (cur->is_object()) {
            std::size_t colon = err.find(": ");
            if (colon == std::string_view::npos) break;
            auto it = cur->find(std::string(err.substr(0, colon)));
            // A reason may contain ": " itself. Text before it that is not a key of this object
            // belongs to the reason, so the path ends here.
            if (it == cur->end()) break;
            steps += "." + it.key();
            cur = &*it;
            err.remove_prefix(colon + 2);
            continue;
        }
        break;
    }
    return steps + ": " + std::string(err);
}

class Builder final : public RefResolver {
public:
    Builder(Scene& scene, std::vector<GameObject*>& created)
        : scene_(scene), world_(scene.world()), created_(created) {}

    // Templates are made before any field is applied, because a field that names a prefab looks it
    // up in templates_. On failure the objects made so far stay listed in created_, for the caller
    // to deal with.
    bool Build(const FileDesc& file, const TemplateList& templates, std::string& error) {
        if (!BuildFile(file, "", error)) return false;
        if (!templates.empty()) {
            // Templates wait switched off under one root of their own, ready to be copied.
            GameObject* holder = NewObject("__templates");
            holder->SetActive(false);
            for (const auto& [name, prefab] : templates) {
                Unit* u = BuildFile(*prefab, file.shown + ": template " + "\"" + name + "\": ", error);
                if (!u) return false;
                GameObject* root = u->objects[static_cast<std::size_t>(prefab->root)];
                root->transform().SetParent(&holder->transform(), false);
                templates_.emplace(name, root);
            }
        }
        return ApplyFields(error) && CheckBuilt(error);
    }

    // Looks in the unit set by ApplyFields, so it must not be called before scope_ is set. An
    // unknown id and the id of a component both give null.
    Object* ResolveObject(std::int64_t id) const override {
        auto it = scope_->file->ids.find(id);
        if (it == scope_->file->ids.end() || it->second.component >= 0) return nullptr;
        return scope_->objects[static_cast<std::size_t>(it->second.object)];
    }

    Object* ResolveComponent(std::int64_t id) const override {
        auto it = scope_->file->ids.find(id);
        if (it == scope_->file->ids.end() || it->second.component < 0) return nullptr;
        return scope_->components[static_cast<std::size_t>(it->second.flat)];
    }

    // A prefab reference resolves to the waiting template's root, not to a file; other kinds go to
    // Assets.
    Object* ResolveAsset(const std::string& kind, const std::string& name) const override {
        if (kind == "prefab") {
            auto it = templates_.find(name);
            return it == templates_.end() ? nullptr : it->second;
        }
        return Assets::Get(kind, name);
    }

    int ResolveLayer(std::string_view name) const override { return world_.project().NameToLayer(name); }

private:
    // Objects of the scene, of prefab copies and the template holder are all made here, so
    // created_ is complete even when the build stops halfway.
    GameObject* NewObject(const std::string& name) {
        GameObject* g = world_.CreateUnderConstruction(name, &scene_);
        created_.push_back(g);
        return g;
    }

    // Makes one copy of a file and, by calling itself, of the prefabs in it. Fields are only
    // queued in pending_. Returns the unit, owned by units_, or null with `error` set.
    Unit* BuildFile(const FileDesc& f, std::string prefix, std::string& error) {
        // Nested calls add to units_ while `u` is in use, and pending_ keeps its address, so the
        // units are allocated one by one instead of lying in the vector itself.
        units_.push_back(std::make_unique<Unit>());
        Unit& u = *units_.back();
        u.file = &f;
        u.prefix = std::move(prefix);
        u.objects.resize(f.objects.size());
        u.components.resize(static_cast<std::size_t>(f.componentCount));
        auto fail = [&](const std::string& place, const std::string& reason) {
            error = u.prefix + f.shown + ": " + place + ": " + reason;
            return nullptr;
        };

        for (std::size_t i = 0; i < f.objects.size(); ++i) {
            const ObjectDesc& od = f.objects[i];
            GameObject* g = nullptr;
            if (od.prefab) {
                Unit* inner = BuildFile(
                    *od.prefab,
                    u.prefix + f.shown + ": " + od.path + " (prefab \"" + od.prefabName + "\"): ", error);
                if (!inner) return nullptr;
                // The instance is the prefab's own root, with no extra object around it. The
                // settings below therefore change that root directly.
                g = inner->objects[static_cast<std::size_t>(od.prefab->root)];
                g->setName(od.name);
                // Without the flag, the description's default "Untagged" would replace the
                // prefab's tag. The name needs no flag, as the reader refuses an object without
                // one.
                if (od.hasTag) g->setTag(od.tag);
                if (od.hasLayer) g->setLayer(od.layer);
                if (od.hasActive) g->SetActive(od.active);
            } else {
                g = NewObject(od.name);
                g->setTag(od.tag);
                g->setLayer(od.layer);
                g->SetActive(od.active);
            }
            Transform& t = g->transform();
            // Values the file leaves out are not written: a prefab root keeps the transform its
            // own file gave it.
            if (od.hasPosition) t.setLocalPosition(od.position);
            if (od.hasRotation) t.setLocalRotation(QuatFromEuler(od.rotation));
            if (od.hasScale) t.setLocalScale(od.scale);
            u.objects[i] = g;

            for (std::size_t k = 0; k < od.components.size(); ++k) {
                const ComponentDesc& cd = od.components[k];
                std::unique_ptr<Component> made = cd.info->create();
                // The reader has already refused types without a create function, so the call
                // needs no check here.
                if (!cd.enabled) {
                    auto* b = dynamic_cast<Behaviour*>(made.get());
                    if (!b)
                        return fail(od.path + ".components[" + std::to_string(k) + "].enabled",
                                    cd.info->name + " cannot be disabled");
                    b->setEnabled(false);
                }
                Component* c = g->AddComponent(std::move(made));
                if (!c)
                    return fail(od.path + ".components[" + std::to_string(k) + "].type",
                                cd.info->name + " cannot be added to an object");
                // The reader numbered components from 0 without gaps and `components` was sized to
                // their count, so this slot exists and is written once.
                u.components[static_cast<std::size_t>(cd.flat)] = c;
                // A component without fields has nothing to wait for, but CheckBuilt still visits
                // it.
                if (!cd.fields.empty()) pending_.push_back({&u, c, &od, static_cast<int>(k), nullptr});
            }
            // After the prefab's own fields, so the instance's values win.
            for (const Override& ov : od.overrides) {
                // The first component of that type gets the override. The reader has seen one on
                // the prefab's root, but only here is the real object searched.
                Component* target = nullptr;
                for (const auto& c : g->components())
                    if (c->classInfo() == ov.type) {
                        target = c.get();
                        break;
                    }
                if (!target)
                    return fail(od.path + ".override." + *ov.typeKey,
                                "the prefab's root has no " + ov.type->name);
                pending_.push_back({&u, target, &od, -1, &ov});
            }
        }
        // Done in a second pass because a "parent" id may name an object further down the file,
        // which does not exist during the first.
        for (std::size_t i = 0; i < f.objects.size(); ++i)
            if (int p = f.objects[i].parent; p >= 0)
                u.objects[i]->transform().SetParent(&u.objects[static_cast<std::size_t>(p)]->transform(),
                                                    false);
        return &u;
    }

    // pending_ follows build order: an inner prefab queued its fields before the instance around
    // it queued its overrides. If the prefab sets a field to 1 and the instance sets it to 2, both
    // are applied and 2 is the last written.
    bool ApplyFields(std::string& error) {
        for (const PendingFields& p : pending_) {
            // Ids are looked up in the component's own unit, so two copies of a prefab, or a
            // prefab and the scene, may use the same id without mixing up their objects.
            scope_ = p.unit;
            const std::vector<FieldValue>& fields =
                p.override ? p.override->fields
                           : p.object->components[static_cast<std::size_t>(p.componentIndex)].fields;
            for (const FieldValue& fv : fields) {
                std::string err = fv.field->apply(*p.component, *fv.value, *this);
                if (err.empty()) continue;
                std::string place = p.object->path;
                if (p.override)
                    place += ".override." + *p.override->typeKey;
                else
                    place += ".components[" + std::to_string(p.componentIndex) + "].fields";
                // A fault at index 1 of the field "target" reads "assets/scenes/Scene.json:
                // objects[3].components[0].fields.target[1]: reason", with the prefix in front
                // when the object came from a prefab or template.
                error = p.unit->prefix + p.unit->file->shown + ": " + place + "." + *fv.key +
                        Locate(*fv.value, err);
                return false;
            }
        }
        return true;
    }

    // Once every field is filled: what components cannot work without, and their own whole-scene checks.
    bool CheckBuilt(std::string& error) const {
        // Covers prefab copies and templates too. It looks at the final values, so a prefab may
        // leave a needed field empty in its file as long as the copy's override fills it.
        for (const auto& u : units_) {
            const FileDesc& f = *u->file;
            for (const ObjectDesc& od : f.objects)
                for (std::size_t k = 0; k < od.components.size(); ++k) {
                    const ComponentDesc& cd = od.components[k];
                    const Component* c = u->components[static_cast<std::size_t>(cd.flat)];
                    const std::string place =
                        u->prefix + f.shown + ": " + od.path + ".components[" + std::to_string(k) + "]";
                    // Fields without an isEmpty function may stay empty.
                    for (const FieldInfo& field : cd.info->fields)
                        if (field.isEmpty && field.isEmpty(*c)) {
                            error = place + ".fields." + field.name + ": " + cd.info->name +
                                    " cannot work without it, and it is left empty";
                            return false;
                        }
                    if (cd.info->check)
                        if (std::string err = cd.info->check(*c); !err.empty()) {
                            error = place + ": " + err;
                            return false;
                        }
                }
        }
        return true;
    }

    Scene& scene_;
    World& world_;
    std::vector<GameObject*>& created_;
    std::vector<std::unique_ptr<Unit>> units_;
    std::vector<PendingFields> pending_;
    std::unordered_map<std::string, GameObject*> templates_;
    // The unit whose ids the resolver uses now; null until ApplyFields starts.
    const Unit* scope_ = nullptr;
};

}  // namespace

// The builder and its units end with this call, while the objects stay with the scene. On false,
// `created` tells the caller what had been made.
bool BuildScene(const FileDesc& file, const TemplateList& templates, Scene& scene,
                std::vector<GameObject*>& created, std::string& error) {
    return Builder(scene, created).Build(file, templates, error);
}

}  // namespace engine::scenefile
