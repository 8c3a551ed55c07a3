#include "engine/ui/RawImage.h"

#include "engine/render/Texture.h"

namespace engine {

// Out of line so the class, and with it its registration, lives in this file.
RawImage::~RawImage() = default;

void RawImage::Populate(UiDrawList& out, const glm::mat4& toWorld, const glm::vec4& colour) {
    const UiRect r = rect();
    // No texture shows white, as an unset texture slot does.
    const Texture* t = texture ? texture : Texture2D::White();
    out.AddQuad(t, toWorld, r.min(), r.max(), {uvRect.x, uvRect.y},
                {uvRect.x + uvRect.z, uvRect.y + uvRect.w}, colour);
}

NOCHE_REGISTER(RawImage, engine::Field("color", &RawImage::color),
               engine::Field("raycastTarget", &RawImage::raycastTarget),
               engine::Field("texture", &RawImage::texture), engine::Field("uvRect", &RawImage::uvRect))

}  // namespace engine
