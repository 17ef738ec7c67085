#include "tools/content/riff_writer.h"

namespace {
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}
void putId(std::vector<std::uint8_t>& out, const std::string& id) {
    for (std::size_t i = 0; i < 4; ++i) out.push_back(i < id.size() ? std::uint8_t(id[i]) : ' ');
}
}  // namespace

std::vector<std::uint8_t> writeRiff(const std::string& form,
                                    const std::vector<RiffChunkSpec>& chunks,
                                    std::optional<std::uint32_t> riffSize) {
    std::vector<std::uint8_t> body;
    putId(body, form);
    for (const RiffChunkSpec& chunk : chunks) {
        putId(body, chunk.id);
        put32(body, chunk.statedSize.value_or(std::uint32_t(chunk.payload.size())));
        body.insert(body.end(), chunk.payload.begin(), chunk.payload.end());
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
    if (!extra.empty()) {
        put16(out, std::uint16_t(extra.size()));
        out.insert(out.end(), extra.begin(), extra.end());
    }
    return out;
}

std::vector<std::uint8_t> msAdpcmExtension(std::uint16_t samplesPerBlock) {
    static const std::int16_t kCoefficients[7][2] = {{256, 0}, {512, -256}, {0, 0},     {192, 64},
                                                     {240, 0}, {460, -208}, {392, -232}};
    std::vector<std::uint8_t> out;
    put16(out, samplesPerBlock);
    put16(out, 7);
    for (const auto& pair : kCoefficients) {
        put16(out, std::uint16_t(pair[0]));
        put16(out, std::uint16_t(pair[1]));
    }
    return out;
}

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

std::vector<std::uint8_t> pcm16Bytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    out.reserve(samples.size() * 2);
    for (std::int16_t s : samples) put16(out, std::uint16_t(s));
    return out;
}
