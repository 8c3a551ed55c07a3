/*
 * Steps particles in world space and turns the live ones into camera-facing quads. Update moves
 * and ages them, drops the expired and then emits new ones; LateUpdate rebuilds the quads from
 * what is left. The quads live in one mesh owned by the component, and the inherited mesh pointer
 * is set to it only when there are particles and a camera to face. With that pointer null the
 * render system passes the emitter over.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

NOCHE_REGISTER(ParticleSystem, engine::Inherit(MeshRenderer::StaticClassInfo()),
               engine::Field("playOnAwake", &ParticleSystem::playOnAwake),
               engine::Field("looping", &ParticleSystem::looping),
               engine::Field("duration", &ParticleSystem::duration),
               engine::Field("emissionRate", &ParticleSystem::emissionRate),
               engine::Field("startLifetime", &ParticleSystem::startLifetime),
               engine::Field("startSpeed", &ParticleSystem::startSpeed),
               engine::Field("startSize", &ParticleSystem::startSize),
               engine::Field("startColor", &ParticleSystem::startColor),
               engine::Field("coneAngle", &ParticleSystem::coneAngle),
               engine::Field("gravityModifier", &ParticleSystem::gravityModifier),
               engine::Field("maxParticles", &ParticleSystem::maxParticles),
               engine::Field("randomSeed", &ParticleSystem::randomSeed),
               engine::Operation("Play", &ParticleSystem::Play),
               engine::Operation("Stop", &ParticleSystem::Stop),
               engine::Operation("Clear", &ParticleSystem::Clear))

ParticleSystem::ParticleSystem() : quads_(std::make_unique<Mesh>("Particles")) {}

// A copy starts with no particles and a mesh of its own.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : MeshRenderer(o),
      playOnAwake(o.playOnAwake),
      looping(o.looping),
      duration(o.duration),
      emissionRate(o.emissionRate),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      coneAngle(o.coneAngle),
      gravityModifier(o.gravityModifier),
      maxParticles(o.maxParticles),
      randomSeed(o.randomSeed),
      quads_(std::make_unique<Mesh>("Particles")) {
    // The base copy took over the pointer to the other system's quads, which would dangle once
    // that system is gone.
    mesh = nullptr;
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::Awake() {
    random_.InitState(randomSeed);
    mesh = nullptr;
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    // Calling Play while it already emits changes nothing; only a start from rest begins a new
    // cycle.
    if (!playing_) {
        elapsed_ = 0.0f;
        pending_ = 0.0f;
    }
    playing_ = true;
}

void ParticleSystem::Stop() {
    playing_ = false;
}

void ParticleSystem::Clear() {
    playing_ = false;
    particles_.clear();
    // Dropped here as well, so the old quads are not drawn before the next rebuild.
    mesh = nullptr;
}

void ParticleSystem::Update() {
    Simulate(world().time().deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    const glm::vec3 gravity{0.0f, -9.81f * gravityModifier, 0.0f};
    for (Particle& p : particles_) {
        // Velocity is advanced first, so the position moves by the new velocity; swapping the two
        // lines changes every path under gravity.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    float emitTime = dt;
    if (!looping) {
        // Only the part of the step inside the duration emits: with 5 seconds and 4.75 elapsed, a
        // step of 0.5 emits for 0.25.
        emitTime = std::min(dt, std::max(duration - elapsed_, 0.0f));
        elapsed_ += dt;
        if (elapsed_ >= duration) playing_ = false;
    }
    // At 10 per second a step of 0.25 owes 2.5 particles: two leave now and 0.5 waits for the next
    // step.
    pending_ += std::max(emissionRate, 0.0f) * emitTime;
    while (pending_ >= 1.0f) {
        // Paid off even when Emit turns the particle away at the limit, so no backlog bursts out
        // once there is room.
        pending_ -= 1.0f;
        Emit();
    }
}

void ParticleSystem::Emit() {
    if (static_cast<int>(particles_.size()) >= maxParticles || startLifetime <= 0.0f) return;
    // A direction inside the cone around the local forward axis.
    const float maxAngle = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f));
    // The order of these two draws is part of what a seed reproduces; swapping them gives other
    // directions.
    const float off = random_.Range(0.0f, maxAngle);
    const float around = random_.Range(0.0f, glm::two_pi<float>());
    const glm::vec3 local{std::sin(off) * std::cos(around), std::sin(off) * std::sin(around), std::cos(off)};
    Particle p;
    p.position = transform().position();
    // Normalized so the speed is startSpeed whatever length the transformed direction has.
    p.velocity = glm::normalize(transform().TransformDirection(local)) * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    particles_.push_back(p);
}

void ParticleSystem::LateUpdate() {
    // Geometry only matters when something draws it.
    if (!world().GetSubsystem<RenderSystem>()) return;
    BuildMesh();
}

void ParticleSystem::BuildMesh() {
    Camera* cam = nullptr;
    if (!particles_.empty())
        for (Camera* c : world().ObjectsOfType<Camera>())
            if (c->isActiveAndEnabled() && (!cam || c->depth >= cam->depth)) cam = c;
    if (!cam) {
        mesh = nullptr;
        return;
    }
    const Transform& eye = cam->transform();
    const glm::vec3 right = eye.right(), up = eye.up(), facing = -eye.forward();
    // Particles are in world space but the renderer applies this object's matrix, so corners go
    // through its inverse first. Particles in flight thus stay on their course when the emitter
    // moves.
    const glm::mat4 toLocal = transform().worldToLocalMatrix();
    Mesh& m = *quads_;
    m.positions.clear();
    m.normals.clear();
    m.uvs.clear();
    m.submeshes.assign(1, {});
    auto& tris = m.submeshes[0];
    // The zero in w keeps the object's position out of the direction.
    const glm::vec3 n = glm::normalize(glm::vec3(toLocal * glm::vec4(facing, 0.0f)));
    for (const Particle& p : particles_) {
        const glm::vec3 r = right * (p.size * 0.5f), u = up * (p.size * 0.5f);
        const auto base = static_cast<std::uint32_t>(m.positions.size());
        for (const glm::vec3& corner :
             {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u}) {
            m.positions.push_back(glm::vec3(toLocal * glm::vec4(corner, 1.0f)));
            m.normals.push_back(n);
        }
        m.uvs.insert(m.uvs.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
        // Two triangles over the four corners just added: the second particle has base 4 and gives
        // 4, 6, 5 and 4, 7, 6.
        tris.insert(tris.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    // Without a new version the bounds would stay those of an earlier frame and backends would
    // keep the old quads.
    m.MarkChanged();
    mesh = &m;
    // Going through material() tints this renderer's own copy, not the shared material; an empty
    // first slot is left empty.
    if (!materials.empty() && materials[0]) material()->setColor(startColor);
}

}  // namespace engine
