// Synthesized sample sounds: short effects and music loops as 16-bit PCM samples. Pure
// arithmetic on a fixed seed, so every run gives the same samples.
#pragma once

#include <cstdint>
#include <vector>

enum class SampleEffect : std::uint8_t {
    Cursor,
    Confirm,
    Cancel,
    Swing,
    Hit,
    Jump,
    Land,
    Explosion
};

// Mono samples at the rate.
std::vector<std::int16_t> synthEffect(SampleEffect effect, std::uint32_t rate);

// A loop of bars of a four-chord progression (melody over an arpeggio and a bass line), whose
// end joins its start without a click. Interleaved when channels is 2.
struct MusicLoopSpec {
    std::uint32_t rate = 22050;
    int channels = 1;
    int bars = 4;
    float tempo = 120.0f;  // beats a minute, four beats a bar
    int root = 57;         // MIDI note of the key's tonic
    bool minor = false;
    int beatsPerChord = 4;  // 2 goes round the progression in two bars
    int tune = 0;           // the melody: 0 .. kMusicTuneCount - 1
};
inline constexpr int kMusicTuneCount = 6;
std::vector<float> synthMusicLoop(const MusicLoopSpec& spec);
std::vector<std::int16_t> toPcm16(const std::vector<float>& samples);
