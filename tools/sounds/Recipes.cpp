/*
 * Synthesizes the game's sound effects, voices and music loops from noise, sine waves, struck
 * bodies and a formant voice, with no recorded material. Small building blocks return a Buffer;
 * the sound functions layer those with MixInto at offsets in seconds and usually finish with Room.
 * One Rng is passed by reference through all of them, so an extra draw in a block shifts what
 * later draws in the same sound receive. Loops need more care: they render extra time or fold
 * their tail so that the end meets the start. AllRecipes pairs names with functions, and nothing
 * is rendered until a recipe's function is called.
 */
#include "Recipes.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sounds {

namespace {

using Curve = std::function<float(float)>;

// ---- building blocks ----------------------------------------------------------------------------------

// A short burst of noise: the strike that sets a body ringing.
Buffer Strike(Rng& r, float ms, float brightness) {
    // The buffer lasts four times `ms`, leaving room for the decay to die away: a 3 ms strike gets
    // 12 ms.
    Buffer b(static_cast<std::size_t>(Samples(ms / 1000.0f * 4)));
    Biquad lp;
    lp.Lowpass(brightness, 0.707f);
    // The filter keeps its state from sample to sample, so one instance runs over the whole burst;
    // the decay is applied after it and so shapes what is actually heard.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = lp(r.Noise()) * Decay(Seconds(i), ms / 1000.0f);
    return b;
}

// A body struck once; `click` is how much of the bare strike is heard.
Buffer Knock(Rng& r, const std::vector<Mode>& modes, float length, float brightness, float strikeMs = 3.0f,
             float click = 0.3f) {
    // The body is local, so each knock starts from rest and never inherits ringing from an earlier
    // one.
    ModalBody body(modes);
    const Buffer ex = Strike(r, strikeMs, brightness);
    // `length` alone sets the duration. A strike longer than it would be cut off, since only the
    // first out.size() samples of `ex` are read.
    Buffer out(static_cast<std::size_t>(Samples(length)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Once the strike is over the body is still called with zeros; that is what lets it ring
        // on to the end of the buffer.
        const float x = i < ex.size() ? ex[i] : 0.0f;
        // The 0.08 holds the resonating body down against the bare strike, which is added
        // unfiltered by the body and scaled by `click`.
        out[i] = 0.08f * body(x) + click * x;
    }
    return out;
}

// Modes of a struck object, spread around a few base frequencies so each draw sounds its own.
std::vector<Mode> Jitter(Rng& r, std::vector<Mode> modes, float spread) {
    // Each mode gets its own draw, so the intervals between partials shift as well as the pitch:
    // with a spread of 0.05, a draw of 0.5 moves 1000 Hz to 1025 Hz. The list is a copy, so the
    // caller's modes stay as they were.
    for (Mode& m : modes) m.freq *= 1.0f + spread * r.Noise();
    return modes;
}

// Stick-slip friction: the surface grips and lets go `rate` times a second, and every slip knocks the
// body. Slow rates creak, fast ones squeal.
Buffer StickSlip(Rng& r, float length, const Curve& rate, const Curve& amp, const std::vector<Mode>& modes,
                 float jitter, float grind = 0.0f) {
    // A single body lasts the whole sound, so the ringing of one slip runs into the next and fast
    // rates merge into a tone.
    ModalBody body(modes);
    Buffer out(static_cast<std::size_t>(Samples(length)));
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // `phase` counts the fraction of the way to the next slip. At 50 slips a second it gains
        // 50 / kRate per sample and reaches 1 after about kRate / 50 samples; `jitter` makes each
        // of those steps uneven.
        phase += rate(t) / kRate * (1.0f + jitter * r.Noise());
        // Continuous scraping between slips. It follows the same `amp` curve, so it fades with the
        // slips, and it vanishes when `grind` is left at 0.
        float x = grind * amp(t) * r.Noise() * 0.05f;
        if (phase >= 1.0f) {
            // Subtracting 1 instead of resetting to 0 keeps the overshoot, so the average rate
            // stays true to the curve.
            phase -= 1.0f;
            // A slip is a one-sample impulse of uneven strength: a draw of 0.5 gives 0.8 of `amp`.
            // The body turns it into a knock.
            x += amp(t) * (0.6f + 0.4f * r.Uniform());
        }
        out[i] = body(x);
    }
    return out;
}

// Noise through a band that stays fixed for the whole sound. `amp` is called once per sample after
// the filter, so a curve that draws random numbers, as in the concrete footstep, gives grit rather
// than a smooth envelope.
Buffer BandNoise(Rng& r, float length, float freq, float q, const Curve& amp) {
    Biquad bp;
    bp.Bandpass(freq, q);
    Buffer out(static_cast<std::size_t>(Samples(length)));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = bp(r.Noise()) * amp(Seconds(i));
    return out;
}

// Noise whose band follows `freq` over time.
Buffer SweptNoise(Rng& r, float length, const Curve& freq, float q, const Curve& amp) {
    Biquad bp;
    Buffer out(static_cast<std::size_t>(Samples(length)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // The filter is retuned every 32 samples rather than at each one, and the first pass at i
        // = 0 sets it before any noise goes through. `freq` has to stay above zero for the whole
        // length: a curve of 4000 - 8000 * t over 0.35 s ends at 1200 Hz.
        if (i % 32 == 0) bp.Bandpass(freq(t), q);
        out[i] = bp(r.Noise()) * amp(t);
    }
    return out;
}

// Noise below `cutoff`, for rumbles and dull thuds. Like BandNoise, the envelope comes after the
// filter, so the fade is not smeared by it.
Buffer LowNoise(Rng& r, float length, float cutoff, const Curve& amp) {
    Biquad lp;
    lp.Lowpass(cutoff, 0.707f);
    Buffer out(static_cast<std::size_t>(Samples(length)));
    for (std::size_t i = 0; i < out.size(); ++i) out[i] = lp(r.Noise()) * amp(Seconds(i));
    return out;
}

// A sine whose frequency follows `freq` (thumps, booms, beeps).
Buffer Tone(float length, const Curve& freq, const Curve& amp, float harmonics = 0.0f) {
    Buffer out(static_cast<std::size_t>(Samples(length)));
    float phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // The phase is accumulated step by step instead of computed as frequency times time, so a
        // changing `freq` bends the pitch without jumps in the wave.
        phase += 2 * kPi * freq(t) / kRate;
        // Taking off one full turn changes neither sine below, since both repeat within it, and
        // keeps the float small enough to stay precise over long sounds.
        if (phase > 2 * kPi) phase -= 2 * kPi;
        // `harmonics` adds the third harmonic at a third of its value: 0.6 gives it an amplitude
        // of 0.2 beside the fundamental.
        out[i] = amp(t) * (std::sin(phase) + harmonics * std::sin(3 * phase) / 3);
    }
    return out;
}

// Karplus–Strong: a plucked wire.
Buffer Pluck(Rng& r, float freq, float length, float damping) {
    // The delay line's length sets the pitch, rounded down to whole samples, so high notes are
    // tuned more coarsely. At least two cells are needed for the averaging below to have a
    // neighbour.
    std::vector<float> line(static_cast<std::size_t>(std::max(2, static_cast<int>(kRate / freq))));
    // The random fill is the pluck itself; everything after it is this noise going round and
    // losing its highs.
    for (float& x : line) x = r.Noise();
    Buffer out(static_cast<std::size_t>(Samples(length)));
    std::size_t k = 0;
    for (float& y : out) {
        const std::size_t next = (k + 1) % line.size();
        y = line[k];
        // Each cell is replaced by the damped mean of itself and its neighbour, which wears high
        // frequencies away first. With a damping of 0.996, cells of 1.0 and 0.5 leave 0.747.
        // Values of 1 or more would take away the overall loss.
        line[k] = damping * 0.5f * (line[k] + line[next]);
        k = next;
    }
    return out;
}

// One resonance of the mouth: centre in Hz, sharpness, and its share in the sum that Voice makes.
struct Formant {
    float freq, q, gain;
};
using Vowel = std::array<Formant, 3>;
// Each vowel lists its formants from low to high. Blend pairs them by position, so a new vowel has
// to keep that order or a glide would cross resonances over.
const Vowel kA{{{800, 6, 1.0f}, {1150, 8, 0.6f}, {2900, 10, 0.25f}}};
const Vowel kO{{{450, 6, 1.0f}, {800, 8, 0.5f}, {2830, 10, 0.15f}}};
const Vowel kU{{{325, 6, 1.0f}, {700, 8, 0.35f}, {2530, 10, 0.1f}}};
const Vowel kE{{{400, 6, 1.0f}, {1900, 9, 0.5f}, {2600, 10, 0.3f}}};
const Vowel kI{{{290, 6, 1.0f}, {2200, 10, 0.4f}, {3000, 10, 0.3f}}};

// Moves every formant in a straight line from `a` at x = 0 to `b` at x = 1. Blending kA to kE by
// 0.3 takes the first formant from 800 to 680 Hz and the second from 1150 to 1375 Hz. `x` is not
// clamped here, so callers keep it in that range.
Vowel Blend(const Vowel& a, const Vowel& b, float x) {
    Vowel v;
    for (int i = 0; i < 3; ++i)
        v[i] = {a[i].freq + (b[i].freq - a[i].freq) * x, a[i].q + (b[i].q - a[i].q) * x,
                a[i].gain + (b[i].gain - a[i].gain) * x};
    return v;
}

// What Voice needs to speak one sound. `f0`, `amp` and `vowel` have no default and are called
// without a check; an empty std::function throws, so even a whisper must set `f0`, returning 0.
struct VoiceSpec {
    float length = 1.0f;
    Curve f0;  // pitch in Hz (0: unvoiced)
    Curve amp;
    std::function<Vowel(float)> vowel;
    float rough = 0.0f;    // growl: fast irregular amplitude flutter and pitch jitter
    float breath = 0.05f;  // aspiration noise mixed into the source
    // Multiplies the formant frequencies only. Raising it makes the throat sound smaller without
    // changing the pitch, as Grito does with 1.2.
    float formantShift = 1.0f;
    float drive = 1.0f;  // > 1 strains the voice (soft clipping)
};

// A source-filter voice: a band-limited glottal buzz (plus breath) through three formant filters.
Buffer Voice(Rng& r, const VoiceSpec& v) {
    Buffer out(static_cast<std::size_t>(Samples(v.length)));
    std::array<Biquad, 3> formant;
    float phase = 0, wander = 0, flutter = 0;
    Vowel cur{};
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // The vowel is sampled and the filters retuned every 32 samples. `cur` outlives the block
        // because its gains are used for every sample further down.
        if (i % 32 == 0) {
            cur = v.vowel(t);
            for (int k = 0; k < 3; ++k)
                formant[static_cast<std::size_t>(k)].Bandpass(cur[k].freq * v.formantShift, cur[k].q);
        }
        // Two smoothed noises at different speeds: `wander` bends the pitch and `flutter` upsets
        // the growl's beat. Both advance on unvoiced samples too, so they carry on without a jump
        // when the voice comes back.
        OnePole(wander, r.Noise(), 0.999f);
        OnePole(flutter, r.Noise(), 0.97f);
        float f = v.f0(t);
        float src = 0;
        if (f > 0) {
            // The pitch is slightly unsteady even with `rough` at 0; at 0.75 the factor on
            // `wander` grows from 0.08 to 0.56.
            f *= 1.0f + (0.01f + 0.08f * v.rough) * wander * 8.0f;
            phase += 2 * kPi * f / kRate;
            if (phase > 2 * kPi) phase -= 2 * kPi;
            // Harmonics stop near 7 kHz and at 60 in number, which limits both the brightness and
            // the cost per sample. A pitch of 200 Hz gets 35 of them; 100 Hz would get 70 and is
            // held at 60.
            const int harmonics = std::min(60, static_cast<int>(7000.0f / f));
            for (int k = 1; k <= harmonics; ++k)
                src += std::sin(static_cast<float>(k) * phase) / static_cast<float>(k);
            // A growl: the folds beat irregularly against each other.
            src *= 1.0f - v.rough * (0.5f + 0.5f * std::sin(2 * kPi * 33.0f * t + 6.0f * flutter));
            src += v.rough * 0.6f * std::sin(0.5f * phase);  // a sub-harmonic rumble
        }
        // Breath is added outside the pitched branch, so it is the whole source when `f0` returns
        // 0; that is how the whispers are made.
        src += v.breath * 6.0f * r.Noise();
        float y = 0;
        // The three filters work side by side on the same source and their outputs are summed by
        // gain. They are not chained, so each formant's level can be set on its own.
        for (int k = 0; k < 3; ++k) y += cur[k].gain * formant[static_cast<std::size_t>(k)](src);
        y *= v.amp(t);
        // `amp` comes before the clipping, so loud moments are strained more than quiet ones.
        // Dividing by tanh(drive) keeps an input of 1 at 1: with a drive of 3, an input of 0.5
        // comes out near 0.91.
        if (v.drive > 1.0f) y = std::tanh(v.drive * y) / std::tanh(v.drive);
        out[i] = y;
    }
    return out;
}

// Sawtooth made of a few harmonics, for music.
float Saw(float phase, int harmonics) {
    // Takes a phase, not a frequency, and applies no band limit of its own: the caller picks
    // `harmonics` so that the highest one stays in range. Harmonic k has a level of 1/k.
    float s = 0;
    for (int k = 1; k <= harmonics; ++k) s += std::sin(static_cast<float>(k) * phase) / static_cast<float>(k);
    return s;
}

// ---- materials ----------------------------------------------------------------------------------------

std::vector<Mode> Wood(Rng& r, float base) {
    // A mode is frequency, ring time and level. Upper partials die sooner and are weaker, which
    // gives the dull, short knock: a base of 100 Hz also sounds around 230, 410 and 670 Hz.
    return Jitter(r,
                  {{base, 0.09f, 1.0f},
                   {base * 2.3f, 0.06f, 0.6f},
                   {base * 4.1f, 0.04f, 0.35f},
                   {base * 6.7f, 0.025f, 0.2f}},
                  0.05f);
}
// The ratios are close to those of a free metal bar, so the partials do not line up as a musical
// note. `t60` is given for the lowest mode and the upper ones take a fraction of it, so one
// argument sets how long the whole object rings.
std::vector<Mode> Metal(Rng& r, float base, float t60) {
    return Jitter(r,
                  {{base, t60, 1.0f},
                   {base * 2.76f, t60 * 0.8f, 0.7f},
                   {base * 5.40f, t60 * 0.6f, 0.45f},
                   {base * 8.93f, t60 * 0.4f, 0.25f}},
                  0.02f);
}
// Built like Metal, with partials closer together and a little more detuning, so pieces drawn at
// the same base differ more from one another.
std::vector<Mode> Glass(Rng& r, float base, float t60) {
    return Jitter(r,
                  {{base, t60, 1.0f},
                   {base * 2.32f, t60 * 0.8f, 0.6f},
                   {base * 3.87f, t60 * 0.6f, 0.4f},
                   {base * 5.61f, t60 * 0.4f, 0.3f}},
                  0.03f);
}
// Closer partials and shorter rings than Wood. It serves as the body for StickSlip, where a long
// ring would blur one slip into the next.
std::vector<Mode> Plank(Rng& r, float base) {
    return Jitter(r,
                  {{base, 0.05f, 1.0f},
                   {base * 1.87f, 0.04f, 0.8f},
                   {base * 2.93f, 0.03f, 0.5f},
                   {base * 4.52f, 0.02f, 0.3f}},
                  0.04f);
}

// An impact with a few bounces, each weaker and sooner than the last.
Buffer Bounces(Rng& r, const std::vector<Mode>& modes, int count, float first, float ring, float brightness) {
    Buffer out;
    // The n-th hit starts after the sum of the shrinking gaps. With `first` at 0.2 the hits land
    // at 0, 0.2, 0.324 and about 0.401 s, at levels of 1, 0.45, 0.2 and 0.09.
    float at = 0, gap = first, level = 1.0f;
    for (int i = 0; i < count; ++i) {
        // A weaker hit is also duller: at level 0.45 the strike keeps 0.78 of `brightness`. The
        // slight Jitter retunes the object on each bounce, so the hits are not copies of one
        // another.
        MixInto(out, Knock(r, Jitter(r, modes, 0.01f), ring, brightness * (0.6f + 0.4f * level)), at, level);
        at += gap;
        gap *= 0.62f;
        level *= 0.45f;
    }
    return out;
}

// Many small pieces landing over `span` seconds, thinning out.
void Debris(Rng& r, Buffer& out, float start, float span, int pieces, float lowHz, float highHz, float level,
            bool glass = false) {
    for (int i = 0; i < pieces; ++i) {
        const float u = r.Uniform();
        // Squaring `u` crowds the pieces towards the start: a draw of 0.5 lands a quarter of the
        // way into `span`. The level below falls with the same `u`, so late pieces are also
        // quieter, down to 0.3 of the early ones.
        const float at = start + span * u * u;
        const float base = r.Range(lowHz, highHz);
        // Each piece is built as an object of its own, with its own pitch and, for glass, its own
        // ring time.
        const auto modes = glass ? Glass(r, base, r.Range(0.05f, 0.3f)) : Wood(r, base);
        MixInto(out, Knock(r, modes, 0.25f, 6000, 1.5f), at, level * r.Range(0.2f, 1.0f) * (1.0f - 0.7f * u));
    }
}

// A crack: a very short, very bright burst and a crackle of small fractures through a body.
Buffer Crack(Rng& r, float base, float length) {
    // The main break is mostly bare strike, with a click of 0.8. The fourteen fractures that
    // follow are higher and fall within the first 60 ms, so they are heard as one tearing crack
    // and not as separate knocks.
    Buffer out = Knock(r, Wood(r, base), length, 12000, 1.0f, 0.8f);
    for (int i = 0; i < 14; ++i)
        MixInto(out, Knock(r, Wood(r, base * r.Range(1.5f, 5.0f)), 0.08f, 9000, 0.5f, 0.6f),
                r.Range(0, 0.06f), r.Range(0.2f, 0.6f));
    return out;
}

// Scatters `count` short rising tones at random over `span`; the last can run past it by its own
// length. Each one climbs to 3.5 times its first frequency, so a bubble that starts at 400 Hz ends
// near 1400 Hz.
Buffer Bubbles(Rng& r, int count, float span, float lowHz, float highHz) {
    Buffer out;
    for (int i = 0; i < count; ++i) {
        const float f0 = r.Range(lowHz, highHz), len = r.Range(0.04f, 0.12f);
        // A bubble's note rises as it shrinks near the surface.
        MixInto(out,
                Tone(
                    len, [=](float t) { return f0 * (1.0f + 2.5f * t / len); },
                    [=](float t) { return AttackDecay(t, 0.003f, len); }),
                span * r.Uniform(), r.Range(0.2f, 0.6f));
    }
    return out;
}

Buffer Rustle(Rng& r, float length, float freq) {
    Buffer out(static_cast<std::size_t>(Samples(length)));
    Biquad bp;
    bp.Bandpass(freq, 0.8f);
    float grain = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        // On about 0.4 % of the samples a new grain starts. It replaces the current level instead
        // of adding to it, so the sum cannot build up.
        if (r.Uniform() < 0.004f) grain = r.Range(0.3f, 1.0f);
        // Between grains the level halves about every 460 samples, which gives the uneven crackle
        // of cloth.
        grain *= 0.9985f;
        out[i] = bp(r.Noise()) * grain * Hann(Seconds(i), length);
    }
    return out;
}

// ---- the sounds ---------------------------------------------------------------------------------------

Buffer Footstep(Rng& r, const std::string& surface) {
    Buffer out;
    // The delay between heel and toe is drawn once, before the surface is chosen. Each solid floor
    // plays a second, weaker contact at this point.
    const float toe = r.Range(0.05f, 0.08f);
    // The names are compared exactly, and any that is not one of the four tested here falls
    // through to the water branch at the end.
    if (surface == "madera") {
        MixInto(out, Knock(r, Wood(r, r.Range(95, 125)), 0.3f, 2500, 4.0f), 0);
        MixInto(out, Knock(r, Wood(r, r.Range(160, 220)), 0.2f, 3000, 3.0f), toe, 0.5f);
        // About half of the steps on wood also get a short creak, its slips speeding up from 60 to
        // 120 a second, so that a walk does not creak at every step.
        if (r.Uniform() < 0.5f)
            MixInto(out,
                    StickSlip(
                        r, 0.2f, [](float t) { return 60 + 300 * t; },
                        [](float t) { return Hann(t, 0.2f) * 0.3f; }, Plank(r, 700), 0.3f),
                    0.03f);
        Room(out, 0.3f, 0.15f);
    } else if (surface == "baldosa") {
        // Heel and toe share this one draw, so both ring the same tile. The last mode, near 200
        // Hz, gives some weight under the bright ones.
        const std::vector<Mode> tile{{r.Range(1700, 2000), 0.03f, 1.0f},
                                     {r.Range(2900, 3300), 0.02f, 0.7f},
                                     {r.Range(4300, 4800), 0.015f, 0.5f},
                                     {r.Range(180, 230), 0.03f, 0.6f}};
        MixInto(out, Knock(r, tile, 0.15f, 9000, 1.5f, 0.5f), 0);
        MixInto(out, Knock(r, tile, 0.12f, 7000, 1.0f, 0.5f), toe, 0.45f);
        Room(out, 0.45f, 0.3f);
    } else if (surface == "alfombra") {
        // Only soft noise, with no struck body and no Room at the end: the carpet gives back
        // neither ring nor echo.
        MixInto(out, LowNoise(r, 0.12f, 350, [](float t) { return AttackDecay(t, 0.008f, 0.08f); }), 0);
        MixInto(out, Rustle(r, 0.16f, r.Range(2500, 3500)), 0.01f, 0.25f);
        MixInto(out, LowNoise(r, 0.1f, 300, [](float t) { return AttackDecay(t, 0.006f, 0.06f); }), toe,
                0.5f);
    } else if (surface == "concreto") {
        // First pass the heel, second the toe, at about half its level. The thump falls from 90 to
        // 75 Hz and the grit gets a new band each time.
        for (int i = 0; i < 2; ++i) {
            const float at = i == 0 ? 0.0f : toe;
            MixInto(out,
                    Tone(
                        0.1f, [](float t) { return 90 - 150 * t; },
                        [](float t) { return AttackDecay(t, 0.002f, 0.06f); }),
                    at, i == 0 ? 0.7f : 0.35f);
            // Grit under the sole.
            MixInto(out,
                    BandNoise(r, 0.09f, r.Range(1800, 2600), 0.9f,
                              [&r](float t) {
                                  // The random factor is drawn per sample: about three in ten pass
                                  // at full level and the rest at a quarter, which breaks the
                                  // noise into grains. Capturing `r` by reference is fine because
                                  // BandNoise finishes with the curve before it returns.
                                  return AttackDecay(t, 0.001f, 0.05f) * (r.Uniform() < 0.3f ? 1.0f : 0.25f);
                              }),
                    at, i == 0 ? 0.8f : 0.45f);
        }
        Room(out, 0.4f, 0.3f);
    } else {  // agua
        // A falling splash from 3000 to 1500 Hz, then a slow low swell and a few bubbles that
        // start slightly later.
        MixInto(out,
                SweptNoise(
                    r, 0.25f, [](float t) { return 3000 - 6000 * t; }, 1.2f,
                    [](float t) { return AttackDecay(t, 0.01f, 0.2f); }),
                0);
        MixInto(out, LowNoise(r, 0.3f, 250, [](float t) { return Hann(t, 0.3f) * 0.6f; }), 0.02f);
        MixInto(out, Bubbles(r, r.Int(3, 6), 0.2f, 500, 1400), 0.04f, 0.5f);
        Room(out, 0.3f, 0.15f);
    }
    return out;
}

// A hinge's creak: the slip rate moves between `low` and `high` along a path picked by `shape`.
// Shape 0 rises and falls once, shape 1 peaks early, nearly stops at 60 % and climbs again, and
// other values speed up steadily to the end.
Buffer DoorCreak(Rng& r, float length, float low, float high, float body, int shape) {
    const Curve rate = [=](float t) {
        const float x = t / length;
        // Each door has its own way of catching and letting go.
        const float wobble = shape == 0   ? std::sin(kPi * x)
                             : shape == 1 ? std::sin(2.5f * kPi * x) * 0.5f + 0.5f
                                          : x * x;
        return low + (high - low) * std::fabs(wobble);
    };
    // The fades at both ends keep the creak from starting or stopping with a click.
    const Curve amp = [=](float t) { return Smooth(t / 0.1f) * Smooth((length - t) / 0.3f); };
    return StickSlip(r, length, rate, amp, Plank(r, body), 0.25f, 0.3f);
}

// Two small clicks 70 ms apart, the second higher and softer, like a tongue leaving and hitting
// its plate.
Buffer Latch(Rng& r) {
    Buffer out = Knock(r, Metal(r, r.Range(1700, 2100), 0.08f), 0.15f, 8000, 1.0f);
    MixInto(out, Knock(r, Metal(r, r.Range(2400, 2800), 0.05f), 0.1f, 8000, 1.0f), 0.07f, 0.6f);
    return out;
}

Buffer AbrirPuerta(Rng& r, int v) {
    Buffer out = Latch(r);
    // `v` runs from 0 to 2 and picks both the creak's shape and its size. For v = 2 the creak
    // lasts 1.8 s, slips between 45 and 320 times a second and rings a plank of 560 Hz.
    const float len = 1.3f + 0.25f * static_cast<float>(v);
    MixInto(out,
            DoorCreak(r, len, 25 + 10.0f * static_cast<float>(v), 180 + 70.0f * static_cast<float>(v),
                      380 + 90.0f * static_cast<float>(v), v),
            0.12f, 0.9f);
    Room(out, 0.5f, 0.25f);
    return out;
}

Buffer CerrarPuerta(Rng& r) {
    // Shape 2 makes the creak speed up into the slam, which lands at 0.33 s, just before the
    // creak's own end at 0.35 s, so there is no gap between them.
    Buffer out = DoorCreak(r, 0.35f, 40, 140, 450, 2);
    // The slab's modes are fixed, so the door keeps its pitch from one render to the next; the
    // creak and the latch bring the variation.
    const std::vector<Mode> slab{
        {72, 0.25f, 1.0f}, {143, 0.2f, 0.8f}, {262, 0.15f, 0.6f}, {531, 0.1f, 0.4f}, {1040, 0.05f, 0.2f}};
    MixInto(out, Knock(r, slab, 0.6f, 2500, 6.0f, 0.6f), 0.33f, 2.0f);
    MixInto(out, Latch(r), 0.35f, 0.5f);
    Room(out, 0.6f, 0.35f);
    return out;
}

// The small door uses (v + 1) % 3, so variants 0, 1 and 2 creak with shapes 1, 2 and 0 and do not
// mirror the large door with the same number.
Buffer PuertaPequena(Rng& r, int v) {
    Buffer out = Knock(r, Wood(r, 1600 + 200.0f * static_cast<float>(v)), 0.08f, 9000, 1.0f, 0.6f);
    MixInto(out,
            DoorCreak(r, 0.45f + 0.1f * static_cast<float>(v), 80, 300 + 80.0f * static_cast<float>(v),
                      850 + 150.0f * static_cast<float>(v), (v + 1) % 3),
            0.05f, 0.7f);
    Room(out, 0.3f, 0.2f);
    return out;
}

Buffer CaidaObjeto(Rng& r, int v) {
    // Each variant assigns `out` as a whole, so the thump shared by all of them has to be mixed in
    // afterwards.
    Buffer out;
    if (v == 0) out = Bounces(r, Wood(r, 360), 3, 0.18f, 0.25f, 5000);        // a wooden block
    if (v == 1) out = Bounces(r, Metal(r, 1100, 0.4f), 4, 0.2f, 0.5f, 8000);  // a tin
    if (v == 2)
        out = Bounces(r, {{240, 0.04f, 1.0f}, {610, 0.03f, 0.5f}, {1300, 0.02f, 0.2f}}, 2, 0.15f, 0.15f,
                      2500);  // a box
    MixInto(out,
            Tone(
                0.15f, [](float t) { return 95 - 120 * t; },
                [](float t) { return AttackDecay(t, 0.002f, 0.1f); }),
            0, 0.6f);
    Room(out, 0.4f, 0.2f);
    return out;
}

Buffer CaidaBotella(Rng& r) {
    // Four bounces at about 0, 0.22, 0.36 and 0.44 s. Each rings for up to 0.7 s, so the later
    // ones sound over the first.
    Buffer out = Bounces(r, Glass(r, 1250, 0.6f), 4, 0.22f, 0.7f, 11000);
    Room(out, 0.45f, 0.25f);
    return out;
}

Buffer CaidaAlAgua(Rng& r) {
    // The splash falls from 4000 to 1200 Hz while a low thump marks the entry; the bubbles and the
    // slow swell of water start 50 ms later, once the surface has broken.
    Buffer out = SweptNoise(
        r, 0.35f, [](float t) { return 4000 - 8000 * t; }, 0.9f,
        [](float t) { return AttackDecay(t, 0.005f, 0.3f); });
    MixInto(out,
            Tone(
                0.2f, [](float t) { return 160 - 200 * t; },
                [](float t) { return AttackDecay(t, 0.004f, 0.15f); }),
            0, 0.7f);
    MixInto(out, Bubbles(r, 14, 0.7f, 350, 1500), 0.05f, 0.6f);
    MixInto(out, LowNoise(r, 0.9f, 400, [](float t) { return Hann(t, 0.9f) * 0.3f; }), 0.05f);
    Room(out, 0.35f, 0.2f);
    return out;
}

Buffer SueloDerrumbe(Rng& r) {
    // The floor gives way in three cracks, at 0, 0.15 and 0.4 s, over a three-second rumble. The
    // wood starts to fall at 0.2 s and its last pieces land by 2.6 s, so the rumble covers them.
    Buffer out = Crack(r, 140, 0.6f);
    MixInto(out, LowNoise(r, 3.0f, 180, [](float t) { return AttackDecay(t, 0.05f, 2.6f) * 1.5f; }), 0.02f);
    MixInto(out, Crack(r, 220, 0.4f), 0.15f, 0.8f);
    MixInto(out, Crack(r, 180, 0.4f), 0.4f, 0.6f);
    Debris(r, out, 0.2f, 2.4f, 70, 250, 2200, 0.5f);
    Room(out, 0.75f, 0.35f);
    return out;
}

Buffer AbrirCajon(Rng& r) {
    // The rate curve draws a new value for every sample, so the slips come at about 35 a second on
    // average. The strong grind of 3 makes the slide more scrape than creak.
    Buffer out = StickSlip(
        r, 0.75f, [&r](float) { return r.Range(25, 45); }, [](float t) { return Hann(t, 0.75f); },
        {{380, 0.05f, 1.0f}, {910, 0.04f, 0.6f}, {1700, 0.02f, 0.3f}}, 0.4f, 3.0f);
    // The stop lands at 0.72 s, just before the slide has faded out at 0.75 s, and the small
    // rattle follows it.
    MixInto(out, Knock(r, Wood(r, 420), 0.2f, 4000, 3.0f), 0.72f, 0.8f);
    Debris(r, out, 0.74f, 0.15f, 5, 1500, 4000, 0.2f);
    Room(out, 0.35f, 0.2f);
    return out;
}

Buffer Escopeta(Rng& r) {
    Buffer out = LowNoise(r, 0.02f, 16000, [](float t) { return Decay(t, 0.02f) * 1.5f; });
    Biquad lp;
    Buffer body(static_cast<std::size_t>(Samples(0.6f)));
    for (std::size_t i = 0; i < body.size(); ++i) {
        const float t = Seconds(i);
        // The cutoff closes towards 300 Hz as the shot decays, so the blast opens bright and ends
        // as a rumble. The level has a longer decay than the cutoff, so the dull part remains
        // audible.
        if (i % 32 == 0) lp.Lowpass(300 + 5000 * Decay(t, 0.25f), 0.8f);
        body[i] = lp(r.Noise()) * Decay(t, 0.45f);
    }
    MixInto(out, body, 0.001f);
    MixInto(out,
            Tone(
                0.6f, [](float t) { return 45 + 80 * Decay(t, 0.08f); },
                [](float t) { return AttackDecay(t, 0.002f, 0.45f); }),
            0, 1.2f);
    // The layers are saturated together, which fuses them into one blast and keeps the samples
    // within 1. It comes before Room, so the echo is not clipped with them.
    for (float& x : out) x = std::tanh(2.0f * x);
    Room(out, 0.65f, 0.35f);
    return out;
}

Buffer Recarga(Rng& r) {
    // A light click, the scrape of the slide, then two heavy clacks at 0.42 and 0.6 s, the second
    // a little lower and softer so that it reads as the return stroke.
    Buffer out = Knock(r, Metal(r, 2300, 0.06f), 0.12f, 9000, 1.0f);
    MixInto(out, BandNoise(r, 0.12f, 2500, 1.0f, [](float t) { return Hann(t, 0.12f) * 0.6f; }), 0.2f);
    MixInto(out, Knock(r, Metal(r, 820, 0.12f), 0.2f, 6000, 2.0f, 0.5f), 0.42f, 1.2f);
    MixInto(out, Knock(r, Metal(r, 760, 0.12f), 0.2f, 6000, 2.0f, 0.5f), 0.6f, 1.0f);
    Room(out, 0.35f, 0.2f);
    return out;
}

Buffer Baul(Rng& r) {
    // The clasp comes first; the hinge then groans from 0.25 to 2.25 s, fastest halfway at 85
    // slips a second, and the lid's thud lands right where it ends.
    Buffer out = Knock(r, Metal(r, 620, 0.25f), 0.4f, 5000, 2.0f);
    MixInto(
        out,
        StickSlip(
            r, 2.0f, [](float t) { return 15 + 70 * std::sin(kPi * t / 2.0f); },
            [](float t) { return Smooth(t / 0.2f) * Smooth((2.0f - t) / 0.4f); },
            {{220, 0.12f, 1.0f}, {470, 0.09f, 0.7f}, {890, 0.06f, 0.4f}, {1500, 0.03f, 0.2f}}, 0.3f, 0.5f),
        0.25f, 0.9f);
    MixInto(out, Knock(r, Wood(r, 110), 0.4f, 1500, 6.0f), 2.25f, 0.6f);
    Room(out, 0.55f, 0.3f);
    return out;
}

Buffer CajaRompiendose(Rng& r) {
    Buffer out;
    // Three breaks with uneven gaps, each of a different pitch and strength; the splinters start
    // at 0.3 s, just after the last one.
    for (float at : {0.0f, 0.11f, 0.28f})
        MixInto(out, Crack(r, r.Range(300, 500), 0.25f), at, r.Range(0.7f, 1.0f));
    Debris(r, out, 0.3f, 0.9f, 26, 400, 2500, 0.4f);
    Room(out, 0.45f, 0.25f);
    return out;
}

Buffer MaderaRompiendose(Rng& r) {
    // The strain before the break: the slips go from 20 to about 100 a second and grow louder. It
    // has no fade at the end because the crack at 0.55 s covers the cut.
    Buffer out = StickSlip(
        r, 0.55f, [](float t) { return 20 + 150 * t; }, [](float t) { return Smooth(t / 0.55f) * 0.7f; },
        Plank(r, 300), 0.4f, 0.5f);
    MixInto(out, Crack(r, 160, 0.5f), 0.55f, 1.5f);
    MixInto(out, Crack(r, 260, 0.3f), 0.72f, 0.7f);
    Debris(r, out, 0.75f, 0.6f, 12, 300, 1800, 0.3f);
    Room(out, 0.5f, 0.3f);
    return out;
}

Buffer Cortar(Rng& r) {
    Buffer out = Knock(r, Metal(r, 3200, 0.04f), 0.1f, 14000, 0.8f, 0.7f);
    MixInto(out, BandNoise(r, 0.05f, 6000, 1.5f, [](float t) { return Decay(t, 0.04f); }), 0.0f, 0.5f);
    Buffer wire = Pluck(r, 290, 0.6f, 0.996f);
    Biquad hp;
    hp.Highpass(200, 0.7f);
    // The average of Pluck's random fill fades only with the damping, so it would stay as an
    // offset under the note. The high-pass removes it before the wire is mixed in.
    for (float& x : wire) x = hp(x);
    MixInto(out, wire, 0.01f, 0.35f);
    Room(out, 0.3f, 0.2f);
    return out;
}

Buffer Soplete(Rng& r) {
    const float len = 3.0f;
    Buffer out(static_cast<std::size_t>(Samples(len)));
    Biquad lp, bp;
    lp.Lowpass(500, 0.7f);
    bp.Bandpass(4200, 0.8f);
    float brown = 0, flutter = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // A leaky sum of noise, which leans towards low frequencies. The 0.98 lets old values
        // drain away; a factor of 1 would let the sum drift without limit.
        brown = 0.98f * brown + 0.2f * r.Noise();
        OnePole(flutter, r.Noise(), 0.995f);
        // The slow flutter moves only the roar's level, while the hiss added below stays steady.
        const float roar = lp(brown) * (1.0f + 4.0f * flutter);
        out[i] = (roar + 0.25f * bp(r.Noise())) * Smooth(t / 0.12f) * Smooth((len - t) / 0.3f);
    }
    // The pop of ignition is mixed in after the loop, so the flame's fade-in does not soften it.
    MixInto(out,
            Tone(
                0.15f, [](float t) { return 80 - 200 * t; },
                [](float t) { return AttackDecay(t, 0.002f, 0.1f); }),
            0, 0.6f);
    return out;
}

Buffer PuertaDeMetal(Rng& r) {
    // Blow, groan and slam: the hinge sounds from 0.3 to 2.7 s, and the low slam enters at 2.6 s,
    // while the groan is fading out.
    Buffer out = Knock(r, Metal(r, 310, 0.8f), 0.9f, 4000, 3.0f, 0.4f);
    MixInto(out,
            StickSlip(
                r, 2.4f, [](float t) { return 18 + 70 * std::fabs(std::sin(1.3f * t)); },
                [](float t) { return Smooth(t / 0.2f) * Smooth((2.4f - t) / 0.5f); }, Metal(r, 185, 0.3f),
                0.3f, 0.4f),
            0.3f, 0.8f);
    MixInto(out, Knock(r, Metal(r, 140, 1.2f), 1.3f, 3000, 5.0f, 0.3f), 2.6f, 0.7f);
    Room(out, 0.85f, 0.4f);
    return out;
}

Buffer Candado(Rng& r) {
    // The key slides in, three small clicks follow at uneven intervals, and the heavier, longer
    // ring at 0.5 s is the shackle coming free.
    Buffer out = BandNoise(r, 0.12f, 4200, 2.0f, [](float t) { return Hann(t, 0.12f) * 0.4f; });
    for (float at : {0.2f, 0.27f, 0.33f})
        MixInto(out, Knock(r, Metal(r, r.Range(3000, 3600), 0.03f), 0.06f, 12000, 0.6f), at, 0.5f);
    MixInto(out, Knock(r, Metal(r, 1800, 0.25f), 0.35f, 9000, 1.0f), 0.5f, 1.0f);
    Room(out, 0.3f, 0.2f);
    return out;
}

Buffer RomperVidrio(Rng& r) {
    Buffer out = Knock(r, Glass(r, 2100, 0.5f), 0.6f, 16000, 1.0f, 0.8f);
    for (int i = 0; i < 90; ++i) {
        // Logarithms of uniform draws give exponential times: many shards at once and a few
        // stragglers. A draw of 0.5 lands at about 0.125 s. The floor of 1e-4 avoids the logarithm
        // of zero and limits the time to about 1.66 s.
        const float at = -std::log(std::max(1e-4f, r.Uniform())) * 0.18f;
        // The position is held to 1.2 s but the level uses the unclamped time, so the shards
        // gathered at that limit stay among the quietest.
        MixInto(out, Knock(r, Glass(r, r.Range(2500, 9000), r.Range(0.05f, 0.3f)), 0.35f, 16000, 0.4f, 0.5f),
                std::min(at, 1.2f), r.Range(0.2f, 0.8f) * Decay(at, 1.6f));
    }
    Debris(r, out, 0.45f, 1.0f, 16, 3000, 8000, 0.3f, true);
    Room(out, 0.5f, 0.25f);
    return out;
}

Buffer LanzarDardo(Rng& r) {
    // A puff of air, a soft low push under it, and a whistle that falls from 2200 to 1000 Hz as
    // the dart flies off. There is no Room, so the shot stays close and dry.
    Buffer out = BandNoise(r, 0.12f, 1300, 0.8f, [](float t) { return AttackDecay(t, 0.003f, 0.07f); });
    MixInto(out, LowNoise(r, 0.18f, 800, [](float t) { return Hann(t, 0.18f) * 0.4f; }), 0);
    MixInto(out,
            SweptNoise(
                r, 0.3f, [](float t) { return 2200 - 4000 * t; }, 3.0f,
                [](float t) { return Hann(t, 0.3f) * 0.5f; }),
            0.04f);
    return out;
}

Buffer AtravesarAgujero(Rng& r) {
    // Four pushes about 0.35 s apart, each a dull knock with a rustle of cloth, over one long
    // scrape that binds them into a single crawl.
    Buffer out;
    for (int i = 0; i < 4; ++i) {
        const float at = 0.1f + 0.35f * static_cast<float>(i) + r.Range(-0.03f, 0.03f);
        MixInto(out, Knock(r, Wood(r, r.Range(120, 160)), 0.15f, 900, 6.0f, 0.3f), at, 0.7f);
        MixInto(out, Rustle(r, 0.3f, r.Range(1800, 2800)), at - 0.08f, 0.5f);
    }
    MixInto(
        out,
        StickSlip(
            r, 1.5f, [&r](float) { return r.Range(10, 30); }, [](float t) { return Hann(t, 1.5f) * 0.3f; },
            {{600, 0.03f, 1.0f}, {1400, 0.02f, 0.5f}}, 0.5f, 2.0f),
        0.05f);
    Room(out, 0.2f, 0.15f);
    return out;
}

// The generator is not used, so every render is identical; the parameter only keeps the signature
// that recipes share.
Buffer Beeps(Rng&) {
    Buffer out;
    for (float at : {0.0f, 0.22f})
        MixInto(out,
                Tone(
                    0.12f, [](float) { return 2400.0f; },
                    [](float t) { return Smooth(t / 0.004f) * Smooth((0.12f - t) / 0.01f); }, 0.6f),
                at, 0.8f);
    // The second beep ends at 0.34 s; the buffer is then padded with silence to exactly half a
    // second.
    out.resize(static_cast<std::size_t>(Samples(0.5f)), 0.0f);
    return out;
}

Buffer DestruirCamara(Rng& r) {
    Buffer out =
        Knock(r, {{900, 0.05f, 1.0f}, {2100, 0.04f, 0.7f}, {3700, 0.03f, 0.5f}}, 0.2f, 12000, 1.0f, 0.8f);
    // Sparks: a mains buzz switching on and off.
    Buffer buzz(static_cast<std::size_t>(Samples(0.6f)));
    bool on = true;
    for (std::size_t i = 0; i < buzz.size(); ++i) {
        // The spark is switched in blocks of 400 samples, on a little over half of the time. The
        // first block also draws at i = 0, so the initial value of `on` is always replaced.
        if (i % 400 == 0) on = r.Uniform() < 0.55f;
        const float t = Seconds(i);
        // A ramp from -1 to 1, a hundred times a second. Its hard edges and the sudden switching
        // are what make it sound electric, so neither is smoothed.
        const float saw = std::fmod(t * 100.0f, 1.0f) * 2 - 1;
        buzz[i] = on ? (0.4f * saw + 0.6f * r.Noise()) * Decay(t, 0.8f) : 0.0f;
    }
    MixInto(out, buzz, 0.05f, 0.5f);
    // A whine that drops towards 150 Hz as it fades, like the device losing power.
    MixInto(out,
            Tone(
                0.7f, [](float t) { return 1800 * Decay(t, 0.9f) + 150; },
                [](float t) { return 0.4f * Decay(t, 0.7f); }, 0.8f),
            0.1f);
    Room(out, 0.35f, 0.2f);
    return out;
}

Buffer RomperPintura(Rng& r) {
    // The frame cracks, then the canvas tears from 800 up to about 2400 Hz. The per-sample random
    // gate roughens the tear, and a few pieces fall once it is over, at 0.45 s.
    Buffer out = Crack(r, 420, 0.3f);
    MixInto(out,
            SweptNoise(
                r, 0.45f, [](float t) { return 800 + 3500 * t; }, 1.5f,
                [&r](float t) { return Hann(t, 0.45f) * (r.Uniform() < 0.5f ? 1.0f : 0.3f); }),
            0.08f, 0.7f);
    Debris(r, out, 0.45f, 0.4f, 6, 400, 1200, 0.4f);
    Room(out, 0.4f, 0.25f);
    return out;
}

Buffer ArrastrarMueble(Rng& r) {
    const float len = 2.2f;
    Buffer out = StickSlip(
        r, len, [](float t) { return 14 + 18 * std::fabs(std::sin(2.1f * t)); },
        [=](float t) { return Smooth(t / 0.15f) * Smooth((len - t) / 0.25f); },
        {{120, 0.06f, 1.0f}, {260, 0.05f, 0.8f}, {540, 0.04f, 0.5f}, {1100, 0.02f, 0.3f}}, 0.4f, 1.0f);
    // The floor noise uses the same fades as the slips, so both layers begin and stop as one
    // movement.
    MixInto(
        out,
        LowNoise(r, len, 420, [=](float t) { return 0.25f * Smooth(t / 0.15f) * Smooth((len - t) / 0.25f); }),
        0);
    Room(out, 0.45f, 0.25f);
    return out;
}

Buffer CambioDeHora(Rng& r) {
    // A clock's bell: a hum below the strike note and inharmonic partials above it.
    const float f = 196;
    // These modes are not jittered, so the bell always strikes the same note and only the strike
    // itself varies. The lowest, at 98 Hz, rings longest and matches the 4.5 s that are rendered.
    const std::vector<Mode> bell{{f * 0.5f, 4.5f, 0.8f}, {f, 3.5f, 1.0f},        {f * 1.19f, 2.8f, 0.7f},
                                 {f * 1.5f, 2.4f, 0.5f}, {f * 2.0f, 2.0f, 0.6f}, {f * 2.74f, 1.4f, 0.35f},
                                 {f * 3.0f, 1.2f, 0.3f}, {f * 4.07f, 0.8f, 0.2f}};
    Buffer out = Knock(r, bell, 4.5f, 6000, 2.0f, 0.2f);
    Room(out, 0.8f, 0.35f);
    return out;
}

Buffer Grito(Rng& r) {
    VoiceSpec v;
    v.length = 2.2f;
    // The pitch shoots from 280 to 650 Hz in a quarter of a second, holds until 0.6 s, then sinks
    // by 22 % to about 507 Hz at 2 s, with a fast 4.5 % vibrato throughout.
    v.f0 = [](float t) {
        const float rise = 280 + 370 * Smooth(t / 0.25f);
        const float fall = 1.0f - 0.22f * Smooth((t - 0.6f) / 1.4f);
        return rise * fall * (1.0f + 0.045f * std::sin(2 * kPi * 6.5f * t));
    };
    v.amp = [](float t) { return Smooth(t / 0.06f) * Smooth((2.2f - t) / 0.35f); };
    v.vowel = [](float t) { return Blend(kA, kE, 0.3f * Smooth((t - 1.2f) / 0.8f)); };
    v.formantShift = 1.2f;
    v.rough = 0.3f;
    v.breath = 0.12f;
    v.drive = 3.0f;
    Buffer out = Voice(r, v);
    Room(out, 0.5f, 0.3f);
    return out;
}

Buffer Grunido(Rng& r, int k) {
    VoiceSpec v;
    // `k` runs from 0 to 2; each step makes the growl 0.4 s longer and 12 Hz higher.
    v.length = 1.6f + 0.4f * static_cast<float>(k);
    const float base = 78 + 12.0f * static_cast<float>(k), len = v.length;
    // An arch that ends below its start: for k = 0 it goes from 78 Hz to about 94 Hz halfway and
    // down to 70 Hz.
    v.f0 = [=](float t) { return base * (1.0f + 0.25f * std::sin(kPi * t / len) - 0.1f * t / len); };
    v.amp = [=](float t) {
        return Smooth(t / 0.15f) * Smooth((len - t) / 0.3f) * (0.8f + 0.2f * std::sin(5.0f * t));
    };
    // Each growl glides between a different pair of vowels, so the three are told apart by mouth
    // as well as by pitch. The lambda below copies both vowels and does not depend on these
    // references.
    const Vowel& from = k == 0 ? kO : k == 1 ? kU : kA;
    const Vowel& to = k == 0 ? kA : k == 1 ? kO : kU;
    v.vowel = [=](float t) { return Blend(from, to, Smooth(t / len)); };
    v.rough = 0.75f;
    v.breath = 0.25f;
    v.drive = 2.0f;
    Buffer out = Voice(r, v);
    Room(out, 0.4f, 0.25f);
    return out;
}

// The knife's swing at the end of the lunge: air torn from high to low, and a dull stop.
Buffer Cuchillazo(Rng& r) {
    constexpr float kSwing = 0.3f;
    Buffer out(static_cast<std::size_t>(Samples(kSwing)));
    Biquad bp;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // The sweep falls from 3200 to 600 Hz in 0.3 s, so the filter is retuned at every sample;
        // steps of 32 would be coarser here than in the slower sounds.
        bp.Bandpass(3200.0f - 2600.0f * t / kSwing, 1.4f);
        // Multiplying by the window twice narrows the swell, so the swing is felt as one quick
        // pass. The stop below comes at 0.24 s, as the air dies down.
        out[i] = bp(r.Noise()) * Hann(t, kSwing) * Hann(t, kSwing);
    }
    MixInto(out, LowNoise(r, 0.18f, 220, [](float t) { return AttackDecay(t, 0.004f, 0.12f); }), 0.24f, 0.8f);
    Room(out, 0.35f, 0.2f);
    return out;
}

Buffer Susurro(Rng& r, int k) {
    // Unvoiced syllables: breath shaped by vowels, with hissed consonants between them.
    static const std::vector<std::vector<const Vowel*>> words{
        {&kE, &kO, &kA}, {&kA, &kI, &kO, &kE}, {&kU, &kE, &kA}};
    // `k` indexes the table without a check, so the number of variants registered in AllRecipes
    // cannot exceed the number of words here.
    const auto& word = words[static_cast<std::size_t>(k)];
    const float syllable = 0.32f;
    Buffer out;
    float at = 0.05f;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // A hiss opens every other syllable, starting with the first. It lasts 0.09 s and the
        // vowel enters 0.07 s after it begins, so the two overlap slightly.
        if (i % 2 == 0)
            MixInto(out, BandNoise(r, 0.09f, 6500, 1.5f, [](float t) { return Hann(t, 0.09f) * 0.25f; }), at);
        VoiceSpec v;
        v.length = syllable;
        // A pitch of zero turns off the buzz in Voice, leaving only breath through the formants.
        v.f0 = [](float) { return 0.0f; };
        v.amp = [=](float t) { return Hann(t, syllable); };
        const Vowel* vowel = word[i];
        v.vowel = [=](float) { return *vowel; };
        v.breath = 0.3f;
        MixInto(out, Voice(r, v), at + 0.07f);
        // Syllables are spaced by a random gap of up to 80 ms, so repeated whispers do not keep a
        // beat.
        at += syllable + r.Range(0.0f, 0.08f);
    }
    Room(out, 0.3f, 0.2f);
    return out;
}

Buffer Risa(Rng& r) {
    Buffer out;
    for (int i = 0; i < 5; ++i) {
        VoiceSpec v;
        v.length = 0.17f;
        // Each of the five syllables is 12 Hz lower and a tenth quieter than the one before, from
        // 200 Hz to 152 Hz. They last 0.17 s and start every 0.22 s, which leaves a short silence
        // between them.
        const float f = 200 - 12.0f * static_cast<float>(i);
        v.f0 = [=](float t) { return f * (1.0f - 0.6f * t); };
        v.amp = [](float t) { return Smooth(t / 0.03f) * Smooth((0.17f - t) / 0.05f); };
        v.vowel = [](float) { return kA; };
        v.breath = 0.3f;
        v.rough = 0.3f;
        v.drive = 2.0f;
        MixInto(out, Voice(r, v), 0.22f * static_cast<float>(i), 1.0f - 0.1f * static_cast<float>(i));
    }
    Room(out, 0.5f, 0.3f);
    return out;
}

// The menu blip: a first tone that drops by 16 % in 80 ms and, when `g` is above zero, a steady
// second one at 0.07 s. It takes no generator, so AllRecipes wraps it in lambdas.
Buffer CambioSeleccionar(float f, float g) {
    Buffer out = Tone(
        0.08f, [=](float t) { return f * (1.0f - 2.0f * t); },
        [](float t) { return AttackDecay(t, 0.001f, 0.05f); });
    if (g > 0)
        MixInto(
            out,
            Tone(
                0.1f, [=](float) { return g; }, [](float t) { return AttackDecay(t, 0.002f, 0.07f); }, 0.3f),
            0.07f);
    return out;
}

Buffer PisoCruje(Rng& r, int v) {
    const float len = 0.5f + 0.18f * static_cast<float>(v);
    Buffer out = StickSlip(
        r, len,
        [=](float t) {
            const float x = t / len;
            // Variant 0 speeds up from 30 to 120 slips a second, variant 1 slows from 110 to 40,
            // and any other swells three times between 40 and 100.
            return v == 0 ? 30 + 90 * x : v == 1 ? 110 - 70 * x : 40 + 60 * std::fabs(std::sin(3 * kPi * x));
        },
        [=](float t) { return Smooth(t / 0.05f) * Smooth((len - t) / 0.15f); },
        Plank(r, 250 + 40.0f * static_cast<float>(v)), 0.35f, 0.4f);
    Room(out, 0.4f, 0.2f);
    return out;
}

Buffer QuitandoClavo(Rng& r) {
    // The squeal climbs from 300 to 950 slips a second and grows louder until it is cut at 1 s,
    // where the nail pops out: a dry wooden knock and the nail's own thin ring hide the cut.
    Buffer out = StickSlip(
        r, 1.0f, [](float t) { return 300 + 650 * t; },
        [](float t) { return Smooth(t / 0.2f) * (0.5f + 0.5f * t); },
        {{2100, 0.05f, 1.0f}, {3400, 0.04f, 0.6f}, {5200, 0.02f, 0.3f}}, 0.15f);
    MixInto(out, Knock(r, Wood(r, 500), 0.15f, 7000, 1.0f, 0.7f), 1.0f, 1.0f);
    MixInto(out, Knock(r, {{4100, 0.4f, 1.0f}, {9800, 0.2f, 0.4f}}, 0.5f, 12000, 0.5f, 0.2f), 1.0f, 0.5f);
    Room(out, 0.35f, 0.2f);
    return out;
}

Buffer AgarrarObjeto(Rng& r) {
    // Mostly cloth, with one soft knock 60 ms in as the hand closes on the object.
    Buffer out = Rustle(r, 0.25f, 3000);
    MixInto(out, Knock(r, Wood(r, 300), 0.12f, 2500, 3.0f), 0.06f, 0.5f);
    return out;
}

Buffer Salto(Rng& r) {
    // A short effort of the voice, its pitch sinking from 130 to 115 Hz, with far more breath than
    // the default and the rustle of clothes under it.
    VoiceSpec v;
    v.length = 0.25f;
    v.f0 = [](float t) { return 130 - 60 * t; };
    v.amp = [](float t) { return Hann(t, 0.25f); };
    v.vowel = [](float) { return kU; };
    v.breath = 0.4f;
    Buffer out = Voice(r, v);
    MixInto(out, Rustle(r, 0.3f, 2500), 0, 0.5f);
    return out;
}

Buffer Aterrizaje(Rng& r) {
    // A low wooden thud and a falling tone start together and give the weight; the clothes follow
    // 20 ms later.
    Buffer out = Knock(r, Wood(r, 85), 0.4f, 1800, 8.0f, 0.5f);
    MixInto(out,
            Tone(
                0.2f, [](float t) { return 70 - 120 * t; },
                [](float t) { return AttackDecay(t, 0.003f, 0.15f); }),
            0, 0.8f);
    MixInto(out, Rustle(r, 0.25f, 2200), 0.02f, 0.4f);
    Room(out, 0.35f, 0.2f);
    return out;
}

Buffer ArrastreCuerpo(Rng& r) {
    const float len = 2.5f;
    Buffer out(static_cast<std::size_t>(Samples(len)));
    Biquad bp;
    bp.Bandpass(900, 0.6f);
    float slow = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // Fed with Uniform instead of Noise, so the smoothed value does not swing around zero: the
        // level starts at 0.4 and drifts upwards from there, as uneven pulls.
        OnePole(slow, r.Uniform(), 0.9995f);
        out[i] = bp(r.Noise()) * (0.4f + 1.2f * slow) * Smooth(t / 0.2f) * Smooth((len - t) / 0.3f);
    }
    // Slow slips under the rustle, with the same length, give the sense of weight catching on the
    // floor.
    MixInto(out,
            StickSlip(
                r, len, [&r](float) { return r.Range(8, 20); }, [=](float t) { return 0.4f * Hann(t, len); },
                {{150, 0.05f, 1.0f}, {330, 0.04f, 0.5f}}, 0.5f),
            0);
    return out;
}

Buffer Ladrido(Rng& r) {
    Buffer out;
    for (float at : {0.0f, 0.38f}) {
        VoiceSpec v;
        v.length = 0.22f;
        // Each bark falls from 520 to about 337 Hz while the mouth closes from kA to kU; the two
        // start 0.38 s apart.
        v.f0 = [](float t) { return 520 * (1.0f - 1.6f * t); };
        v.amp = [](float t) { return Smooth(t / 0.01f) * Decay(t, 0.22f); };
        v.vowel = [](float t) { return Blend(kA, kU, t / 0.22f); };
        v.rough = 0.4f;
        v.breath = 0.2f;
        v.drive = 3.0f;
        MixInto(out, Voice(r, v), at);
    }
    Room(out, 0.6f, 0.3f);
    return out;
}

// Loops are rendered for two turns and keep the second, so the filters have settled when the loop
// comes round to its start again.
void DropWarmUp(Buffer& b, float loop) {
    // Removes the first turn in place. The limit keeps the erase inside the buffer: one shorter
    // than a turn ends up empty instead of being read past its end.
    b.erase(b.begin(),
            b.begin() + std::min<std::ptrdiff_t>(Samples(loop), static_cast<std::ptrdiff_t>(b.size())));
}

Buffer Sirena(Rng&) {
    const float len = 8.0f;
    // Two slow wails across the loop, far away: muffled and washed in the street's echo.
    Buffer out = Tone(
        2 * len, [=](float t) { return 950 + 350 * std::sin(2 * kPi * 2.0f * t / len); },
        [](float) { return 0.5f; }, 0.5f);
    Biquad lp;
    lp.Lowpass(1400, 0.7f);
    for (float& x : out) x = lp(x);
    // The order matters: the first turn goes before Room, so the echo comes only from what is
    // kept, and FoldTail runs last because it deals with the echo that runs past the loop.
    DropWarmUp(out, len);
    Room(out, 0.9f, 0.6f);
    FoldTail(out, len);
    return out;
}

Buffer Latido(Rng& r) {
    // 80 beats a minute, eight beats a loop.
    const float beat = 0.75f, len = 8 * beat;
    Buffer out;
    for (int i = 0; i < 8; ++i) {
        const float at = beat * static_cast<float>(i);
        for (int half = 0; half < 2; ++half) {
            // The second thump of each beat comes 0.28 s after the first, a little higher and
            // weaker. Each sinks by about a third in pitch as it fades.
            const float f = half == 0 ? 58.0f : 68.0f, level = half == 0 ? 1.0f : 0.7f;
            MixInto(out,
                    Tone(
                        0.25f, [=](float t) { return f * (1.0f - 0.35f * t / 0.25f); },
                        [](float t) { return AttackDecay(t, 0.006f, 0.16f); }),
                    at + 0.28f * static_cast<float>(half), level);
            MixInto(out, LowNoise(r, 0.08f, 120, [](float t) { return AttackDecay(t, 0.004f, 0.06f); }),
                    at + 0.28f * static_cast<float>(half), 0.4f * level);
        }
    }
    FoldTail(out, len);
    return out;
}

Buffer Respiracion(Rng& r) {
    // Short, frightened breaths: three in a loop.
    const float cycle = 2.2f;
    Buffer out;
    for (int i = 0; i < 3; ++i) {
        // Even the longest draws fit the cycle: 0.9 s in, a pause of 0.08 s and 1.1 s out make
        // 2.08 s of the 2.2 s, so one breath never runs into the next.
        const float at = cycle * static_cast<float>(i), in = r.Range(0.75f, 0.9f),
                    outLen = r.Range(0.9f, 1.1f);
        MixInto(out,
                SweptNoise(
                    r, in, [=](float t) { return 900 + 900 * t / in; }, 1.2f,
                    [=](float t) { return Hann(t, in) * 0.7f; }),
                at);
        // The square root pulls the window's peak towards the start, so the air rushes out and
        // then trails off while its band falls from 1300 to 600 Hz.
        MixInto(out,
                SweptNoise(
                    r, outLen, [=](float t) { return 1300 - 700 * t / outLen; }, 1.0f,
                    [=](float t) { return Hann(t, outLen) * std::pow(1.0f - t / outLen, 0.5f); }),
                at + in + 0.08f);
    }
    FoldTail(out, 3 * cycle);
    return out;
}

// Frequencies that fit a whole number of cycles into the loop, so it joins without a click.
float LoopFreq(float f, float loop) {
    // Over 12 s, 58.27 Hz would make 699.24 cycles; it is rounded to 699 and becomes 58.25 Hz. The
    // shift is at most half a cycle per loop, so it matters less the longer the loop is.
    return std::round(f * loop) / loop;
}

Buffer CalefonVapor(Rng& r) {
    const float len = 6.0f;
    // The burner's low roar under the hiss of steam through a loose valve, which sputters now and then.
    const float cruce = 0.5f;
    // Two turns plus half a second: the first turn is thrown away, the second is kept, and the
    // extra half second feeds the crossfade at the end.
    Buffer out(static_cast<std::size_t>(Samples(2 * len + cruce)));
    Biquad lp, bp;
    lp.Lowpass(160, 0.7f);
    bp.Bandpass(3200, 1.1f);
    float brown = 0, flutter = 0;
    const float hum = LoopFreq(50.0f, len);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        brown = 0.985f * brown + 0.15f * r.Noise();
        OnePole(flutter, r.Noise(), 0.9995f);
        // The hiss swells exactly once per turn, so that movement joins by itself; the slow random
        // flutter on top makes the valve sputter.
        const float hiss = bp(r.Noise()) * (0.55f + 0.3f * std::sin(2 * kPi * t / len) + 6.0f * flutter);
        out[i] = 0.9f * lp(brown) + 0.35f * hiss + 0.05f * std::sin(2 * kPi * hum * t);
    }
    DropWarmUp(out, len);
    // Noise never meets itself again: the loop's start fades in from what follows its end, at equal power.
    const std::size_t n = static_cast<std::size_t>(Samples(len)), m = static_cast<std::size_t>(Samples(cruce));
    // After the warm-up is dropped, out[n] is the sample that follows the loop's last one. At i =
    // 0 the mix is all out[n], so the end runs straight into the start; at w = 0.25 the weights
    // are 0.5 and 0.87, whose squares add to 1.
    for (std::size_t i = 0; i < m && n + i < out.size(); ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(m);
        out[i] = out[i] * std::sqrt(w) + out[n + i] * std::sqrt(1.0f - w);
    }
    // The extra half second is cut only now, after the crossfade has read it. This leaves exactly
    // one turn, so no FoldTail is needed.
    out.resize(n);
    return out;
}

Buffer RelojTictac(Rng& r) {
    // A tall clock in another room: tick and tock twice a second, the pendulum's wooden case ringing.
    const float len = 4.0f, beat = 0.5f;
    Buffer out(static_cast<std::size_t>(Samples(len)));
    // Eight beats per loop: an even number, so the last is a tock and the loop comes round to a
    // tick.
    for (int i = 0; i < static_cast<int>(len / beat); ++i) {
        const float base = i % 2 == 0 ? 2300.0f : 1900.0f;
        MixInto(out, Knock(r, Metal(r, base, 0.05f), 0.12f, 7000, 0.8f, 0.5f), beat * static_cast<float>(i),
                i % 2 == 0 ? 1.0f : 0.8f);
        // The case is struck with every beat, lower and duller than the tick, and slightly retuned
        // each time.
        MixInto(out, Knock(r, Jitter(r, {{420, 0.12f, 1}, {910, 0.08f, 0.5f}}, 0.03f), 0.2f, 2500, 2.0f, 0.1f),
                beat * static_cast<float>(i), 0.6f);
    }
    Room(out, 0.5f, 0.35f);
    FoldTail(out, len);
    return out;
}

Buffer MusicaDron(Rng& r) {
    const float len = 12.0f;
    Buffer out(static_cast<std::size_t>(Samples(2 * len)));
    // The notes are nudged to whole cycles in 12 s. The first two stay about 3 Hz apart, and that
    // slow beating is the unease in the drone.
    const float notes[] = {LoopFreq(55.0f, len), LoopFreq(58.27f, len), LoopFreq(82.41f, len),
                           LoopFreq(110.0f, len)};
    const float levels[] = {1.0f, 0.55f, 0.45f, 0.25f};
    Biquad lp, wind;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // Every slow movement here, of the filter, the wind and each note's level, makes a whole
        // number of cycles per loop, so none of them jumps at the join.
        const float slow = std::sin(2 * kPi * t / len);
        if (i % 32 == 0) {
            // The cutoff moves between 100 and 600 Hz, so the drone opens and closes once per
            // loop. The retuning every 32 samples is fine enough for such slow curves.
            lp.Lowpass(350 + 250 * slow, 1.2f);
            wind.Bandpass(500 + 300 * std::sin(2 * kPi * 2.0f * t / len), 2.0f);
        }
        float s = 0;
        for (int k = 0; k < 4; ++k)
            s += levels[k] * Saw(2 * kPi * notes[k] * t, 12) *
                 (0.7f +
                  0.3f * std::sin(2 * kPi * static_cast<float>(k + 1) * t / len + static_cast<float>(k)));
        out[i] = lp(s) + 0.6f * wind(r.Noise());
    }
    DropWarmUp(out, len);
    Room(out, 0.9f, 0.4f);
    FoldTail(out, len);
    return out;
}

Buffer MusicaPersecucion(Rng& r) {
    // 150 beats a minute, four bars: a pounding pulse, a semitone bass and dissonant stabs.
    const float beat = 0.4f, len = 16 * beat;
    // The buffer is filled with one full loop of silence because the bass below adds to it in
    // place; the drums end before 6.4 s and do not lengthen it.
    Buffer out(static_cast<std::size_t>(Samples(len)), 0.0f);
    for (int b = 0; b < 16; ++b) {
        const float at = beat * static_cast<float>(b);
        MixInto(out,
                Tone(
                    0.35f, [](float t) { return 50 + 90 * Decay(t, 0.04f); },
                    [](float t) { return AttackDecay(t, 0.002f, 0.3f); }),
                at, 1.0f);
        // The noise hit falls on every second beat, against the drum that sounds on all of them.
        if (b % 2 == 1)
            MixInto(out, LowNoise(r, 0.15f, 5000, [](float t) { return AttackDecay(t, 0.001f, 0.12f); }), at,
                    0.35f);
        for (int s = 0; s < 4; ++s)
            MixInto(out, BandNoise(r, 0.04f, 8000, 1.0f, [](float t) { return Decay(t, 0.03f); }),
                    at + 0.1f * static_cast<float>(s), 0.15f);
    }
    Biquad lp;
    lp.Lowpass(300, 1.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = Seconds(i);
        // Steps of 0.1 s. The bass changes note every eight of them, that is every 0.8 s: steps 0
        // to 7 play 41.2 Hz, 8 to 15 play 43.65 Hz, and so on.
        const int sixteenth = static_cast<int>(t / (beat / 4));
        const float f = (sixteenth / 8) % 2 == 0 ? 41.2f : 43.65f;
        // Time since the current step began. The decay restarts from it, which turns a continuous
        // saw into separate pulses.
        const float local = std::fmod(t, beat / 4);
        out[i] += 0.5f * lp(Saw(2 * kPi * f * t, 20)) * Decay(local, 0.12f);
    }
    const float stab[] = {329.6f, 349.2f, 466.2f, 493.9f};
    for (int bar = 0; bar < 4; ++bar) {
        Buffer chord(static_cast<std::size_t>(Samples(1.0f)));
        for (std::size_t i = 0; i < chord.size(); ++i) {
            const float t = Seconds(i);
            float s = 0;
            for (float f : stab)
                s += Saw(2 * kPi * f * t * (1.0f + 0.006f * std::sin(2 * kPi * 5.5f * t)), 8);
            chord[i] = s * AttackDecay(t, 0.01f, 0.7f);
        }
        // One chord at the start of each bar, at 0, 1.6, 3.2 and 4.8 s. Four saws of several
        // harmonics add up to a large signal, hence the low gain.
        MixInto(out, chord, 4 * beat * static_cast<float>(bar), 0.12f);
    }
    Room(out, 0.5f, 0.25f);
    FoldTail(out, len);
    return out;
}

Buffer MusicaMenu(Rng& r) {
    // A music box slowly running down: a minor tune on bright, quickly dying tines.
    const float len = 9.6f, step = 0.6f;
    // One entry per step of 0.6 s; sixteen of them make the 9.6 s loop. A zero is a rest and is
    // skipped below, which also keeps zero frequencies out of the modes.
    const float tune[] = {659.3f, 587.3f, 523.3f, 493.9f, 523.3f, 440.0f, 0,      415.3f,
                          440.0f, 523.3f, 493.9f, 440.0f, 329.6f, 0,      349.2f, 329.6f};
    Buffer out;
    for (int i = 0; i < 16; ++i) {
        if (tune[i] <= 0) continue;
        const std::vector<Mode> tine{
            {tune[i], 1.2f, 1.0f}, {tune[i] * 2.01f, 0.6f, 0.3f}, {tune[i] * 5.8f, 0.2f, 0.2f}};
        // Each note rings for 1.5 s over the ones that follow, and starts up to 30 ms late so the
        // tune is not mechanically even. The last begins at 9 s and rings past the loop's end,
        // which is why FoldTail is needed.
        MixInto(out, Knock(r, tine, 1.5f, 9000, 0.5f, 0.1f),
                step * static_cast<float>(i) + r.Range(0.0f, 0.03f));
    }
    Room(out, 0.85f, 0.45f);
    FoldTail(out, len);
    return out;
}

Buffer Suspenso(Rng& r) {
    const float len = 5.0f;
    // The opening boom, with a burst of low noise, gives the shock; the cluster then swells slowly
    // behind it.
    Buffer out = Tone(
        1.5f, [](float t) { return 38 + 60 * Decay(t, 0.1f); },
        [](float t) { return AttackDecay(t, 0.003f, 1.2f); });
    MixInto(out, LowNoise(r, 1.0f, 200, [](float t) { return AttackDecay(t, 0.003f, 0.8f); }), 0, 0.6f);
    Buffer cluster(static_cast<std::size_t>(Samples(len)));
    // Semitones above 110 Hz: about 110, 116.5, 155.6 and 207.7 Hz, chosen as close and tense
    // intervals that never settle into a chord.
    const float semis[] = {0, 1, 6, 11};
    for (std::size_t i = 0; i < cluster.size(); ++i) {
        const float t = Seconds(i);
        float s = 0;
        for (float k : semis)
            s += Saw(2 * kPi * 110.0f * std::pow(2.0f, k / 12.0f) * t * (1.0f + 0.01f * t), 10);
        const float screech =
            std::sin(2 * kPi * 1760.0f * t + 3.0f * std::sin(2 * kPi * 7.0f * t)) * Smooth((t - 2.0f) / 2.0f);
        // The cluster takes 4 s to reach full level and is then cut in the last 0.15 s, so the
        // tension breaks off instead of fading. The screech joins only from 2 s on.
        cluster[i] = (0.15f * s + 0.3f * screech) * Smooth(t / 4.0f) * Smooth((len - t) / 0.15f);
    }
    MixInto(out, cluster, 0.1f);
    Room(out, 0.9f, 0.4f);
    return out;
}

}  // namespace

// Builds the whole bank in a fresh vector. The functions are only stored here, so calling this
// costs no synthesis.
std::vector<Recipe> AllRecipes() {
    std::vector<Recipe> all;
    // A sound that stands alone: its group is left empty, and `loop` has to be set for those that
    // repeat.
    auto one = [&](std::string name, std::function<Buffer(Rng&)> make, bool loop = false) {
        all.push_back({std::move(name), "", loop, std::move(make)});
    };
    auto list = [&](const std::string& group, int count, std::function<Buffer(Rng&, int)> make) {
        // Variants are named from 1 but the function receives the index from 0: abrir_puerta_1 is
        // rendered with v = 0. `make` and `i` are captured by copy because the stored lambda
        // outlives this call.
        for (int i = 0; i < count; ++i)
            all.push_back({group + "_" + std::to_string(i + 1), group, false,
                           [make, i](Rng& r) { return make(r, i); }});
    };

    // The sound bank, entry by entry.
    one("agarrar_objeto", AgarrarObjeto);
    // The count has to suit the function behind it: these treat 0, 1 and 2 as distinct variants.
    list("abrir_puerta", 3, AbrirPuerta);
    one("cerrar_puerta", CerrarPuerta);
    list("caida_objeto", 3, CaidaObjeto);
    one("caida_botella", CaidaBotella);
    one("caida_al_agua", CaidaAlAgua);
    one("suelo_derrumbe", SueloDerrumbe);
    one("abrir_cajon", AbrirCajon);
    list("abrir_puerta_pequeña", 3, PuertaPequena);
    one("escopeta_disparo", Escopeta);
    one("escopeta_recarga", Recarga);
    one("baul_abrir", Baul);
    one("caja_rompiendose", CajaRompiendose);
    one("madera_rompiendose", MaderaRompiendose);
    one("cortar", Cortar);
    one("soplete", Soplete);
    one("abrir_puerta_de_metal", PuertaDeMetal);
    one("desbloquear_candado", Candado);
    one("romper_vidrio", RomperVidrio);
    one("lanzar_dardo", LanzarDardo);
    one("atravesar_agujero", AtravesarAgujero);
    one("camara_beep_beep", Beeps);
    one("destruir_camara", DestruirCamara);
    one("romper_pintura", RomperPintura);
    one("arrastrar_mueble", ArrastrarMueble);
    one("cambio_de_hora", CambioDeHora);
    one("psicopata_grito", Grito);
    // The number is part of the name. This is a single entry with no group, not the third of a
    // list; the same goes for seleccionar_2 below.
    one("suspenso_3", Suspenso);
    list("piso_cruje", 3, PisoCruje);
    one("quitando_clavo", QuitandoClavo);
    one("seleccionar", [](Rng&) { return CambioSeleccionar(1000, 0); });
    one("seleccionar_2", [](Rng&) { return CambioSeleccionar(660, 990); });

    // Footsteps, four per surface, and the jump and landing.
    for (const char* surface : {"madera", "baldosa", "alfombra", "concreto", "agua"})
        list(std::string("paso_") + surface, 4,
             [s = std::string(surface)](Rng& r, int) { return Footstep(r, s); });
    // The footsteps above ignore the variant index, so the four of a surface differ only through
    // the generator they are given.
    one("salto", Salto);
    one("aterrizaje", Aterrizaje);

    // The player's agitation, the pursuer's voice and body, the house around them.
    one("latido", Latido, true);
    one("respiracion", Respiracion, true);
    list("psicopata_gruñido", 3, Grunido);
    one("psicopata_cuchillazo", Cuchillazo);
    list("psicopata_susurro", 3, Susurro);
    one("psicopata_risa", Risa);
    one("arrastre_cuerpo", ArrastreCuerpo);
    one("perro_ladrido", Ladrido);
    one("sirena_policia", Sirena, true);
    one("calefon_vapor", CalefonVapor, true);
    one("reloj_tictac", RelojTictac, true);

    // Music.
    one("musica_dron", MusicaDron, true);
    one("musica_persecucion", MusicaPersecucion, true);
    one("musica_menu", MusicaMenu, true);
    return all;
}

}  // namespace sounds
