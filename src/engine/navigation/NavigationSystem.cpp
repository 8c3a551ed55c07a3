#include "engine/navigation/NavigationSystem.h"

#include <algorithm>
#include <array>
#include <system_error>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/DataDirectory.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {

// Scene names become file names: anything but letters, digits, '-' and '_' turns into '_'.
std::string CacheFileName(const std::string& scene) {
    std::string name;
    for (char c : scene) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_';
        name += plain ? c : '_';
    }
    if (name.empty()) name = "scene";
    return name + ".navmesh";
}

}  // namespace

NavigationSystem::NavigationSystem(World& world) : world_(world) {
    world_.AddSubsystem(this);
    listener_ = world_.scenes().AddSceneLoadedListener([this](Scene&, LoadSceneMode) {
        if (bakeOnSceneLoad) Bake();
    });
    // Agents that came alive before the navigation joins.
    for (NavMeshAgent* a : world_.FindObjectsOfType<NavMeshAgent>())
        if (a->isActiveAndEnabled()) AddAgent(*a);
}

NavigationSystem::~NavigationSystem() {
    world_.scenes().RemoveSceneLoadedListener(listener_);
    world_.RemoveSubsystem(this);
    for (NavMeshAgent* a : agents_)
        if (a) a->Detach();
}

std::filesystem::path NavigationSystem::cacheDirectory() const {
    if (!cacheDirectory_.empty()) return cacheDirectory_;
    if (const DataDirectory* data = world_.services().Find<DataDirectory>()) return data->Path() / "navcache";
    return DataDirectory().Path() / "navcache";
}

std::filesystem::path NavigationSystem::CachePath() const {
    Scene* scene = world_.scenes().GetActiveScene();
    return cacheDirectory() / CacheFileName(scene ? scene->name() : std::string());
}

NavGeometry NavigationSystem::GatherGeometry() const {
    std::array<int, ProjectTables::kLayerCount> areaOfLayer;
    areaOfLayer.fill(-1);
    // A layer the project does not have is left out of the bake, and said so.
    auto layerOf = [&](const std::string& layerName) {
        const int layer = world_.project().NameToLayer(layerName);
        if (layer < 0)
            Log::Warning("navigation: the project has no layer \"" + layerName + "\"; the bake leaves it out");
        return layer;
    };
    for (const std::string& layerName : obstacleLayers) {
        const int layer = layerOf(layerName);
        if (layer >= 0 && layer < ProjectTables::kLayerCount) areaOfLayer[layer] = kNavObstacle;
    }
    for (const auto& [layerName, area] : areaLayers) {
        const int layer = layerOf(layerName);
        if (layer >= 0 && layer < ProjectTables::kLayerCount && area >= 0 && area < kNavMaxAreas)
            areaOfLayer[layer] = area;
    }
    auto areaOf = [&](const Component& c) {
        const int layer = c.gameObject().layer();
        return layer >= 0 && layer < ProjectTables::kLayerCount ? areaOfLayer[layer] : -1;
    };
    auto solid = [](const Collider& c) { return c.isActiveAndEnabled() && !c.isTrigger(); };
    auto counts = [&](const Collider& c, int area) {
        return area >= 0 && solid(c) && (area != kNavObstacle || !c.attachedRigidbody());
    };

    NavGeometry geometry;
    for (BoxCollider* b : world_.FindObjectsOfType<BoxCollider>()) {
        const int area = areaOf(*b);
        if (counts(*b, area))
            geometry.AddBox(b->transform().localToWorldMatrix(), b->center(), b->size(), area);
    }
    for (MeshCollider* m : world_.FindObjectsOfType<MeshCollider>()) {
        const int area = areaOf(*m);
        if (counts(*m, area))
            geometry.AddTriangles(m->transform().localToWorldMatrix(), m->vertices(), m->indices(), area);
    }
    // A render mesh stands for the floor only where no collider does, so nothing is baked twice.
    for (MeshRenderer* r : world_.FindObjectsOfType<MeshRenderer>()) {
        const int area = areaOf(*r);
        if (area < 0 || area == kNavObstacle || !r->isActiveAndEnabled() || !r->mesh) continue;
        const auto colliders = r->gameObject().GetComponents<Collider>();
        if (std::any_of(colliders.begin(), colliders.end(), [&](Collider* c) { return solid(*c); })) continue;
        for (const auto& sub : r->mesh->submeshes)
            geometry.AddTriangles(r->transform().localToWorldMatrix(), r->mesh->positions, sub, area);
    }
    return geometry;
}

void NavigationSystem::SetNavMesh(std::unique_ptr<NavMesh> mesh) {
    mesh_ = std::move(mesh);
    ++meshVersion_;
}

bool NavigationSystem::Bake() {
    const NavGeometry geometry = GatherGeometry();
    lastBakeSource_ = BakeSource::None;
    if (geometry.empty()) {
        // Scenes without navigation floors (menus) are normal: no mesh, no message.
        SetNavMesh(nullptr);
        return false;
    }
    const std::uint64_t hash = geometry.Hash(settings);
    std::filesystem::path path;
    std::string rejected;  // why the cache there was not taken
    if (useCache) {
        path = CachePath();
        if (path.parent_path() != sweptDirectory_) {
            RemoveStaleTemporaries(path.parent_path());
            sweptDirectory_ = path.parent_path();
        }
        std::error_code ec;
        // A cache that cannot even be looked at (a loop of links, a folder it may not enter) is one
        // that fails to read, not a missing one.
        const bool there = std::filesystem::exists(path, ec);
        if (there || (ec && ec != std::errc::no_such_file_or_directory)) {
            if (auto cached = NavMesh::Load(path, hash, settings, &rejected)) {
                SetNavMesh(std::move(cached));
                lastBakeSource_ = BakeSource::Cache;
                return true;
            }
            if (rejected.empty()) rejected = ec.message();
        }
    }
    const std::string cache = "Navigation cache " + path.filename().string();
    std::string error;
    auto built = NavMesh::Build(geometry, settings, &error);
    if (!built) {
        if (!rejected.empty()) Log::Warning(cache + " rejected (" + rejected + ")");
        Log::Error("Navigation mesh not baked: " + error);
        SetNavMesh(nullptr);
        return false;
    }
    // One line for what went wrong with the cache, however many steps it took.
    const bool saved = !useCache || built->Save(path, &error);
    if (!rejected.empty())
        Log::Warning(cache + " rejected (" + rejected + "); baked again" +
                     (saved ? "" : ", but not written: " + error));
    else if (!saved)
        Log::Warning(cache + " not written: " + error);
    SetNavMesh(std::move(built));
    lastBakeSource_ = BakeSource::Built;
    return true;
}

bool NavigationSystem::CalculatePath(const glm::vec3& from, const glm::vec3& to, NavMeshPath& path,
                                     int areaMask) const {
    if (!mesh_) {
        path = NavMeshPath{};
        return false;
    }
    return mesh_->CalculatePath(from, to, path, areaMask);
}

bool NavigationSystem::SamplePosition(const glm::vec3& point, NavMeshHit& hit, float maxDistance,
                                      int areaMask) const {
    if (!mesh_) {
        hit = NavMeshHit{};
        return false;
    }
    return mesh_->SamplePosition(point, hit, maxDistance, areaMask);
}

bool NavigationSystem::Raycast(const glm::vec3& from, const glm::vec3& to, NavMeshHit& hit,
                               int areaMask) const {
    if (!mesh_) {
        hit = NavMeshHit{};
        hit.position = from;
        hit.distance = 0.0f;
        hit.hit = true;
        return true;
    }
    return mesh_->Raycast(from, to, hit, areaMask);
}

void NavigationSystem::Animate(World& w) {
    const float dt = w.time().deltaTime();
    // An agent that goes while the others move leaves a hole, closed afterwards; one that comes waits
    // for the next frame.
    ticking_ = true;
    const std::size_t n = agents_.size();
    for (std::size_t i = 0; i < n; ++i)
        if (NavMeshAgent* a = agents_[i]) a->Tick(*this, dt);
    ticking_ = false;
    std::erase(agents_, nullptr);
}

void NavigationSystem::OnObjectDestroyed(GameObject& object) {
    for (NavMeshAgent*& a : agents_)
        if (a && &a->gameObject() == &object) {
            a->Detach();
            a = nullptr;
        }
    if (!ticking_) std::erase(agents_, nullptr);
}

void NavigationSystem::AddAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavigationSystem::RemoveAgent(NavMeshAgent& agent) {
    std::replace(agents_.begin(), agents_.end(), &agent, static_cast<NavMeshAgent*>(nullptr));
    if (!ticking_) std::erase(agents_, nullptr);
}

}  // namespace engine
