#pragma once
// Geometry made in code (or loaded later from model files): one vertex stream, one index list per
// sub-mesh so a renderer can give each part its own material.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/io/Assets.h"
#include "engine/render/GpuResource.h"

namespace engine {

class Mesh final : public Object {
public:
    Mesh() = default;
    explicit Mesh(std::string meshName) : name(std::move(meshName)) {}

    std::string name;
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;  // empty: worked out by RecalculateNormals
    std::vector<glm::vec2> uvs;      // empty: all zero
    std::vector<glm::vec2> uv2;      // light-map coordinates; empty: the first set is used
    std::vector<glm::vec4> tangents;  // xyz along U, w the handedness of V; empty when none came with it
    // Skinning: up to four bones per vertex (indices into the renderer's bone list); empty when rigid.
    std::vector<glm::vec4> boneWeights;
    std::vector<glm::ivec4> boneIndices;
    std::vector<glm::mat4> bindposes;  // per bone: mesh space to the bone's space at bind time
    std::vector<std::string> boneNames;  // per bone, when it came from a model: its joint's name there
    std::vector<std::vector<std::uint32_t>> submeshes;  // triangles, three indices each
    // A coarser stand-in of the same shape and parts, drawn where the mesh covers only a few pixels (the
    // render system decides); kept only while the mesh is as it was when the stand-in was made. The
    // round primitives carry one: a far lamp's bulb needs no 768 triangles.
    std::shared_ptr<const Mesh> coarse;
    std::uint64_t coarseOfVersion = 0;
    // Read by nothing but the drawing (a static batch): a backend that has made its own copy lets the
    // data go (see ReleaseData).
    bool drawnOnly = false;

    std::size_t vertexCount() const { return positions.size(); }
    std::size_t triangleCount() const;
    std::size_t triangleCount(std::size_t submesh) const;
    bool isSkinned() const { return !boneWeights.empty() && boneWeights.size() == positions.size(); }

    // Smooth normals from the triangles.
    void RecalculateNormals();
    // Empty when the data hangs together; otherwise what is wrong (index out of range, sizes differ...).
    std::string Validate() const;
    // Call after changing the data so backends upload it again.
    void MarkChanged() { ++version_; }
    std::uint64_t version() const { return version_; }
    // The box around the vertices in the mesh's own space (both corners zero when it has none); worked
    // out again after a change.
    struct Bounds {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };
    const Bounds& bounds() const;
    // The backends holding a copy of it, told when it dies.
    GpuResidency& residency() const { return residency_; }
    // Frees the vertices and indices, keeping the box and the number of parts (so it still draws from a
    // backend's copy). Its version stays, so no backend uploads it again.
    void ReleaseData();

    // Primitives, one unit across, centred on the origin, as the usual engines make them.
    static Mesh Cube();
    static Mesh Plane(int divisions = 10);  // 10 x 10 on XZ, facing +Y
    static Mesh Quad();                     // 1 x 1 on XY, facing -Z (towards a camera looking +Z)
    static Mesh Sphere(int slices = 24, int stacks = 16);
    static Mesh Capsule(int slices = 24, int stacks = 16);  // height 2, radius 0.5, along Y
    static Mesh Cylinder(int slices = 24);                  // height 2, radius 0.5, along Y
    // A primitive by its name ("Cube", "Plane", "Quad", "Sphere", "Capsule", "Cylinder"); false if none.
    static bool MakePrimitive(const std::string& primitiveName, Mesh& out);

private:
    std::uint64_t version_ = 1;
    mutable Bounds bounds_;
    mutable std::uint64_t boundsVersion_ = 0;
    mutable GpuResidency residency_;
};

}  // namespace engine

NOCHE_ASSET_FIELD(engine::Mesh, "Mesh")
