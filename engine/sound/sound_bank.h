// Sound banks (".rarc"): many sound files in one, read whole into one block. Little-endian
// layout: 16 bytes not read, the entry count (u32) at 16, the offset of the entry table (u32) at
// 20; entry i is 12 bytes at table + 12 i: the data offset from the start of the file (0 = an
// empty entry), the data size, and 4 bytes not read. A bank whose entry table does not lie
// inside the file has no entries; an entry whose data does not lie inside it is empty. Pure
// functions over the block; any thread.
//
//   RRef<RMemBlock> bank = loader.loadFile(u"/spec_win/sound/COMMON_SE.rarc", 0, 32);
//   for (std::uint32_t i = 0; i < soundBankEntryCount(bank); ++i)
//       if (RRef<RMemBlock> entry = soundBankEntry(bank, i)) sound->openBlock(entry, 0);
#pragma once

#include <cstdint>

#include "engine/core/memory/mem_block.h"

// The stated entry count when the header and the whole entry table lie inside the bank; else 0.
std::uint32_t soundBankEntryCount(const RRef<RMemBlock>& bank);
// A view of entry index's data (keeping the bank alive), or null: index not below the count,
// offset 0, or data reaching past the end of the bank.
RRef<RMemBlock> soundBankEntry(const RRef<RMemBlock>& bank, std::uint32_t index);
