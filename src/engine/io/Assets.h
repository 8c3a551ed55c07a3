#pragma once
// Named assets (sound clips, materials...) that scene fields refer to by name. Each kind registers a
// maker once; the first request for a (kind, name) makes the object and every later one shares it for
// the rest of the process.
//
//   Assets::RegisterKind("clip", [](const std::string& name) { return LoadClip(name); });
//   NOCHE_ASSET_FIELD(AudioClip, "clip")   // AudioClip* fields now read "pasos_madera" from scenes

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/io/Registry.h"

namespace engine {

class Assets {
public:
    // Returns null from `make` for a name it does not know.
    using Maker = std::function<std::unique_ptr<Object>(const std::string& name)>;

    // A kind registered again gets the new maker; objects already made stay.
    static void RegisterKind(std::string kind, Maker make);
    static bool HasKind(std::string_view kind);
    // The maker of a kind (empty when none): lets a module widen a kind another registered.
    static Maker MakerOf(std::string_view kind);
    // The shared object, or null with the reason (unknown kind, no such asset).
    static Object* Get(const std::string& kind, const std::string& name, std::string* error = nullptr);
};

// Reads an asset field: the asset's name, or null.
template <class T>
std::string ReadAssetField(const Json& j, T*& v, const RefResolver& r, const std::string& kind) {
    if (j.is_null()) {
        v = nullptr;
        return {};
    }
    if (!j.is_string()) return "expected the name of a " + kind + " or null";
    if (!Assets::HasKind(kind)) return "unknown asset kind \"" + kind + "\"";
    Object* o = r.ResolveAsset(kind, j.get<std::string>());
    v = dynamic_cast<T*>(o);
    if (!v) return "no " + kind + " named \"" + j.get<std::string>() + "\"";
    return {};
}

}  // namespace engine

// Lets fields of type Type* name assets of `kind` in scene files.
#define NOCHE_ASSET_FIELD(Type, kind)                                                                \
    template <>                                                                                      \
    struct engine::FieldTraits<Type*> {                                                              \
        static std::string Read(const ::engine::Json& j, Type*& v, const ::engine::RefResolver& r) { \
            return ::engine::ReadAssetField<Type>(j, v, r, kind);                                    \
        }                                                                                            \
    };
