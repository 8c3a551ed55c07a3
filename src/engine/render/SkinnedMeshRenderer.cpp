/*
 * Binds a skinned mesh's joints to scene objects by name and works out the matrices that bend it.
 * Bones and bind poses are matched by index, so the order of the mesh's joint names has to be kept
 * in `bones`. UpdatePalette reads the bones' current transforms, so it must run after they have
 * moved for the frame.
 */
#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/Registry.h"

namespace engine {

NOCHE_REGISTER(SkinnedMeshRenderer,
    engine::Inherit(MeshRenderer::StaticClassInfo()),
    engine::Field("bones", &SkinnedMeshRenderer::bones),
    engine::Field("rootBone", &SkinnedMeshRenderer::rootBone))

namespace {
// The first object named so in `root`'s subtree, the root itself included, depth first.
Transform* FindByName(Transform& root, const std::string& wanted) {
    // Where several objects share a name, the first one met wins.
    if (root.name() == wanted) return &root;
    for (Transform* child : root.children())
        if (Transform* found = child ? FindByName(*child, wanted) : nullptr) return found;
    return nullptr;
}
}  // namespace

void SkinnedMeshRenderer::Awake() {
    // Bones already filled in, by hand or from a scene, are left as they are.
    if (bones.empty() && mesh && !mesh->boneNames.empty()) BindBonesByName();
}

std::vector<std::string> SkinnedMeshRenderer::BindBonesByName() {
    std::vector<std::string> missing;
    if (!mesh) return missing;
    Transform* root = rootBone ? rootBone : transform().parent();
    if (!root) root = &transform();
    // Sized up front, so a joint not found leaves a null in its own slot and does not shift those
    // after it.
    bones.assign(mesh->boneNames.size(), nullptr);
    for (std::size_t i = 0; i < bones.size(); ++i) {
        bones[i] = FindByName(*root, mesh->boneNames[i]);
        if (!bones[i]) missing.push_back(mesh->boneNames[i]);
    }
    for (const std::string& name : missing)
        Log::Error("SkinnedMeshRenderer on '" + this->name() + "': no bone \"" + name + "\" under '" + root->name() +
                   "'; that part of the mesh stays at the renderer");
    return missing;
}

const std::vector<glm::mat4>& SkinnedMeshRenderer::UpdatePalette() {
    palette_.clear();
    // 32 bind poses still fit; with 33 the palette comes back empty.
    if (!mesh || !mesh->isSkinned() || mesh->bindposes.size() > kMaxBones) return palette_;
    const glm::mat4& own = transform().localToWorldMatrix();
    palette_.resize(mesh->bindposes.size());
    for (std::size_t i = 0; i < palette_.size(); ++i) {
        // A `bones` list shorter than the bind poses counts as missing bones for the rest.
        Transform* bone = i < bones.size() ? bones[i] : nullptr;
        palette_[i] = bone ? bone->localToWorldMatrix() * mesh->bindposes[i] : own;
    }
    return palette_;
}

}  // namespace engine
