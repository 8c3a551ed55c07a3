/*
 * Keeps the material slots a mesh is drawn with, as plain pointers to shared materials or to
 * copies this renderer holds. Asking for a private material goes through OwnCopy, which points the
 * slot at a copy kept in owned_. Later calls find that copy there and return it, so changes made
 * to it persist.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/io/Registry.h"

namespace engine {

NOCHE_REGISTER(MeshRenderer,
    engine::Field("mesh", &MeshRenderer::mesh),
    engine::Field("materials", &MeshRenderer::materials),
    engine::Field("lightmapIndex", &MeshRenderer::lightmapIndex),
    engine::Field("lightmapScaleOffset", &MeshRenderer::lightmapScaleOffset))

void MeshRenderer::setSharedMaterial(Material* m) {
    if (materials.empty()) materials.push_back(m);
    else materials[0] = m;
}

void MeshRenderer::setHeldMaterial(std::size_t slot, std::shared_ptr<Material> m) {
    if (slot >= materials.size()) return;
    // The plain pointer is taken before the move below empties m.
    materials[slot] = m.get();
    owned_.push_back(std::move(m));
}

Material* MeshRenderer::OwnCopy(std::size_t slot) {
    Material* current = materials[slot];
    for (auto& o : owned_)
        if (o.get() == current) return current;
    auto copy = std::make_shared<Material>(current ? *current : Material());
    owned_.push_back(copy);
    materials[slot] = copy.get();
    return copy.get();
}

Material* MeshRenderer::material() {
    if (materials.empty()) materials.push_back(nullptr);
    return OwnCopy(0);
}

std::vector<Material*> MeshRenderer::instancedMaterials() {
    for (std::size_t i = 0; i < materials.size(); ++i) OwnCopy(i);
    return materials;
}

Material* MeshRenderer::materialFor(std::size_t submesh) const {
    if (materials.empty()) return nullptr;
    // With two materials, sub-mesh 5 gets materials[1].
    return materials[std::min(submesh, materials.size() - 1)];
}

}  // namespace engine
