#pragma once
// A picture or a plain coloured rectangle (no sprite).

#include "engine/io/Registry.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

class Image final : public Graphic {
    NOCHE_COMPONENT(Image)
public:
    Texture2D* sprite = nullptr;  // a Texture2D asset
    bool preserveAspect = false;

    void Populate(UiDrawList& out, const glm::mat4& toWorld, const glm::vec4& colour) override;
};

}  // namespace engine
