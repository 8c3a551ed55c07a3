#pragma once
// Coloured, textured quads kept from frame to frame (the interface draws through one): four corners
// each, lower-left, upper-left, upper-right, lower-right, drawn as two triangles. Each corner carries
// its own colour in a slot of its own. Assign takes the frame's corners and notes the stretch that
// differs from the last frame, so a backend rewrites only that part of its buffer, and nothing at all
// when the picture stands still.
//
//   quads.Assign(list.positions, list.uvs, list.colors);
//   DrawItem item; item.quads = &quads; item.firstQuad = 0; item.quadCount = quads.quadCount();

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Object.h"
#include "engine/render/GpuResource.h"

namespace engine {

// Flat: the corners lie in the plane of the screen (depth zero), as the interface needs.
struct QuadVertex {
    glm::vec2 position;
    glm::vec2 uv;
    glm::vec4 colour;
    bool operator==(const QuadVertex&) const = default;
};

class QuadBuffer final : public Object {
public:
    QuadBuffer() = default;
    explicit QuadBuffer(std::string bufferName) : name(std::move(bufferName)) {}

    std::string name;

    const std::vector<QuadVertex>& vertices() const { return vertices_; }
    std::size_t quadCount() const { return vertices_.size() / 4; }

    // The corners of this frame, three streams of equal length (a multiple of four; extra corners are
    // left out; depth is dropped). Bumps the version only when something differs.
    void Assign(std::span<const glm::vec3> positions, std::span<const glm::vec2> uvs,
                std::span<const glm::vec4> colours);

    // Bumped on each change. A backend that took version() - 1 rewrites only corners
    // [changedFirst, changedEnd); one further behind takes them all.
    std::uint64_t version() const { return version_; }
    std::size_t changedFirst() const { return changedFirst_; }
    std::size_t changedEnd() const { return changedEnd_; }

    GpuResidency& residency() const { return residency_; }

private:
    std::vector<QuadVertex> vertices_;
    std::uint64_t version_ = 1;
    std::size_t changedFirst_ = 0;
    std::size_t changedEnd_ = 0;
    mutable GpuResidency residency_;
};

}  // namespace engine
