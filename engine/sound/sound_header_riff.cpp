#include <algorithm>
#include <cstring>

#include "engine/sound/sound_header_local.h"
#include "engine/sound/xwma_block.h"

namespace {
// The ATRAC9 subformat GUID 47E142D2-36BA-4D8D-88FC-61654F8C836C as stored.
constexpr std::uint8_t kAtrac9Guid[16] = {0xD2, 0x42, 0xE1, 0x47, 0xBA, 0x36, 0x8D, 0x4D,
                                          0x88, 0xFC, 0x61, 0x65, 0x4F, 0x8C, 0x83, 0x6C};

std::size_t offsetIn(const RRef<RMemBlock>& block, const RiffChunk& chunk) {
    return std::size_t(chunk.payload - block->data());
}

// The PCM and ADPCM codec of a WAVE format tag; SOUND_CODEC_NONE for one not accepted.
std::int32_t waveCodec(std::uint16_t tag, std::uint8_t bits) {
    switch (tag) {
        case kWaveTagPcm:
            if (bits == 8) return SOUND_CODEC_PCM8;
            if (bits == 16) return SOUND_CODEC_PCM16;
            return SOUND_CODEC_NONE;
        case kWaveTagMsAdpcm:
            return SOUND_CODEC_MS_ADPCM;
        case kWaveTagImaAdpcm:
            return SOUND_CODEC_IMA_ADPCM;
        case kWaveTag100:
            return SOUND_CODEC_WAVE_TAG_100;
        default:
            return SOUND_CODEC_NONE;
    }
}

// The first loop of a "smpl" chunk. ADPCM takes it when it starts after 0; the others when it
// plays for ever (play count 0) or more than once.
void readSmplLoop(const RiffChunk& smpl, std::uint16_t tag, SoundInfo& info) {
    if (!smpl || !smpl.has(28, 4) || smpl.u32(28) < 1 || !smpl.has(44, 8)) return;
    const std::uint32_t start = smpl.u32(44);
    const std::uint32_t end = smpl.u32(48);
    if (tag == kWaveTagMsAdpcm) {
        if (start == 0) return;
    } else {
        if (!smpl.has(56, 4)) return;
        const std::uint32_t playCount = smpl.u32(56);
        if (playCount == 1) return;
    }
    info.hasLoop = true;
    info.loopStart = start;
    info.loopEnd = end;
}

// A "wsmp" chunk overrides the "smpl" loop: with a loop count it sets one, without it clears it.
void readWsmpLoop(const RiffChunk& wsmp, SoundInfo& info) {
    if (!wsmp || !wsmp.has(8, 4)) return;
    if (wsmp.u32(8) == 0) {
        info.hasLoop = false;
        return;
    }
    if (!wsmp.has(20, 8)) return;
    info.hasLoop = true;
    info.loopStart = wsmp.u32(20);
    info.loopEnd = wsmp.u32(24);
}

// Channels and rate of a "fmt " chunk; false without them or with no channel.
bool readChannelsAndRate(const RiffChunk& fmt, SoundInfo& info) {
    if (!fmt.has(0, 8)) return false;
    info.channels = std::uint8_t(fmt.u16(2));
    info.sampleRate = fmt.u32(4);
    return info.channels != 0;
}
}  // namespace

bool readWave(const RRef<RMemBlock>& block, SoundInfo& info) {
    const std::span<const std::uint8_t> bytes = block->bytes();
    const RiffChunk fmt = findRiffChunk(bytes, "fmt ");
    const RiffChunk data = findRiffChunk(bytes, "data");
    if (!fmt || !data || !fmt.has(0, kFmtBytes)) return false;
    const std::uint16_t tag = fmt.u16(0);
    if (!readChannelsAndRate(fmt, info)) return false;
    info.bitsPerSample = std::uint8_t(fmt.u16(14));
    info.codec = waveCodec(tag, info.bitsPerSample);
    if (info.codec == SOUND_CODEC_NONE) return false;
    info.format = SOUND_FORMAT_WAV;
    const std::uint32_t bitsPerFrame = std::uint32_t(info.bitsPerSample) * info.channels;
    info.sampleCount =
        bitsPerFrame ? std::uint32_t(std::uint64_t(data.size) * 8 / bitsPerFrame) : 0;
    if (const RiffChunk fact = findRiffChunk(bytes, "fact"); fact && fact.has(0, 4))
        info.sampleCount = fact.u32(0);
    readSmplLoop(findRiffChunk(bytes, "smpl"), tag, info);
    readWsmpLoop(findRiffChunk(bytes, "wsmp"), info);
    // A data chunk cut short by the end of the file plays what is there.
    info.data = block->makeSubBlock(offsetIn(block, data), data.size);
    return info.data != nullptr;
}

bool readAtrac9(const RRef<RMemBlock>& block, SoundInfo& info) {
    const std::span<const std::uint8_t> bytes = block->bytes();
    const RiffChunk fmt = findRiffChunk(bytes, "fmt ");
    const RiffChunk data = findRiffChunk(bytes, "data");
    const RiffChunk fact = findRiffChunk(bytes, "fact");
    if (!fmt || !data || !fact || !fact.has(0, 4)) return false;
    if (!fmt.has(16, 2) || fmt.u16(16) <= 33 || !fmt.has(24, 16)) return false;
    if (std::memcmp(fmt.payload + 24, kAtrac9Guid, sizeof kAtrac9Guid) != 0) return false;
    if (!readChannelsAndRate(fmt, info)) return false;
    info.codec = SOUND_CODEC_ATRAC9;
    info.format = SOUND_FORMAT_AT9;
    info.bitsPerSample = 0;
    info.sampleCount = fact.u32(0);
    const RiffChunk smpl = findRiffChunk(bytes, "smpl");
    if (smpl && smpl.has(28, 4) && smpl.u32(28) >= 1 && smpl.has(44, 8) && fact.has(8, 4)) {
        // Loop points count from the encoder's delay, which "fact" holds.
        const std::uint32_t delay = fact.u32(8);
        info.hasLoop = true;
        info.loopStart = smpl.u32(44) - delay;
        info.loopEnd = smpl.u32(48) - delay;
    }
    info.data = block->makeSubBlock(offsetIn(block, data));
    return info.data != nullptr;
}

bool readXwma(const RRef<RMemBlock>& block, SoundInfo& info) {
    return decodeXwmaBlock(block, info);
}
