// Muffling on a real OpenAL Soft device: its "null" output mixes without sound hardware, so the filter a
// muffled voice gets can be read back. Skipped where OpenAL Soft cannot open even that.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/audio/AudioData.h"
#include "engine/audio/OpenALBackend.h"

namespace engine {
namespace {

TEST(AudioMuffle, AMuffledVoiceLosesItsHighsOnTheDeviceAndGetsThemBack) {
    ::setenv("ALSOFT_DRIVERS", "null", 0);
    std::string error;
    auto device = OpenALBackend::Open(&error);
    if (!device) GTEST_SKIP() << error;
    if (!device->filters()) GTEST_SKIP() << "this OpenAL has no effects extension";

    AudioData second;
    second.samples.assign(44100, 1000);
    VoiceParams p;
    p.loop = true;
    const VoiceId voice = device->Play(second, p, 0);
    ASSERT_NE(voice, 0u);
    EXPECT_FLOAT_EQ(device->HighGain(voice), 1.0f) << "a clear voice is not filtered";
    for (const auto& [muffle, highs] : {std::pair{1.0f, 0.1f}, {0.5f, 0.55f}, {0.0f, 1.0f}, {3.0f, 0.1f}}) {
        p.muffle = muffle;
        device->Update(voice, p);
        EXPECT_NEAR(device->HighGain(voice), highs, 1e-4f) << "muffle " << muffle;
    }
    device->Stop(voice);
    EXPECT_FALSE(device->IsAlive(voice));
}

}  // namespace
}  // namespace engine
