/*
 * Turns whole WAV, FLAC and Ogg Vorbis files held in memory into interleaved 16-bit samples, and
 * writes such samples back as WAV or FLAC. DecodeAudio and ReadAudioHeader look at the first four
 * bytes and hand over to one reader per format; WAV is parsed here by hand, FLAC goes through
 * libsndfile and Ogg through stb_vorbis. WAV and FLAC share one reader for both uses, with a flag
 * that says whether samples are wanted, while Ogg has a separate header path. Readers report
 * failures through Fail, and nothing is kept between calls.
 */
#include "engine/audio/AudioData.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sndfile.h>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {

namespace {

// Little-endian, whatever the byte order of the machine: bytes 44 AC 00 00 give 0xAC44, which is
// 44100. The caller makes sure four bytes are there.
std::uint32_t U32(const std::byte* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t U16(const std::byte* p) {
    return static_cast<std::uint16_t>(static_cast<std::uint16_t>(p[0]) | static_cast<std::uint16_t>(p[1])
                                                                             << 8);
}
// Compares exactly four bytes and knows no length, so callers check that four are left before
// asking. Names shorter than four letters keep their space, as in "fmt ".
bool Tag(const std::byte* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Walks the chunks after the 12-byte RIFF header until it meets sample data, which ends the read
// with success. The format chunk has to come first, since the frame size depends on it; chunks of
// other kinds are skipped.
bool ReadWav(std::span<const std::byte> bytes, AudioData& out, bool withSamples, std::string* error) {
    const std::size_t n = bytes.size();
    const std::byte* b = bytes.data();
    if (n < 12 || !Tag(b, "RIFF") || !Tag(b + 8, "WAVE")) return Fail(error, "not a WAV file");

    bool haveFormat = false;
    std::uint16_t channels = 0, bits = 0;
    std::uint32_t rate = 0;
    std::size_t pos = 12;
    // A chunk needs its 8-byte header inside the file. A 5-byte chunk at 12 has its body at 20 and
    // ends at 25, so the pad byte puts the next one at 26.
    while (pos + 8 <= n) {
        const std::byte* chunk = b + pos;
        const std::uint32_t size = U32(chunk + 4);
        const std::size_t body = pos + 8;
        if (Tag(chunk, "fmt ")) {
            if (size < 16 || body + size > n) return Fail(error, "WAV format block is cut short");
            std::uint16_t format = U16(b + body);
            channels = U16(b + body + 2);
            rate = U32(b + body + 4);
            bits = U16(b + body + 14);
            // The extensible header names the real format in its sub-format's first two bytes.
            if (format == kFormatExtensible && size >= 26) format = U16(b + body + 24);
            if (format != kFormatPcm)
                return Fail(error, "WAV is not plain PCM (format " + std::to_string(format) + ")");
            if (channels != 1 && channels != 2)
                return Fail(error,
                            "WAV has " + std::to_string(channels) + " channels; only mono and stereo play");
            if (bits != 8 && bits != 16)
                return Fail(error, "WAV has " + std::to_string(bits) + "-bit samples; only 8 and 16 play");
            if (rate == 0 || rate > 384000)
                return Fail(error, "WAV sample rate " + std::to_string(rate) + " is not usable");
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            if (!haveFormat) return Fail(error, "WAV sample data comes before its format");
            if (body + size > n) return Fail(error, "WAV sample data is cut short");
            // Cannot be zero: the format checks left 1 or 2 channels and 8 or 16 bits, so a frame
            // is 1, 2 or 4 bytes.
            const std::size_t frameBytes = static_cast<std::size_t>(channels) * (bits / 8u);
            // Rounds down, so a trailing partial frame is dropped: 10 bytes of 16-bit stereo make
            // 2 frames and the last 2 bytes are ignored.
            const std::size_t frames = size / frameBytes;
            out.sampleRate = static_cast<int>(rate);
            out.channels = channels;
            out.headerFrames = frames;
            if (!withSamples) {
                out.samples.clear();
                return true;
            }
            out.samples.resize(frames * channels);
            const std::byte* s = b + body;
            for (std::size_t i = 0; i < out.samples.size(); ++i) {
                // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128
                // becomes 0 and 255 becomes 32512.
                if (bits == 8)
                    out.samples[i] = static_cast<std::int16_t>((static_cast<int>(s[i]) - 128) * 256);
                else
                    out.samples[i] = static_cast<std::int16_t>(U16(s + 2 * i));
            }
            return true;
        }
        // Chunks are padded to an even size.
        pos = body + size + (size & 1u);
    }
    return Fail(error, haveFormat ? "WAV has no sample data" : "WAV has no format block");
}

bool ReadOggHeader(std::span<const std::byte> bytes, AudioData& out, std::string* error) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Fail(error, "Ogg file is too large");
    int problem = 0;
    stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                           static_cast<int>(bytes.size()), &problem, nullptr);
    if (!v) return Fail(error, "not a readable Ogg Vorbis file");
    // A plain copy, still readable after the decoder closes. Closing before the channel check
    // means the failure return has nothing to release.
    const stb_vorbis_info info = stb_vorbis_get_info(v);
    const unsigned frames = stb_vorbis_stream_length_in_samples(v);
    stb_vorbis_close(v);
    if (info.channels != 1 && info.channels != 2)
        return Fail(error, "Ogg has " + std::to_string(info.channels) + " channels; only mono and stereo play");
    out.sampleRate = static_cast<int>(info.sample_rate);
    out.channels = info.channels;
    out.headerFrames = frames;
    out.samples.clear();
    return true;
}

// libsndfile reads and writes through these, so clips never touch a temporary file.
struct MemoryFile {
    std::span<const std::byte> in;  // what is read
    std::vector<std::byte>* out = nullptr;  // what is written, when writing
    // May lie beyond the end after a seek; a read there gives 0 bytes.
    sf_count_t at = 0;

    sf_count_t size() const { return out ? static_cast<sf_count_t>(out->size()) : static_cast<sf_count_t>(in.size()); }
    static MemoryFile& Of(void* p) { return *static_cast<MemoryFile*>(p); }
    static SF_VIRTUAL_IO Io() {
        SF_VIRTUAL_IO io{};
        io.get_filelen = [](void* p) { return Of(p).size(); };
        io.seek = [](sf_count_t offset, int whence, void* p) {
            MemoryFile& f = Of(p);
            const sf_count_t base = whence == SEEK_CUR ? f.at : whence == SEEK_END ? f.size() : 0;
            f.at = std::max<sf_count_t>(0, base + offset);
            return f.at;
        };
        io.read = [](void* dst, sf_count_t count, void* p) {
            MemoryFile& f = Of(p);
            // With 100 bytes, position 90 and 30 asked for, 10 are copied; from a position past
            // the end the clamp gives 0.
            const sf_count_t n = std::clamp<sf_count_t>(f.size() - f.at, 0, count);
            const std::byte* src = f.out ? f.out->data() : f.in.data();
            if (n > 0) std::memcpy(dst, src + f.at, static_cast<std::size_t>(n));
            f.at += n;
            return n;
        };
        io.write = [](const void* src, sf_count_t count, void* p) {
            MemoryFile& f = Of(p);
            if (!f.out) return sf_count_t{0};
            const auto end = static_cast<std::size_t>(f.at + count);
            // Grows only when the write passes the end, so writing after a seek back replaces
            // bytes in place and keeps what follows.
            if (f.out->size() < end) f.out->resize(end);
            std::memcpy(f.out->data() + f.at, src, static_cast<std::size_t>(count));
            f.at += count;
            return count;
        };
        io.tell = [](void* p) { return Of(p).at; };
        return io;
    }
};

// The MemoryFile lives on this stack frame and libsndfile keeps a pointer to it, so the handle
// must be closed before returning. Each exit after a successful open therefore calls close.
bool ReadFlac(std::span<const std::byte> bytes, AudioData& out, bool withSamples, std::string* error) {
    MemoryFile file{bytes};
    SF_VIRTUAL_IO io = MemoryFile::Io();
    SF_INFO info{};
    SNDFILE* f = sf_open_virtual(&io, SFM_READ, &info, &file);
    if (!f) return Fail(error, std::string("not a readable FLAC file: ") + sf_strerror(nullptr));
    auto close = [f] { sf_close(f); };
    // libsndfile opens many other formats too, so the container type is checked once it is open.
    if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_FLAC) {
        close();
        return Fail(error, "not a FLAC file");
    }
    if (info.channels != 1 && info.channels != 2) {
        close();
        return Fail(error, "FLAC has " + std::to_string(info.channels) + " channels; only mono and stereo play");
    }
    if (info.samplerate <= 0 || info.samplerate > 384000 || info.frames < 0) {
        close();
        return Fail(error, "FLAC sample rate " + std::to_string(info.samplerate) + " is not usable");
    }
    out.sampleRate = info.samplerate;
    out.channels = info.channels;
    out.headerFrames = static_cast<std::size_t>(info.frames);
    out.samples.clear();
    if (withSamples) {
        out.samples.resize(out.headerFrames * static_cast<std::size_t>(info.channels));
        const sf_count_t got = sf_readf_short(f, out.samples.data(), info.frames);
        if (got != info.frames) {
            close();
            out.samples.clear();
            return Fail(error, "FLAC sample data is cut short");
        }
    }
    close();
    return true;
}

}  // namespace

bool DecodeWav(std::span<const std::byte> bytes, AudioData& out, std::string* error) {
    return ReadWav(bytes, out, true, error);
}

// stb_vorbis allocates the decoded block with malloc and leaves it to the caller, so each path
// past the decode frees it; the samples are copied into out before that.
bool DecodeOgg(std::span<const std::byte> bytes, AudioData& out, std::string* error) {
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Fail(error, "Ogg file is too large");
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    if (frames < 0 || !decoded) {
        std::free(decoded);
        return Fail(error, "not a readable Ogg Vorbis file");
    }
    if (channels != 1 && channels != 2) {
        std::free(decoded);
        return Fail(error, "Ogg has " + std::to_string(channels) + " channels; only mono and stereo play");
    }
    out.sampleRate = rate;
    out.channels = channels;
    out.headerFrames = static_cast<std::size_t>(frames);
    out.samples.assign(decoded,
                       decoded + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    std::free(decoded);
    return true;
}

bool DecodeFlac(std::span<const std::byte> bytes, AudioData& out, std::string* error) {
    return ReadFlac(bytes, out, true, error);
}

bool DecodeAudio(std::span<const std::byte> bytes, AudioData& out, std::string* error) {
    // The size test comes first because Tag reads four bytes; an empty or tiny file falls through
    // to the last error.
    if (bytes.size() >= 4 && Tag(bytes.data(), "fLaC")) return DecodeFlac(bytes, out, error);
    if (bytes.size() >= 4 && Tag(bytes.data(), "OggS")) return DecodeOgg(bytes, out, error);
    if (bytes.size() >= 4 && Tag(bytes.data(), "RIFF")) return DecodeWav(bytes, out, error);
    return Fail(error, "neither a WAV, FLAC nor Ogg file");
}

bool ReadAudioHeader(std::span<const std::byte> bytes, AudioData& out, std::string* error) {
    if (bytes.size() >= 4 && Tag(bytes.data(), "fLaC")) return ReadFlac(bytes, out, false, error);
    if (bytes.size() >= 4 && Tag(bytes.data(), "OggS")) return ReadOggHeader(bytes, out, error);
    if (bytes.size() >= 4 && Tag(bytes.data(), "RIFF")) return ReadWav(bytes, out, false, error);
    return Fail(error, "neither a WAV, FLAC nor Ogg file");
}

// Writes a 44-byte header, then the samples: 12 bytes of RIFF and WAVE, 24 of format chunk, 8 of
// data chunk header.
std::vector<std::byte> EncodeWav(const AudioData& data) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(data.samples.size() * 2);
    const std::uint16_t channels = static_cast<std::uint16_t>(data.channels);
    const std::uint32_t rate = static_cast<std::uint32_t>(data.sampleRate);
    std::vector<std::byte> out;
    out.reserve(44 + dataBytes);
    auto put = [&](std::uint32_t v, int count) {
        for (int i = 0; i < count; ++i) out.push_back(static_cast<std::byte>((v >> (8 * i)) & 0xFFu));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::byte>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes, hence 36.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(kFormatPcm, 2);
    put(channels, 2);
    put(rate, 4);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put(rate * channels * 2u, 4);
    put(channels * 2u, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (std::int16_t s : data.samples) put(static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace engine

namespace engine {

// The encoder writes into out through MemoryFile, so out is complete only after sf_close. A failed
// open, write or close returns an empty vector rather than a partial file.
std::vector<std::byte> EncodeFlac(const AudioData& data) {
    std::vector<std::byte> out;
    if (data.samples.empty() || (data.channels != 1 && data.channels != 2)) return out;
    MemoryFile file{{}, &out};
    SF_VIRTUAL_IO io = MemoryFile::Io();
    SF_INFO info{};
    info.samplerate = data.sampleRate;
    info.channels = data.channels;
    info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
    SNDFILE* f = sf_open_virtual(&io, SFM_WRITE, &info, &file);
    if (!f) return {};
    double level = 1.0;  // the strongest compression: the clips are written once, at build time
    sf_command(f, SFC_SET_COMPRESSION_LEVEL, &level, sizeof level);
    const auto frames = static_cast<sf_count_t>(data.frames());
    const bool whole = sf_writef_short(f, data.samples.data(), frames) == frames;
    // sf_close runs first in the condition, so the handle is released even after a short write; it
    // also finishes the file, so its result counts.
    if (sf_close(f) != 0 || !whole) return {};
    return out;
}

}  // namespace engine
