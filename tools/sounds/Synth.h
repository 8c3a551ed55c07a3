#pragma once
// Small DSP kit for the sound synthesiser: seeded noise, filters, resonators, envelopes, a room.
// Everything is mono float at 44.1 kHz; nothing depends on the machine, so the same seed gives the
// same file everywhere.

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

namespace sounds {

constexpr int kRate = 44100;
constexpr float kPi = 3.14159265358979f;
using Buffer = std::vector<float>;

int Samples(float seconds);
float Seconds(std::size_t samples);

// mt19937 is specified bit for bit; its distributions are not, so we make our own.
class Rng {
public:
    explicit Rng(std::uint32_t seed) : g_(seed) {}
    float Uniform();  // [0, 1)
    float Range(float a, float b) { return a + (b - a) * Uniform(); }
    float Noise() { return 2.0f * Uniform() - 1.0f; }
    float Gauss();
    int Int(int lo, int hi) { return lo + static_cast<int>(Uniform() * static_cast<float>(hi - lo)); }

private:
    std::mt19937 g_;
};

// RBJ biquads; coefficients may be changed while running for sweeps.
class Biquad {
public:
    void Lowpass(float freq, float q);
    void Highpass(float freq, float q);
    void Bandpass(float freq, float q);  // 0 dB at the centre
    float operator()(float x);

private:
    void Set(float b0, float b1, float b2, float a0, float a1, float a2);
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A ringing mode driven by any signal: rings at `freq`, dying by 60 dB in `t60` seconds.
class Resonator {
public:
    Resonator() = default;
    Resonator(float freq, float t60) { Set(freq, t60); }
    void Set(float freq, float t60);
    float operator()(float x);

private:
    float c1_ = 0, c2_ = 0, gain_ = 0, y1_ = 0, y2_ = 0;
};

struct Mode {
    float freq;
    float t60;
    float amp;
};

// A bank of modes in parallel (a plank, a bottle, a bell).
class ModalBody {
public:
    explicit ModalBody(const std::vector<Mode>& modes);
    float operator()(float x);

private:
    std::vector<Resonator> res_;
    std::vector<float> amp_;
};

float OnePole(float& state, float x, float coeff);  // coeff in (0, 1): larger is smoother

// Envelopes.
float Decay(float t, float t60);  // 1 at t = 0, −60 dB at t60
float AttackDecay(float t, float attack, float t60);
float Hann(float t, float length);  // a smooth bump over [0, length]
float Smooth(float x);              // 0..1 smoothstep

// Buffer helpers.
void MixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1.0f);
void Render(Buffer& dst, float atSeconds, float lengthSeconds, const std::function<float(float t)>& f);
void Room(Buffer& b, float size, float wet, float damping = 0.4f);  // a small Schroeder room
void Normalize(Buffer& b, float peak);
void FadeOut(Buffer& b, float seconds);
void FadeIn(Buffer& b, float seconds);
// For loops: whatever rings past `loopSeconds` is folded back onto the start.
void FoldTail(Buffer& b, float loopSeconds);

}  // namespace sounds
