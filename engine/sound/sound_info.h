// What a sound's header says: its sample bytes, codec, format, rate, length and loop region.
// Filled by header recognition (sound_header.h) and by the Vorbis decoder; the blocks are
// counted references shared with whoever else holds them. A plain value: the owner's lock
// guards it.
#pragma once

#include <cstdint>

#include "engine/core/memory/mem_block.h"

// Codec codes: the encoding of a sound's sample bytes.
enum SoundCodec : std::int32_t {
    SOUND_CODEC_NONE = 0,
    SOUND_CODEC_PCM16 = 2,
    SOUND_CODEC_PCM8 = 11,
    SOUND_CODEC_IMA_ADPCM = 100,
    SOUND_CODEC_WAVE_TAG_100 = 110,
    SOUND_CODEC_MS_ADPCM = 120,
    SOUND_CODEC_CWAV = 140,
    SOUND_CODEC_VAG = 145,
    SOUND_CODEC_MP3 = 200,
    SOUND_CODEC_AAC = 210,
    SOUND_CODEC_OGG_VORBIS = 230,
    SOUND_CODEC_WMA = 250,
    SOUND_CODEC_ATRAC3 = 260,
    SOUND_CODEC_ATRAC9 = 262,
    SOUND_CODEC_HCA = 270,
    SOUND_CODEC_HCA_MX = 271,
    SOUND_CODEC_XWMA = 281,
};

// Format codes: the kind of file, by path extension or by the reader that recognised it.
enum SoundFormat : std::int32_t {
    SOUND_FORMAT_NONE = 0,
    SOUND_FORMAT_WAV = 1,
    SOUND_FORMAT_AIFF = 2,
    SOUND_FORMAT_MP3 = 10,
    SOUND_FORMAT_AAC = 11,
    SOUND_FORMAT_OGG = 12,  // also Ogg Vorbis decoded to 16-bit PCM
    SOUND_FORMAT_WMA = 13,
    SOUND_FORMAT_VAG = 20,
    SOUND_FORMAT_AT3 = 21,
    SOUND_FORMAT_AT9 = 22,
    SOUND_FORMAT_MSF = 23,
    SOUND_FORMAT_HCA = 30,
    SOUND_FORMAT_HCA_MX = 31,
    SOUND_FORMAT_BCWAV = 40,
    SOUND_FORMAT_XWMA = 50,
};

constexpr std::uint32_t kNoLoopPoint = 0xFFFFFFFFu;

struct SoundInfo {
    RRef<RMemBlock> data;  // the sample bytes, usually a view into file
    RRef<RMemBlock> file;  // the whole file as loaded
    std::int32_t codec = SOUND_CODEC_NONE;
    std::int32_t format = SOUND_FORMAT_NONE;
    std::uint32_t sampleRate = 0;   // Hz
    std::uint32_t sampleCount = 0;  // per channel
    std::uint8_t channels = 0;
    std::uint8_t bitsPerSample = 0;
    bool hasLoop = false;
    // Sample frames (bytes from the body start for VAG).
    std::uint32_t loopStart = kNoLoopPoint;
    std::uint32_t loopEnd = kNoLoopPoint;

    // Releases both blocks and resets every field.
    void clear() { *this = SoundInfo{}; }
};
