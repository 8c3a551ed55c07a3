// "Prueba" drawn by the real game binary, headless on the offscreen GL backend: a picture of the test
// house with the touch HUD over it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb/stb_image.h>

#include "engine/render/backends/GLRenderer.h"
#include "scenarios/fixtures/Juego.h"

namespace {

namespace fs = std::filesystem;

struct Picture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
    // Mean brightness (0..255) on a circle of `radius` pixels around (x, y), y counted from the bottom.
    float RingBrightness(float x, float y, float radius) const {
        float sum = 0.0f;
        const int n = 180;
        for (int i = 0; i < n; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / n;
            const int px = static_cast<int>(std::lround(x + radius * std::cos(a)));
            const int py = h - 1 - static_cast<int>(std::lround(y + radius * std::sin(a)));
            const unsigned char* p = &rgba[(static_cast<std::size_t>(py) * w + px) * 4];
            sum += (p[0] + p[1] + p[2]) / 3.0f;
        }
        return sum / n;
    }
};

TEST(PruebaShot, TheHouseIsDrawnWithTheJoystickOverIt) {
    std::string whyNot;
    if (!engine::GLRenderer::Create({.size = {64, 36}, .offscreen = true}, &whyNot))
        GTEST_SKIP() << "no offscreen GL context on this machine: " << whyNot;

    const fs::path dir = fs::temp_directory_path() / ("noche-prueba-shot-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "p.png";
    const int status = noche::escenarios::EjecutarJuego(
        {"--headless", "--scene", "Prueba", "--seconds", "1", "--screenshot", shot.string() + "@0.5"}, {},
        dir / "err.txt");
    std::ifstream errIn(dir / "err.txt");
    const std::string err{std::istreambuf_iterator<char>(errIn), std::istreambuf_iterator<char>()};
    ASSERT_EQ(status, 0) << err;

    Picture pic;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &pic.w, &pic.h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason() << "\n" << err;
    pic.rgba.assign(pixels, pixels + static_cast<std::size_t>(pic.w) * pic.h * 4);
    stbi_image_free(pixels);
    fs::remove_all(dir);
    ASSERT_EQ(pic.w, 1280);
    ASSERT_EQ(pic.h, 720);

    // Textured, lit and fogged: far more than a handful of colours.
    std::vector<std::uint32_t> colours(pic.rgba.size() / 4);
    std::memcpy(colours.data(), pic.rgba.data(), pic.rgba.size());
    std::sort(colours.begin(), colours.end());
    EXPECT_GT(std::unique(colours.begin(), colours.end()) - colours.begin(), 1000);

    // The joystick sits 190, 180 from the lower-left corner (one pixel a unit at 1280x720): a bright
    // rim at about 106 px and a bright knob within 50 px, with the faint inside of the ring between.
    const float rim = pic.RingBrightness(190, 180, 106);
    const float inside = pic.RingBrightness(190, 180, 80);
    const float knob = pic.RingBrightness(190, 180, 20);
    EXPECT_GT(rim, inside + 40.0f) << rim << " " << inside;
    EXPECT_GT(knob, inside + 40.0f) << knob << " " << inside;
}

}  // namespace
