// The synthesised clips: every sound the game names exists, is audible, is not clipped flat, differs
// from the others, and loops join without a click.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioData.h"
#include "engine/io/AtomicFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Checks the built sound files through their manifest, in which "clips" maps names to files,
// "lists" maps a name to several clip names, and "loops" names the clips that repeat. The suite
// parses the manifest once into a shared pointer, and Load turns a clip name into decoded samples.
// Measure reduces those samples to a Profile and Distance compares two profiles, which is how
// clips that sound alike are found. A last test, built when NOCHE_SOUNDS_TOOL is defined, runs the
// tool again and compares its output byte for byte.
const fs::path kDir = NOCHE_BUILT_SOUNDS_DIR;

// What each clip is measured by: how loud it is over its length and how bright.
struct Profile {
    // Here rms is a fraction of full scale and zeroCrossings is a rate per second, so clips of
    // different lengths can be compared. Distance leaves rms out: two clips that differ in
    // loudness alone count as the same sound.
    float length = 0, rms = 0, zeroCrossings = 0;
    std::vector<float> envelope;  // RMS in 16 equal slices, relative to the loudest slice
};

// Takes one pass for loudness and sign changes, then a second, slice by slice, for the envelope.
// Neighbouring samples are treated as consecutive in time, which holds for mono; interleaved
// stereo would count jumps between channels as crossings.
Profile Measure(const AudioData& d) {
    Profile p;
    p.length = d.length();
    const std::size_t n = d.samples.size();
    double sum = 0;
    std::size_t crossings = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = d.samples[i] / 32768.0;
        sum += x * x;
        // Zero counts as positive: 5, 0, 5 has no crossing, while 5, -1, 5 has two.
        if (i > 0 && (d.samples[i - 1] < 0) != (d.samples[i] < 0)) ++crossings;
    }
    p.rms = n ? static_cast<float>(std::sqrt(sum / static_cast<double>(n))) : 0.0f;
    p.zeroCrossings = n ? static_cast<float>(crossings) / p.length : 0.0f;
    float loudest = 0;
    for (int s = 0; s < 16; ++s) {
        // Multiplying before dividing spreads the remainder over the slices. With n = 100 they
        // start at 0, 6, 12, 18, 25 and the last ends at 100; a fixed slice of 100 / 16 = 6 would
        // leave the final 4 samples unmeasured.
        const std::size_t a = n * static_cast<std::size_t>(s) / 16,
                          b = n * static_cast<std::size_t>(s + 1) / 16;
        double e = 0;
        for (std::size_t i = a; i < b; ++i) e += (d.samples[i] / 32768.0) * (d.samples[i] / 32768.0);
        // A clip of fewer than 16 samples has empty slices, which count as silent instead of
        // dividing by zero.
        p.envelope.push_back(b > a ? static_cast<float>(std::sqrt(e / static_cast<double>(b - a))) : 0.0f);
        loudest = std::max(loudest, p.envelope.back());
    }
    // The floor keeps a wholly silent clip from dividing by zero; its envelope stays at zeros.
    for (float& e : p.envelope) e /= std::max(loudest, 1e-9f);
    return p;
}

// 0 for the same shape, length and brightness; larger the more they differ.
float Distance(const Profile& a, const Profile& b) {
    // The logarithm makes ratios symmetric: twice as long and half as long both add about 0.69.
    // Lengths and crossing rates must be above zero for the result to be finite.
    float d =
        std::fabs(std::log(a.length / b.length)) + std::fabs(std::log(a.zeroCrossings / b.zeroCrossings));
    // Envelope values lie between 0 and 1, so the 16 slices together add at most 4.
    for (std::size_t i = 0; i < a.envelope.size(); ++i) d += std::fabs(a.envelope[i] - b.envelope[i]) / 4;
    return d;
}

struct AudioSoundsTest : ::testing::Test {
    static void SetUpTestSuite() {
        std::ifstream in(kDir / "manifest.json");
        ASSERT_TRUE(in) << "no manifest in " << kDir;
        manifest = new nlohmann::json(nlohmann::json::parse(in));
    }
    static void TearDownTestSuite() {
        delete manifest;
        manifest = nullptr;
    }
    // Failures are recorded with EXPECT because gtest's ASSERT macros cannot be used in a function
    // that returns a value. The caller still gets an AudioData back and has to check it before
    // measuring.
    static AudioData Load(const std::string& clip) {
        AudioData d;
        // The name must be a key of "clips": on a non-const json, operator[] adds a null for an
        // unknown key, and get<std::string>() then throws.
        const auto bytes = ReadWholeFile(kDir / (*manifest)["clips"][clip].get<std::string>(), 64u << 20);
        EXPECT_TRUE(bytes) << clip;
        std::string error;
        if (bytes) {
            EXPECT_TRUE(DecodeAudio(*bytes, d, &error)) << clip << ": " << error;
        }
        return d;
    }
    static inline nlohmann::json* manifest = nullptr;
};

}  // namespace

TEST_F(AudioSoundsTest, EveryNamedSoundHasClips) {
    // The sound bank's entries; lists hold several variants to draw from.
    const std::vector<std::string> single{"agarrar_objeto",
                                          "cerrar_puerta",
                                          "caida_botella",
                                          "caida_al_agua",
                                          "suelo_derrumbe",
                                          "abrir_cajon",
                                          "escopeta_disparo",
                                          "escopeta_recarga",
                                          "baul_abrir",
                                          "caja_rompiendose",
                                          "madera_rompiendose",
                                          "cortar",
                                          "soplete",
                                          "abrir_puerta_de_metal",
                                          "desbloquear_candado",
                                          "romper_vidrio",
                                          "lanzar_dardo",
                                          "atravesar_agujero",
                                          "camara_beep_beep",
                                          "destruir_camara",
                                          "romper_pintura",
                                          "arrastrar_mueble",
                                          "cambio_de_hora",
                                          "psicopata_grito",
                                          "suspenso_3",
                                          "quitando_clavo",
                                          "seleccionar",
                                          "seleccionar_2",
                                          "latido",
                                          "respiracion",
                                          "salto",
                                          "aterrizaje",
                                          "musica_dron",
                                          "musica_persecucion"};
    // A footstep surface needs at least two clips: a step never repeats the one before it.
    const std::vector<std::string> lists{"abrir_puerta",      "caida_objeto",     "abrir_puerta_pequeña",
                                         "piso_cruje",        "paso_madera",      "paso_baldosa",
                                         "paso_alfombra",     "paso_concreto",    "paso_agua",
                                         "psicopata_gruñido", "psicopata_susurro"};
    const auto& clips = (*manifest)["clips"];
    for (const auto& name : single) EXPECT_TRUE(clips.contains(name)) << name;
    for (const auto& name : lists) {
        // Checked before operator[] below, which would otherwise insert a null entry into the
        // manifest the tests share.
        ASSERT_TRUE((*manifest)["lists"].contains(name)) << name;
        const auto& members = (*manifest)["lists"][name];
        EXPECT_GE(members.size(), 2u) << name;
        for (const auto& m : members) EXPECT_TRUE(clips.contains(m.get<std::string>())) << m;
    }
    // Goes through the whole manifest, so a clip that is not named above must have its file too.
    for (const auto& [name, file] : clips.items())
        EXPECT_TRUE(fs::is_regular_file(kDir / file.get<std::string>())) << name;
}

TEST_F(AudioSoundsTest, ClipsAreAudibleUnclippedAndDistinct) {
    std::map<std::string, Profile> profiles;
    for (const auto& [name, file] : (*manifest)["clips"].items()) {
        const AudioData d = Load(name);
        ASSERT_EQ(d.sampleRate, 44100) << name;
        ASSERT_EQ(d.channels, 1) << name;
        // 1000 frames are about 23 ms at 44.1 kHz. Stopping here also keeps empty clips away from
        // Measure and the logarithms in Distance.
        ASSERT_GT(d.frames(), 1000u) << name;
        const Profile p = Measure(d);
        EXPECT_GT(p.rms, 0.01f) << name << " is nearly silent";
        // Clipped flat: runs of samples stuck at full scale.
        int run = 0, longest = 0;
        // One sample in between resets the run: 32767, 32767, 100, 32767 gives a longest run of 2
        // and passes, while three in a row fail.
        for (std::int16_t s : d.samples) {
            run = (s >= 32767 || s <= -32767) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        EXPECT_LT(longest, 3) << name << " is clipped";
        profiles[name] = p;
    }
    // Starting b just after a compares each pair once and no clip with itself. If envelope and
    // brightness match, lengths must differ by a little over 5% to pass 0.05, since ln(1.0513) is
    // about 0.05.
    for (auto a = profiles.begin(); a != profiles.end(); ++a)
        for (auto b = std::next(a); b != profiles.end(); ++b)
            EXPECT_GT(Distance(a->second, b->second), 0.05f) << a->first << " sounds like " << b->first;
}

TEST_F(AudioSoundsTest, LoopsJoinWithoutAClick) {
    for (const auto& name : (*manifest)["loops"]) {
        const AudioData d = Load(name.get<std::string>());
        ASSERT_FALSE(d.empty()) << name;
        // The step across the seam is no bigger than steps inside the clip.
        int biggestStep = 0;
        // Samples are promoted to int before subtracting, so even a step from -32768 to 32767 does
        // not overflow. If the largest inner step is 900, a clip ending at 200 and starting at
        // -500 passes with a seam of 700.
        for (std::size_t i = 1; i < d.samples.size(); ++i)
            biggestStep = std::max(biggestStep, std::abs(d.samples[i] - d.samples[i - 1]));
        EXPECT_LE(std::abs(d.samples.front() - d.samples.back()), biggestStep) << name;
    }
}

#ifdef NOCHE_SOUNDS_TOOL
TEST_F(AudioSoundsTest, TheToolWritesTheSameBytesEveryRun) {
    // The process id keeps test processes running at the same time out of each other's output.
    const fs::path again = fs::temp_directory_path() / ("noche_sounds_" + std::to_string(::getpid()));
    // Both paths are quoted so that the shell does not split them at spaces.
    const std::string command = std::string("\"") + NOCHE_SOUNDS_TOOL + "\" \"" + again.string() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    for (const auto& [name, file] : (*manifest)["clips"].items()) {
        const auto first = ReadWholeFile(kDir / file.get<std::string>(), 64u << 20);
        const auto second = ReadWholeFile(again / file.get<std::string>(), 64u << 20);
        ASSERT_TRUE(first && second) << name;
        // Comparing inside EXPECT_TRUE makes a failure report the clip's name and not the contents
        // of two byte vectors.
        EXPECT_TRUE(*first == *second) << name << " differs between runs";
    }
    fs::remove_all(again);
}
#endif
