/*
 * Checks that a path's extension alone selects the container format and the codec, through a table
 * that puts each path to both lookup functions.
 */
#include "engine/sound/sound_format.h"

#include <gtest/gtest.h>

namespace {
// The extension must match as a whole and needs its dot: "a.wave" and a bare "wav" both give NONE.
// A known format need not imply a codec, as "a.msf" shows.
TEST(SoundFormatFromPath, ExtensionsInAnyCase) {
    const struct {
        const char16_t* path;
        std::int32_t format;
        std::int32_t codec;
    } cases[] = {
        {u"/se/hit.wav", SOUND_FORMAT_WAV, SOUND_CODEC_PCM16},
        {u"/se/HIT.WAV", SOUND_FORMAT_WAV, SOUND_CODEC_PCM16},
        {u"a.aiff", SOUND_FORMAT_AIFF, SOUND_CODEC_PCM16},
        {u"a.Ogg", SOUND_FORMAT_OGG, SOUND_CODEC_OGG_VORBIS},
        {u"a.oga", SOUND_FORMAT_OGG, SOUND_CODEC_OGG_VORBIS},
        {u"a.hca", SOUND_FORMAT_HCA, SOUND_CODEC_HCA},
        {u"a.hcamx", SOUND_FORMAT_HCA_MX, SOUND_CODEC_HCA_MX},
        {u"a.bcwav", SOUND_FORMAT_BCWAV, SOUND_CODEC_CWAV},
        {u"/voice/n01.xwm", SOUND_FORMAT_XWMA, SOUND_CODEC_XWMA},
        {u"a.at9", SOUND_FORMAT_AT9, SOUND_CODEC_ATRAC9},
        {u"a.msf", SOUND_FORMAT_MSF, SOUND_CODEC_NONE},
        {u"a.wave", SOUND_FORMAT_NONE, SOUND_CODEC_NONE},
        {u"wav", SOUND_FORMAT_NONE, SOUND_CODEC_NONE},
        {u"", SOUND_FORMAT_NONE, SOUND_CODEC_NONE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(soundFormatFromPath(c.path), c.format);
        EXPECT_EQ(soundCodecFromPath(c.path), c.codec);
    }
}
}  // namespace
