/*
 * Expands one MS ADPCM block into interleaved 16-bit samples. The block header seeds one state per
 * channel with coefficients, a step size and two past samples, and those two samples are also the
 * first two output frames. Each nibble after the header then runs through its channel's state,
 * whose result feeds the next prediction, so a block can only be decoded in order from its start.
 */
#include <algorithm>
#include <cstring>

#include "platform/audio_mixer_local.h"

namespace platform {
namespace {
constexpr int kAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                 768, 614, 512, 409, 307, 230, 230, 230};
// The largest step that the biggest factor, 768, can multiply without overflowing int.
constexpr int kMaxDelta = 0x7FFFFFFF / 768;

std::int16_t readI16(const std::uint8_t* p) {
    return std::int16_t(std::uint16_t(p[0] | p[1] << 8));
}

struct AdpcmChannel {
    int c1 = 0;
    int c2 = 0;
    int delta = 0;
    int sample1 = 0;
    int sample2 = 0;

    // Adds the signed nibble times the step to the prediction, then rescales the step by the raw
    // nibble. Nibble 15 counts as -1, and a step of 100 becomes 230 * 100 / 256 = 89 for the next
    // sample.
    std::int16_t next(int nibble) {
        const std::int64_t predicted =
            (std::int64_t(sample1) * c1 + std::int64_t(sample2) * c2) / 256;
        const int signedNibble = nibble >= 8 ? nibble - 16 : nibble;
        const int value = int(std::clamp<std::int64_t>(
            predicted + std::int64_t(signedNibble) * delta, -32768, 32767));
        sample2 = sample1;
        sample1 = value;
        // A hostile block could grow the step without bound: keep it where products stay in range.
        delta = std::clamp(kAdaptation[nibble] * delta / 256, 16, kMaxDelta);
        return std::int16_t(value);
    }
};
}  // namespace

void decodeAdpcmBlock(const AudioFormat& format, const std::uint8_t* block, std::size_t bytes,
                      std::int16_t* out) {
    const int channels = format.channels;
    const std::size_t frames = format.samplesPerBlock;
    // Clearing up front covers both short cases below: a block too small for its header, and one
    // whose bytes run out before the last frame.
    std::memset(out, 0, frames * channels * sizeof(std::int16_t));
    const std::size_t header = 7u * channels;
    if (bytes < header) return;
    AdpcmChannel state[2];
    for (int c = 0; c < channels; ++c) {
        // A predictor outside the file's table predicts nothing.
        const int predictor = block[c];
        if (predictor < format.coefficientCount) {
            state[c].c1 = format.coefficients[predictor].c1;
            state[c].c2 = format.coefficients[predictor].c2;
        }
        state[c].delta = readI16(block + channels + 2 * c);
        state[c].sample1 = readI16(block + 3 * channels + 2 * c);
        state[c].sample2 = readI16(block + 5 * channels + 2 * c);
        // sample2 is the older of the stored pair, so it is frame 0.
        out[c] = std::int16_t(state[c].sample2);
        if (frames > 1) out[channels + c] = std::int16_t(state[c].sample1);
    }
    // Each byte holds two samples, high nibble first; stereo alternates left and right.
    std::size_t sample = 2 * std::size_t(channels);
    const std::size_t total = frames * channels;
    for (std::size_t i = header; i < bytes && sample < total; ++i) {
        const int nibbles[2] = {block[i] >> 4, block[i] & 0x0F};
        for (int h = 0; h < 2 && sample < total; ++h, ++sample) {
            out[sample] = state[sample % channels].next(nibbles[h]);
        }
    }
}

}  // namespace platform
