#pragma once
// Models made in modelling tools, read from glTF 2.0 files (`.glb`, or `.gltf` with its buffers beside
// it) with tinygltf. A model keeps the file's node hierarchy, its meshes (each primitive a sub-mesh),
// its materials by name, its skins and its animations as clips.
//
// glTF is right-handed and the engine left-handed: X is mirrored on the way in (positions, normals,
// rotations, bind matrices, animation keys) and triangles turned round, so a model looks in the engine
// as it did in the tool.
//
// Scenes reach models by asset name (ModelAssets below): "modelos/pinza" is assets/models/pinza.glb
// (or .gltf) as a Mesh, every mesh node baked into the model's own space, and "modelos/pinza/Metal"
// is that file's material "Metal".

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Object.h"
#include "engine/io/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

// Held by shared pointers, so this header needs neither.
class AnimationClip;
class Texture2D;

struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;  // into Model::meshes
    int skin = -1;  // into Model::skins

    glm::mat4 LocalMatrix() const;
};

struct ModelSkin {
    std::string name;
    std::vector<int> joints;                     // nodes; bone i of a skinned mesh is joints[i]
    std::vector<glm::mat4> inverseBindMatrices;  // one per joint
};

class Model final : public Object {
public:
    std::string name;
    std::vector<ModelNode> nodes;
    std::vector<int> roots;  // nodes of the file's scene
    // One per glTF mesh, each primitive a sub-mesh; materialsOf[m][s] is the material of sub-mesh s of
    // mesh m (-1: none given). A skinned mesh carries its skin's inverse bind matrices as bind poses.
    std::vector<Mesh> meshes;
    std::vector<std::vector<int>> materialsOf;
    std::vector<std::unique_ptr<Material>> materials;
    std::vector<std::shared_ptr<Texture2D>> textures;
    std::vector<ModelSkin> skins;
    // One per animation; curve paths name nodes from the model's root ("Brazo/Mano").
    std::vector<std::shared_ptr<AnimationClip>> clips;

    // Joints a skin may have: what the renderer's bone palette holds.
    static std::size_t MaxJoints();

    // A `.glb` or `.gltf` file; null with the reason when it is broken or asks for what is not supported.
    // Buffers and images a `.gltf` names must lie in its own folder.
    static std::unique_ptr<Model> Load(const std::filesystem::path& file, std::string* error = nullptr);
    // The same from bytes already read; `folder` is where a `.gltf`'s other files are.
    static std::unique_ptr<Model> FromMemory(const std::vector<unsigned char>& bytes, bool binary,
                                             const std::filesystem::path& folder, std::string* error = nullptr);

    Material* FindMaterial(const std::string& materialName) const;
    const AnimationClip* FindClip(const std::string& clipName) const;
    // Node to model space.
    glm::mat4 NodeMatrix(int node) const;
    // Every node with a mesh baked into one mesh in the model's space, sub-meshes in node order; the
    // material of each sub-mesh goes to `submeshMaterials` (-1: none). When every mesh is on one skin the
    // baked mesh keeps its weights, bind poses and joint names (a SkinnedMeshRenderer binds its bones by
    // them); otherwise skins are left out and the baked mesh is rigid.
    Mesh Bake(std::vector<int>* submeshMaterials = nullptr) const;
};

// Registers the asset kinds "Model" (assets/models/<name>.glb or .gltf) and widens "Mesh" and
// "Material" to the names "modelos/<model>" and "modelos/<model>/<material>". Call after
// RenderAssets::Configure.
class ModelAssets {
public:
    static void Configure(const std::filesystem::path& assetsDir);
};

}  // namespace engine

NOCHE_ASSET_FIELD(engine::Model, "Model")
