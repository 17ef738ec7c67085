// The sound bank reader over untrusted bytes: every entry it hands out must lie inside the bank,
// and each is given to header recognition as the game does with its effects. Inputs under 128
// bytes are also wrapped as the first entry of a well-formed bank, so seeds need no stored files.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/memory/heap.h"
#include "engine/sound/sound_bank.h"
#include "engine/sound/sound_header.h"
#include "tools/content/sound_bank_writer.h"

namespace {
void readBank(const std::vector<std::uint8_t>& bytes) {
    RRef<RMemBlock> bank = RMemBlock_heap::create(bytes.size(), 1, HEAP_MAIN);
    if (!bytes.empty()) std::memcpy(bank->data(), bytes.data(), bytes.size());
    const std::uint32_t count = soundBankEntryCount(bank);
    for (std::uint32_t i = 0; i < count && i < 300; ++i) {
        RRef<RMemBlock> entry = soundBankEntry(bank, i);
        if (!entry) continue;
        if (entry->data() < bank->data() ||
            entry->data() + entry->size() > bank->data() + bank->size())
            __builtin_trap();
        SoundInfo info;
        decodeSoundHeader(entry, info, 0);
    }
    soundBankEntry(bank, count);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readBank(std::vector<std::uint8_t>(data, data + size));
    if (size < 128)
        readBank(writeSoundBank({std::vector<std::uint8_t>(data, data + size), std::nullopt}));
    return 0;
}
