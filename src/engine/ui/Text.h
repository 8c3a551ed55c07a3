#pragma once
// A text label: UTF-8 words in a TrueType font (DejaVuSans unless a "Font" asset is named), placed in
// the object's rectangle by alignment, wrapped at its width. The game sets text, color and fontSize
// directly; the layout follows on the next draw.

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "engine/io/Registry.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text final : public Graphic {
    NOCHE_COMPONENT(Text)
public:
    ~Text() override;

    std::string text;  // UTF-8
    int fontSize = 14;
    Font* font = nullptr;  // null: the default font
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;

    // The glyphs as they fall in the current rectangle (made again only when something changed).
    const TextLayout& layout();
    // Width of the text on one line, unwrapped.
    float preferredWidth();

    void Populate(UiDrawList& out, const glm::mat4& toWorld, const glm::vec4& colour) override;

private:
    Font& UsedFont() const { return font ? *font : *Font::Default(); }

    // What the layout was made from.
    struct Key {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        TextAnchor alignment{};
        HorizontalWrapMode horizontal{};
        VerticalWrapMode vertical{};
        float lineSpacing = 0.0f;
        UiRect rect;
        std::uint64_t atlas = 0;
    };
    Key key_;
    TextLayout layout_;
    TextLayout measured_;  // preferredWidth's, kept so measuring again asks the heap for nothing
    bool hasLayout_ = false;
};

}  // namespace engine

NOCHE_ENUM_NAMES(engine::HorizontalWrapMode, "Wrap", "Overflow")
NOCHE_ENUM_NAMES(engine::VerticalWrapMode, "Truncate", "Overflow")
