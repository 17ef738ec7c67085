/*
 * Works out a sound file's codec and sample bytes from its contents. decodeSoundHeader points info
 * at the whole block, then recognise compares magic numbers in turn and passes the block to the
 * reader that matches. That reader's answer is final: when it fails, no other is tried and info is
 * cleared.
 */
#include "engine/sound/sound_header.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "engine/sound/ogg_vorbis_block.h"
#include "engine/sound/sound_bytes_local.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_header_local.h"

namespace {
constexpr std::size_t kVagHeaderBytes = 48;
constexpr std::size_t kVagFrameBytes = 16;
constexpr std::uint8_t kVagLoopStartFlag = 6;

bool startsWith(std::span<const std::uint8_t> bytes, const char* magic, std::size_t length) {
    return bytes.size() >= length && std::memcmp(bytes.data(), magic, length) == 0;
}

// The last frame flagged as a loop start begins the loop, which runs to the end of the body.
void readVagLoop(std::span<const std::uint8_t> body, SoundInfo& info) {
    // An incomplete frame at the end is skipped. In a 64-byte body with flags in the frames at 16
    // and 48, the second overwrites the first: loopStart is 48 and loopEnd 64.
    for (std::size_t at = 0; at + kVagFrameBytes <= body.size(); at += kVagFrameBytes) {
        if (body[at + 1] != kVagLoopStartFlag) continue;
        info.hasLoop = true;
        info.loopStart = std::uint32_t(at);
        info.loopEnd = std::uint32_t(std::min<std::size_t>(body.size(), 0xFFFFFFFFu));
    }
}

// A 48-byte big-endian header ("VAGp", data size at 12, rate at 16, channel byte at 30) and a
// body of 16-byte frames.
bool readVag(const RRef<RMemBlock>& block, SoundInfo& info) {
    // recognise has already checked for the 48 header bytes that the fixed offsets and subspan
    // need.
    const std::span<const std::uint8_t> bytes = block->bytes();
    const std::uint32_t dataSize = readBe32(bytes.data() + 12);
    info.codec = SOUND_CODEC_VAG;
    info.format = SOUND_FORMAT_VAG;
    info.sampleRate = readBe32(bytes.data() + 16);
    info.channels = bytes[30] == 2 ? 2 : 1;
    info.bitsPerSample = 0;
    // Each 16-byte frame gives 28 samples, so 4096 bytes make 256 * 28 = 7168. The product can
    // exceed 32 bits, hence the 64-bit step and the cap.
    info.sampleCount =
        std::uint32_t(std::min<std::uint64_t>(std::uint64_t(dataSize >> 4) * 28, 0xFFFFFFFFu));
    const std::span<const std::uint8_t> body = bytes.subspan(kVagHeaderBytes);
    readVagLoop(body, info);
    info.data = block->makeSubBlock(kVagHeaderBytes);
    return info.data != nullptr;
}

// Recognised only: nothing of these is parsed or played.
void describeUnparsed(SoundInfo& info, std::int32_t codec) {
    // data still holds the whole file and format stays SOUND_FORMAT_NONE; isPlayedSoundCodec
    // refuses these codecs later.
    info.codec = codec;
    info.channels = 0;
    info.sampleRate = 1;
}

bool recognise(const RRef<RMemBlock>& block, SoundInfo& info, std::int32_t codecHint) {
    const std::span<const std::uint8_t> bytes = block->bytes();
    if (codecHint == SOUND_CODEC_OGG_VORBIS) return decodeOggVorbisBlock(block, info);
    if (bytes.size() > 3 && startsWith(bytes, "CWAV", 4)) {
        describeUnparsed(info, SOUND_CODEC_CWAV);
        return true;
    }
    if (bytes.size() > kVagHeaderBytes - 1 && startsWith(bytes, "VAGp", 4))
        return readVag(block, info);
    if (bytes.size() > 3 && startsWith(bytes, "HCA\0", 4)) {
        describeUnparsed(info, SOUND_CODEC_HCA);
        return true;
    }
    if (isRiff(bytes)) {
        if (std::memcmp(bytes.data() + 8, "WAVE", 4) == 0) {
            const RiffChunk fmt = findRiffChunk(bytes, "fmt ");
            // An extensible tag goes to the ATRAC9 reader alone; with another subformat the file
            // is refused, not read as PCM.
            if (fmt && fmt.has(0, 2) && fmt.u16(0) == kWaveTagExtensible)
                return readAtrac9(block, info);
            return readWave(block, info);
        }
        if (std::memcmp(bytes.data() + 8, "XWMA", 4) == 0) return readXwma(block, info);
    }
    return false;
}
}  // namespace

bool decodeSoundHeader(const RRef<RMemBlock>& block, SoundInfo& info, std::int32_t codecHint) {
    std::lock_guard guard(soundDataLock());
    info.clear();
    if (!block) return false;
    // Readers may narrow data to the samples; file keeps the full block, where waveFormat looks up
    // the "fmt " chunk again.
    info.data = block;
    info.file = block;
    info.codec = codecHint;
    if (recognise(block, info, codecHint)) return true;
    info.clear();
    return false;
}
