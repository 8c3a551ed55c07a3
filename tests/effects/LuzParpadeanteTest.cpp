// The flickering lamp: the same seed plays the same flicker, another seed another, and the light stays
// between its drops and its full intensity.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "effects/LuzParpadeante.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"

namespace noche::pruebas {
namespace {

// Ten seconds of one lamp's intensity, a frame at a time, in a world of the given seed.
std::vector<float> Parpadeo(std::uint32_t seed) {
    engine::World world(seed);
    engine::GameObject* lampara = world.CreateGameObject("Lampara");
    auto* luz = lampara->AddComponent<engine::Light>();
    luz->intensity = 2.0f;
    auto* parpadeo = lampara->AddComponent<LuzParpadeante>();
    parpadeo->cortesPorMinuto = 30;
    std::vector<float> out;
    for (int i = 0; i < 600; ++i) {
        world.Step(1 / 60.0f);
        out.push_back(luz->intensity);
    }
    EXPECT_FLOAT_EQ(parpadeo->intensidadPlena(), 2.0f);
    return out;
}

TEST(LuzParpadeante, TheSameSeedFlickersTheSameWayAndStaysWithinItsBounds) {
    const std::vector<float> a = Parpadeo(7);
    EXPECT_EQ(a, Parpadeo(7));
    EXPECT_NE(a, Parpadeo(8));
    const auto [lo, hi] = std::minmax_element(a.begin(), a.end());
    EXPECT_LE(*hi, 2.0f);
    EXPECT_GE(*lo, 2.0f * 0.08f - 1e-4f);
    // It nearly goes out now and then, and spends most of its time near full.
    EXPECT_LT(*lo, 0.5f);
    const auto bright = std::count_if(a.begin(), a.end(), [](float v) { return v > 2.0f * 0.75f; });
    EXPECT_GT(bright, 450);
    // Irregular: it changes often, never holding one level for long.
    int held = 0, longest = 0;
    for (std::size_t i = 1; i < a.size(); ++i) longest = std::max(longest, held = a[i] == a[i - 1] ? held + 1 : 0);
    EXPECT_LT(longest, 60);
}

TEST(LuzParpadeante, WithoutALightItSaysSoAndDoesNothing) {
    engine::LogCapture log;
    engine::World world;
    world.CreateGameObject("Vacia")->AddComponent<LuzParpadeante>();
    world.Step(1 / 60.0f);
    EXPECT_TRUE(log.Contains("no Light"));
}

}  // namespace
}  // namespace noche::pruebas
