#pragma once
// Sets fields as a scene file writes them, when only assets (meshes, materials, clips) can be named:
// references to objects and components come back empty.

#include <cstdint>
#include <string>

#include "engine/core/ClassInfo.h"
#include "engine/io/Assets.h"

namespace noche::pruebas {

struct SoloAssets final : engine::RefResolver {
    engine::Object* ResolveObject(std::int64_t) const override { return nullptr; }
    engine::Object* ResolveComponent(std::int64_t) const override { return nullptr; }
    engine::Object* ResolveAsset(const std::string& kind, const std::string& name) const override {
        return engine::Assets::Get(kind, name);
    }
};

}  // namespace noche::pruebas
