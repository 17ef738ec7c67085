// xWMA files decoded whole: the "fmt " chunk describes the WMA stream, "dpds" holds the running
// total of decoded bytes after each packet, and "data" holds the packets back to back, each one
// block-align bytes long. The packets go through libavcodec's WMA decoder (no other part of that
// library is used) into one block of 16-bit PCM from the device heap. Runs on the calling
// thread.
#pragma once

#include "engine/core/memory/mem_block.h"
#include "engine/sound/sound_info.h"

// Fills info with the PCM (codec SOUND_CODEC_PCM16, format SOUND_FORMAT_XWMA) and info.file with
// block. False, with info empty, when a chunk is missing, no sample decodes, the format is not WMA
// version 1, 2 or Pro, or the decoder refuses the stream.
bool decodeXwmaBlock(const RRef<RMemBlock>& block, SoundInfo& info);
