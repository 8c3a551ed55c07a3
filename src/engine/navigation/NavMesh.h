#pragma once
// A navigation mesh baked from walkable triangles with Recast, queried with Detour. Each triangle carries
// an area (0 the ordinary floor, 1 the ghost route...); an area mask (bit i = area i) picks the areas a
// query may cross. The baked mesh saves to a small versioned file that carries the content hash of what
// it was baked from, so a stale or damaged cache is recognised and baked again.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace engine {

// Areas of the mesh. Up to 16 (Detour keeps the mask in 16-bit polygon flags).
enum NavArea : int {
    kNavAreaWalkable = 0,
    kNavAreaGhostRoute = 1,
};
constexpr int kNavAllAreas = -1;
constexpr int kNavMaxAreas = 16;
// Geometry that only blocks (walls, furniture): it shapes the mesh but is never walked on.
constexpr int kNavObstacle = 255;

struct NavBuildSettings {
    float agentRadius = 0.4f;
    float agentHeight = 1.8f;
    float agentMaxClimb = 0.4f;   // tallest step taken without a ramp
    float agentMaxSlope = 45.0f;  // degrees
    float cellSize = 0.1f;        // voxel size across; the mesh follows walls to about this
    float cellHeight = 0.05f;
    float minRegionArea = 0.5f;  // square metres: smaller islands are dropped
};

// Triangles in world space with one area (or kNavObstacle) per triangle.
struct NavGeometry {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
    std::vector<std::uint8_t> areas;     // one per triangle

    std::size_t triangleCount() const { return areas.size(); }
    // True when no triangle may be walked on.
    bool empty() const;
    // A box of `size` around `center`, both in the space `toWorld` maps from.
    void AddBox(const glm::mat4& toWorld, const glm::vec3& center, const glm::vec3& size, int area);
    void AddTriangles(const glm::mat4& toWorld, std::span<const glm::vec3> vertices,
                      std::span<const std::uint32_t> indices, int area);
    // Changes whenever a vertex, triangle, area or setting changes; the same input gives the same hash.
    std::uint64_t Hash(const NavBuildSettings& settings) const;
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
    std::vector<glm::vec3> corners;  // from the start to the end, both included
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    float Length() const;
};

struct NavMeshHit {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f};  // raycast: the normal of the edge hit (horizontal)
    float distance = std::numeric_limits<float>::infinity();
    int area = -1;
    bool hit = false;
};

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Null with the reason when nothing walkable comes out (or Recast fails).
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavBuildSettings& settings,
                                          std::string* error = nullptr);
    // Reads what ToBytes wrote; refuses another version, a damaged file or, when `expectedHash` is not
    // zero, a bake of other geometry.
    static std::unique_ptr<NavMesh> FromBytes(std::span<const std::byte> bytes, std::uint64_t expectedHash,
                                              const NavBuildSettings& settings, std::string* error = nullptr);
    std::vector<std::byte> ToBytes() const;
    bool Save(const std::filesystem::path& path, std::string* error = nullptr) const;
    static std::unique_ptr<NavMesh> Load(const std::filesystem::path& path, std::uint64_t expectedHash,
                                         const NavBuildSettings& settings, std::string* error = nullptr);

    std::uint64_t hash() const { return hash_; }
    const NavBuildSettings& settings() const { return settings_; }
    int polygonCount() const;

    // True when a path was found, complete or partial (to the reachable point nearest to `to`).
    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path,
                       int areaMask = kNavAllAreas) const;
    // The nearest point of the mesh within `maxDistance` of `point`.
    bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance,
                        int areaMask = kNavAllAreas) const;
    // Walks the surface from `from` towards `to`; true (and where) if an edge of the mesh stops it.
    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit,
                 int areaMask = kNavAllAreas) const;

    // The height of the surface of polygon `ref` below or above `point`. Detour's own lookup gives up on
    // points lying on a polygon's edge (where an agent hugging a wall walks); then the nearest detail
    // triangle answers. False only for a bad reference.
    bool SurfaceHeight(std::uint64_t ref, const glm::vec3& point, float& height) const;
    // For the agents: Detour's side.
    dtNavMesh* detourMesh() const { return mesh_; }
    dtNavMeshQuery* query() const { return query_; }
    // Distance around a point searched for the polygon under it.
    glm::vec3 searchExtents() const;

private:
    NavMesh() = default;
    static std::unique_ptr<NavMesh> FromTileData(unsigned char* data, int size, std::uint64_t hash,
                                                 const NavBuildSettings& settings, std::string* error);

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::uint64_t hash_ = 0;
    NavBuildSettings settings_;
};

// The Detour filter for an area mask.
void MakeNavFilter(int areaMask, dtQueryFilter& filter);

}  // namespace engine
