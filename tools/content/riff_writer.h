// Writes RIFF files from chunks: WAVE files with PCM or MS ADPCM "fmt " chunks, mono MS ADPCM
// WAVE files encoded from samples, loop chunks, and deliberately broken ones (a chunk or RIFF size
// that lies) for tests of the readers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct RiffChunkSpec {
    std::string id;  // four characters
    std::vector<std::uint8_t> payload;
    std::optional<std::uint32_t> statedSize;  // written in place of the payload size
};

// "RIFF", the size of what follows (or riffSize), the form type and the chunks, each padded to an
// even length.
std::vector<std::uint8_t> writeRiff(const std::string& form,
                                    const std::vector<RiffChunkSpec>& chunks,
                                    std::optional<std::uint32_t> riffSize = std::nullopt);

// A "fmt " payload: tag, channels, rate, byte rate, block align and bits, then extra bytes
// (a cbSize and extension when extra is not empty).
std::vector<std::uint8_t> waveFmtPayload(std::uint16_t tag, std::uint16_t channels,
                                         std::uint32_t rate, std::uint16_t bits,
                                         std::uint16_t blockAlign,
                                         const std::vector<std::uint8_t>& extra = {});
// The MS ADPCM extension with the seven standard predictors.
std::vector<std::uint8_t> msAdpcmExtension(std::uint16_t samplesPerBlock);
// A "smpl" payload with one loop [start, end] and its play count (0 for ever).
std::vector<std::uint8_t> smplPayload(std::uint32_t loopStart, std::uint32_t loopEnd,
                                      std::uint32_t playCount);
// A PCM WAVE file: 8-bit samples are unsigned, 16-bit little-endian signed.
std::vector<std::uint8_t> writePcmWave(std::uint16_t channels, std::uint32_t rate,
                                       std::uint16_t bits, const std::vector<std::uint8_t>& samples,
                                       const std::vector<RiffChunkSpec>& extraChunks = {});
// A mono MS ADPCM WAVE file of the samples: blocks of 256 bytes (500 samples, the last one filled
// out with silence), each block with the standard predictor that keeps its samples closest, a
// "fact" chunk with the true sample count, then the extra chunks. A quarter of PCM's size.
std::vector<std::uint8_t> writeMsAdpcmWave(std::uint32_t rate,
                                           const std::vector<std::int16_t>& samples,
                                           const std::vector<RiffChunkSpec>& extraChunks = {});
// 16-bit little-endian bytes of the samples.
std::vector<std::uint8_t> pcm16Bytes(const std::vector<std::int16_t>& samples);
