#include "engine/ui/Text.h"

#include "engine/render/Texture.h"

namespace engine {

// Out of line so the class, and with it its registration, lives in this file.
Text::~Text() = default;

const TextLayout& Text::layout() {
    Font& f = UsedFont();
    Key k{text,
          &f,
          fontSize,
          alignment,
          horizontalOverflow,
          verticalOverflow,
          lineSpacing,
          rect(),
          UiAtlas::Get().generation()};
    if (hasLayout_ && k == key_) return layout_;
    TextSettings s;
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    layout_ = LayoutText(f, text, s, k.rect.min(), k.rect.size());
    // Baking glyphs may have started the atlas afresh: key on the generation the quads belong to.
    k.atlas = UiAtlas::Get().generation();
    key_ = std::move(k);
    hasLayout_ = true;
    return layout_;
}

float Text::preferredWidth() {
    TextSettings s;
    s.fontSize = fontSize;
    s.wrap = false;
    s.truncate = false;
    return LayoutText(UsedFont(), text, s, {0, 0}, {0, 0}).width;
}

void Text::Populate(UiDrawList& out, const glm::mat4& toWorld, const glm::vec4& colour) {
    if (text.empty()) return;
    const TextLayout& l = layout();
    const Texture* atlas = &UiAtlas::Get().texture();
    for (const TextLayout::Quad& q : l.quads)
        out.AddQuad(atlas, toWorld, q.min, q.max, q.uvMin, q.uvMax, colour);
}

NOCHE_REGISTER(Text, engine::Field("text", &Text::text), engine::Field("color", &Text::color),
               engine::Field("fontSize", &Text::fontSize), engine::Field("font", &Text::font),
               engine::Field("alignment", &Text::alignment),
               engine::Field("horizontalOverflow", &Text::horizontalOverflow),
               engine::Field("verticalOverflow", &Text::verticalOverflow),
               engine::Field("lineSpacing", &Text::lineSpacing),
               engine::Field("raycastTarget", &Text::raycastTarget))

}  // namespace engine
