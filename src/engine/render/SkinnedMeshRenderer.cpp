#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

namespace engine {

NOCHE_REGISTER(SkinnedMeshRenderer,
    engine::Inherit(MeshRenderer::StaticClassInfo()),
    engine::Field("bones", &SkinnedMeshRenderer::bones),
    engine::Field("rootBone", &SkinnedMeshRenderer::rootBone))

const std::vector<glm::mat4>& SkinnedMeshRenderer::UpdatePalette() {
    palette_.clear();
    if (!mesh || !mesh->isSkinned() || mesh->bindposes.size() > kMaxBones) return palette_;
    const glm::mat4& own = transform().localToWorldMatrix();
    palette_.resize(mesh->bindposes.size());
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        Transform* bone = i < bones.size() ? bones[i] : nullptr;
        palette_[i] = bone ? bone->localToWorldMatrix() * mesh->bindposes[i] : own;
    }
    return palette_;
}

}  // namespace engine
