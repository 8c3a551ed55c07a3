#pragma once
// A mesh bent by bones: vertex i follows its bones (indices into `bones`) by its weights. The bone matrix
// palette is worked out here each frame and applied in the vertex shader.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "engine/render/MeshRenderer.h"

namespace engine {

class Transform;

class SkinnedMeshRenderer : public MeshRenderer {
    NOCHE_COMPONENT(SkinnedMeshRenderer)
public:
    std::vector<Transform*> bones;
    // Where bones are looked for by name (below); null: under the renderer's parent.
    Transform* rootBone = nullptr;

    // Bones the GPU palette holds; meshes with more draw unskinned at their object.
    static constexpr std::size_t kMaxBones = 32;

    // A mesh from a model knows its joints' names: with no `bones` given, they are bound at Awake to the
    // objects of those names below `rootBone` (or the renderer's parent), in the mesh's joint order.
    void Awake() override;
    // Binds `bones` by the mesh's joint names now. A name no object has is told on the console and its
    // bone left empty; the names missing come back (empty: all found).
    std::vector<std::string> BindBonesByName();

    // Per bone: bone to world times the mesh's bind pose. Empty when the mesh is not skinned or the bones
    // do not match it (a missing bone draws at the renderer's own transform).
    const std::vector<glm::mat4>& UpdatePalette();

private:
    std::vector<glm::mat4> palette_;
};

}  // namespace engine
