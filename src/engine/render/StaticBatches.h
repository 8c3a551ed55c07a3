#pragma once
// Renderers that never move, merged: those of one material, layer and set of lights within one cell of
// the world become a single mesh in world space, drawn as one. A software renderer (and a phone's driver)
// pays for each draw; a house of a thousand boards and shelves is a few hundred draws this way, and each
// merged mesh is still culled on its own, a cell at a time.
//
// Only what cannot move joins: a renderer whose object and parents carry nothing but renderers and
// colliders (no rigidbody, no animator, no behaviour that might move or switch it; one already destroyed,
// its work done before the first frame is drawn, does not count), with a rigid mesh of
// one part and no light map. Should one move after all, change mesh, material or layer, be switched off
// or die, its batch comes apart at once and its renderers draw on their own from then on. Renderers that
// appear later (a scene loading, an object switched on) are merged among themselves the first frame they
// are seen.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <tuple>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/LightChoice.h"
#include "engine/render/Mesh.h"

namespace engine {

class Light;
class Material;
class MeshRenderer;

class StaticBatches {
public:
    // Cells are this many metres on a side: a room holds a few, so what is out of view stays out.
    static constexpr float kCellSize = 4.0f;

    struct Batch {
        std::unique_ptr<Mesh> mesh;  // in world space
        const Material* material = nullptr;
        int layer = 0;
        // The lights its renderers were lit by, best first (null past the last): the batch keeps them, as
        // a box around all of it would choose for its middle rather than for each of them.
        std::array<const Light*, kMaxLightsPerObject> lights{};
        std::size_t sources = 0;  // renderers merged into it
        std::size_t seen = 0;     // of them, found unchanged this frame
        std::uint64_t serial = 0;
        bool live = false;
        bool broken = false;
    };

    StaticBatches();
    ~StaticBatches();

    // Brings the batches up to date with the world's renderers and fills `loose` with the enabled
    // renderers that draw on their own this frame. `lights` are the frame's lights (`sources` the Light
    // each comes from), which decide what may share a batch.
    void Update(World& world, std::span<const LightData> lights, std::span<const Light* const> sources,
                std::vector<MeshRenderer*>& loose);
    // Every batch, live or not (a dead one has no mesh).
    std::span<const Batch> batches() const { return batches_; }
    std::size_t liveCount() const { return live_; }

    // Whether a renderer may be merged: nothing on its object or above it can move it.
    static bool StaysPut(const MeshRenderer& renderer);

private:
    void Build(std::span<MeshRenderer* const> fresh, std::span<const LightData> lights,
               std::span<const Light* const> sources, std::vector<MeshRenderer*>& loose);
    void Dissolve(Batch& b);

    std::vector<Batch> batches_;
    std::size_t live_ = 0;
    std::uint64_t nextSerial_ = 1;
    std::vector<MeshRenderer*> fresh_;  // reused: renderers seen for the first time this frame
    // What may share a batch: the same material and layer, the same cell, and the same lights chosen the
    // way the drawing chooses them, so a merged mesh is lit as its parts were.
    struct Part {
        MeshRenderer* renderer;
        const Material* material;
        int layer;
        std::array<int, 3> cell;
        std::array<std::ptrdiff_t, kMaxLightsPerObject> lights;
        std::size_t order;
        auto key() const { return std::tie(material, layer, cell, lights); }
    };
    std::vector<Part> parts_;  // reused
    std::vector<LightCandidate> candidates_;
};

}  // namespace engine
