/*
 * Builds sample buffers along two separate paths. An effect is one swept oscillator mixed with
 * noise under an attack and a decay, and it leaves already converted to 16 bits. Music is a sum of
 * plucked notes, picked afresh for each sample from its time, and it stays in float so that a
 * caller can still fade or encode it before toPcm16. Noise seed and phase start anew in every
 * call, so equal arguments give equal samples.
 */
#include "tools/samplegen/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

float noteHz(float midi) {
    return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f);
}

// A small linear congruential generator: the same noise on every run and platform.
struct Noise {
    std::uint32_t state = 12345;
    float next() {
        state = state * 1664525u + 1013904223u;
        // The top 24 bits fit a float exactly; dividing by 2^23 gives 0 to just under 2, so the
        // result lies in [-1, 1).
        return float(state >> 8) / float(1u << 23) - 1.0f;
    }
};

// The pitch runs from startHz to endHz; noise is the share, 0 to 1, that replaces the tone, and
// decay is the exponent's rate per second.
struct EffectShape {
    float seconds, startHz, endHz, noise, decay;
};

EffectShape shapeOf(SampleEffect e) {
    switch (e) {
        case SampleEffect::Cursor:
            return {0.06f, 1760, 1760, 0, 40};
        case SampleEffect::Confirm:
            return {0.18f, 880, 1320, 0, 14};
        case SampleEffect::Cancel:
            return {0.15f, 660, 330, 0, 16};
        case SampleEffect::Swing:
            return {0.2f, 300, 900, 0.9f, 12};
        case SampleEffect::Hit:
            return {0.18f, 180, 60, 0.6f, 18};
        case SampleEffect::Jump:
            return {0.2f, 300, 800, 0.05f, 10};
        case SampleEffect::Land:
            return {0.12f, 120, 50, 0.5f, 25};
        case SampleEffect::Explosion:
            return {0.6f, 90, 30, 0.95f, 6};
    }
    return {0.1f, 440, 440, 0, 10};
}

// A plucked tone: a sine with its octave, decaying.
float pluck(float t, float hz, float decay) {
    return (std::sin(kTau * hz * t) + 0.3f * std::sin(kTau * 2 * hz * t)) * std::exp(-decay * t);
}

}  // namespace

std::vector<std::int16_t> synthEffect(SampleEffect effect, std::uint32_t rate) {
    const EffectShape s = shapeOf(effect);
    const std::size_t count = std::size_t(s.seconds * float(rate));
    std::vector<float> out(count);
    Noise noise;
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = float(i) / float(rate), u = float(i) / float(count);
        // Phase is accumulated because the pitch moves: multiplying the current pitch by t would
        // bend the sweep.
        phase += kTau * (s.startHz + (s.endHz - s.startHz) * u) / float(rate);
        const float tone = std::sin(phase) * (1.0f - s.noise) + noise.next() * s.noise;
        // The attack reaches full level after 2.5 ms, so that noisy effects do not start with a
        // jump.
        const float attack = std::min(1.0f, t * 400.0f);
        out[i] = 0.7f * tone * attack * std::exp(-s.decay * t);
    }
    return toPcm16(out);
}

std::vector<float> synthMusicLoop(const MusicLoopSpec& spec) {
    const float beat = 60.0f / spec.tempo;
    // Tempo and rate must be above zero. The defaults give 4 bars * 4 beats * 0.5 s * 22050 =
    // 176400 frames.
    const std::size_t frames = std::size_t(float(spec.bars) * 4.0f * beat * float(spec.rate));
    const int major[4][3] = {{0, 4, 7}, {-3, 0, 4}, {5, 9, 12}, {7, 11, 14}};  // I vi IV V
    const int minor[4][3] = {{0, 3, 7}, {-4, 0, 3}, {5, 8, 12}, {7, 10, 14}};  // i VI iv v
    const int(*chords)[3] = spec.minor ? minor : major;
    // Semitones above the tonic, eight beats each; a minor key flattens the third, and in the
    // tunes past the first the sixth and the seventh too.
    constexpr int kTunes[kMusicTuneCount][8] = {
        {12, 14, 16, 19, 16, 14, 12, 7},  {7, 9, 12, 16, 14, 12, 9, 7},
        {16, 14, 12, 14, 16, 16, 19, 16}, {12, 7, 9, 11, 12, 16, 14, 12},
        {19, 16, 14, 12, 14, 16, 12, 7},  {4, 7, 12, 11, 9, 7, 9, 12}};
    const int* melody = kTunes[std::clamp(spec.tune, 0, kMusicTuneCount - 1)];
    // At least 1, since the beat index is divided by it.
    const int beatsPerChord = std::max(1, spec.beatsPerChord);
    std::vector<float> out(frames * std::size_t(spec.channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const float t = float(i) / float(spec.rate);
        const int beatIndex = int(t / beat), eighth = int(t / (beat / 2));
        // The progression closes only if the beats fill whole rounds of four chords: 2 bars at 2
        // beats a chord make 8 beats, one round.
        const int bar = (beatIndex / beatsPerChord) % 4;
        const float inBeat = t - float(beatIndex) * beat, inEighth = t - float(eighth) * beat / 2;
        const int* chord = chords[bar];
        // The arpeggio counts eighths from the loop's start, not the chord's: with four beats a
        // chord, the second chord opens on eighth 8, and 8 % 3 picks its third note.
        const float arp = pluck(inEighth, noteHz(float(spec.root + chord[eighth % 3])), 8.0f);
        const float bass = pluck(inBeat, noteHz(float(spec.root - 12 + chord[0])), 4.0f);
        // Each chord shifts the reading place by one, so the eight notes vary between rounds: beat
        // 4 under the second chord reads entry 5.
        int note = melody[(beatIndex + bar) % 8];
        if (spec.tune == 0) {
            note += spec.minor && melody[beatIndex % 8] % 12 == 4 ? -1 : 0;
        } else if (spec.minor && (note % 12 == 4 || note % 12 == 9 || note % 12 == 11)) {
            note -= 1;
        }
        const float lead =
            beatIndex % 2 ? 0.0f : pluck(inBeat, noteHz(float(spec.root + note)), 3.0f);
        const float v = 0.25f * arp + 0.3f * bass + 0.2f * lead;
        for (int c = 0; c < spec.channels; ++c) {
            const float pan = spec.channels == 2 ? (c == 0 ? 0.8f : 1.2f) : 1.0f;
            out[i * std::size_t(spec.channels) + std::size_t(c)] =
                v * (c == 0 ? 2.0f - pan : pan) * 0.9f;
        }
    }
    return out;
}

// Clamping comes before scaling because summed voices may pass 1, which would not fit 16 bits. The
// result spans -32767 to 32767.
std::vector<std::int16_t> toPcm16(const std::vector<float>& samples) {
    std::vector<std::int16_t> out(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        out[i] = std::int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}
