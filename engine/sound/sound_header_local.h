// The RIFF readers of header recognition. Each fills info from a block that holds "RIFF" and
// its form type, and returns false on a missing chunk or a field it cannot accept.
#pragma once

#include <cstdint>

#include "engine/core/memory/mem_block.h"
#include "engine/sound/riff_chunk_local.h"
#include "engine/sound/sound_info.h"

constexpr std::uint16_t kWaveTagPcm = 1;
constexpr std::uint16_t kWaveTagMsAdpcm = 2;
constexpr std::uint16_t kWaveTagImaAdpcm = 17;
constexpr std::uint16_t kWaveTag100 = 100;
constexpr std::uint16_t kWaveTagExtensible = 0xFFFE;

// Form "WAVE": needs "fmt " and "data".
bool readWave(const RRef<RMemBlock>& block, SoundInfo& info);
// Form "WAVE" with the extensible tag and the ATRAC9 subformat: needs "fmt ", "data", "fact".
bool readAtrac9(const RRef<RMemBlock>& block, SoundInfo& info);
// Form "XWMA": needs "fmt " and "data"; decoded whole to 16-bit PCM.
bool readXwma(const RRef<RMemBlock>& block, SoundInfo& info);
