/*
 * Turns UTF-8 text into quads that sample one shared atlas texture. LayoutText decodes the text,
 * breaks it into lines and places each glyph, asking GetGlyph for pictures and advances. GetGlyph
 * bakes a glyph on first use into a place from UiAtlas and caches it per font. The atlas
 * generation ties these together: growing or resetting the atlas wipes its pixels and raises the
 * number, and a font whose number differs drops its cache before looking anything up. Default()
 * reads the folder given to SetFontsDir, so that has to be set first for the default font to be
 * found.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <stb_truetype.h>

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Into `out`, which keeps its storage: laying out a line asks the heap for nothing once it has been done.
void DecodeUtf8Into(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    // Each code point takes at least one byte, so the byte count is enough room for the whole
    // text.
    out.reserve(s.size());
    constexpr char32_t kBad = 0xFFFD;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            out.push_back(kBad);
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < extra; ++k, ++j) {
            // Stops at the first byte that is not a continuation, leaving j on it so it is decoded
            // afresh: E2 41 gives U+FFFD and then 'A'.
            if (j >= s.size() || (static_cast<unsigned char>(s[j]) & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (static_cast<unsigned char>(s[j]) & 0x3F);
        }
        // The smallest value each length may carry, indexed by the number of continuation bytes.
        // C0 80 decodes to 0, below 0x80, so this overlong form becomes a single U+FFFD;
        // surrogates and values past 0x10FFFF end the same way.
        static constexpr char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
        if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kBad);
            i = ok ? j : std::max(j, i + 1);
            continue;
        }
        out.push_back(cp);
        i = j;
    }
}

}  // namespace

std::vector<char32_t> DecodeUtf8(std::string_view s) {
    std::vector<char32_t> out;
    DecodeUtf8Into(s, out);
    return out;
}

// Picks the shortest form by range, then puts six bits in each continuation byte: U+00E9 gives C3
// A9, U+20AC gives E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// ---- atlas -------------------------------------------------------------------------------------------

namespace {
constexpr int kWhitePatch = 4;
// Blank pixels Allocate leaves to the right of and above each place, so neighbouring pictures
// never touch.
constexpr int kPadding = 1;
}  // namespace

UiAtlas& UiAtlas::Get() {
    static UiAtlas atlas;
    return atlas;
}

// Coverage alone, a byte a pixel: a quarter of the memory of white RGBA pixels, here and on the GPU.
UiAtlas::UiAtlas() : texture_(std::make_unique<Texture2D>(kSize, kFirstHeight, glm::vec4(1, 1, 1, 0), TextureFormat::Alpha8)) {
    texture_->name = "ui-atlas";
    texture_->wrapMode = TextureWrapMode::Clamp;
    Reset();
}

glm::vec2 UiAtlas::whiteUv() const {
    // Inside the patch at every height from kFirstHeight up, so quads made before the atlas grew stay white.
    return glm::vec2(kWhitePatch * 0.5f) / static_cast<float>(kSize);
}

int UiAtlas::height() const { return texture_->height(); }

// Height goes 256, 512, 1024 and then no further. Glyphs are not carried over: a new height
// changes what every v coordinate means, so everything is baked again.
bool UiAtlas::Grow() {
    if (height() >= kSize) return false;
    texture_->Resize(kSize, std::min(height() * 2, kSize));
    Reset();
    return true;
}

void UiAtlas::Reset() {
    auto& px = texture_->mutablePixels();
    std::fill(px.begin(), px.end(), std::uint8_t{0});
    for (int y = 0; y < kWhitePatch; ++y)
        for (int x = 0; x < kWhitePatch; ++x) px[static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)] = 255;
    texture_->Apply();
    // The patch sits at the start of the first row, so glyphs begin beside it at x = 5 and the row
    // is already 4 high.
    penX_ = kWhitePatch + kPadding;
    penY_ = 0;
    rowHeight_ = kWhitePatch;
    // Tells every font that its cached places are gone. The constructor passes here too, so the
    // number is past the 0 a new Font starts with.
    ++generation_;
}

// Fills rows left to right, stacking them upwards; a row is as high as its tallest picture. A
// failure for lack of height may already have moved the pen to a new row, which GetGlyph undoes by
// following it with Grow or Reset.
bool UiAtlas::Allocate(int w, int h, glm::ivec2& at) {
    if (w + kPadding > kSize || h + kPadding > kSize) return false;
    if (penX_ + w + kPadding > kSize) {
        penY_ += rowHeight_ + kPadding;
        penX_ = 0;
        rowHeight_ = 0;
    }
    if (penY_ + h + kPadding > height()) return false;
    at = {penX_, penY_};
    penX_ += w + kPadding;
    rowHeight_ = std::max(rowHeight_, h);
    return true;
}

// ---- font --------------------------------------------------------------------------------------------

struct Font::Info {
    stbtt_fontinfo font{};
    int ascent = 0, descent = 0, lineGap = 0;
};

Font::Font() = default;
Font::~Font() = default;

// A file that cannot be read leaves the font as it was; one that is read but does not parse leaves
// it empty. Messages carry the file name without its folder.
bool Font::LoadFile(const std::filesystem::path& path, std::string* error) {
    std::string why;
    auto bytes = ReadWholeFile(path, 64u << 20, &why);
    if (!bytes) {
        if (error) *error = path.filename().string() + ": " + why;
        return false;
    }
    std::vector<unsigned char> data(bytes->size());
    std::memcpy(data.data(), bytes->data(), bytes->size());
    if (!LoadMemory(std::move(data), &why)) {
        if (error) *error = path.filename().string() + ": " + why;
        return false;
    }
    return true;
}

bool Font::LoadMemory(std::vector<unsigned char> bytes, std::string* error) {
    // Dropped before data_ is replaced, since it points into the old bytes, and the cached glyphs
    // came from the old font.
    info_.reset();
    glyphs_.clear();
    data_ = std::move(bytes);
    auto info = std::make_unique<Info>();
    const int offset = data_.size() >= 12 ? stbtt_GetFontOffsetForIndex(data_.data(), 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&info->font, data_.data(), offset)) {
        if (error) *error = "not a TrueType font";
        data_.clear();
        return false;
    }
    stbtt_GetFontVMetrics(&info->font, &info->ascent, &info->descent, &info->lineGap);
    // Set only once parsing and metrics have succeeded, so valid() means the font is ready to use.
    info_ = std::move(info);
    return true;
}

namespace {
// Pixels per font unit: with 2048 units to the em, size 16 gives 1/128, and an ascent of 1900
// units becomes about 14.8 pixels.
float EmScale(const stbtt_fontinfo& f, float size) {
    return stbtt_ScaleForMappingEmToPixels(&f, size);
}
}  // namespace

float Font::Ascent(float size) const {
    return info_ ? static_cast<float>(info_->ascent) * EmScale(info_->font, size) : 0.0f;
}
float Font::Descent(float size) const {
    return info_ ? static_cast<float>(info_->descent) * EmScale(info_->font, size) : 0.0f;
}
float Font::LineHeight(float size) const {
    if (!info_) return 0.0f;
    // Descent is negative, so subtracting it adds the part below the baseline.
    return static_cast<float>(info_->ascent - info_->descent + info_->lineGap) * EmScale(info_->font, size);
}

bool Font::HasGlyph(char32_t cp) const {
    // Index 0 is the font's missing-glyph entry. GetGlyph still returns something for such a code
    // point, by way of its fallback.
    return info_ && stbtt_FindGlyphIndex(&info_->font, static_cast<int>(cp)) != 0;
}

float Font::Kerning(char32_t a, char32_t b, float size) const {
    if (!info_) return 0.0f;
    return static_cast<float>(
               stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(a), static_cast<int>(b))) *
           EmScale(info_->font, size);
}

Font::Glyph Font::GetGlyph(char32_t cp, int size) {
    if (!info_ || size <= 0) return {};
    UiAtlas& atlas = UiAtlas::Get();
    // Another font may have grown or reset the shared atlas since the last call, which makes every
    // cached place here stale.
    if (generation_ != atlas.generation()) {
        glyphs_.clear();
        generation_ = atlas.generation();
    }
    // Sizes above the limit share one picture: size 200 uses the 128 one stretched by 1.5625. The
    // key holds the baked size, not the requested one.
    const int baked = std::min(size, kMaxBakedSize);
    const float stretch = static_cast<float>(size) / static_cast<float>(baked);
    const std::uint64_t key = (static_cast<std::uint64_t>(baked) << 32) | cp;
    // Takes the glyph by value, so the cached entry keeps its baked measurements.
    auto scaled = [stretch](Glyph g) {
        g.offset *= stretch;
        g.size *= stretch;
        g.advance *= stretch;
        return g;
    };
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return scaled(it->second);

    const stbtt_fontinfo& f = info_->font;
    int index = stbtt_FindGlyphIndex(&f, static_cast<int>(cp));
    // An unknown character shows as U+FFFD, or as the font's missing glyph when it lacks that too.
    if (index == 0 && cp != 0xFFFD) index = stbtt_FindGlyphIndex(&f, 0xFFFD);
    const float scale = EmScale(f, static_cast<float>(baked));
    Glyph g;
    int advance = 0, bearing = 0;
    stbtt_GetGlyphHMetrics(&f, index, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    stbtt_GetGlyphBitmapBox(&f, index, scale, scale, &x0, &y0, &x1, &y1);
    const int w = x1 - x0, h = y1 - y0;
    if (w > 0 && h > 0 && !stbtt_IsGlyphEmpty(&f, index)) {
        glm::ivec2 at;
        if (!atlas.Allocate(w, h, at)) {
            if (!atlas.Grow()) {
                Log::Warning("interface: the glyph atlas is full; starting it afresh");
                atlas.Reset();
            }
            // Grow and Reset both wiped the pixels, so all places cached so far are void. Taking
            // the new generation here keeps the next call from clearing the cache again.
            glyphs_.clear();
            generation_ = atlas.generation();
            // Still no room: the glyph keeps its advance but has no picture. It is not cached, so
            // a later call tries again.
            if (!atlas.Allocate(w, h, at)) return scaled(g);
        }
        std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        stbtt_MakeGlyphBitmap(&f, coverage.data(), w, h, w, scale, scale, index);
        Texture2D& tex = atlas.texture();
        auto& px = tex.mutablePixels();
        // The atlas's rows run bottom-up; the glyph's top row goes highest.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::size_t dst = static_cast<std::size_t>(at.y + (h - 1 - y)) * UiAtlas::kSize +
                                        static_cast<std::size_t>(at.x + x);
                px[dst] = coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                       static_cast<std::size_t>(x)];
            }
        tex.Apply();
        const glm::vec2 inv = 1.0f / glm::vec2(UiAtlas::kSize, atlas.height());
        g.uvMin = glm::vec2(at) * inv;
        g.uvMax = glm::vec2(at.x + w, at.y + h) * inv;
        // stb_truetype's box has y downwards from the baseline, so the bottom edge is negated. A
        // box from -12 to 3 is 15 high and starts at offset -3, three pixels below the baseline.
        g.offset = {static_cast<float>(x0), static_cast<float>(-y1)};
        g.size = {static_cast<float>(w), static_cast<float>(h)};
        g.visible = true;
    }
    // Blanks are cached as well, with only their advance.
    glyphs_[key] = g;
    return scaled(g);
}

namespace {
std::filesystem::path& FontsDir() {
    static std::filesystem::path dir;
    return dir;
}
// Bumped when the fonts move, so Default() builds the path only then (texts ask for it every frame).
std::uint64_t& FontsDirGeneration() {
    static std::uint64_t generation = 1;
    return generation;
}
}  // namespace

void Font::SetFontsDir(std::filesystem::path dir) {
    FontsDir() = std::move(dir);
    ++FontsDirGeneration();
}

// A retry after a failure makes a new Font and destroys the old one, so ask again each time rather
// than keep the pointer.
Font* Font::Default() {
    static std::unique_ptr<Font> font;
    static std::filesystem::path loadedFrom;
    static std::uint64_t seen = 0;
    // A font that loaded stays; one that failed is tried again when the fonts move.
    if (font && (font->valid() || seen == FontsDirGeneration())) return font.get();
    seen = FontsDirGeneration();
    std::filesystem::path path = FontsDir() / "DejaVuSans.ttf";
    // The folder was set again to the same path, so the failed load is neither repeated nor logged
    // twice.
    if (font && loadedFrom == path) return font.get();
    font = std::make_unique<Font>();
    font->name = "DejaVuSans";
    loadedFrom = std::move(path);
    std::string why;
    if (!font->LoadFile(loadedFrom, &why))
        Log::Error("interface: no default font (" + why + "); texts stay blank");
    return font.get();
}

TextLayout LayoutText(Font& font, std::string_view text, const TextSettings& s, glm::vec2 rectMin,
                      glm::vec2 rectSize) {
    TextLayout out;
    LayoutText(font, text, s, rectMin, rectSize, out);
    return out;
}

void LayoutText(Font& font, std::string_view text, const TextSettings& s, glm::vec2 rectMin, glm::vec2 rectSize,
                TextLayout& out) {
    // Cleared before the early return, so an invalid font or size yields an empty layout, not the
    // previous one.
    out.quads.clear();
    out.lineCount = 0;
    out.width = 0.0f;
    out.height = 0.0f;
    if (!font.valid() || s.fontSize <= 0) return;
    const int size = std::min(s.fontSize, 1000);
    const float fsize = static_cast<float>(size);
    // Scratch kept between calls, so laying a text out again asks the heap for nothing.
    struct Line {
        std::size_t begin, end;  // code points
        float width;
    };
    thread_local std::vector<char32_t> cps;
    thread_local std::vector<Line> lines;
    DecodeUtf8Into(text, cps);
    lines.clear();

    // Break into lines: at newlines, and (wrapping) at the last blank before the width runs out.
    auto widthOf = [&](std::size_t b, std::size_t e) {
        float w = 0.0f;
        for (std::size_t i = b; i < e; ++i) {
            w += font.GetGlyph(cps[i], size).advance;
            if (i + 1 < e) w += font.Kerning(cps[i], cps[i + 1], fsize);
        }
        return w;
    };
    std::size_t begin = 0;
    float pen = 0.0f;
    std::size_t lastBlank = std::string::npos;
    // Runs one past the end to close the last line. Empty text therefore gives one empty line, and
    // "a\n" gives two.
    for (std::size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == U'\n') {
            lines.push_back({begin, i, widthOf(begin, i)});
            begin = i + 1;
            pen = 0.0f;
            lastBlank = std::string::npos;
            continue;
        }
        const float adv = font.GetGlyph(cps[i], size).advance;
        // The i > begin test leaves at least one character on each line, however narrow the
        // rectangle. A blank may hang past the edge instead of starting a new line.
        if (s.wrap && i > begin && pen + adv > rectSize.x && cps[i] != U' ') {
            std::size_t cut = lastBlank != std::string::npos ? lastBlank : i;
            lines.push_back({begin, cut, widthOf(begin, cut)});
            // The blank at the cut is dropped; a word with no blank before it is split in front of
            // this character. With advances of 10 and a width of 50, "abc defg" overflows at 'e':
            // the line is "abc", and the next begins at 'd'.
            begin = lastBlank != std::string::npos ? cut + 1 : cut;
            lastBlank = std::string::npos;
            // Characters between the blank and this one moved down with it, so the pen is measured
            // again.
            pen = widthOf(begin, i + 1);
            continue;
        }
        if (cps[i] == U' ') lastBlank = i;
        pen += adv;
    }

    const float lineHeight = font.LineHeight(fsize) * s.lineSpacing;
    std::size_t shown = lines.size();
    if (s.truncate && lineHeight > 0.0f) {
        // A line counts when its glyphs fit; the first line always shows so short boxes are not blank.
        const auto fit =
            static_cast<std::size_t>(std::max(1.0f, std::floor((rectSize.y + 0.5f) / lineHeight)));
        shown = std::min(shown, fit);
    }
    out.lineCount = static_cast<int>(shown);
    // Counts only the lines shown, so vertical alignment ignores dropped ones.
    out.height = lineHeight * static_cast<float>(shown);
    // Relies on TextAnchor's order, three columns to each row from the top: LowerCenter is 7, so
    // column 1 and row 2.
    const int col = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    float top = rectMin.y + rectSize.y;
    // y runs upwards and top is the upper edge of the first line. A text 40 high in a rectangle of
    // 100 starts at 70, leaving 30 above and below.
    if (row == 1) top = rectMin.y + (rectSize.y + out.height) * 0.5f;
    if (row == 2) top = rectMin.y + out.height;
    const float ascent = font.Ascent(fsize);
    for (std::size_t l = 0; l < shown; ++l) {
        const Line& line = lines[l];
        out.width = std::max(out.width, line.width);
        float x = rectMin.x;
        if (col == 1) x = rectMin.x + (rectSize.x - line.width) * 0.5f;
        if (col == 2) x = rectMin.x + rectSize.x - line.width;
        const float baseline = top - static_cast<float>(l) * lineHeight - ascent;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            const Font::Glyph g = font.GetGlyph(cps[i], size);
            if (g.visible) {
                TextLayout::Quad q;
                q.min = {x + g.offset.x, baseline + g.offset.y};
                q.max = q.min + g.size;
                q.uvMin = g.uvMin;
                q.uvMax = g.uvMax;
                out.quads.push_back(q);
            }
            x += g.advance;
            if (i + 1 < line.end) x += font.Kerning(cps[i], cps[i + 1], fsize);
        }
    }
}

void ConfigureUiAssets(const std::filesystem::path& assetsDir) {
    Font::SetFontsDir(assetsDir / "fonts");
    Assets::RegisterKind("Font",
                         [dir = assetsDir / "fonts"](const std::string& name) -> std::unique_ptr<Object> {
                             // A name must be a bare file stem, so it cannot lead out of the fonts
                             // folder; others give null without a log line.
                             if (name.empty() || name.find('/') != std::string::npos ||
                                 name.find('\\') != std::string::npos || name.find("..") != std::string::npos)
                                 return nullptr;
                             auto font = std::make_unique<Font>();
                             std::string why;
                             if (!font->LoadFile(dir / (name + ".ttf"), &why)) {
                                 Log::Error("Font \"" + name + "\": " + why);
                                 return nullptr;
                             }
                             font->name = name;
                             return font;
                         });
}

}  // namespace engine
