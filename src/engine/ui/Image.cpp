/*
 * Turns an image into a single quad: a flat one stretched from one atlas point when there is no
 * sprite, else the whole sprite, shrunk to its proportions on request.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

namespace engine {

void Image::Populate(UiDrawList& out, const glm::mat4& toWorld, const glm::vec4& colour) {
    UiRect r = rect();
    if (!sprite) {
        UiAtlas& atlas = UiAtlas::Get();
        out.AddQuad(&atlas.texture(), toWorld, r.min(), r.max(), atlas.whiteUv(), atlas.whiteUv(), colour);
        return;
    }
    // The size checks keep the divisions below away from zero; an empty rectangle or sprite goes
    // out unfitted.
    if (preserveAspect && sprite->width() > 0 && sprite->height() > 0 && r.width > 0.0f && r.height > 0.0f) {
        // Fit inside the rectangle, centred.
        const float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
        const glm::vec2 c = r.center();
        glm::vec2 size = r.size();
        // A 200x100 sprite (aspect 2) in a 100x100 rectangle: 1 > 2 fails, so the height drops to
        // 50.
        if (size.x / size.y > aspect)
            size.x = size.y * aspect;
        else
            size.y = size.x / aspect;
        r = {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
    }
    out.AddQuad(sprite, toWorld, r.min(), r.max(), {0, 0}, {1, 1}, colour);
}

NOCHE_REGISTER(Image, engine::Field("color", &Image::color),
               engine::Field("raycastTarget", &Image::raycastTarget), engine::Field("sprite", &Image::sprite),
               engine::Field("preserveAspect", &Image::preserveAspect))

}  // namespace engine
