// Navigation: the baked mesh, its cache, path queries and agents walking a two-room test block.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <recastnavigation/DetourNavMesh.h>

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/io/AtomicFile.h"
#include "engine/io/SceneFile.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/Collider.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kFloorLayer = 8;
constexpr int kGhostLayer = 9;
constexpr int kStaticLayer = 10;
constexpr int kWalkableOnly = 1 << kNavAreaWalkable;

// A fresh folder per test, removed afterwards.
fs::path ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps two test runs on one machine out of each other's folders.
    fs::path dir = fs::temp_directory_path() / ("noche_nav_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Two rooms on one floor (x -5..5 and 5..15, z -5..5, top at y 0) split by a wall at x 5 with a doorway
// 1 wide at z -0.5..0.5; in the second room a ramp (x 7..11, z 2..4) climbs to a platform 1.5 up
// (x 11..15). Left of the first room a strip of ghost route (x -9..-5, z -1..1) leads to a third room
// (x -15..-9) reachable only through it.
struct NavTest : ::testing::Test {
    fs::path cache = ScratchDir();
    World world;
    NavigationSystem navigation{world};

    NavTest() {
        std::vector<std::string> names(kStaticLayer + 2);
        names[0] = "Default";
        names[kFloorLayer] = "PisoAgente";
        names[kGhostLayer] = "PisoAgenteFantasma";
        names[kStaticLayer] = "Estatico";
        names[kStaticLayer + 1] = "EstaticoLigeroAlSonido";  // every layer the bake reads, as in the game
        world.project().SetLayers(names);
        navigation.setCacheDirectory(cache);
        world.scenes().CreateScene("Prueba");
    }
    ~NavTest() override {
        std::error_code ec;
        fs::remove_all(cache, ec);
    }

    BoxCollider* Box(const char* name, glm::vec3 center, glm::vec3 size, int layer, glm::vec3 euler = {}) {
        GameObject* g = world.CreateGameObject(name);
        g->setLayer(layer);
        g->transform().setPosition(center);
        g->transform().setEulerAngles(euler);
        auto* b = g->AddComponent<BoxCollider>();
        b->setSize(size);
        return b;
    }
    void BuildBlock() {
        Box("Piso", {5, -0.1f, 0}, {20, 0.2f, 10}, kFloorLayer);
        Box("Muro sur", {5, 1.5f, -2.75f}, {0.2f, 3, 4.5f}, kStaticLayer);
        Box("Muro norte", {5, 1.5f, 2.75f}, {0.2f, 3, 4.5f}, kStaticLayer);
        Box("Plataforma", {13, 0.75f, 0}, {4, 1.5f, 10}, kFloorLayer);
        // The ramp's top face runs from (7, 0) to (11, 1.5).
        const float angle = std::atan2(1.5f, 4.0f);
        const glm::vec3 normal(-std::sin(angle), std::cos(angle), 0);
        Box("Rampa", glm::vec3(9, 0.75f, 3) - 0.1f * normal, {std::hypot(4.0f, 1.5f) + 0.1f, 0.2f, 2},
            kFloorLayer, {0, 0, glm::degrees(angle)});
        Box("Pasillo fantasma", {-7, -0.1f, 0}, {4, 0.2f, 2}, kGhostLayer);
        Box("Cuarto fantasma", {-12, -0.1f, 0}, {6, 0.2f, 10}, kFloorLayer);
    }
    NavMeshAgent* Agent(glm::vec3 at, float stoppingDistance = 0.0f) {
        GameObject* g = world.CreateGameObject("Agente");
        g->transform().setPosition(at);
        auto* a = g->AddComponent<NavMeshAgent>();
        a->stoppingDistance = stoppingDistance;
        return a;
    }
    // Frames of 1/60 s until `done` or `seconds` have passed; whether `done` came true.
    template <class F>
    bool StepUntil(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.Step(1.0f / 60.0f);
            if (done()) return true;
        }
        return false;
    }
    static bool Arrived(const NavMeshAgent& a) {
        return !a.pathPending() && a.remainingDistance() <= a.stoppingDistance;
    }
};

const glm::vec3 kStart{0, 0, 3};
const glm::vec3 kOnPlatform{13, 1.5f, 0};

}  // namespace

TEST_F(NavTest, PathGoesThroughTheDoorwayAndUpTheRamp) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    NavMeshPath path;
    ASSERT_TRUE(navigation.CalculatePath(kStart, kOnPlatform, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_NEAR(path.corners.back().y, 1.5f, 0.1f);

    // Where the path crosses the wall it is inside the doorway; it climbs where the ramp is.
    bool throughDoor = false, upRamp = false;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        const glm::vec3 a = path.corners[i - 1], b = path.corners[i];
        if (a.x <= 5 && b.x >= 5 && a.x < b.x) {
            const float z = a.z + (b.z - a.z) * (5 - a.x) / (b.x - a.x);
            throughDoor = std::abs(z) < 0.5f;
        }
        if (b.y - a.y > 0.5f) upRamp = a.z > 1.9f && a.z < 4.1f && b.z > 1.9f && b.z < 4.1f;
    }
    EXPECT_TRUE(throughDoor);
    EXPECT_TRUE(upRamp);

    // The wall itself is not walkable, and the ray along the floor stops at it.
    NavMeshHit hit;
    EXPECT_FALSE(navigation.SamplePosition({5, 3, -3}, hit, 0.3f));
    EXPECT_TRUE(navigation.Raycast({0, 0, -3}, {10, 0, -3}, hit));
    EXPECT_LT(hit.position.x, 5.0f);
    EXPECT_FALSE(navigation.Raycast({0, 0, -3}, {0, 0, 3}, hit));
}

TEST_F(NavTest, GhostRouteIsWalkedOnlyWhenItsAreaIsIncluded) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    const glm::vec3 ghostRoom{-12, 0, 0};
    struct Case {
        const char* what;
        int mask;
        NavMeshPathStatus status;
    } cases[] = {{"every area", kNavAllAreas, NavMeshPathStatus::Complete},
                 {"ordinary floor only", kWalkableOnly, NavMeshPathStatus::Partial}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NavMeshPath path;
        ASSERT_TRUE(navigation.CalculatePath(kStart, ghostRoom, path, c.mask));
        EXPECT_EQ(path.status, c.status);
        NavMeshHit hit;
        EXPECT_EQ(navigation.SamplePosition({-7, 0, 0}, hit, 0.2f, c.mask), c.mask == kNavAllAreas);
    }
    NavMeshHit hit;
    ASSERT_TRUE(navigation.SamplePosition({-7, 0.5f, 0}, hit, 1.0f));
    EXPECT_EQ(hit.area, kNavAreaGhostRoute);

    // An agent kept off the ghost route stops at the edge of the first room.
    NavMeshAgent* agent = Agent(kStart);
    agent->areaMask = kWalkableOnly;
    ASSERT_TRUE(agent->SetDestination(ghostRoom));
    EXPECT_TRUE(StepUntil([&] { return Arrived(*agent); }, 10));
    EXPECT_EQ(agent->pathStatus(), NavMeshPathStatus::Partial);
    EXPECT_GT(agent->transform().position().x, -5.1f);
}

TEST_F(NavTest, AgentWalksToItsDestinationAndStops) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    struct Case {
        float stoppingDistance;
        bool autoBraking;
    } cases[] = {{0.0f, true}, {1.0f, true}, {0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stoppingDistance " + std::to_string(c.stoppingDistance) + ", autoBraking " +
                     std::to_string(c.autoBraking));
        NavMeshAgent* agent = Agent(kStart, c.stoppingDistance);
        agent->autoBraking = c.autoBraking;
        ASSERT_TRUE(agent->SetDestination(kOnPlatform));
        ASSERT_TRUE(StepUntil([&] { return Arrived(*agent); }, 20));
        EXPECT_TRUE(agent->hasPath());
        const glm::vec3 there = agent->transform().position();
        EXPECT_NEAR(glm::distance(there, kOnPlatform), c.stoppingDistance, 0.15f);
        EXPECT_NEAR(there.y, 1.5f, 0.1f);
        world.StepSeconds(1.0f);
        EXPECT_LT(glm::distance(agent->transform().position(), there), 1e-3f);
        EXPECT_LT(glm::length(agent->velocity()), 1e-3f);
        world.Destroy(&agent->gameObject());
        world.Step(1.0f / 60.0f);
    }
}

// An agent going up the ramp along its side walks on the eroded edge of the mesh, where the surface
// height is hardest to find: it must climb with the ramp, not slide along at the height it started.
TEST_F(NavTest, AgentHuggingTheRampsSideClimbsWithIt) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    for (const float z : {2.0f, 4.0f}) {
        SCOPED_TRACE("side z " + std::to_string(z));
        NavMeshAgent* agent = Agent({6.5f, 0, z});
        ASSERT_TRUE(agent->SetDestination({14.5f, 1.5f, z}));
        float worst = 0.0f;
        bool climbed = false;
        ASSERT_TRUE(StepUntil(
            [&] {
                const glm::vec3 p = agent->transform().position();
                if (p.x > 7.5f && p.x < 10.5f) {
                    worst = std::max(worst, std::abs(p.y - (p.x - 7.0f) * 1.5f / 4.0f));
                    climbed = true;
                }
                return Arrived(*agent);
            },
            20));
        EXPECT_TRUE(climbed);
        EXPECT_LT(worst, 0.15f);
        world.Destroy(&agent->gameObject());
        world.Step(1.0f / 60.0f);
    }
}

TEST_F(NavTest, SpeedAccelerationAndTurningAreHonoured) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    NavMeshAgent* agent = Agent({-4, 0, -3});
    agent->speed = 2.0f;
    agent->acceleration = 4.0f;
    agent->angularSpeed = 90.0f;
    agent->transform().setEulerAngles({0, 0, 0});  // facing +z; the walk goes +x
    ASSERT_TRUE(agent->SetDestination({4, 0, -3}));
    world.Step(1.0f / 60.0f);  // the path is worked out and the first step taken
    world.StepSeconds(0.25f);
    // A quarter second in: speed at most 4 * (0.25 + 1/60), and turned at most 90 degrees a second.
    EXPECT_NEAR(glm::length(agent->velocity()), 4.0f * (0.25f + 1.0f / 60), 0.1f);
    EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f * (0.25f + 1.0f / 60), 1.5f);
    world.StepSeconds(1.0f);
    EXPECT_NEAR(glm::length(agent->velocity()), 2.0f, 1e-3f);
    EXPECT_NEAR(agent->transform().eulerAngles().y, 90.0f, 0.5f);
}

TEST_F(NavTest, StoppedAgentHaltsAndResumes) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    NavMeshAgent* agent = Agent(kStart);
    ASSERT_TRUE(agent->SetDestination(kOnPlatform));
    world.StepSeconds(1.0f);
    agent->setIsStopped(true);
    world.StepSeconds(1.0f);  // brakes at its acceleration
    const glm::vec3 held = agent->transform().position();
    const float left = agent->remainingDistance();
    world.StepSeconds(1.0f);
    EXPECT_LT(glm::distance(agent->transform().position(), held), 1e-4f);
    EXPECT_TRUE(agent->isStopped());
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FLOAT_EQ(agent->remainingDistance(), left);

    agent->setIsStopped(false);
    world.StepSeconds(0.5f);
    EXPECT_GT(glm::distance(agent->transform().position(), held), 0.2f);
    EXPECT_TRUE(StepUntil([&] { return Arrived(*agent); }, 20));
}

TEST_F(NavTest, PathIsPendingUntilTheNextNavigationPhase) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    NavMeshAgent* agent = Agent(kStart);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_EQ(agent->remainingDistance(), 0.0f);  // no path yet

    // Asked in an Update the path is known by that frame's LateUpdate; asked in a LateUpdate, by the next.
    struct Asker : Behaviour {
        NavMeshAgent* agent = nullptr;
        std::vector<std::string> seen;
        void Update() override {
            if (world().time().frameCount() == 1) agent->SetDestination({0, 0, -3});
            seen.push_back("Update " + std::string(agent->pathPending() ? "pending" : "ready"));
        }
        void LateUpdate() override {
            seen.push_back("LateUpdate " + std::string(agent->pathPending() ? "pending" : "ready"));
            if (world().time().frameCount() == 1) agent->SetDestination(kOnPlatform);
        }
    };
    auto* asker = world.CreateGameObject("Asker")->AddComponent<Asker>();
    asker->agent = agent;
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(agent->remainingDistance(), NavMeshAgent::kInfinity);
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(asker->seen, (std::vector<std::string>{"Update pending", "LateUpdate ready", "Update pending",
                                                     "LateUpdate ready"}));
    NavMeshPath path;
    ASSERT_TRUE(navigation.CalculatePath(agent->transform().position(), kOnPlatform, path));
    EXPECT_NEAR(agent->remainingDistance(), path.Length(), 0.2f);
    EXPECT_TRUE(agent->hasPath());
}

// A chaser re-aims every physics step. At 30 frames a second and below every frame has a step, so the
// request is always new when the navigation phase comes: the latest one must still be walked, at the
// same pace whatever the frame rate.
TEST_F(NavTest, AgentReAimedEveryPhysicsStepWalksAtAnyFrameRate) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    struct Chaser : Behaviour {
        NavMeshAgent* agent = nullptr;
        void FixedUpdate() override { agent->SetDestination(kOnPlatform); }
    };
    NavMeshPath path;
    ASSERT_TRUE(navigation.CalculatePath(kStart, kOnPlatform, path));
    for (const int fps : {20, 30, 60}) {
        SCOPED_TRACE(std::to_string(fps) + " fps");
        NavMeshAgent* agent = Agent(kStart);
        auto* chaser = agent->gameObject().AddComponent<Chaser>();
        chaser->agent = agent;
        float seconds = 0.0f;
        bool arrived = false;
        while (!arrived && seconds < 20.0f) {
            world.Step(1.0f / fps);
            seconds += 1.0f / fps;
            arrived = glm::distance(agent->transform().position(), kOnPlatform) < 0.05f;
        }
        EXPECT_TRUE(arrived);
        // Walked at its speed, give or take the start and the braking at the end.
        EXPECT_NEAR(seconds, path.Length() / agent->speed, 1.0f);
        world.Destroy(&agent->gameObject());
        world.Step(1.0f / fps);
    }
}

TEST_F(NavTest, WarpSnapsOntoTheMeshWithoutWalking) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    NavMeshAgent* agent = Agent(kStart);
    ASSERT_TRUE(agent->SetDestination({0, 0, -3}));
    world.Step(1.0f / 60.0f);

    ASSERT_TRUE(agent->Warp({13, 2.2f, 1}));
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(agent->transform().position().y, 1.5f, 0.1f);
    EXPECT_NEAR(agent->transform().position().x, 13.0f, 0.05f);
    world.StepSeconds(0.5f);
    EXPECT_NEAR(agent->transform().position().x, 13.0f, 0.05f);

    const glm::vec3 before = agent->transform().position();
    EXPECT_FALSE(agent->Warp({100, 0, 100}));  // far from any floor
    EXPECT_EQ(agent->transform().position(), before);
}

TEST_F(NavTest, DisabledAgentDoesNothingAndSnapsBackWhenEnabled) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    NavMeshAgent* agent = Agent(kStart);
    ASSERT_TRUE(agent->SetDestination(kOnPlatform));
    world.StepSeconds(0.5f);

    agent->setEnabled(false);
    EXPECT_FALSE(agent->SetDestination(kStart));
    EXPECT_FALSE(agent->hasPath());
    agent->transform().setPosition({-2, 0.8f, -2});  // lifted off the floor, as a body thrown about
    world.StepSeconds(0.5f);
    EXPECT_EQ(agent->transform().position(), glm::vec3(-2, 0.8f, -2));

    agent->setEnabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.1f);
    EXPECT_TRUE(agent->SetDestination({0, 0, -3}));
    EXPECT_TRUE(StepUntil([&] { return Arrived(*agent); }, 10));
}

TEST_F(NavTest, AgentSwitchedOffOutlivesItsNavigation) {
    auto other = std::make_unique<World>();
    auto system = std::make_unique<NavigationSystem>(*other);
    auto* agent = other->CreateGameObject("Agente")->AddComponent<NavMeshAgent>();
    agent->setEnabled(false);
    system.reset();
    EXPECT_FALSE(agent->SetDestination(kStart));
    other.reset();  // destroys the agent: nothing may reach the navigation that is gone
}

TEST_F(NavTest, AgentsWithoutAMeshAreRefusedUntilOneIsBaked) {
    NavMeshAgent* agent = Agent(kStart);
    EXPECT_FALSE(agent->SetDestination(kOnPlatform));
    EXPECT_FALSE(navigation.Bake());  // nothing walkable: no mesh, quietly
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->SetDestination(kOnPlatform));
}

// ---- the cache ---------------------------------------------------------------------------------------

TEST_F(NavTest, CacheIsUsedForTheSameGeometryAndRebakedForOther) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    EXPECT_EQ(navigation.lastBakeSource(), NavigationSystem::BakeSource::Built);
    ASSERT_TRUE(fs::exists(navigation.CachePath()));
    const int polygons = navigation.navMesh()->polygonCount();

    LogCapture log;
    ASSERT_TRUE(navigation.Bake());
    EXPECT_EQ(navigation.lastBakeSource(), NavigationSystem::BakeSource::Cache);
    EXPECT_EQ(navigation.navMesh()->polygonCount(), polygons);
    EXPECT_TRUE(log.Lines().empty());

    // The same scene with the platform moved: the cache no longer fits.
    world.Find("Plataforma")->transform().setPosition({13, 0.7f, 0});
    ASSERT_TRUE(navigation.Bake());
    EXPECT_EQ(navigation.lastBakeSource(), NavigationSystem::BakeSource::Built);
    EXPECT_EQ(log.Lines().size(), 1u);
    ASSERT_TRUE(navigation.Bake());
    EXPECT_EQ(navigation.lastBakeSource(), NavigationSystem::BakeSource::Cache);

    // Other bake settings are other geometry too.
    navigation.settings.agentRadius = 0.3f;
    ASSERT_TRUE(navigation.Bake());
    EXPECT_EQ(navigation.lastBakeSource(), NavigationSystem::BakeSource::Built);
}

TEST_F(NavTest, ACacheWriteKilledBeforeItsRenameLeavesNothingAfterTheNextBake) {
    BuildBlock();
    fs::create_directories(cache);
    const fs::path killed = cache / ".Bloque.navmesh.tmp-q1W2e3";
    std::ofstream(killed) << "half a mesh";
    fs::last_write_time(killed, fs::file_time_type::clock::now() - std::chrono::hours(2));
    ASSERT_TRUE(navigation.Bake());
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_TRUE(fs::exists(navigation.CachePath()));
}

TEST_F(NavTest, DamagedCacheIsRejectedWithOneLineAndRebaked) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    const fs::path file = navigation.CachePath();
    const auto good = ReadWholeFile(file, 64u << 20);
    ASSERT_TRUE(good);
    struct Case {
        const char* what;
        std::function<void(std::vector<std::byte>&)> damage;
    } cases[] = {
        {"a flipped byte in the tile", [](auto& b) { b[b.size() / 2] ^= std::byte{0x5A}; }},
        {"cut short", [](auto& b) { b.resize(b.size() - 7); }},
        {"only part of the header", [](auto& b) { b.resize(10); }},
        {"another version", [](auto& b) { b[4] = std::byte{99}; }},
        {"empty", [](auto& b) { b.clear(); }},
        {"a tile size beyond the file", [](auto& b) { b[27] = std::byte{0x7F}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::byte> bytes = *good;
        c.damage(bytes);
        ASSERT_TRUE(WriteFileAtomically(file, std::span<const std::byte>(bytes)));
        LogCapture log;
        ASSERT_TRUE(navigation.Bake());
        EXPECT_EQ(navigation.lastBakeSource(), NavigationSystem::BakeSource::Built);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("rejected"), std::string::npos);
        // The bake wrote a good cache back.
        ASSERT_TRUE(navigation.Bake());
        EXPECT_EQ(navigation.lastBakeSource(), NavigationSystem::BakeSource::Cache);
    }
}

namespace {

// The parts of a cached tile as Detour lays them out, after the file's own 32-byte header.
struct TileParts {
    dtMeshHeader* header;
    float* vertex;
    dtPoly* polys;
    dtPolyDetail* details;
    unsigned char* tris;
    dtBVNode* bv;
};

TileParts Parts(std::vector<std::byte>& file) {
    auto* data = reinterpret_cast<unsigned char*>(file.data() + 32);
    auto* h = reinterpret_cast<dtMeshHeader*>(data);
    const auto a4 = [](std::size_t v) { return (v + 3) & ~std::size_t{3}; };
    unsigned char* p = data + a4(sizeof(dtMeshHeader)) + a4(12 * std::size_t(h->vertCount));
    auto* polys = reinterpret_cast<dtPoly*>(p);
    p += a4(sizeof(dtPoly) * h->polyCount) + a4(sizeof(dtLink) * h->maxLinkCount);
    auto* details = reinterpret_cast<dtPolyDetail*>(p);
    p += a4(sizeof(dtPolyDetail) * h->detailMeshCount) + a4(12 * std::size_t(h->detailVertCount));
    unsigned char* tris = p;
    p += a4(4 * std::size_t(h->detailTriCount));
    auto* verts = reinterpret_cast<float*>(data + a4(sizeof(dtMeshHeader)));
    return {h, verts, polys, details, tris, reinterpret_cast<dtBVNode*>(p)};
}

// Signs the tile again as the game does (64-bit FNV-1a), so only the tile's own checks can refuse it.
void Resign(std::vector<std::byte>& file) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 32; i < file.size(); ++i) {
        h ^= std::to_integer<unsigned char>(file[i]);
        h *= 1099511628211ull;
    }
    std::memcpy(file.data() + 16, &h, 8);
}

}  // namespace

// A forged file that passes every check of the file itself must still not reach Detour.
TEST_F(NavTest, ForgedCacheWithAGoodChecksumIsRejectedAndRebaked) {
    BuildBlock();
    ASSERT_TRUE(navigation.Bake());
    const fs::path file = navigation.CachePath();
    const auto good = ReadWholeFile(file, 64u << 20);
    ASSERT_TRUE(good);
    struct Case {
        const char* what;
        std::function<void(TileParts)> forge;
    } cases[] = {
        {"more polygons than the data holds", [](TileParts t) { t.header->polyCount += 1000; }},
        {"a negative link count", [](TileParts t) { t.header->maxLinkCount = -5; }},
        {"a huge vertex count", [](TileParts t) { t.header->vertCount = 0x7FFFFFFF; }},
        {"an off-mesh connection", [](TileParts t) { t.header->offMeshConCount = 1; }},
        {"a polygon corner beyond the vertices", [](TileParts t) { t.polys[0].verts[1] = 0xFFF0; }},
        {"a neighbour beyond the polygons",
         [](TileParts t) { t.polys[0].neis[0] = static_cast<unsigned short>(t.header->polyCount + 1); }},
        {"too many corners", [](TileParts t) { t.polys[0].vertCount = 200; }},
        {"a detail mesh past the triangles", [](TileParts t) { t.details[0].triBase = 1u << 30; }},
        {"a detail triangle naming a missing vertex", [](TileParts t) { t.tris[0] = 250; }},
        {"a tree leaf beyond the polygons", [](TileParts t) { t.bv[0].i = t.header->polyCount + 3; }},
        {"a tree skip past its end", [](TileParts t) { t.bv[0].i = -(t.header->bvNodeCount + 1); }},
        {"a quantisation factor that is not a number", [](TileParts t) { t.header->bvQuantFactor = NAN; }},
        // Found by fuzzing: Detour's nearest-edge search finds no edge and reads through a null pointer.
        {"a vertex that is not a number", [](TileParts t) { t.vertex[5] = NAN; }},
        {"a vertex far outside the tile", [](TileParts t) { t.vertex[0] = 3e38f; }},
        {"a polygon whose detail has no boundary edge",
         [](TileParts t) {
             for (int k = 0; k < t.details[0].triCount; ++k) t.tris[(t.details[0].triBase + k) * 4 + 3] = 0;
         }},
        {"a polygon without detail triangles", [](TileParts t) { t.details[0].triCount = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::byte> bytes = *good;
        ASSERT_GT(Parts(bytes).header->bvNodeCount, 0);
        c.forge(Parts(bytes));
        Resign(bytes);
        ASSERT_TRUE(WriteFileAtomically(file, std::span<const std::byte>(bytes)));
        LogCapture log;
        ASSERT_TRUE(navigation.Bake());
        EXPECT_EQ(navigation.lastBakeSource(), NavigationSystem::BakeSource::Built);
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_NE(log.Lines()[0].find("rejected"), std::string::npos) << log.Lines()[0];
        // The forged file was replaced by a good one.
        ASSERT_TRUE(navigation.Bake());
        EXPECT_EQ(navigation.lastBakeSource(), NavigationSystem::BakeSource::Cache);
    }
    // The untouched file, signed again, still loads: the checks refuse only what is wrong.
    std::vector<std::byte> bytes = *good;
    Resign(bytes);
    ASSERT_TRUE(WriteFileAtomically(file, std::span<const std::byte>(bytes)));
    ASSERT_TRUE(navigation.Bake());
    EXPECT_EQ(navigation.lastBakeSource(), NavigationSystem::BakeSource::Cache);
}

// ---- from a scene file ---------------------------------------------------------------------------------

TEST_F(NavTest, SceneLoadBakesAndItsAgentWalks) {
    const fs::path assets = cache / "assets";
    fs::create_directories(assets / "project");
    fs::create_directories(assets / "scenes");
    auto write = [](const fs::path& p, const std::string& text) { std::ofstream(p) << text; };
    write(assets / "project/scenes.json", R"({"scenes": ["Casa"]})");
    write(assets / "project/layers.json",
          R"({"layers": ["Default", "", "", "", "", "", "", "", "PisoAgente", "PisoAgenteFantasma"]})");
    write(assets / "project/tags.json", R"({"tags": []})");
    write(assets / "scenes/Casa.json", R"({"objects": [
        {"name": "Piso", "layer": "PisoAgente", "position": [0, -0.1, 0],
         "components": [{"type": "BoxCollider", "fields": {"size": [10, 0.2, 10]}}]},
        {"name": "Psicopata", "position": [-3, 0.5, -3],
         "components": [{"type": "NavMeshAgent", "fields": {"speed": 2, "stoppingDistance": 0.5, "areaMask": -1}}]}
    ]})");
    FileSceneSource source(assets);
    std::string error;
    ASSERT_TRUE(source.LoadProject(&error)) << error;
    world.scenes().SetSource(&source);
    ASSERT_TRUE(world.scenes().LoadSceneNow("Casa", LoadSceneMode::Single, &error)) << error;
    ASSERT_NE(navigation.navMesh(), nullptr);
    EXPECT_TRUE(fs::exists(cache / "Casa.navmesh"));

    auto* agent = world.FindObjectOfType<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 2.0f);
    world.Step(1.0f / 60.0f);
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.1f);
    ASSERT_TRUE(agent->SetDestination({3, 0, 3}));
    EXPECT_TRUE(StepUntil([&] { return Arrived(*agent); }, 10));
    EXPECT_NEAR(glm::distance(agent->transform().position(), glm::vec3(3, 0, 3)), 0.5f, 0.1f);
}
