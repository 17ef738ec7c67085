// The sample sound banks read back as the game reads them.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/files/memfs_image.h"
#include "engine/core/memory/mem_block.h"
#include "engine/sound/sound_bank.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_info.h"
#include "game/app/character_voice_table.h"
#include "game/app/sound_effect_table.h"
#include "tools/content/sample_sound_content.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

namespace {
// Copies the file into a memory block, since the bank readers take blocks and not the root's
// vectors. A path the root does not hold gives null.
RRef<RMemBlock> blockOf(const SampleRoot& root, std::string_view path) {
    const std::vector<std::uint8_t>* bytes = root.find(path);
    if (!bytes) return nullptr;
    RRef<RMemBlock> block = RMemBlock_heap::create(bytes->size());
    std::copy(bytes->begin(), bytes->end(), block->data());
    return block;
}

// Makes a fresh sound for each entry, so nothing left from an earlier one can make this one pass.
// A null block gives false before openBlock is reached.
bool opens(const RRef<RMemBlock>& block) {
    RRef<RSoundData> sound = makeRef<RSoundData>();
    return block && sound->openBlock(block, 0) && sound->hasData();
}
}  // namespace

// Runs the sound producer alone on an empty root, so the rest of the sample root need not be
// generated.
TEST(SampleSoundBanks, EveryEntryTheTablesNameOpens) {
    SampleRoot root;
    produceSoundBanks(root);
    const RRef<RMemBlock> effects = blockOf(root, "/spec_win/sound/COMMON_SE.rarc");
    // The count takes in entry 0, which must be empty, so the loop below opens ids 1 to
    // kSoundEffectCount - 1.
    ASSERT_EQ(soundBankEntryCount(effects), std::uint32_t(kSoundEffectCount));
    EXPECT_EQ(soundBankEntry(effects, 0), nullptr);
    for (int id = 1; id < kSoundEffectCount; ++id)
        EXPECT_TRUE(opens(soundBankEntry(effects, std::uint32_t(id)))) << id;

    // Type 1's voices from its bank, the system voices (row 0) from theirs.
    for (const auto& [row, path] :
         {std::pair{1, kSampleVoiceBankPath}, std::pair{0, kSampleSystemVoiceBankPath}}) {
        const RRef<RMemBlock> voices = blockOf(root, path);
        for (int kind = 1; kind < characterVoiceKindCount(row); ++kind) {
            for (std::uint16_t entry : characterVoiceAlternatives(row, kind)) {
                // Entry number 0 in the alternatives is passed over, as entry 0 is in the effects
                // bank.
                if (entry != 0) {
                    EXPECT_TRUE(opens(soundBankEntry(voices, entry))) << row << " " << kind;
                }
            }
        }
    }
    const RRef<RMemBlock> narration = blockOf(root, "/spec_win/voice/voice.memfs");
    RRef<RSoundData> line = makeRef<RSoundData>();
    // Asserted, not just expected: the format read next means something only once the block has
    // opened.
    ASSERT_TRUE(line->openBlock(memfsReadFile(narration, nullptr, u"/ODRK.xwm"), 0));
    EXPECT_EQ(line->info().format, SOUND_FORMAT_XWMA);
}
