/*
 * Builds small banks with writeSoundBank, reads them back through soundBankEntryCount and
 * soundBankEntry, then patches single fields of a good bank to see what the reader still admits. A
 * bad count or table offset leaves no entries at all, while a bad table row costs that entry
 * alone.
 */
#include <gtest/gtest.h>

#include "engine/sound/sound_bank.h"
#include "sound_test_support.h"
#include "tools/content/sound_bank_writer.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// Writes the lowest byte first and never grows the vector, so at + 3 must already lie inside it.
void put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

// A null block also becomes an empty vector, so checks for a missing entry compare with nullptr
// instead.
Bytes entryBytes(const RRef<RMemBlock>& block) {
    return block ? Bytes(block->data(), block->data() + block->size()) : Bytes{};
}
}  // namespace

TEST(SoundBank, EntriesAreViewsOfTheirBytes) {
    const Bytes a = {1, 2, 3}, c(100, 7);
    RRef<RMemBlock> bank = blockOf(writeSoundBank({a, std::nullopt, c}));
    ASSERT_EQ(soundBankEntryCount(bank), 3u);
    EXPECT_EQ(entryBytes(soundBankEntry(bank, 0)), a);
    EXPECT_EQ(soundBankEntry(bank, 1), nullptr);  // offset 0: empty
    EXPECT_EQ(entryBytes(soundBankEntry(bank, 2)), c);
    EXPECT_EQ(soundBankEntry(bank, 3), nullptr);
    EXPECT_EQ(soundBankEntry(bank, 0xFFFFFFFFu), nullptr);
}

// Each lie in the header or the table would read outside the file if it were believed.
TEST(SoundBank, RefusesWhatLiesOutsideTheFile) {
    const Bytes good = writeSoundBank({Bytes{1, 2, 3, 4}, Bytes{5, 6}});
    const std::size_t size = good.size();
    // The patched fields are the count at 16, the table offset at 20, and the first row's offset
    // at 24 and size at 28. In the wrapping table case, 0xFFFFFFF0 plus two 8-byte rows is exactly
    // 2^32, which is 0 in 32-bit arithmetic.
    struct Case {
        const char* name;
        std::size_t at;
        std::uint32_t value;
        std::uint32_t count;  // entries the reader admits
        bool firstPresent;
    } cases[] = {
        {"count past the file", 16, 1000, 0, false},
        {"huge count", 16, 0xFFFFFFFFu, 0, false},
        {"table past the file", 20, std::uint32_t(size), 0, false},
        {"table offset wraps", 20, 0xFFFFFFF0u, 0, false},
        {"entry offset past the file", 24, std::uint32_t(size + 1), 2, false},
        {"entry size past the file", 28, std::uint32_t(size), 2, false},
        {"entry size wraps", 28, 0xFFFFFFFFu, 2, false},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        put32(bytes, c.at, c.value);
        RRef<RMemBlock> bank = blockOf(bytes);
        EXPECT_EQ(soundBankEntryCount(bank), c.count) << c.name;
        EXPECT_EQ(soundBankEntry(bank, 0) != nullptr, c.firstPresent) << c.name;
        // The second row was not patched, so it must still give its two bytes.
        if (c.count == 2) {
            EXPECT_EQ(entryBytes(soundBankEntry(bank, 1)), (Bytes{5, 6})) << c.name;
        }
    }
    EXPECT_EQ(soundBankEntryCount(blockOf(Bytes(23, 0))), 0u);
    EXPECT_EQ(soundBankEntryCount(nullptr), 0u);
}
