// Header recognition: what codec a sound file's bytes are in and where its samples lie. Reads
// RIFF WAVE (PCM, ADPCM and ATRAC9), RIFF XWMA, VAG, CWAV and HCA headers, and decodes Ogg Vorbis
// whole when told to expect it. Every length and offset is checked against the block. Main
// thread only (takes the sound-data lock).
#pragma once

#include <cstdint>

#include "engine/core/memory/mem_block.h"
#include "engine/sound/sound_info.h"

// Fills info from the file in block; codecHint is the codec its path suggests
// (soundCodecFromPath). Only SOUND_CODEC_OGG_VORBIS changes what is tried: Ogg data is not
// recognised otherwise. False, with info cleared, when nothing recognises the bytes.
bool decodeSoundHeader(const RRef<RMemBlock>& block, SoundInfo& info, std::int32_t codecHint);
