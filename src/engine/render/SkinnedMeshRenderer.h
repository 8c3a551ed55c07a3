#pragma once
// A mesh bent by bones: vertex i follows its bones (indices into `bones`) by its weights. The bone matrix
// palette is worked out here each frame and applied in the vertex shader.

#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/MeshRenderer.h"

namespace engine {

class Transform;

class SkinnedMeshRenderer : public MeshRenderer {
    NOCHE_COMPONENT(SkinnedMeshRenderer)
public:
    std::vector<Transform*> bones;
    Transform* rootBone = nullptr;

    // Bones the GPU palette holds; meshes with more draw unskinned at their object.
    static constexpr std::size_t kMaxBones = 32;

    // Per bone: bone to world times the mesh's bind pose. Empty when the mesh is not skinned or the bones
    // do not match it (a missing bone draws at the renderer's own transform).
    const std::vector<glm::mat4>& UpdatePalette();

private:
    std::vector<glm::mat4> palette_;
};

}  // namespace engine
