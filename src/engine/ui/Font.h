#pragma once
// TrueType fonts for the interface. Glyphs are rasterised on first use (stb_truetype) into one shared
// atlas picture, white with the coverage in alpha, which also holds a white patch so plain coloured
// quads and text share a texture and draw in one batch.
//
// Fonts are assets of kind "Font" (assets/fonts/<name>.ttf); Font::Default() is DejaVuSans.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Object.h"
#include "engine/io/Assets.h"

namespace engine {

class Texture2D;

// Decodes UTF-8; a malformed sequence gives U+FFFD and decoding goes on after it.
std::vector<char32_t> DecodeUtf8(std::string_view text);
// Appends `cp` encoded as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

class UiAtlas {
public:
    // kSize wide; as tall as its glyphs need, from kFirstHeight up to kSize (a night's texts fill a row or
    // two of it: a whole square would be a megabyte here and more on the GPU, kept for nothing).
    static constexpr int kSize = 1024;
    static constexpr int kFirstHeight = 256;
    static UiAtlas& Get();
    Texture2D& texture() { return *texture_; }
    int height() const;
    // The middle of the white patch; the same however tall the atlas grows.
    glm::vec2 whiteUv() const;
    // A free w x h place (pixels); false when the atlas is full.
    bool Allocate(int w, int h, glm::ivec2& at);
    // Forgets every glyph (when full); bumps generation so cached layouts rebuild.
    void Reset();
    // Twice as tall, and afresh (as Reset); false when it is as tall as it grows.
    bool Grow();
    std::uint64_t generation() const { return generation_; }

private:
    UiAtlas();
    std::unique_ptr<Texture2D> texture_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
    std::uint64_t generation_ = 1;
};

class Font final : public Object {
public:
    struct Glyph {
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
        glm::vec2 offset{0.0f};  // lower-left corner of the picture from the pen, y up
        glm::vec2 size{0.0f};    // picture size
        float advance = 0.0f;
        bool visible = false;  // blanks have no picture
    };

    Font();
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    std::string name;
    bool LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    bool LoadMemory(std::vector<unsigned char> bytes, std::string* error = nullptr);
    bool valid() const { return info_ != nullptr; }

    // Metrics at `size` pixels per em.
    float Ascent(float size) const;
    float Descent(float size) const;  // negative: below the baseline
    float LineHeight(float size) const;
    // Baked at min(size, kMaxBakedSize) and scaled; the atlas place is reused for every later call.
    Glyph GetGlyph(char32_t cp, int size);
    float Kerning(char32_t a, char32_t b, float size) const;
    bool HasGlyph(char32_t cp) const;

    static constexpr int kMaxBakedSize = 128;

    // Where fonts are read from; Default() and the "Font" kind look there.
    static void SetFontsDir(std::filesystem::path dir);
    // DejaVuSans, or an empty font (that lays out nothing) with one console line when it cannot be read.
    static Font* Default();

private:
    struct Info;
    std::vector<unsigned char> data_;
    std::unique_ptr<Info> info_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;  // (size, codepoint) baked at that size
    std::uint64_t generation_ = 0;
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextSettings {
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines at the rectangle's width
    bool truncate = true;  // drop lines that do not fit the rectangle's height
    float lineSpacing = 1.0f;
};

struct TextLayout {
    struct Quad {
        glm::vec2 min{0.0f}, max{0.0f};  // in the rectangle's space
        glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    };
    std::vector<Quad> quads;  // one per visible glyph
    int lineCount = 0;
    float width = 0.0f;   // the widest line
    float height = 0.0f;  // all lines
};

// Lays `text` out inside `rectMin`..`rectMin + rectSize`.
TextLayout LayoutText(Font& font, std::string_view text, const TextSettings& settings, glm::vec2 rectMin,
                      glm::vec2 rectSize);
// The same into `out`, whose storage is reused: a text laid out again asks the heap for nothing.
void LayoutText(Font& font, std::string_view text, const TextSettings& settings, glm::vec2 rectMin,
                glm::vec2 rectSize, TextLayout& out);

// Reads the fonts folder of the assets and registers the "Font" kind. Call once at start-up.
void ConfigureUiAssets(const std::filesystem::path& assetsDir);

}  // namespace engine

NOCHE_ASSET_FIELD(engine::Font, "Font")
NOCHE_ENUM_NAMES(engine::TextAnchor, "UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                 "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight")
