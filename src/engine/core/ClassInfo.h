#pragma once
// What the engine knows of a component class: its name, how to make and copy one, the fields a scene may
// set and the operations that may be called by name (delayed calls, animation events).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Component;
class Object;

// Argument of an operation called by name (animation events may carry one).
using EventArg = std::variant<std::monostate, int, float, std::string, Object*>;

// Looks up objects and components of the scene being built, by their id in the file.
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual Object* ResolveObject(std::int64_t id) const = 0;     // a GameObject, or null
    virtual Object* ResolveComponent(std::int64_t id) const = 0;  // a Component, or null
    // Named assets (clips, materials, prefabs): null when the kind or name is unknown.
    virtual Object* ResolveAsset(const std::string& kind, const std::string& name) const = 0;
    // The project's layer of that name, or -1.
    virtual int ResolveLayer(std::string_view name) const {
        (void)name;
        return -1;
    }
};

// Maps pointers into a copied hierarchy onto the copy (templates copied at run time).
using RemapFn = std::function<Object*(Object*)>;

struct FieldInfo {
    std::string name;
    std::string typeName;  // for error messages
    // Sets the field from a scene value; returns an error text (empty when accepted).
    std::function<std::string(Component&, const nlohmann::json&, const RefResolver&)> apply;
    // Redirects references held by the field (null for plain values).
    std::function<void(Component&, const RemapFn&)> remap;
    // Set for a field the component cannot work without: a built scene must leave it non-empty.
    std::function<bool(const Component&)> isEmpty;
};

using OperationFn = std::function<void(Component&, const EventArg&)>;

struct ClassInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldInfo> fields;
    std::map<std::string, OperationFn, std::less<>> operations;
    // Checks that need the whole scene built (a clip's events against the object's components): an
    // error text, empty when the component is fine.
    std::function<std::string(const Component&)> check;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationFn* FindOperation(std::string_view opName) const;
};

// Process-wide table of component classes by name, filled by static registration.
class ComponentRegistry {
public:
    static void Add(const ClassInfo& info);
    static const ClassInfo* Find(std::string_view name);
    static std::vector<const ClassInfo*> All();
};

}  // namespace engine
