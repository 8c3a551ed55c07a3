// Sources, one-shots and the listener on the silent backend: what starts, when it ends, what the
// sound-started hook hears, and clips that cannot be read.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioData.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipData.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Plays sources, one-shots and clips at a point on a backend without sound, so that starts, ends
// and positions can be read back as plain values. The suite writes a one-second WAV and a broken
// one to a temporary directory, and each test gets its own world, audio system and clips that read
// from there. The hook set in the fixture's constructor appends a Started for each sound the game
// asks for, while null() shows what reached the backend. The two differ when a clip cannot be
// read. Tests move time on by stepping the world.
struct Started {
    const AudioClip* clip;
    float volume;
    glm::vec3 position;
    bool spatial;
};

struct AudioSourceTest : ::testing::Test {
    static void SetUpTestSuite() {
        dir = new fs::path(fs::temp_directory_path() / ("noche_audio_" + std::to_string(::getpid())));
        fs::create_directories(*dir);
        AudioData second;
        second.samples.assign(44100, 1000);  // one second at 44.1 kHz
        const auto wav = EncodeWav(second);
        ASSERT_TRUE(WriteFileAtomically(*dir / "segundo.wav", std::span<const std::byte>(wav)));
        // Begins with the RIFF tag but has no valid sizes or format after it, so the file exists
        // and can be read yet does not decode.
        ASSERT_TRUE(WriteFileAtomically(*dir / "roto.wav", std::string_view("RIFF....WAVEfmt garbage")));
    }
    static void TearDownTestSuite() {
        fs::remove_all(*dir);
        delete dir;
    }

    AudioSourceTest() {
        audio.SetOnSoundStarted([this](const AudioClip* c, float v, glm::vec3 p, bool s) {
            started.push_back({c, v, p, s});
        });
    }
    // The cast is unchecked: it holds only while the fixture's AudioSystem runs on a
    // NullAudioBackend.
    NullAudioBackend& null() { return static_cast<NullAudioBackend&>(audio.backend()); }

    // The object's active state is set before the component is added, so a source made inactive
    // has its first enable when the test switches the object on. Play-on-awake is turned off
    // before the clip is set, so the play counts start from zero.
    AudioSource* MakeSource(AudioClip* clip, bool active = true) {
        GameObject* g = world.CreateGameObject("fuente");
        g->SetActive(active);
        auto* s = g->AddComponent<AudioSource>();
        s->setPlayOnAwake(false);
        s->setClip(clip);
        return s;
    }

    static inline fs::path* dir = nullptr;
    // Declaration order matters: audio is built from world, so world must come first and is
    // destroyed after it.
    World world;
    AudioSystem audio{world};
    std::vector<Started> started;
    // Both clips read the same file but are separate objects, so the hook's clip pointer tells
    // which one was played.
    AudioClip segundo{"segundo", *dir / "segundo.wav"};
    AudioClip otro{"otro", *dir / "segundo.wav"};
};

}  // namespace

TEST_F(AudioSourceTest, EveryWayToPlayIsHeardByTheHookWithItsVolumeAndPlace) {
    AudioSource* s = MakeSource(&segundo);
    s->transform().setPosition({1, 2, 3});
    s->setSpatialBlend(1);
    s->setVolume(0.5f);
    s->Play();
    s->PlayOneShot(&otro, 0.5f);
    AudioSource::PlayClipAtPoint(world, &otro, {4, 5, 6}, 0.7f);

    ASSERT_EQ(started.size(), 3u);
    EXPECT_EQ(started[0].clip, &segundo);
    EXPECT_FLOAT_EQ(started[0].volume, 0.5f);
    EXPECT_EQ(started[0].position, glm::vec3(1, 2, 3));
    EXPECT_TRUE(started[0].spatial);
    EXPECT_EQ(started[1].clip, &otro);
    EXPECT_FLOAT_EQ(started[1].volume, 0.25f);  // the source's volume times the one-shot's scale
    EXPECT_EQ(started[2].clip, &otro);
    EXPECT_FLOAT_EQ(started[2].volume, 0.7f);
    EXPECT_EQ(started[2].position, glm::vec3(4, 5, 6));
    EXPECT_TRUE(started[2].spatial);
    // The one-shot and the clip at a point each get a voice of their own and leave the source's
    // main voice playing.
    EXPECT_EQ(null().playCount(), 3);
    EXPECT_EQ(null().liveVoices(), 3);
    EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnEveryEnableAndSwitchingOffStops) {
    AudioSource* s = MakeSource(&segundo, /*active=*/false);
    s->setPlayOnAwake(true);
    EXPECT_EQ(null().playCount(), 0);
    s->gameObject().SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    s->setEnabled(false);
    EXPECT_FALSE(s->isPlaying());
    // A disabled source plays nothing, even when asked.
    s->Play();
    s->PlayOneShot(&otro);
    EXPECT_FALSE(s->isPlaying());
    // The first enable is the one play so far: the refused Play and PlayOneShot never reached the
    // backend.
    EXPECT_EQ(null().playCount(), 1);
    s->setEnabled(true);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(null().playCount(), 2);
    s->gameObject().SetActive(false);
    EXPECT_EQ(null().liveVoices(), 0);
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthUnlessItLoopsAndStopEndsEither) {
    AudioSource* once = MakeSource(&segundo);
    AudioSource* looping = MakeSource(&segundo);
    looping->setLoop(true);
    once->Play();
    looping->Play();
    world.StepSeconds(0.5f);
    EXPECT_TRUE(once->isPlaying());
    EXPECT_NEAR(once->time(), 0.5f, 0.02f);
    // Sounds keep real time: a paused game does not pause them.
    world.time().setTimeScale(0);
    // 0.5 + 0.6 = 1.1 seconds have now passed on a one-second clip, so the single play is over and
    // the loop has wrapped round to 0.1.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looping->isPlaying());
    EXPECT_NEAR(looping->time(), 0.1f, 0.02f);
    looping->Stop();
    EXPECT_FALSE(looping->isPlaying());
    EXPECT_EQ(null().liveVoices(), 0);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayStartsAgainFromTheTop) {
    AudioSource* s = MakeSource(&segundo);
    s->setTime(0.25f);  // set before playing: starts there
    s->Play();
    world.StepSeconds(0.25f);
    s->Pause();
    EXPECT_FALSE(s->isPlaying());
    // Longer than the rest of the clip: if the pause did not hold, the sound would have ended. The
    // place stays at 0.25 + 0.25 = 0.5.
    world.StepSeconds(2.0f);
    EXPECT_NEAR(s->time(), 0.5f, 0.02f);
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->Play();
    EXPECT_NEAR(s->time(), 0.0f, 1e-6f);
    // Playing again replaces the source's voice and does not add a second one.
    EXPECT_EQ(null().liveVoices(), 1);
}

TEST_F(AudioSourceTest, UnreadableClipPlaysSilentWithOneConsoleLine) {
    LogCapture log;
    AudioClip roto{"roto", *dir / "roto.wav"};
    AudioClip perdido{"perdido", *dir / "no_such_file.wav"};
    AudioSource* s = MakeSource(&roto);
    s->Play();
    // The same broken clip is played twice to show that its failure is logged once, not once per
    // play.
    s->Play();
    s->PlayOneShot(&perdido);
    world.Step(1 / 60.f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(started.size(), 3u);  // still sounds the game asked for
    EXPECT_EQ(null().playCount(), 0);
    int lines = 0;
    // Each comparison adds 0 or 1, so this counts lines that name the clip, not mentions of it.
    for (const auto& l : log.Lines()) lines += l.find("\"roto\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains("\"perdido\""));
    EXPECT_EQ(ClipData::Length(roto), 0.0f);
}

TEST_F(AudioSourceTest, ClipWithoutAFileIsFoundByNameAmongTheBuiltSounds) {
    AudioClip latido{"latido"};
    EXPECT_NEAR(ClipData::Length(latido), 6.0f, 0.01f);
}

TEST_F(AudioSourceTest, AClipKeepsOnlyItsHeaderAndDecodesItsSamplesEachTimeTheyAreAskedFor) {
    AudioClip latido{"latido"};
    const AudioData& header = ClipData::Of(latido);
    EXPECT_TRUE(header.samples.empty());
    // Compares addresses: a second request returns the same stored header and does not build a new
    // one.
    EXPECT_EQ(&ClipData::Of(latido), &header);
    // A backend that lost its buffer (a new device, a second world) gets the same samples again.
    AudioData first, again;
    ASSERT_TRUE(ClipData::Decode(header, first));
    ASSERT_TRUE(ClipData::Decode(header, again));
    EXPECT_EQ(first.frames(), header.frames());
    EXPECT_EQ(first.samples.size(), header.frames());
    EXPECT_EQ(first.samples, again.samples);
    EXPECT_TRUE(header.samples.empty());
    // Data made in memory has no file: it is taken as it is.
    AudioData copy;
    // `first` already holds samples, unlike `header`, so this takes the path that copies without
    // reading a file.
    ASSERT_TRUE(ClipData::Decode(first, copy));
    EXPECT_EQ(copy.samples, first.samples);
}

TEST_F(AudioSourceTest, VoicesFollowTheirObjectAndTheListenerItsObject) {
    AudioSource* s = MakeSource(&segundo);
    s->setSpatialBlend(1);
    s->Play();
    GameObject* ears = world.CreateGameObject("camara");
    ears->AddComponent<AudioListener>();
    // Both objects move after the sound has started, so the positions checked below can only have
    // arrived through the world step.
    s->transform().setPosition({0, 0, 7});
    ears->transform().setPosition({1, 1, 1});
    world.Step(1 / 60.f);
    // The backend is new for each test and this one plays a single sound, whose voice id is 1.
    const VoiceParams* p = null().Params(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->position, glm::vec3(0, 0, 7));
    EXPECT_EQ(null().listenerPosition(), glm::vec3(1, 1, 1));
}
