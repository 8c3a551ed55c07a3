#pragma once
// The navigation of one World. Created after the World it serves (and destroyed before it):
//
//   engine::World world;
//   engine::NavigationSystem navigation(world);   // joins the world's subsystems
//
// When a scene loads it gathers the walkable geometry of the world (box colliders, mesh colliders and,
// on objects without a collider, mesh renderers on the layers "PisoAgente" and "PisoAgenteFantasma")
// and the fixed colliders that stand in the way,
// hashes it with the bake settings and loads the cached bake of that hash, or bakes it and writes the
// cache. Each frame, after Update and the routines and before LateUpdate, it works out the paths the
// agents asked for since the last time (the latest request of each) and moves the agents.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

class NavMeshAgent;

class NavigationSystem final : public Subsystem {
public:
    explicit NavigationSystem(World& world);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    World& world() const { return world_; }

    // Layer name → area of what lies on it. Layers the project does not name are skipped.
    std::vector<std::pair<std::string, int>> areaLayers{{"PisoAgente", kNavAreaWalkable},
                                                        {"PisoAgenteFantasma", kNavAreaGhostRoute}};
    // Fixed colliders on these layers block the mesh (walls, furniture) without being walked on;
    // colliders of moving bodies never do.
    std::vector<std::string> obstacleLayers{"Estatico", "EstaticoLigeroAlSonido"};
    NavBuildSettings settings;
    bool bakeOnSceneLoad = true;
    bool useCache = true;

    // Empty: <data dir>/navcache.
    void setCacheDirectory(std::filesystem::path dir) { cacheDirectory_ = std::move(dir); }
    std::filesystem::path cacheDirectory() const;
    // The cache file of the active scene.
    std::filesystem::path CachePath() const;

    enum class BakeSource { None, Built, Cache };
    // Builds or loads the mesh for what the world holds now. False (one console line) when nothing
    // walkable is found; the old mesh is then dropped.
    bool Bake();
    BakeSource lastBakeSource() const { return lastBakeSource_; }
    NavGeometry GatherGeometry() const;
    // A mesh made elsewhere (tools, tests); null drops it.
    void SetNavMesh(std::unique_ptr<NavMesh> mesh);
    NavMesh* navMesh() const { return mesh_.get(); }
    // Bumped whenever the mesh is replaced, so agents know to find their place again.
    std::uint64_t meshVersion() const { return meshVersion_; }

    bool CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path,
                       int areaMask = kNavAllAreas) const;
    bool SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance,
                        int areaMask = kNavAllAreas) const;
    bool Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit,
                 int areaMask = kNavAllAreas) const;

    void Animate(World&) override;
    void OnObjectDestroyed(GameObject& object) override;

    // Called by the agents.
    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);

private:
    World& world_;
    int listener_ = 0;
    std::filesystem::path cacheDirectory_;
    std::filesystem::path sweptDirectory_;  // the cache folder already cleared of killed writes
    std::unique_ptr<NavMesh> mesh_;
    std::uint64_t meshVersion_ = 0;
    BakeSource lastBakeSource_ = BakeSource::None;
    std::vector<NavMeshAgent*> agents_;  // null: gone while the agents moved
    bool ticking_ = false;
};

}  // namespace engine
