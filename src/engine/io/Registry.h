/*
 * Turns the field and operation lists written beside component classes into tables of type-erased
 * functions that a loader can call by name. Field, Operation, Check and Inherit each make a
 * ClassEntry, MakeClassInfo folds the entries into one ClassInfo, and NOCHE_REGISTER adds that to
 * the registry during static initialisation. Setting a field runs its `apply`, which casts the
 * component to its class and passes the JSON to FieldTraits<T>::Read for the member's type. Read
 * returns an error text, empty on success, and containers put the place in front of it. Types
 * holding object pointers also have Remap, which swaps each pointer for the one a callback gives.
 */
#pragma once
// Each component class declares once, next to the class, the fields a scene may set and the operations
// that may be called by name:
//
//   // Jugador.h
//   class Jugador : public engine::Behaviour {
//       NOCHE_COMPONENT(Jugador)
//   public:
//       float velocidad = 3.25f;
//       void desactivar_hora();
//   };
//   // Jugador.cpp
//   NOCHE_REGISTER(Jugador,
//       engine::Field("velocidad", &Jugador::velocidad),
//       engine::Field("camara", &Jugador::camara).Required(),
//       engine::Operation("desactivar_hora", &Jugador::desactivar_hora))
//
// A Required() field left empty (a null reference, an empty list) makes the loader refuse the scene.
// Field types are read through FieldTraits; specialise it for a new kind of value.

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/ClassInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/io/SceneData.h"

namespace engine {

using Json = nlohmann::json;

// Left undefined on purpose of the design: a field whose type has no specialisation fails to
// compile. A specialisation needs a static Read(json, value, resolver) and, if it holds object
// pointers, a static Remap(value, fn). `Enable` is the slot for specialisations chosen by a
// condition, such as all enumerations.
template <class T, class Enable = void>
struct FieldTraits;

// Scene name of a component class (registered name, or a readable fallback).
template <class T>
std::string ComponentTypeName() {
    if constexpr (std::is_same_v<T, Transform>) {
        return "Transform";
    } else if constexpr (requires { T::StaticClassInfo(); }) {
        return T::StaticClassInfo().name;
    } else {
        // This text depends on the compiler and may be mangled, so it suits messages but not
        // lookups.
        return typeid(T).name();
    }
}

// Names for an enumeration's values 0..n-1, so scenes may write "Dificil" as well as 1.
template <class E>
struct EnumNames {
    // Null means the enumeration has no names, and then a scene can give its values only as
    // numbers.
    static const std::vector<std::string>* Get() { return nullptr; }
};
// The position in the list is the value, so the names must follow the enumerators from 0 without
// gaps. Use it outside any unrelated namespace, and before the first Field or Member of that
// enumeration, since a specialisation must be declared before it is first needed.
#define NOCHE_ENUM_NAMES(Enum, ...)                                            \
    template <>                                                                \
    struct engine::EnumNames<Enum> {                                           \
        static const std::vector<std::string>* Get() {                         \
            static const std::vector<std::string> names{__VA_ARGS__};          \
            return &names;                                                     \
        }                                                                      \
    };

// Plain records inside components (a list of translated names, a footstep set) are read member by member.
template <class S>
struct StructMember {
    std::string name;
    // Returns an error text, empty when the member was read.
    std::function<std::string(S&, const Json&, const RefResolver&)> read;
    // Stays empty for a member whose type holds no object pointers, so test it before calling.
    std::function<void(S&, const RemapFn&)> remap;
};
// Defined only through NOCHE_STRUCT. The FieldTraits specialisation for records applies just to
// types that have it.
template <class S>
struct StructInfo;
// Takes a list of Member(...) entries. The vector is built on the first call and shared from then
// on.
#define NOCHE_STRUCT(Type, ...)                                                         \
    template <>                                                                         \
    struct engine::StructInfo<Type> {                                                   \
        static const std::vector<engine::StructMember<Type>>& Members() {               \
            static const std::vector<engine::StructMember<Type>> members{__VA_ARGS__};  \
            return members;                                                             \
        }                                                                               \
    };

// Asks at compile time whether a type's traits can swap object pointers. A std::vector answers as
// its element type does, while a NOCHE_STRUCT record always answers yes and skips the members that
// have nothing to swap.
template <class T>
concept HasRemap = requires(T& v, const RemapFn& f) { FieldTraits<T>::Remap(v, f); };

// Hides the member's type T behind two functions, so members of different types fit in one list. T
// is deduced from the member pointer, which the lambdas capture by value.
template <class S, class T>
StructMember<S> Member(const char* name, T S::*member) {
    StructMember<S> m;
    m.name = name;
    m.read = [member](S& s, const Json& j, const RefResolver& r) { return FieldTraits<T>::Read(j, s.*member, r); };
    if constexpr (HasRemap<T>) m.remap = [member](S& s, const RemapFn& f) { FieldTraits<T>::Remap(s.*member, f); };
    return m;
}

// ---- value kinds -------------------------------------------------------------------------------------

template <>
struct FieldTraits<bool> {
    static std::string Read(const Json& j, bool& v, const RefResolver&) {
        if (!j.is_boolean()) return "expected true or false";
        v = j.get<bool>();
        return {};
    }
};

template <class I>
struct FieldTraits<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static std::string Read(const Json& j, I& v, const RefResolver&) {
        if (!j.is_number_integer()) return "expected a whole number";
        // The JSON library stores a parsed non-negative number as unsigned and a negative one as
        // signed, so each form gets its own range check. For an 8-bit unsigned field 300 fails
        // here, and -1 fails in the signed check below.
        if (j.is_number_unsigned()) {
            auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return "number out of range";
            v = static_cast<I>(u);
            return {};
        }
        auto s = j.get<std::int64_t>();
        // The upper limit is compared as unsigned because the largest 64-bit unsigned value, cast
        // to a signed type, would become -1 and refuse every positive number.
        if (s < static_cast<std::int64_t>(std::numeric_limits<I>::min()) ||
            (s > 0 && static_cast<std::uint64_t>(s) > static_cast<std::uint64_t>(std::numeric_limits<I>::max())))
            return "number out of range";
        v = static_cast<I>(s);
        return {};
    }
};

template <class F>
struct FieldTraits<F, std::enable_if_t<std::is_floating_point_v<F>>> {
    static std::string Read(const Json& j, F& v, const RefResolver&) {
        if (!j.is_number()) return "expected a number";
        const double d = j.get<double>();
        // Written as a negated comparison so that NaN is refused too, as any comparison with it is
        // false. For a float field 1e39 is refused, being above about 3.4e38, where the cast would
        // have no defined result.
        if (!(std::abs(d) <= static_cast<double>(std::numeric_limits<F>::max()))) return "number out of range";
        v = static_cast<F>(d);
        return {};
    }
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static std::string Read(const Json& j, E& v, const RefResolver&) {
        if (j.is_number_integer()) {
            v = static_cast<E>(j.get<std::int64_t>());
            return {};
        }
        if (j.is_string()) {
            if (const auto* names = EnumNames<E>::Get())
                for (std::size_t i = 0; i < names->size(); ++i)
                    if ((*names)[i] == j.get<std::string>()) {
                        // The index is the value: with the names {"Facil", "Dificil"}, "Dificil"
                        // gives 1.
                        v = static_cast<E>(i);
                        return {};
                    }
            // Any text also ends here when the enumeration has no registered names.
            return "unknown value \"" + j.get<std::string>() + "\"";
        }
        return "expected an enumeration value";
    }
};

template <>
struct FieldTraits<std::string> {
    static std::string Read(const Json& j, std::string& v, const RefResolver&) {
        if (!j.is_string()) return "expected a text";
        v = j.get<std::string>();
        return {};
    }
};

template <>
struct FieldTraits<std::optional<std::string>> {
    static std::string Read(const Json& j, std::optional<std::string>& v, const RefResolver&) {
        // Null clears the value, which keeps "no text" apart from an empty text.
        if (j.is_null()) {
            v.reset();
            return {};
        }
        if (!j.is_string()) return "expected a text or null";
        v = j.get<std::string>();
        return {};
    }
};

namespace detail {
// Writes `n` floats from `out` on, so the callers pass the address of x and rely on glm keeping
// the components side by side. Components are written as they are checked: [1, 2, "x"] stores 1
// and 2 before the error comes back.
inline std::string ReadFloats(const Json& j, float* out, std::size_t n) {
    if (!j.is_array() || j.size() != n) return "expected an array of " + std::to_string(n) + " numbers";
    for (std::size_t i = 0; i < n; ++i) {
        if (!j[i].is_number()) return "expected an array of " + std::to_string(n) + " numbers";
        // Vectors of components are places, sizes, angles and colours: none beyond the world.
        const double v = j[i].get<double>();
        if (!(std::abs(v) <= kMaxWorldCoordinate))
            return "number out of range (at most " + std::to_string(static_cast<int>(kMaxWorldCoordinate)) +
                   " either way)";
        out[i] = static_cast<float>(v);
    }
    return {};
}
}  // namespace detail

template <>
struct FieldTraits<glm::vec2> {
    static std::string Read(const Json& j, glm::vec2& v, const RefResolver&) { return detail::ReadFloats(j, &v.x, 2); }
};
template <>
struct FieldTraits<glm::vec3> {
    static std::string Read(const Json& j, glm::vec3& v, const RefResolver&) { return detail::ReadFloats(j, &v.x, 3); }
};
template <>
struct FieldTraits<glm::vec4> {
    static std::string Read(const Json& j, glm::vec4& v, const RefResolver&) { return detail::ReadFloats(j, &v.x, 4); }
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<glm::quat> {
    static std::string Read(const Json& j, glm::quat& v, const RefResolver&) {
        // The angles go into a temporary, so the rotation changes only once all three have been
        // read.
        glm::vec3 e;
        if (auto err = detail::ReadFloats(j, &e.x, 3); !err.empty()) return "expected Euler angles [x, y, z]";
        v = QuatFromEuler(e);
        return {};
    }
};

// Layers by name: ["Estatico", "Techo"]. Every name must be one of the project's layers.
template <>
struct FieldTraits<LayerMask> {
    static std::string Read(const Json& j, LayerMask& v, const RefResolver& r) {
        if (!j.is_array()) return "expected a list of layer names";
        // Collected apart from `v`, so an unknown name leaves the field's mask alone. An empty
        // list gives a mask of 0, no layers at all.
        std::uint32_t bits = 0;
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_string()) return "[" + std::to_string(i) + "]: expected a layer name";
            const std::string& name = j[i].get_ref<const std::string&>();
            const int layer = r.ResolveLayer(name);
            if (layer < 0) return "[" + std::to_string(i) + "]: unknown layer \"" + name + "\"";
            // Layers numbered 3 and 5 give 8 | 32 = 40. The shift needs a layer number below 32.
            bits |= 1u << layer;
        }
        v.value = bits;
        return {};
    }
};

// A game object: its id in the scene, {"prefab": "Name"} for the scene's template copy of that prefab
// (switched off, for copies made at run time), or null.
template <>
struct FieldTraits<GameObject*> {
    static std::string Read(const Json& j, GameObject*& v, const RefResolver& r) {
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        if (j.is_object() && j.size() == 1 && j.begin().key() == "prefab" && j.begin()->is_string()) {
            const std::string& name = j.begin()->get_ref<const std::string&>();
            // The cast is checked, so a missing prefab and an asset that is not a GameObject both
            // give null and the same message.
            v = dynamic_cast<GameObject*>(r.ResolveAsset("prefab", name));
            if (!v) return "no prefab named \"" + name + "\"";
            return {};
        }
        if (!j.is_number_integer()) return "expected an object id, {\"prefab\": name} or null";
        Object* o = r.ResolveObject(j.get<std::int64_t>());
        if (!o) return "no object with id " + std::to_string(j.get<std::int64_t>());
        // Unchecked, unlike the prefab case: it relies on ResolveObject giving only GameObjects.
        // The component reader below relies on the same.
        v = static_cast<GameObject*>(o);
        return {};
    }
    // Null references stay null and never reach the callback. The callback must answer a
    // GameObject with a GameObject, since the cast back is not checked.
    static void Remap(GameObject*& v, const RemapFn& f) {
        if (v) v = static_cast<GameObject*>(f(v));
    }
};

// A component: the id of the object that carries it (its first component of the type), {"component": id},
// or null.
template <class C>
struct FieldTraits<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    // C must be a complete type where the field is registered, because the base-class test that
    // selects this specialisation needs it. Include the component's header there; a forward
    // declaration is not enough.
    static std::string Read(const Json& j, C*& v, const RefResolver& r) {
        if (j.is_null()) {
            v = nullptr;
            return {};
        }
        if (j.is_number_integer()) {
            Object* o = r.ResolveObject(j.get<std::int64_t>());
            if (!o) return "no object with id " + std::to_string(j.get<std::int64_t>());
            v = static_cast<GameObject*>(o)->GetComponent<C>();
            if (!v)
                return "object " + std::to_string(j.get<std::int64_t>()) + " has no " + ComponentTypeName<C>();
            return {};
        }
        // This form names one exact component, which matters when an object carries two of the
        // same class and the plain id would find only the first. The id can belong to a component
        // of any class, hence the checked cast.
        if (j.is_object() && j.contains("component") && j["component"].is_number_integer()) {
            Object* o = r.ResolveComponent(j["component"].get<std::int64_t>());
            if (!o) return "no component with id " + std::to_string(j["component"].get<std::int64_t>());
            v = dynamic_cast<C*>(o);
            if (!v) return "component " + std::to_string(j["component"].get<std::int64_t>()) + " is not a " +
                           ComponentTypeName<C>();
            return {};
        }
        return "expected an object id, {\"component\": id} or null";
    }
    // The callback must return an object of the same class C, as the cast down is not checked.
    static void Remap(C*& v, const RemapFn& f) {
        if (v) v = static_cast<C*>(f(v));
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static std::string Read(const Json& j, std::vector<T>& v, const RefResolver& r) {
        if (!j.is_array()) return "expected a list";
        // Filled apart from `v`, so one bad element leaves the old list whole. The elements are
        // default-constructed first and then read in place, so T needs a default constructor. A
        // failure in the third element reads "[2]: expected a number".
        std::vector<T> out(j.size());
        for (std::size_t i = 0; i < j.size(); ++i)
            if (auto err = FieldTraits<T>::Read(j[i], out[i], r); !err.empty())
                return "[" + std::to_string(i) + "]: " + err;
        v = std::move(out);
        return {};
    }
    // The requires clause is what makes HasRemap false for lists of plain values, so those fields
    // get no remap function at all.
    static void Remap(std::vector<T>& v, const RemapFn& f)
        requires HasRemap<T>
    {
        for (auto& e : v) FieldTraits<T>::Remap(e, f);
    }
};

template <class S>
struct FieldTraits<S, std::void_t<decltype(StructInfo<S>::Members())>> {
    // Only the members present in the JSON are written; the others keep the values the record
    // already had, normally its defaults.
    static std::string Read(const Json& j, S& v, const RefResolver& r) {
        if (!j.is_object()) return "expected an object";
        for (auto it = j.begin(); it != j.end(); ++it) {
            const StructMember<S>* m = nullptr;
            for (auto& mm : StructInfo<S>::Members())
                if (mm.name == it.key()) m = &mm;
            if (!m) return "unknown member \"" + it.key() + "\"";
            // Each level adds its own place in front, so a bad member of a record in a list reads
            // "[1]: volumen: expected a number".
            if (auto err = m->read(v, it.value(), r); !err.empty()) return it.key() + ": " + err;
        }
        return {};
    }
    static void Remap(S& v, const RemapFn& f) {
        for (auto& m : StructInfo<S>::Members())
            if (m.remap) m.remap(v, f);
    }
};

// ---- class descriptions ------------------------------------------------------------------------------

struct ClassEntry {
    // An entry describes one thing: a field, an operation, a base class or a check. The parts it
    // does not use stay empty, and MakeClassInfo looks at each part to see what it was given.
    std::optional<FieldInfo> field;
    std::string opName;
    OperationFn op;
    // Not owned. The base's description must still exist when MakeClassInfo copies from it.
    const ClassInfo* base = nullptr;
    // Returns an error text, empty when the component is fine.
    std::function<std::string(const Component&)> check;
};

// Pointers, and types with an empty() member such as texts and lists. A number, a vector or an
// optional text has no such state, so Required() on one does not compile.
template <class T>
concept CanBeEmpty = std::is_pointer_v<T> || requires(const T& v) { v.empty(); };

// A field entry that still knows its value's type, so Required() is refused at compile time for values
// that cannot be empty.
template <class T>
struct FieldEntry {
    ClassEntry entry;
    // Kept aside until Required() copies it into the field's `isEmpty`. A field without Required()
    // leaves `isEmpty` unset and may be left blank.
    std::function<bool(const Component&)> emptyTest;

    // The loader refuses a scene that leaves this field empty (a null reference, an empty list or text).
    FieldEntry Required() &&
        requires CanBeEmpty<T>
    {
        entry.field->isEmpty = emptyTest;
        return std::move(*this);
    }
    // Implicit, so that fields and the other kinds of entry can stand in the same braced list.
    operator ClassEntry() const { return entry; }
};

// C is the class that declares the member: for an inherited one, &Jugador::nombre deduces the base
// class. The casts inside still work, because they ask whether the component is a C or derives
// from it.
template <class C, class T>
FieldEntry<T> Field(const char* name, T C::*member) {
    FieldInfo f;
    f.name = name;
    f.typeName = typeid(T).name();
    f.apply = [member](Component& c, const Json& j, const RefResolver& r) -> std::string {
        auto* self = dynamic_cast<C*>(&c);
        if (!self) return "field does not belong to this component";
        return FieldTraits<T>::Read(j, self->*member, r);
    };
    // `remap` is set only for types that hold object pointers, so copying code can skip plain
    // values.
    if constexpr (HasRemap<T>)
        f.remap = [member](Component& c, const RemapFn& fn) {
            if (auto* self = dynamic_cast<C*>(&c)) FieldTraits<T>::Remap(self->*member, fn);
        };
    FieldEntry<T> e;
    e.entry.field = std::move(f);
    if constexpr (CanBeEmpty<T>)
        e.emptyTest = [member](const Component& c) {
            const auto* self = dynamic_cast<const C*>(&c);
            // A component of another class counts as empty, in line with `apply`, which refuses
            // it.
            if (!self) return true;
            if constexpr (std::is_pointer_v<T>)
                return self->*member == nullptr;
            else
                return (self->*member).empty();
        };
    return e;
}

// A check run once the scene around the component is built: `fn` gives an error text, empty when fine.
template <class C>
ClassEntry Check(std::string (C::*fn)() const) {
    ClassEntry e;
    e.check = [fn](const Component& c) -> std::string {
        const auto* self = dynamic_cast<const C*>(&c);
        // A component of another class gives an empty text, which means no complaint.
        return self ? (self->*fn)() : std::string();
    };
    return e;
}

namespace detail {
// Converts an event's argument to the type the operation takes. Every branch returns a value,
// falling back to false, 0, an empty text or null when the kinds do not match, so Operation may
// dereference the result without a test.
template <class A>
std::optional<std::decay_t<A>> ArgAs(const EventArg& a) {
    using D = std::decay_t<A>;
    if constexpr (std::is_same_v<D, bool>) {
        // Events carry no bools: a non-zero number is true.
        if (auto* i = std::get_if<int>(&a)) return *i != 0;
        if (auto* f = std::get_if<float>(&a)) return *f != 0.0f;
        return false;
    } else if constexpr (std::is_same_v<D, int>) {
        if (auto* i = std::get_if<int>(&a)) return *i;
        // Truncates towards zero: 2.9 gives 2 and -2.9 gives -2.
        if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
        return 0;
    } else if constexpr (std::is_same_v<D, float>) {
        if (auto* f = std::get_if<float>(&a)) return *f;
        if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
        return 0.0f;
    } else if constexpr (std::is_same_v<D, std::string>) {
        if (auto* s = std::get_if<std::string>(&a)) return *s;
        return std::string();
    } else if constexpr (std::is_pointer_v<D>) {
        // An object of another class becomes null and the operation still runs, so operations that
        // take a pointer must expect null.
        if (auto* o = std::get_if<Object*>(&a)) return dynamic_cast<D>(*o);
        return static_cast<D>(nullptr);
    } else {
        // The condition depends on D, so it fails only when an operation really uses an
        // unsupported type, not whenever the header is included.
        static_assert(sizeof(D) == 0, "operations take nothing, a bool, an int, a float, a text or an object");
    }
}
}  // namespace detail

// Accepts non-const member functions, whose return value is dropped. An overloaded name needs a
// cast to pick one, as C, R and A are deduced from the pointer.
template <class C, class R, class... A>
ClassEntry Operation(const char* name, R (C::*fn)(A...)) {
    static_assert(sizeof...(A) <= 1, "operations called by name take at most one argument");
    ClassEntry e;
    e.opName = name;
    e.op = [fn](Component& c, const EventArg& arg) {
        auto* self = dynamic_cast<C*>(&c);
        if (!self) return;
        // The converted argument is a temporary that lives until the call ends. An operation may
        // take its text by const reference, but must copy it to keep it.
        if constexpr (sizeof...(A) == 0) {
            (self->*fn)();
        } else {
            (self->*fn)(*detail::ArgAs<A...>(arg));
        }
    };
    return e;
}

// Takes over the fields and operations of a registered base class.
inline ClassEntry Inherit(const ClassInfo& base) {
    ClassEntry e;
    // Pass Base::StaticClassInfo(), which builds the description on first use, so the base need
    // not have been registered earlier by its own .cpp file.
    e.base = &base;
    return e;
}

// Entries are applied in the order written and later ones win, so put Inherit first and the
// class's own entries after it.
template <class C>
ClassInfo MakeClassInfo(const char* name, std::initializer_list<ClassEntry> entries) {
    ClassInfo info;
    info.name = name;
    // An abstract class gets no `create` or `clone`, but its fields and operations are still
    // described for derived classes to inherit.
    if constexpr (!std::is_abstract_v<C>) {
        info.create = [] { return std::unique_ptr<Component>(MakeComponent<C>().release()); };
        // `clone` stays unset for a class that cannot be copied, so test it before use.
        if constexpr (std::is_copy_constructible_v<C>) info.clone = [](const Component& o) { return CloneComponent<C>(o); };
    }
    for (const ClassEntry& e : entries) {
        if (e.base) {
            // Fields are appended without looking for an equal name, so one declared again after
            // Inherit is in the list twice.
            for (const FieldInfo& f : e.base->fields) info.fields.push_back(f);
            // Operations are keyed by name, so the class's own "abrir" replaces an inherited one
            // when it comes after Inherit.
            for (auto& [n, op] : e.base->operations) info.operations[n] = op;
            // There is room for one check only. A Check after Inherit replaces the base's, which
            // then runs only if the new method calls it.
            if (e.base->check) info.check = e.base->check;
        }
        if (e.check) info.check = e.check;
        if (e.field) info.fields.push_back(*e.field);
        if (!e.opName.empty()) info.operations[e.opName] = e.op;
    }
    return info;
}

}  // namespace engine

// Leaves the access at private, so what follows in the class needs its own public:. The virtual
// classInfo() leads from a plain Component to the description of its real class. StaticClassInfo()
// is only declared here, and NOCHE_REGISTER supplies the body.
#define NOCHE_COMPONENT(Class)                                                                    \
public:                                                                                           \
    static const ::engine::ClassInfo& StaticClassInfo();                                          \
    const ::engine::ClassInfo* classInfo() const override { return &StaticClassInfo(); }          \
                                                                                                  \
private:

// Use it once per class, in one .cpp file and in the class's own namespace. The name becomes both
// the scene name and part of a variable's name, so it must be a plain identifier without "::". The
// description is a function-local static, so references to it stay valid for the run. The comma
// expression turns the Add call into an initialiser that runs at start-up; in a static library the
// linker must keep this object file, or the class is never added.
#define NOCHE_REGISTER(Class, ...)                                                                \
    const ::engine::ClassInfo& Class::StaticClassInfo() {                                         \
        static const ::engine::ClassInfo info = ::engine::MakeClassInfo<Class>(#Class, {__VA_ARGS__}); \
        return info;                                                                              \
    }                                                                                             \
    namespace {                                                                                   \
    [[maybe_unused]] const bool kRegistered##Class =                                              \
        (::engine::ComponentRegistry::Add(Class::StaticClassInfo()), true);                       \
    }
