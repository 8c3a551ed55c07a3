#pragma once
// Decoded sound: interleaved signed 16-bit samples. Clips decode into this once, on first use.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct AudioData {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;  // frames × channels, interleaved

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    // Seconds at the normal pitch.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
    bool empty() const { return samples.empty(); }
};

// RIFF/WAVE with PCM samples of 8 (unsigned) or 16 bits, one or two channels. False with the reason
// for anything else, including a file cut short.
bool DecodeWav(std::span<const std::byte> bytes, AudioData& out, std::string* error = nullptr);
// Ogg Vorbis, one or two channels.
bool DecodeOgg(std::span<const std::byte> bytes, AudioData& out, std::string* error = nullptr);
// Picks the decoder from the file's signature.
bool DecodeAudio(std::span<const std::byte> bytes, AudioData& out, std::string* error = nullptr);

// A 16-bit PCM WAV file of `data`.
std::vector<std::byte> EncodeWav(const AudioData& data);

}  // namespace engine
