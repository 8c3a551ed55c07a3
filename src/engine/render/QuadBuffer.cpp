#include "engine/render/QuadBuffer.h"

#include <algorithm>

namespace engine {

void QuadBuffer::Assign(std::span<const glm::vec3> positions, std::span<const glm::vec2> uvs,
                        std::span<const glm::vec4> colours) {
    std::size_t n = std::min({positions.size(), uvs.size(), colours.size()});
    n -= n % 4;
    const std::size_t kept = std::min(n, vertices_.size());
    std::size_t first = kept, end = 0;
    for (std::size_t i = 0; i < kept; ++i) {
        const QuadVertex v{glm::vec2(positions[i]), uvs[i], colours[i]};
        if (v == vertices_[i]) continue;
        vertices_[i] = v;
        first = std::min(first, i);
        end = i + 1;
    }
    const bool resized = n != vertices_.size();
    if (resized) {
        // New corners count as changed; dropped ones need no upload, they are simply not drawn.
        vertices_.resize(n);
        for (std::size_t i = kept; i < n; ++i) vertices_[i] = QuadVertex{glm::vec2(positions[i]), uvs[i], colours[i]};
        if (n > kept) end = n;
    }
    if (end <= first && !resized) return;  // the same picture: backends upload nothing
    changedFirst_ = std::min(first, end);
    changedEnd_ = end;
    ++version_;
}

}  // namespace engine
