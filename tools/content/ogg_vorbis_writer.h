// Encodes PCM to an Ogg Vorbis file with libvorbis's encoder (variable bit rate at a quality),
// for fixtures of the decoder's tests, benchmarks and fuzz seeds.
#pragma once

#include <cstdint>
#include <vector>

struct OggVorbisOptions {
    int channels = 2;
    long sampleRate = 44100;
    float quality = 0.4f;  // -0.1 .. 1.0
    int serialNumber = 1;
    bool dropSetupHeader = false;  // a broken stream: the third header packet is left out
};

// interleaved holds frames * channels samples in -1..1 (values beyond are kept, to test
// clamping). Empty when the encoder refuses the settings.
std::vector<std::uint8_t> encodeOggVorbis(const std::vector<float>& interleaved,
                                          const OggVorbisOptions& options);
// A test signal: a sine sweep per channel with a little noise, amplitude in -amplitude..amplitude.
std::vector<float> testSignal(int channels, long sampleRate, long frames, float amplitude = 0.5f);
