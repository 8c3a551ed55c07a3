/*
 * Turns seeded random numbers and per-sample arithmetic into mono clips. Filters and resonators
 * keep their past samples between calls, so each signal needs its own object, fed one sample at a
 * time in order; envelopes are pure functions of time. Render and MixInto add sound into a buffer
 * and lengthen it when needed, while Room, the fades, Normalize and FoldTail rework a finished
 * buffer in place. ToPcm in main.cpp ends with the fades and Normalize.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace sounds {

// Rounds to the nearest sample, so 0.0005 s (22.05 samples) gives 22; negative times become 0,
// which keeps the casts to size_t below valid.
int Samples(float seconds) {
    return std::max(0, static_cast<int>(std::lround(seconds * kRate)));
}
float Seconds(std::size_t samples) {
    return static_cast<float>(samples) / static_cast<float>(kRate);
}

// Keeps the top 24 of 32 bits, which a float holds exactly, so the largest result is
// 16777215/16777216 and never rounds up to 1.
float Rng::Uniform() {
    return static_cast<float>(g_() >> 8) * (1.0f / 16777216.0f);
}

float Rng::Gauss() {
    // Irwin–Hall: close enough to normal for noise, and portable.
    float s = 0;
    for (int i = 0; i < 6; ++i) s += Uniform();
    // Six uniforms have mean 3 and variance 6/12, so subtracting 3 and scaling by the square root
    // of 2 gives mean 0 and variance 1.
    return (s - 3.0f) * 1.41421356f;
}

// Dividing by a0 here spares operator() a division per sample. The stored samples are left alone,
// so a sweep carries on from the running signal.
void Biquad::Set(float b0, float b1, float b2, float a0, float a1, float a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

void Biquad::Lowpass(float freq, float q) {
    // The cutoff stays between 10 Hz and 19845 Hz, below half the sample rate, where the formula
    // still holds.
    const float w = 2 * kPi * std::clamp(freq, 10.0f, 0.45f * kRate) / kRate;
    const float alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Highpass(float freq, float q) {
    const float w = 2 * kPi * std::clamp(freq, 10.0f, 0.45f * kRate) / kRate;
    const float alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

void Biquad::Bandpass(float freq, float q) {
    const float w = 2 * kPi * std::clamp(freq, 10.0f, 0.45f * kRate) / kRate;
    const float alpha = std::sin(w) / (2 * q), c = std::cos(w);
    Set(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

float Biquad::operator()(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

void Resonator::Set(float freq, float t60) {
    // r is the loss per sample: multiplied by itself over t60 seconds of samples it reaches 0.001,
    // which is -60 dB.
    const float r = std::pow(0.001f, 1.0f / (std::max(t60, 0.001f) * kRate));
    const float w = 2 * kPi * std::clamp(freq, 10.0f, 0.45f * kRate) / kRate;
    c1_ = 2 * r * std::cos(w);
    c2_ = -r * r;
    gain_ = std::sin(w);  // an impulse rings at amplitude 1
}

float Resonator::operator()(float x) {
    const float y = gain_ * x + c1_ * y1_ + c2_ * y2_;
    y2_ = y1_;
    y1_ = y;
    return y;
}

ModalBody::ModalBody(const std::vector<Mode>& modes) {
    for (const Mode& m : modes) {
        res_.emplace_back(m.freq, m.t60);
        amp_.push_back(m.amp);
    }
}

float ModalBody::operator()(float x) {
    float y = 0;
    for (std::size_t i = 0; i < res_.size(); ++i) y += amp_[i] * res_[i](x);
    return y;
}

float OnePole(float& state, float x, float coeff) {
    state = x + coeff * (state - x);
    return state;
}

float Decay(float t, float t60) {
    return t < 0 ? 0.0f : std::pow(0.001f, t / std::max(t60, 1e-4f));
}

float AttackDecay(float t, float attack, float t60) {
    if (t < 0) return 0;
    // With attack 0 this test fails for every t that gets here, so nothing is divided by zero.
    if (t < attack) return t / attack;
    return Decay(t - attack, t60);
}

float Hann(float t, float length) {
    if (t <= 0 || t >= length) return 0;
    return 0.5f - 0.5f * std::cos(2 * kPi * t / length);
}

float Smooth(float x) {
    x = std::clamp(x, 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

void MixInto(Buffer& dst, const Buffer& src, float atSeconds, float gain) {
    const std::size_t start = static_cast<std::size_t>(Samples(atSeconds));
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (std::size_t i = 0; i < src.size(); ++i) dst[start + i] += gain * src[i];
}

void Render(Buffer& dst, float atSeconds, float lengthSeconds, const std::function<float(float)>& f) {
    const std::size_t start = static_cast<std::size_t>(Samples(atSeconds));
    const std::size_t n = static_cast<std::size_t>(Samples(lengthSeconds));
    if (dst.size() < start + n) dst.resize(start + n, 0.0f);
    // f gets time from its own start, not the buffer's, and runs once per sample in order, so it
    // may drive stateful filters.
    for (std::size_t i = 0; i < n; ++i) dst[start + i] += f(Seconds(i));
}

void Room(Buffer& b, float size, float wet, float damping) {
    // Four damped combs in parallel, then two all-passes (Schroeder / Freeverb style).
    static const int kCombs[] = {1557, 1617, 1491, 1422};
    static const int kPasses[] = {556, 225};
    const float feedback = 0.70f + 0.27f * std::clamp(size, 0.0f, 1.0f);
    // The added silence gives echoes room to ring out: size 0.5 adds 1.65 s, with feedback 0.835.
    const std::size_t tail = static_cast<std::size_t>(Samples(0.4f + 2.5f * size));
    b.resize(b.size() + tail, 0.0f);
    Buffer out(b.size(), 0.0f);
    for (int d : kCombs) {
        std::vector<float> line(static_cast<std::size_t>(d), 0.0f);
        float low = 0;
        std::size_t k = 0;
        for (std::size_t i = 0; i < b.size(); ++i) {
            const float y = line[k];
            // Smoothing inside the loop makes high frequencies die faster on each pass; larger
            // damping gives a duller tail.
            low = y + damping * (low - y);
            // Written after line[k] was read, so the sample returns exactly d steps later.
            line[k] = b[i] + feedback * low;
            out[i] += y * 0.25f;
            k = (k + 1) % line.size();
        }
    }
    // These run in place, the second on the first's output, to thicken the echoes.
    for (int d : kPasses) {
        std::vector<float> line(static_cast<std::size_t>(d), 0.0f);
        std::size_t k = 0;
        for (float& x : out) {
            const float buf = line[k];
            const float y = -x + buf;
            line[k] = x + buf * 0.5f;
            x = y;
            k = (k + 1) % line.size();
        }
    }
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = b[i] + wet * out[i];
    // Trim the silent end of the tail.
    std::size_t last = b.size();
    while (last > 0 && std::fabs(b[last - 1]) < 1e-4f) --last;
    b.resize(last);
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float x : b) m = std::max(m, std::fabs(x));
    // A silent or empty buffer has no peak to scale from and stays as it is.
    if (m <= 0) return;
    const float g = peak / m;
    for (float& x : b) x *= g;
}

void FadeOut(Buffer& b, float seconds) {
    const std::size_t n = std::min(b.size(), static_cast<std::size_t>(Samples(seconds)));
    // Counts back from the end, so the last sample becomes exactly 0. A buffer shorter than the
    // fade is faded over its whole length.
    for (std::size_t i = 0; i < n; ++i) b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FadeIn(Buffer& b, float seconds) {
    const std::size_t n = std::min(b.size(), static_cast<std::size_t>(Samples(seconds)));
    for (std::size_t i = 0; i < n; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(n);
}

void FoldTail(Buffer& b, float loopSeconds) {
    const std::size_t n = static_cast<std::size_t>(Samples(loopSeconds));
    if (b.size() < n) b.resize(n, 0.0f);
    // The modulo wraps tails longer than a whole loop: with n = 100, sample 230 lands on 30. n
    // must be at least 1 when there is a tail to fold.
    for (std::size_t i = n; i < b.size(); ++i) b[i % n] += b[i];
    b.resize(n);
}

}  // namespace sounds
