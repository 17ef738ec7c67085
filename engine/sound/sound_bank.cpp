/*
 * Finds entries in a bank by checking the header, then the table, then the entry's own range,
 * before handing out a view of the block.
 */
#include "engine/sound/sound_bank.h"

#include "engine/core/util/byte_order.h"

namespace {
constexpr std::size_t kHeaderBytes = 24;
constexpr std::size_t kEntryBytes = 12;

// The table's offset when the header and the table fit; else the count is 0.
std::uint32_t checkedCount(const RMemBlock& bank, std::size_t& table) {
    const std::size_t size = bank.size();
    if (size < kHeaderBytes) return 0;
    const std::uint32_t count = readLe32(bank.data() + 16);
    table = readLe32(bank.data() + 20);
    // Dividing avoids overflow from a huge count: 64 bytes with the table at 24 leave 40, room for
    // 3 entries.
    if (table > size || (size - table) / kEntryBytes < count) return 0;
    return count;
}
}  // namespace

std::uint32_t soundBankEntryCount(const RRef<RMemBlock>& bank) {
    std::size_t table = 0;
    return bank ? checkedCount(*bank, table) : 0;
}

RRef<RMemBlock> soundBankEntry(const RRef<RMemBlock>& bank, std::uint32_t index) {
    if (!bank) return nullptr;
    std::size_t table = 0;
    // This call also sets table, so it must come before the entry address is worked out.
    if (index >= checkedCount(*bank, table)) return nullptr;
    const std::uint8_t* entry = bank->data() + table + kEntryBytes * index;
    const std::size_t offset = readLe32(entry);
    const std::size_t size = readLe32(entry + 4);
    if (offset == 0 || offset > bank->size() || size > bank->size() - offset) return nullptr;
    return bank->makeSubBlock(offset, size);
}
