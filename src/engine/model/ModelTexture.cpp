/*
 * Copies RGBA rows given top first into a new texture in reverse order, with AsTexture giving the
 * upcast to callers that only have the classes declared.
 */
#include "engine/model/ModelTexture.h"

#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Texture2D> MakeModelTexture(std::string name, int width, int height, const unsigned char* rgba) {
    auto tex = std::make_shared<Texture2D>();
    tex->name = std::move(name);
    tex->Resize(width, height);
    // The engine keeps pictures bottom row first.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // With a height of 3, source row 0 lands in row 2.
    for (int y = 0; y < height; ++y)
        std::memcpy(&tex->mutablePixels()[static_cast<std::size_t>(height - 1 - y) * stride],
                    rgba + static_cast<std::size_t>(y) * stride, stride);
    tex->Apply();
    return tex;
}

Texture* AsTexture(Texture2D* texture) { return texture; }

}  // namespace engine
