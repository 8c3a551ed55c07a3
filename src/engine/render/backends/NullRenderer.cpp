#include "engine/render/backends/NullRenderer.h"

#include <algorithm>

#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace engine {

void NullRenderer::SetTarget(RenderTexture* target, glm::ivec4) { target_ = target; }

void NullRenderer::Clear(bool colour, bool, const glm::vec4& clearColour) {
    ++stats_.clears;
    if (colour && !target_) screenColour_ = clearColour;
}

void NullRenderer::Draw(const DrawItem& item) {
    ++stats_.drawCalls;
    if (item.mesh) stats_.triangles += static_cast<std::int64_t>(item.mesh->triangleCount(item.submesh));
}

void NullRenderer::Blit(RenderTexture&, RenderTexture*, const Material*, glm::ivec4) { ++stats_.blits; }

bool NullRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, glm::ivec2& size, std::string*) {
    size = target_ ? glm::ivec2(target_->width(), target_->height()) : size_;
    glm::vec4 c = glm::clamp(target_ ? glm::vec4(0, 0, 0, 1) : screenColour_, 0.0f, 1.0f);
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(c.r * 255.0f + 0.5f), static_cast<std::uint8_t>(c.g * 255.0f + 0.5f),
                                static_cast<std::uint8_t>(c.b * 255.0f + 0.5f), static_cast<std::uint8_t>(c.a * 255.0f + 0.5f)};
    rgba.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) std::copy(px, px + 4, rgba.begin() + static_cast<std::ptrdiff_t>(i));
    return true;
}

}  // namespace engine
