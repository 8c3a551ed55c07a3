#pragma once
// A small particle emitter: particles leave the object along its forward axis inside a cone, fly with
// their start speed (and gravity if asked), and die at the end of their lifetime. Simulated every frame
// with or without a picture; when the world renders, the live particles are drawn as quads facing the
// camera, tinted with the start colour through the first material.
//
// Stop() only ends the emission: particles in flight live out their lifetime, as steam thins out.

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Random.h"
#include "engine/io/Registry.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

class ParticleSystem final : public MeshRenderer {
    NOCHE_COMPONENT(ParticleSystem)
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& o);
    ParticleSystem& operator=(const ParticleSystem&) = delete;
    ~ParticleSystem() override;

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;       // seconds of emission per cycle when not looping
    float emissionRate = 10.0f;  // particles per second
    float startLifetime = 5.0f;  // seconds
    float startSpeed = 5.0f;     // units per second
    float startSize = 1.0f;      // quad side
    glm::vec4 startColor{1.0f};
    float coneAngle = 25.0f;       // degrees off the forward axis
    float gravityModifier = 0.0f;  // times the usual downward pull
    int maxParticles = 1000;
    std::uint32_t randomSeed = 1;  // particles draw from their own numbers, leaving the world's alone

    void Play();
    void Stop();
    // Stops and removes every particle at once.
    void Clear();
    bool isPlaying() const { return playing_; }
    // Whether it emits or still has particles in flight.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    struct Particle {
        glm::vec3 position{0.0f};  // world space
        glm::vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 1.0f;
    };
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances the simulation by `dt` seconds (Update does this with the frame's time).
    void Simulate(float dt);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Emit();
    void BuildMesh();

    std::vector<Particle> particles_;
    std::unique_ptr<Mesh> quads_;
    Random random_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float pending_ = 0.0f;  // fraction of a particle owed to the next frame
};

}  // namespace engine
