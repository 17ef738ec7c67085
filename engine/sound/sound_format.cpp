/*
 * Maps a path to a format code and then to a codec hint by scanning two small tables.
 * soundCodecFromPath goes through soundFormatFromPath, so a new file kind needs a row in both
 * tables to get a hint. The file itself is not opened, and header recognition may settle on a
 * different codec.
 */
#include "engine/sound/sound_format.h"

#include <array>
#include <string>

#include "engine/core/text/path_utils.h"

namespace {
struct ExtensionFormat {
    std::u16string_view extension;
    std::int32_t format;
};
// Extensions are stored in lower case with their dot, the form the lookup compares; several may
// share a format, as .ogg and .oga do.
constexpr std::array<ExtensionFormat, 16> kExtensions{{
    {u".wav", SOUND_FORMAT_WAV},
    {u".aif", SOUND_FORMAT_AIFF},
    {u".aiff", SOUND_FORMAT_AIFF},
    {u".mp3", SOUND_FORMAT_MP3},
    {u".aac", SOUND_FORMAT_AAC},
    {u".ogg", SOUND_FORMAT_OGG},
    {u".oga", SOUND_FORMAT_OGG},
    {u".wma", SOUND_FORMAT_WMA},
    {u".vag", SOUND_FORMAT_VAG},
    {u".at9", SOUND_FORMAT_AT9},
    {u".at3", SOUND_FORMAT_AT3},
    {u".msf", SOUND_FORMAT_MSF},
    {u".hca", SOUND_FORMAT_HCA},
    {u".hcamx", SOUND_FORMAT_HCA_MX},
    {u".bcwav", SOUND_FORMAT_BCWAV},
    {u".xwm", SOUND_FORMAT_XWMA},
}};

struct FormatCodec {
    std::int32_t format;
    std::int32_t codec;
};
// Has no row for SOUND_FORMAT_MSF, so .msf gives SOUND_CODEC_NONE. The WAV row is a starting
// guess: readWave replaces it with the codec of the format tag.
constexpr std::array<FormatCodec, 13> kHints{{
    {SOUND_FORMAT_WAV, SOUND_CODEC_PCM16},
    {SOUND_FORMAT_AIFF, SOUND_CODEC_PCM16},
    {SOUND_FORMAT_MP3, SOUND_CODEC_MP3},
    {SOUND_FORMAT_AAC, SOUND_CODEC_AAC},
    {SOUND_FORMAT_OGG, SOUND_CODEC_OGG_VORBIS},
    {SOUND_FORMAT_WMA, SOUND_CODEC_WMA},
    {SOUND_FORMAT_VAG, SOUND_CODEC_VAG},
    {SOUND_FORMAT_AT3, SOUND_CODEC_ATRAC3},
    {SOUND_FORMAT_AT9, SOUND_CODEC_ATRAC9},
    {SOUND_FORMAT_HCA, SOUND_CODEC_HCA},
    {SOUND_FORMAT_HCA_MX, SOUND_CODEC_HCA_MX},
    {SOUND_FORMAT_BCWAV, SOUND_CODEC_CWAV},
    {SOUND_FORMAT_XWMA, SOUND_CODEC_XWMA},
}};
}  // namespace

std::int32_t soundFormatFromPath(std::u16string_view path) {
    const std::u16string extension = pathExtensionLower(path);
    for (const ExtensionFormat& entry : kExtensions) {
        if (extension == entry.extension) return entry.format;
    }
    return SOUND_FORMAT_NONE;
}

std::int32_t soundCodecFromPath(std::u16string_view path) {
    const std::int32_t format = soundFormatFromPath(path);
    for (const FormatCodec& entry : kHints) {
        if (entry.format == format) return entry.codec;
    }
    return SOUND_CODEC_NONE;
}
