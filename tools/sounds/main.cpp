// Makes every clip the game plays and a manifest naming them:
//   noche_sounds OUTPUT_DIR
// The output depends only on this program: the same build writes the same bytes.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

#include <nlohmann/json.hpp>

#include "Recipes.h"
#include "engine/audio/AudioData.h"
#include "engine/io/AtomicFile.h"

namespace {

std::uint32_t Seed(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

engine::AudioData ToPcm(sounds::Buffer b, bool loop) {
    // No DC: a held offset clicks when a sound starts or stops.
    double mean = 0;
    for (float x : b) mean += x;
    if (!b.empty()) mean /= static_cast<double>(b.size());
    for (float& x : b) x -= static_cast<float>(mean);
    if (!loop) {
        // Room tails end where they fall 60 dB under the peak.
        float peak = 0;
        for (float x : b) peak = std::fmax(peak, std::fabs(x));
        std::size_t end = b.size();
        while (end > 0 && std::fabs(b[end - 1]) < peak * 0.001f) --end;
        b.resize(end);
        sounds::FadeIn(b, 0.0005f);
        sounds::FadeOut(b, 0.005f);
    }
    // Loops play under everything else, so they sit lower.
    sounds::Normalize(b, loop ? 0.7f : 0.89f);
    engine::AudioData pcm;
    pcm.sampleRate = sounds::kRate;
    pcm.channels = 1;
    pcm.samples.reserve(b.size());
    for (float x : b)
        pcm.samples.push_back(
            static_cast<std::int16_t>(std::lround(std::fmax(-1.0f, std::fmin(1.0f, x)) * 32767.0f)));
    return pcm;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: noche_sounds OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "noche_sounds: cannot create %s: %s\n", out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }

    nlohmann::ordered_json manifest;
    manifest["sample_rate"] = sounds::kRate;
    manifest["clips"] = nlohmann::ordered_json::object();
    manifest["lists"] = nlohmann::ordered_json::object();
    manifest["loops"] = nlohmann::ordered_json::array();
    for (const sounds::Recipe& recipe : sounds::AllRecipes()) {
        sounds::Rng rng(Seed(recipe.name));
        const engine::AudioData pcm = ToPcm(recipe.make(rng), recipe.loop);
        // Lossless: the same samples as a WAV file, in about half the bytes of the installed game.
        const std::string file = recipe.name + ".flac";
        const auto bytes = engine::EncodeFlac(pcm);
        if (bytes.empty()) {
            std::fprintf(stderr, "noche_sounds: %s: cannot encode\n", file.c_str());
            return 1;
        }
        std::string error;
        if (!engine::WriteFileAtomically(out / file, std::span<const std::byte>(bytes), &error)) {
            std::fprintf(stderr, "noche_sounds: %s: %s\n", file.c_str(), error.c_str());
            return 1;
        }
        manifest["clips"][recipe.name] = file;
        if (!recipe.group.empty()) manifest["lists"][recipe.group].push_back(recipe.name);
        if (recipe.loop) manifest["loops"].push_back(recipe.name);
    }
    // Written last: the build takes a manifest as proof that every clip beside it is complete.
    std::string error;
    if (!engine::WriteFileAtomically(out / "manifest.json", manifest.dump(2) + "\n", &error)) {
        std::fprintf(stderr, "noche_sounds: manifest.json: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
