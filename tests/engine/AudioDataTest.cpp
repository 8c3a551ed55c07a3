// Decoding sound files: WAV in its plain PCM forms, and refusals with a reason for anything else.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/AudioData.h"

using namespace engine;
using namespace std::string_literals;

namespace {

std::vector<std::byte> Bytes(const std::string& s) {
    std::vector<std::byte> b(s.size());
    std::memcpy(b.data(), s.data(), s.size());
    return b;
}

// A WAV header followed by `data`, with the format fields given.
std::vector<std::byte> Wav(int channels, int bits, int rate, const std::vector<unsigned char>& data,
                           std::size_t declaredDataSize = SIZE_MAX) {
    std::vector<std::byte> out;
    auto put = [&](std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFF));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(t[i]));
    };
    const auto size =
        static_cast<std::uint32_t>(declaredDataSize == SIZE_MAX ? data.size() : declaredDataSize);
    tag("RIFF");
    put(36 + size, 4);
    tag("WAVE");
    tag("LIST");  // an unrelated chunk of odd size, padded, before the format
    put(3, 4);
    put(0x616263, 3);
    put(0, 1);
    tag("fmt ");
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(rate), 4);
    put(static_cast<std::uint32_t>(rate * channels * bits / 8), 4);
    put(static_cast<std::uint32_t>(channels * bits / 8), 2);
    put(static_cast<std::uint32_t>(bits), 2);
    tag("data");
    put(size, 4);
    for (unsigned char c : data) out.push_back(static_cast<std::byte>(c));
    return out;
}

}  // namespace

TEST(AudioDataTest, EncodedWavDecodesToTheSameSamples) {
    AudioData in;
    in.sampleRate = 22050;
    in.channels = 1;
    for (int i = 0; i < 22050; ++i) in.samples.push_back(static_cast<std::int16_t>((i * 37) % 65536 - 32768));
    AudioData out;
    std::string error;
    ASSERT_TRUE(DecodeAudio(EncodeWav(in), out, &error)) << error;
    EXPECT_EQ(out.sampleRate, 22050);
    EXPECT_EQ(out.channels, 1);
    EXPECT_FLOAT_EQ(out.length(), 1.0f);
    EXPECT_EQ(out.samples, in.samples);

    // The header alone tells the same format and length, and holds no samples.
    AudioData header;
    ASSERT_TRUE(ReadAudioHeader(EncodeWav(in), header, &error)) << error;
    EXPECT_EQ(header.sampleRate, 22050);
    EXPECT_EQ(header.frames(), 22050u);
    EXPECT_FLOAT_EQ(header.length(), 1.0f);
    EXPECT_TRUE(header.samples.empty());
    EXPECT_FALSE(header.empty());
}

// The game's clips ship as FLAC: every sample comes back as it went in, mono and stereo, and the header
// alone tells the length.
TEST(AudioDataTest, FlacKeepsEverySample) {
    for (int channels : {1, 2}) {
        AudioData in;
        in.sampleRate = 44100;
        in.channels = channels;
        for (int i = 0; i < 30000 * channels; ++i)
            in.samples.push_back(static_cast<std::int16_t>((i * 7919) % 65536 - 32768));  // noise, extremes too
        const std::vector<std::byte> flac = EncodeFlac(in);
        ASSERT_FALSE(flac.empty());
        EXPECT_LT(flac.size(), EncodeWav(in).size());
        AudioData out, header;
        std::string error;
        ASSERT_TRUE(DecodeAudio(flac, out, &error)) << error;
        EXPECT_EQ(out.channels, channels);
        EXPECT_EQ(out.sampleRate, 44100);
        EXPECT_EQ(out.samples, in.samples);
        ASSERT_TRUE(ReadAudioHeader(flac, header, &error)) << error;
        EXPECT_EQ(header.frames(), 30000u);
        EXPECT_TRUE(header.samples.empty());

        std::vector<std::byte> cut(flac.begin(), flac.begin() + static_cast<std::ptrdiff_t>(flac.size() / 2));
        EXPECT_FALSE(DecodeAudio(cut, out, &error)) << channels;
    }
}

TEST(AudioDataTest, EightBitStereoBecomesSignedSixteenBit) {
    // Two frames: (silence, full up), (full down, just above silence).
    AudioData out;
    std::string error;
    ASSERT_TRUE(DecodeWav(Wav(2, 8, 8000, {128, 255, 0, 129}), out, &error)) << error;
    EXPECT_EQ(out.channels, 2);
    EXPECT_EQ(out.frames(), 2u);
    EXPECT_EQ(out.samples, (std::vector<std::int16_t>{0, 127 * 256, -128 * 256, 256}));
}

TEST(AudioDataTest, UnplayableFilesAreRefusedWithAReason) {
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
        const char* reason;
    };
    const std::vector<Case> cases{
        {"empty", {}, "neither"},
        {"text", Bytes("hello, this is not a sound at all"s), "neither"},
        {"riff but not wave", Bytes("RIFF\x04\0\0\0AVI "s), "not a WAV"},
        {"data cut short", Wav(1, 16, 44100, {1, 2, 3, 4}, 4000), "cut short"},
        {"24-bit", Wav(1, 24, 44100, {1, 2, 3}), "24-bit"},
        {"six channels", Wav(6, 16, 44100, std::vector<unsigned char>(12)), "6 channels"},
        {"no sample rate", Wav(1, 16, 0, {0, 0}), "sample rate"},
        {"format only",
         [] {
             auto w = Wav(1, 16, 44100, {});
             w.resize(w.size() - 8);  // drop the data chunk header
             return w;
         }(),
         "no sample data"},
        {"ogg signature, garbage body", Bytes("OggS\0\x02garbage garbage garbage"s), "Ogg"},
        {"flac signature, garbage body", Bytes("fLaC\0\0\0\x22garbage garbage garbage"s), "FLAC"},
    };
    for (const Case& c : cases) {
        AudioData out;
        std::string error;
        EXPECT_FALSE(DecodeAudio(c.bytes, out, &error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
        // A clip is judged by its header while the scene loads: the same files fail there, for the same reason.
        std::string headerError;
        EXPECT_FALSE(ReadAudioHeader(c.bytes, out, &headerError)) << c.what;
        EXPECT_NE(headerError.find(c.reason), std::string::npos) << c.what << ": " << headerError;
    }
}
