// Text layout from the TrueType font: Spanish letters, wrapping, alignment.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "engine/ui/Font.h"

using namespace engine;

namespace {

struct UiTextTest : ::testing::Test {
    void SetUp() override {
        ConfigureUiAssets(NOCHE_ASSETS_DIR);
        font = Font::Default();
        ASSERT_TRUE(font->valid());
    }
    TextLayout Lay(std::string_view text, TextSettings s = {}, glm::vec2 size = {1000, 200}) {
        return LayoutText(*font, text, s, {0, 0}, size);
    }
    Font* font = nullptr;
};

TEST_F(UiTextTest, SpanishLettersEachGetAGlyphAndWidenTheLine) {
    const char* letters[] = {"á", "é", "í", "ó", "ú", "ñ", "¿", "¡", "Á", "É", "Í", "Ó", "Ú", "Ñ", "ü"};
    std::string line = "a";
    float width = Lay(line).width;
    for (const char* l : letters) {
        EXPECT_TRUE(font->HasGlyph(DecodeUtf8(l)[0])) << l;
        line += l;
        const TextLayout t = Lay(line);
        EXPECT_EQ(t.quads.size(), DecodeUtf8(line).size()) << line;
        EXPECT_GT(t.width, width) << line;
        width = t.width;
    }
    // Blanks take room but draw nothing; a broken byte still shows (as the replacement mark).
    EXPECT_EQ(Lay("¡Qué día!").quads.size(), 8u);
    EXPECT_EQ(Lay("a\xff"
                  "b")
                  .quads.size(),
              3u);
}

TEST_F(UiTextTest, LongTextWrapsAtTheWidthAndAlignsInTheBox) {
    TextSettings s;
    s.fontSize = 20;
    const std::string text = "Escapaste de la casa antes del amanecer";
    const TextLayout wrapped = Lay(text, s, {150, 400});
    EXPECT_GT(wrapped.lineCount, 2);
    EXPECT_LE(wrapped.width, 150.0f);
    s.wrap = false;
    EXPECT_EQ(Lay(text, s, {150, 400}).lineCount, 1);

    // Centred in a 400x100 box: the glyphs sit around its middle.
    s.alignment = TextAnchor::MiddleCenter;
    const TextLayout mid = Lay("Jugar", s, {400, 100});
    const float left = mid.quads.front().min.x, right = mid.quads.back().max.x;
    EXPECT_NEAR((left + right) * 0.5f, 200.0f, 3.0f);
    EXPECT_GT(mid.quads.front().min.y, 30.0f);
    EXPECT_LT(mid.quads.front().max.y, 70.0f);
}

TEST_F(UiTextTest, LinesThatDoNotFitAreDroppedUnlessAllowedToOverflow) {
    TextSettings s;
    s.fontSize = 20;
    EXPECT_EQ(Lay("uno\ndos\ntres", s, {300, 50}).lineCount, 2);
    s.truncate = false;
    EXPECT_EQ(Lay("uno\ndos\ntres", s, {300, 50}).lineCount, 3);
}

}  // namespace

// The font ships cut down to the characters the game can show (tools/fuente.py): every text in the
// game's scenes and prefabs draws with its own glyph, never the stand-in.
TEST_F(UiTextTest, EveryTextOfTheGameHasItsGlyphs) {
    std::set<char32_t> used;
    auto gather = [&used](const nlohmann::json& j, auto& self) -> void {
        if (j.is_string()) {
            for (char32_t c : DecodeUtf8(j.get<std::string>())) used.insert(c);
        } else if (j.is_structured()) {
            for (const auto& item : j) self(item, self);
        }
    };
    int files = 0;
    for (const char* folder : {"scenes", "prefabs"})
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(NOCHE_ASSETS_DIR) / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            gather(nlohmann::json::parse(in), gather);
            ++files;
        }
    ASSERT_GT(files, 3);
    EXPECT_TRUE(used.count(U'\u00bf'));  // the texts were read: Spanish ones among them
    for (char32_t c : used) {
        if (c < 0x20) continue;  // line breaks and tabs lay out, they draw nothing
        EXPECT_TRUE(font->HasGlyph(c)) << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
}

// The glyph atlas starts short and grows, afresh, as its glyphs need; the white patch untextured quads
// use stays where their coordinates point, whatever its height.
TEST_F(UiTextTest, TheGlyphAtlasGrowsAsTallAsItsGlyphsNeed) {
    UiAtlas& atlas = UiAtlas::Get();
    auto whiteShows = [&] {
        const glm::vec2 at = atlas.whiteUv() * glm::vec2(UiAtlas::kSize, atlas.height());
        return atlas.texture().GetPixel(static_cast<int>(at.x), static_cast<int>(at.y)).a == 1.0f;
    };
    EXPECT_GE(atlas.height(), UiAtlas::kFirstHeight);
    EXPECT_TRUE(whiteShows());
    const int before = atlas.height();
    const std::uint64_t generation = atlas.generation();
    // Large letters of every size from 100 to the largest baked: far more than a short atlas holds.
    for (int size = 100; size <= Font::kMaxBakedSize && atlas.height() == before; ++size)
        for (char32_t c = U'A'; c <= U'Z'; ++c) font->GetGlyph(c, size);
    if (before < UiAtlas::kSize) {
        EXPECT_EQ(atlas.height(), std::min(before * 2, UiAtlas::kSize));
        EXPECT_GT(atlas.generation(), generation) << "layouts made before it grew are made again";
    }
    EXPECT_TRUE(whiteShows());
    // A glyph baked after it grew lies inside it, with ink where its stroke is.
    const Font::Glyph i = font->GetGlyph(U'I', 64);
    EXPECT_LE(i.uvMax.y, 1.0f);
    const glm::vec2 middle = (i.uvMin + i.uvMax) * 0.5f * glm::vec2(UiAtlas::kSize, atlas.height());
    EXPECT_GT(atlas.texture().GetPixel(static_cast<int>(middle.x), static_cast<int>(middle.y)).a, 0.5f);
}
