// Sound file kinds by path: the format code of a path's extension and the codec that header
// recognition is told to expect for it. Pure functions; any thread may call.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/sound/sound_info.h"

// By the lower-cased extension: ".wav" gives SOUND_FORMAT_WAV; unknown ones SOUND_FORMAT_NONE.
std::int32_t soundFormatFromPath(std::u16string_view path);
// The codec hint of that path's format (SOUND_CODEC_OGG_VORBIS for ".ogg").
std::int32_t soundCodecFromPath(std::u16string_view path);
