// Ogg Vorbis files decoded whole: the three headers are read from a file held in a block and
// every audio packet is decoded into one block of 16-bit PCM from the device heap. Runs on the
// calling thread.
#pragma once

#include "engine/core/memory/mem_block.h"
#include "engine/sound/sound_info.h"

// Fills info with the PCM (codec SOUND_CODEC_PCM16, format SOUND_FORMAT_OGG) and info.file
// with block. False, with info empty, when the headers cannot be read or the decode is refused.
bool decodeOggVorbisBlock(const RRef<RMemBlock>& block, SoundInfo& info);
