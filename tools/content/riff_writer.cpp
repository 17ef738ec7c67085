/*
 * Builds RIFF files in memory from lists of chunks, with helpers for the payloads of WAVE chunks.
 * writePcmWave and writeMsAdpcmWave put together the format chunk, the caller's extra chunks and
 * the data, then pass them to writeRiff, which adds ids, sizes and padding. The ADPCM path first
 * encodes its mono samples in fixed-size blocks, trying every predictor on each block and keeping
 * the one with the least error.
 */
#include "tools/content/riff_writer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <limits>

namespace {
// Weights of the last two samples in 1/256: {512, -256} predicts 2 * sample1 - sample2, a straight
// line. msAdpcmExtension writes this same table into the file, so encoder and decoder agree on it.
constexpr std::int16_t kAdpcmCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                                   {240, 0}, {460, -208}, {392, -232}};
// Factors for delta in 1/256, indexed by the raw nibble, where 8 to 15 stand for -8 to -1. Small
// steps shrink delta to about 0.9 of its size, and -8 triples it.
constexpr int kAdpcmAdaptation[16] = {230, 230, 230, 230, 307, 409, 512, 614,
                                      768, 614, 512, 409, 307, 230, 230, 230};
// The two belong together: 7 header bytes leave 249 bytes of two nibbles, 498 samples, and the
// header itself holds 2 more.
constexpr std::uint16_t kAdpcmBlockBytes = 256, kAdpcmBlockSamples = 500;

// One block of mono samples with one predictor, as a decoder reads it back: the bytes and the
// squared error of what it decodes.
struct AdpcmBlock {
    std::vector<std::uint8_t> bytes;
    std::uint64_t error = 0;
};
AdpcmBlock encodeAdpcmBlock(const std::int16_t* in, int predictor) {
    const int c1 = kAdpcmCoefficients[predictor][0], c2 = kAdpcmCoefficients[predictor][1];
    int sample2 = in[0], sample1 = in[1];
    // The first step: a quarter of the first prediction's miss, at least the smallest step.
    const int firstPredicted = (sample1 * c1 + sample2 * c2) / 256;
    // Stored as a signed 16-bit value, hence the upper bound. With samples 0, 100, 300 and
    // predictor 0 the prediction is 100, the miss 200 and delta 50; the first step is then 4,
    // which decodes to exactly 300, and delta becomes 59.
    int delta = std::clamp(std::abs(in[2] - firstPredicted) / 4, 16, 0x7FFF);
    AdpcmBlock block;
    // The newer sample comes before the older one, although in[] has them the other way round.
    block.bytes = {std::uint8_t(predictor),   std::uint8_t(delta),        std::uint8_t(delta >> 8),
                   std::uint8_t(sample1),     std::uint8_t(sample1 >> 8), std::uint8_t(sample2),
                   std::uint8_t(sample2 >> 8)};
    for (int i = 2; i < kAdpcmBlockSamples; ++i) {
        const int predicted = (sample1 * c1 + sample2 * c2) / 256;
        const int miss = in[i] - predicted;
        // Rounds to the nearest step for both signs; the negative case is mirrored because integer
        // division truncates towards zero.
        int step = miss >= 0 ? (miss + delta / 2) / delta : -((-miss + delta / 2) / delta);
        step = std::clamp(step, -8, 7);
        const int value = std::clamp(predicted + step * delta, -32768, 32767);
        const int nibble = step & 0x0F;
        // The history takes the decoded value, not the input, so the next prediction matches the
        // decoder's and errors do not build up unnoticed.
        sample2 = sample1;
        sample1 = value;
        // The upper bound keeps the next product with the largest factor, 768, within an int.
        delta = std::clamp(kAdpcmAdaptation[nibble] * delta / 256, 16, 0x7FFFFFFF / 768);
        // A difference can reach 65535, whose square overflows an int, so one factor is widened
        // first.
        block.error += std::uint64_t(std::int64_t(in[i] - value) * (in[i] - value));
        // Samples start at 2, so an even index opens a byte with its high nibble and the odd one
        // after it fills the low nibble.
        if (i % 2 == 0)
            block.bytes.push_back(std::uint8_t(nibble << 4));
        else
            block.bytes.back() |= std::uint8_t(nibble);
    }
    return block;
}
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
// Ids are exactly 4 bytes: longer ones are cut and shorter ones filled with spaces, so "fmt"
// becomes "fmt ".
void putId(std::vector<std::uint8_t>& out, const std::string& id) {
    for (std::size_t i = 0; i < 4; ++i) out.push_back(i < id.size() ? std::uint8_t(id[i]) : ' ');
}
}  // namespace

// The RIFF size covers the form id and the chunks but not the first 8 bytes: one 3-byte chunk
// gives 4 + 8 + 3 + 1 = 16 in a file of 24. riffSize and a chunk's statedSize replace only the
// written numbers, never the bytes that follow.
std::vector<std::uint8_t> writeRiff(const std::string& form,
                                    const std::vector<RiffChunkSpec>& chunks,
                                    std::optional<std::uint32_t> riffSize) {
    std::vector<std::uint8_t> body;
    putId(body, form);
    for (const RiffChunkSpec& chunk : chunks) {
        putId(body, chunk.id);
        put32(body, chunk.statedSize.value_or(std::uint32_t(chunk.payload.size())));
        body.insert(body.end(), chunk.payload.begin(), chunk.payload.end());
        // Chunks start at even offsets; the pad byte counts in the RIFF size but not in the
        // chunk's own.
        if (chunk.payload.size() & 1) body.push_back(0);
    }
    std::vector<std::uint8_t> out;
    out.reserve(body.size() + 8);
    putId(out, "RIFF");
    put32(out, riffSize.value_or(std::uint32_t(body.size())));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

std::vector<std::uint8_t> waveFmtPayload(std::uint16_t tag, std::uint16_t channels,
                                         std::uint32_t rate, std::uint16_t bits,
                                         std::uint16_t blockAlign,
                                         const std::vector<std::uint8_t>& extra) {
    std::vector<std::uint8_t> out;
    put16(out, tag);
    put16(out, channels);
    put32(out, rate);
    put32(out, rate * blockAlign);
    put16(out, blockAlign);
    put16(out, bits);
    // Without extra bytes the length field is left out too, giving the 16-byte form used for PCM.
    if (!extra.empty()) {
        put16(out, std::uint16_t(extra.size()));
        out.insert(out.end(), extra.begin(), extra.end());
    }
    return out;
}

std::vector<std::uint8_t> msAdpcmExtension(std::uint16_t samplesPerBlock) {
    std::vector<std::uint8_t> out;
    put16(out, samplesPerBlock);
    put16(out, 7);
    for (const auto& pair : kAdpcmCoefficients) {
        put16(out, std::uint16_t(pair[0]));
        put16(out, std::uint16_t(pair[1]));
    }
    return out;
}

// Makes a 60-byte payload: 36 bytes of fixed fields and one 24-byte loop, with the three arguments
// written as given.
std::vector<std::uint8_t> smplPayload(std::uint32_t loopStart, std::uint32_t loopEnd,
                                      std::uint32_t playCount) {
    std::vector<std::uint8_t> out;
    for (int i = 0; i < 7; ++i) put32(out, 0);  // manufacturer .. SMPTE offset
    put32(out, 1);                              // loop count
    put32(out, 0);                              // sampler data
    put32(out, 0);                              // cue point id
    put32(out, 0);                              // loop type
    put32(out, loopStart);
    put32(out, loopEnd);
    put32(out, 0);  // fraction
    put32(out, playCount);
    return out;
}

std::vector<std::uint8_t> writePcmWave(std::uint16_t channels, std::uint32_t rate,
                                       std::uint16_t bits, const std::vector<std::uint8_t>& samples,
                                       const std::vector<RiffChunkSpec>& extraChunks) {
    const std::uint16_t blockAlign = std::uint16_t(channels * bits / 8);
    std::vector<RiffChunkSpec> chunks{
        {"fmt ", waveFmtPayload(1, channels, rate, bits, blockAlign), {}}};
    chunks.insert(chunks.end(), extraChunks.begin(), extraChunks.end());
    chunks.push_back({"data", samples, {}});
    return writeRiff("WAVE", chunks);
}

// Mono only. The last block is filled up with silence, and the fact chunk keeps the real length:
// 501 samples give two blocks, 512 bytes, and a fact value of 501.
std::vector<std::uint8_t> writeMsAdpcmWave(std::uint32_t rate,
                                           const std::vector<std::int16_t>& samples,
                                           const std::vector<RiffChunkSpec>& extraChunks) {
    std::vector<std::uint8_t> data;
    std::array<std::int16_t, kAdpcmBlockSamples> in{};
    for (std::size_t at = 0; at < samples.size(); at += kAdpcmBlockSamples) {
        // Clears what the previous block left behind, since the copy below may fill only part of
        // the array.
        in.fill(0);
        std::copy(
            samples.begin() + std::ptrdiff_t(at),
            samples.begin() + std::ptrdiff_t(std::min(samples.size(), at + kAdpcmBlockSamples)),
            in.begin());
        AdpcmBlock best;
        best.error = std::numeric_limits<std::uint64_t>::max();
        for (int predictor = 0; predictor < 7; ++predictor) {
            AdpcmBlock block = encodeAdpcmBlock(in.data(), predictor);
            // Strictly less, so the lowest predictor wins a tie; a silent block uses predictor 0.
            if (block.error < best.error) best = std::move(block);
        }
        data.insert(data.end(), best.bytes.begin(), best.bytes.end());
    }
    std::vector<std::uint8_t> fact;
    put32(fact, std::uint32_t(samples.size()));
    std::vector<RiffChunkSpec> chunks{
        {"fmt ",
         waveFmtPayload(2, 1, rate, 4, kAdpcmBlockBytes, msAdpcmExtension(kAdpcmBlockSamples)),
         {}},
        {"fact", fact, {}}};
    chunks.insert(chunks.end(), extraChunks.begin(), extraChunks.end());
    chunks.push_back({"data", data, {}});
    return writeRiff("WAVE", chunks);
}

// Gives little-endian bytes in the form writePcmWave takes as samples when bits is 16.
std::vector<std::uint8_t> pcm16Bytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    out.reserve(samples.size() * 2);
    for (std::int16_t s : samples) put16(out, std::uint16_t(s));
    return out;
}
