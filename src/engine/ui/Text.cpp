#include "engine/ui/Text.h"

#include "engine/render/Texture.h"

namespace engine {

// Out of line so the class, and with it its registration, lives in this file.
Text::~Text() = default;

const TextLayout& Text::layout() {
    Font& f = UsedFont();
    const UiRect r = rect();
    const std::uint64_t atlas = UiAtlas::Get().generation();
    // Compared field by field against what the layout was made from: building a key would copy the
    // text every frame.
    const Key& k = key_;
    if (hasLayout_ && k.text == text && k.font == &f && k.fontSize == fontSize && k.alignment == alignment &&
        k.horizontal == horizontalOverflow && k.vertical == verticalOverflow &&
        k.lineSpacing == lineSpacing && k.rect.x == r.x && k.rect.y == r.y && k.rect.width == r.width &&
        k.rect.height == r.height && k.atlas == atlas)
        return layout_;
    TextSettings s;
    s.fontSize = fontSize;
    s.alignment = alignment;
    s.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing;
    LayoutText(f, text, s, r.min(), r.size(), layout_);
    key_.text = text;
    key_.font = &f;
    key_.fontSize = fontSize;
    key_.alignment = alignment;
    key_.horizontal = horizontalOverflow;
    key_.vertical = verticalOverflow;
    key_.lineSpacing = lineSpacing;
    key_.rect = r;
    // Baking glyphs may have started the atlas afresh: key on the generation the quads belong to.
    key_.atlas = UiAtlas::Get().generation();
    hasLayout_ = true;
    return layout_;
}

float Text::preferredWidth() {
    TextSettings s;
    s.fontSize = fontSize;
    s.wrap = false;
    s.truncate = false;
    LayoutText(UsedFont(), text, s, {0, 0}, {0, 0}, measured_);
    return measured_.width;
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
