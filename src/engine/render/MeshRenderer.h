#pragma once
// Draws a mesh at its object's transform, sub-mesh i with material i (the last material repeats when
// there are fewer materials than sub-meshes, as the usual engines do). Drawn only while enabled and its
// object is active.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/io/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

class MeshRenderer : public Behaviour {
    NOCHE_COMPONENT(MeshRenderer)
public:
    Mesh* mesh = nullptr;
    std::vector<Material*> materials;  // shared: changing one changes every renderer that uses it
    // Baked light: index into the world's light-map table (-1: none) and the part of that map this
    // renderer uses (scale xy, offset zw).
    int lightmapIndex = -1;
    glm::vec4 lightmapScaleOffset{1, 1, 0, 0};

    Material* sharedMaterial() const { return materials.empty() ? nullptr : materials[0]; }
    void setSharedMaterial(Material* m);
    // This renderer's own copy of its first material, made on first use, so a change shows on it alone.
    Material* material();
    // Own copies of every material, made on first use.
    std::vector<Material*> instancedMaterials();
    // Draws `slot` with a copy made elsewhere (one that several renderers share, so they still merge),
    // keeping it alive as long as this renderer.
    void setHeldMaterial(std::size_t slot, std::shared_ptr<Material> m);

    // Material drawn for a sub-mesh.
    Material* materialFor(std::size_t submesh) const;

private:
    friend class StaticBatches;
    // Which static batch draws it and what it was when merged, so a change shows (see StaticBatches).
    // A copy of the renderer starts unmerged and unseen.
    struct BatchMark {
        BatchMark() = default;
        BatchMark(const BatchMark&) {}
        BatchMark& operator=(const BatchMark&) { return *this; }
        bool seen = false;  // looked at by the batches once
        std::size_t batch = 0;
        std::uint64_t serial = 0;  // of its batch; 0 while drawn alone
        std::uint64_t transformVersion = 0;
        std::uint64_t meshVersion = 0;
        const Mesh* mesh = nullptr;
        const Material* material = nullptr;
        int layer = 0;
    };
    BatchMark batchMark_;

    Material* OwnCopy(std::size_t slot);
    // Copies made by material(); shared with clones of this component so their pointers stay valid.
    std::vector<std::shared_ptr<Material>> owned_;
};

}  // namespace engine
