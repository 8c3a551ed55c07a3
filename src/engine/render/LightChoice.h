#pragma once
// How the render system sees a renderer's place: the world-axis box around its mesh, and the lights that
// reach into that box, best first. Shared by the drawing and by the static batches, which must group
// renderers the way the drawing would light them.

#include <algorithm>
#include <span>
#include <vector>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

struct WorldBox {
    glm::vec3 centre;
    glm::vec3 half;
};

// The world-axis box around a mesh-space box placed by `model`.
inline WorldBox WorldBoxOf(const Mesh::Bounds& b, const glm::mat4& model) {
    const glm::vec3 half = (b.max - b.min) * 0.5f;
    glm::vec3 extent(0.0f);
    for (int i = 0; i < 3; ++i) extent += glm::abs(glm::vec3(model[i])) * half[i];
    return {glm::vec3(model * glm::vec4((b.min + b.max) * 0.5f, 1.0f)), extent};
}

struct LightCandidate {
    float score;
    const LightData* light;
};

// Directional lights first, then the lights that reach into the box the furthest for their range: a
// long floor under several lamps gets the ones standing over it, not the ones nearest its middle.
// `out` is reused; its order is the order of preference.
inline void ChooseLights(const WorldBox& box, std::span<const LightData> lights, std::vector<LightCandidate>& out) {
    out.clear();
    for (const LightData& l : lights) {
        if (l.type == static_cast<int>(LightType::Directional)) {
            out.push_back({-1.0f, &l});
            continue;
        }
        const float d = glm::length(glm::max(glm::abs(l.position - box.centre) - box.half, glm::vec3(0.0f)));
        if (d < l.range) out.push_back({d / std::max(l.range, 1e-4f), &l});
    }
    std::sort(out.begin(), out.end(), [](const LightCandidate& a, const LightCandidate& b) { return a.score < b.score; });
}

}  // namespace engine
