#pragma once
// Decoded sound: interleaved signed 16-bit samples. A clip's header alone (format and length, no
// samples) is what gameplay needs; the samples are decoded only for a backend that mixes them.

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
    // The frames the file holds when only its header was read (`samples` then stays empty).
    std::size_t headerFrames = 0;

    std::size_t frames() const {
        if (channels <= 0) return 0;
        return samples.empty() ? headerFrames : samples.size() / static_cast<std::size_t>(channels);
    }
    // Seconds at the normal pitch.
    float length() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate) : 0.0f;
    }
    bool empty() const { return frames() == 0; }
};

// RIFF/WAVE with PCM samples of 8 (unsigned) or 16 bits, one or two channels. False with the reason
// for anything else, including a file cut short.
bool DecodeWav(std::span<const std::byte> bytes, AudioData& out, std::string* error = nullptr);
// FLAC (lossless; what the game's clips ship as), one or two channels, read as 16-bit.
bool DecodeFlac(std::span<const std::byte> bytes, AudioData& out, std::string* error = nullptr);
// Ogg Vorbis, one or two channels.
bool DecodeOgg(std::span<const std::byte> bytes, AudioData& out, std::string* error = nullptr);
// Picks the decoder from the file's signature.
bool DecodeAudio(std::span<const std::byte> bytes, AudioData& out, std::string* error = nullptr);
// The format and length of a WAV or Ogg file, checked as DecodeAudio checks it, without its samples:
// `out.samples` stays empty and `out.headerFrames` holds the length.
bool ReadAudioHeader(std::span<const std::byte> bytes, AudioData& out, std::string* error = nullptr);

// A 16-bit PCM WAV file of `data`.
std::vector<std::byte> EncodeWav(const AudioData& data);
// A 16-bit FLAC file of `data`, the same samples in about half the bytes; empty when it cannot be made.
std::vector<std::byte> EncodeFlac(const AudioData& data);

}  // namespace engine
