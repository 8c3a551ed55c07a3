// The particle emitter: emission by rate and cone, lifetime, Stop letting particles live out, and the
// camera-facing quads drawn when the world renders.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/backends/NullRenderer.h"

namespace engine {
namespace {

// Each test gets its own emitter, built switched off so that the test can still change its
// settings; SetActive(true) then starts it without a separate call to play. It emits 10 particles
// a second, each living one second.
struct Particulas : ::testing::Test {
    World world;
    ParticleSystem* ps = nullptr;

    Particulas() {
        GameObject* g = world.CreateGameObject("Vapor");
        g->SetActive(false);
        ps = g->AddComponent<ParticleSystem>();
        ps->emissionRate = 10.0f;
        ps->startLifetime = 1.0f;
        ps->startSpeed = 2.0f;
        ps->coneAngle = 20.0f;
        // Pointing up: forward turned to +y.
        g->transform().setEulerAngles({-90, 0, 0});
        g->transform().setPosition({1, 2, 3});
    }
    void Segundos(float s) { world.StepSeconds(s, 50.0f); }
};

TEST_F(Particulas, EmitsAtItsRateInsideTheConeAndStopLetsThemLiveOut) {
    ps->gameObject().SetActive(true);
    ASSERT_TRUE(ps->isPlaying());
    Segundos(0.5f);
    // 0.5 s at 10 a second gives 5; one either way allows for how emission falls between steps.
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    for (const auto& p : ps->particles()) {
        const float off = glm::degrees(std::acos(glm::dot(glm::normalize(p.velocity), glm::vec3(0, 1, 0))));
        EXPECT_LE(off, 20.0f + 1e-3f);
        EXPECT_NEAR(glm::length(p.velocity), 2.0f, 1e-4f);
        // The emitter sits at y 2 and the cone opens upward, so a particle can only have risen
        // from there.
        EXPECT_GT(p.position.y, 2.0f);
    }
    // After 1.5 s about 15 have been emitted, and those of the first half second have outlived
    // their one second, which leaves about 10.
    Segundos(1.0f);
    EXPECT_NEAR(ps->particleCount(), 10, 1) << "lifetime caps how many are alive";
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Segundos(0.5f);
    EXPECT_GT(ps->particleCount(), 0) << "stopping ends emission, not the particles in flight";
    EXPECT_TRUE(ps->IsAlive());
    // The youngest particle is about 0.5 s old here, so 0.6 s more takes it past its lifetime.
    Segundos(0.6f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(Particulas, ANonLoopingBurstEndsAfterItsDuration) {
    ps->looping = false;
    ps->duration = 0.3f;
    // Longer than the whole run, so the final count is everything emitted: 10 a second for 0.3 s
    // gives 3.
    ps->startLifetime = 5.0f;
    ps->gameObject().SetActive(true);
    Segundos(1.0f);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_NEAR(ps->particleCount(), 3, 1);
}

TEST_F(Particulas, DrawnAsOneQuadPerParticleFacingTheCamera) {
    ASSERT_TRUE(RenderAssets::Configure(NOCHE_ASSETS_DIR));
    Material material{Shader::Find("Standard")};
    NullRenderer backend{{64, 64}};
    RenderSystem render{backend};
    world.AddSubsystem(&render);
    GameObject* cam = world.CreateGameObject("Camara");
    // Level with the emitter and left unrotated, so the view plane is the world's xy plane and the
    // depth check below can compare world z alone.
    cam->transform().setPosition({1, 2, -10});
    cam->AddComponent<Camera>();
    ps->materials = {&material};
    ps->startColor = {0.8f, 0.8f, 0.9f, 0.5f};
    ps->gameObject().SetActive(true);
    Segundos(0.35f);
    const int n = ps->particleCount();
    ASSERT_GT(n, 0);
    ASSERT_NE(ps->mesh, nullptr);
    EXPECT_EQ(ps->mesh->vertexCount(), static_cast<std::size_t>(4 * n));
    EXPECT_EQ(backend.stats().triangles, 2 * n);
    EXPECT_TRUE(ps->mesh->Validate().empty()) << ps->mesh->Validate();
    // The quads lie across the camera's view (no depth in camera space across a quad).
    const glm::mat4 toWorld = ps->transform().localToWorldMatrix();
    // Mesh positions are local to the emitter. Corners 0 and 2 are opposite, so their distance is
    // the diagonal of a square of side startSize.
    const glm::vec3 a = glm::vec3(toWorld * glm::vec4(ps->mesh->positions[0], 1));
    const glm::vec3 c = glm::vec3(toWorld * glm::vec4(ps->mesh->positions[2], 1));
    EXPECT_NEAR(a.z, c.z, 1e-4f);
    EXPECT_NEAR(glm::distance(a, c), std::sqrt(2.0f) * ps->startSize, 1e-4f);
    // At 10 a second, 3.5 particles are due by 0.35 s and 3.7 by 0.37 s, so no new one appears in
    // the step that redraws.
    ps->Clear();
    Segundos(0.02f);
    EXPECT_EQ(backend.stats().triangles, 0);
    // The world was given a pointer to a local that dies before the fixture's world does.
    world.RemoveSubsystem(&render);
}

TEST_F(Particulas, ACopyStartsEmptyWithItsOwnMesh) {
    ps->gameObject().SetActive(true);
    // About three particles are alive in the source when it is copied, so the zero below shows
    // they are not carried over.
    Segundos(0.3f);
    GameObject* copia = world.Instantiate(ps->gameObject());
    auto* otro = copia->GetComponent<ParticleSystem>();
    ASSERT_NE(otro, nullptr);
    EXPECT_EQ(otro->particleCount(), 0);
    EXPECT_EQ(otro->emissionRate, ps->emissionRate);
    Segundos(0.3f);
    EXPECT_GT(otro->particleCount(), 0);
}

}  // namespace
}  // namespace engine
