#pragma once
// A texture drawn as it is (a camera's picture, a render texture), with the part of it to show.

#include <glm/vec4.hpp>

#include "engine/io/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage final : public Graphic {
    NOCHE_COMPONENT(RawImage)
public:
    ~RawImage() override;

    Texture* texture = nullptr;                // a Texture2D asset, or set in code (a render texture)
    glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height in texture space

    void Populate(UiDrawList& out, const glm::mat4& toWorld, const glm::vec4& colour) override;
};

}  // namespace engine
