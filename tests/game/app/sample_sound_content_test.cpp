/*
 * Opens the sounds of the generated sample files through the engine's bank and memfs readers,
 * taking the files by position: effects, music, voices, system voices, then an image holding
 * /ODRK.xwm.
 */
#include "tools/content/sample_sound_content.h"

#include <gtest/gtest.h>

#include "engine/core/files/memfs_image.h"
#include "engine/core/memory/mem_block.h"
#include "engine/sound/sound_bank.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_test_support.h"
#include "game/app/bgm_table.h"

namespace {
// A null block gives false before openBlock is reached, so an empty bank entry fails its
// expectation.
bool opens(const RRef<RMemBlock>& block) {
    RRef<RSoundData> sound = makeRef<RSoundData>();
    return block && sound->openBlock(block, 0) && sound->hasData();
}
}  // namespace

// Every file the game reads from the samples opens as it would in the game.
TEST(SampleSoundContent, FilesOpenAsTheGameReadsThem) {
    const std::vector<SampleContentFile> files = sampleSoundContent();
    // Indexes 0 to 4 below rely on this count, so a mismatch stops the test.
    ASSERT_EQ(files.size(), 5u);
    const RRef<RMemBlock> effects = blockOf(files[0].bytes);
    // The count includes the empty entry 0, leaving ids 1 to 262 for the loop.
    ASSERT_EQ(soundBankEntryCount(effects), 263u);
    EXPECT_EQ(soundBankEntry(effects, 0), nullptr);
    for (std::uint32_t id = 1; id < 263; ++id)
        EXPECT_TRUE(opens(soundBankEntry(effects, id))) << id;

    const RRef<RMemBlock> music = blockOf(files[1].bytes);
    // The path comes from the game's own table, so the image must store the track under that name.
    const std::u16string track = bgmTable()[kSampleBgmId].file;
    RRef<RSoundData> sound = makeRef<RSoundData>();
    ASSERT_TRUE(sound->openBlock(memfsReadFile(music, nullptr, track), 0));
    EXPECT_TRUE(sound->info().hasLoop);

    const RRef<RMemBlock> voices = blockOf(files[2].bytes);
    EXPECT_TRUE(opens(soundBankEntry(voices, 63)));
    // The system voices: entries 3-11 are the voice kinds 1-9 the announcements play.
    const RRef<RMemBlock> system = blockOf(files[3].bytes);
    for (std::uint32_t entry = 3; entry <= 11; ++entry)
        EXPECT_TRUE(opens(soundBankEntry(system, entry))) << entry;
    EXPECT_TRUE(opens(memfsReadFile(blockOf(files[4].bytes), nullptr, u"/ODRK.xwm")));
}
