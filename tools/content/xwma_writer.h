// Encodes PCM with libavcodec's WMA version 2 encoder and wraps its packets as an xWMA file
// ("fmt " with the encoder's extra data, "dpds" with the running decoded byte totals, "data"
// with the packets back to back), for fixtures of the narration decoder's tests and samples.
#pragma once

#include <cstdint>
#include <vector>

struct XwmaEncoding {
    std::vector<std::uint8_t> file;                  // the whole xWMA file
    std::vector<std::vector<std::uint8_t>> packets;  // as the encoder gave them
    std::vector<std::uint8_t> extraData;             // the encoder's codec extra data
    int channels = 0;
    int sampleRate = 0;
    int blockAlign = 0;  // bytes per packet
    int bitRate = 0;     // bits per second
};

// interleaved holds frames * channels samples in -1..1. Empty file when the encoder refuses the
// settings.
XwmaEncoding encodeXwma(const std::vector<float>& interleaved, int channels, int sampleRate,
                        int bitRate = 64000);
