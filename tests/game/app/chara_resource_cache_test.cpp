/*
 * Runs the character resource cache against real files in a temporary folder: loading by slot
 * index, character, variant, keep value and type, then releasing by area, by game world or
 * entirely. SetUp writes the files, makes the folder the working directory and starts the file
 * system before it creates the cache, and TearDown undoes this in reverse. A load makes its entry
 * visible at once, while the data arrives through polling, so tests that need the contents or a
 * settled state call finishLoads() first.
 */
#include "game/app/chara_resource_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

#include "engine/core/files/file_system.h"
#include "engine/graphics/rani_fixture.h"
#include "tools/content/rani_writer.h"
#include "tools/content/rbox_writer.h"
#include "tools/content/sound_bank_writer.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// Characters 1..20 have files for every variant but character 5, whose rani path names a
// missing file; each has a voice bank.
class CharaResourceCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The test's name is part of the folder, so two tests running at the same time do not
        // delete each other's files.
        folder_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path()) /
                  (std::string("CharaResourceCache.") + info->name());
        // Removes what an earlier run of the same test may have left behind.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fsroot/chara");
        previous_ = std::filesystem::current_path();
        // The file system must start with this as the working directory, because the test files
        // lie in fsroot below it.
        std::filesystem::current_path(folder_);
        fs_ = std::make_unique<RFileSystem>();
        ASSERT_TRUE(fs_->start());
        const Bytes rani = writeRani(rani_fixture::spec());
        const Bytes rbox = writeRbox({});
        for (int chara = 1; chara <= 20; ++chara) {
            if (chara == 5) continue;
            for (int v = 0; v < 12; ++v) {
                write("/chara/c" + name(chara, v) + ".rani", rani);
                write("/chara/c" + name(chara, v) + ".rbox", rbox);
            }
            write("/sound/v" + std::to_string(chara) + ".rarc", writeSoundBank({Bytes{1, 2}}));
        }
        cache_ = std::make_unique<LCharaResourceCache>(
            [this](int chara, int variant) {
                // The strings live in the fixture because the cache gets bare pointers to them.
                // The next call overwrites all three, so a returned set is good only until then.
                paths_[0] = u"/chara/c" + wide(name(chara, variant)) + u".rani";
                paths_[1] = u"/chara/c" + wide(name(chara, variant)) + u".rbox";
                paths_[2] = u"/sound/v" + wide(std::to_string(chara)) + u".rarc";
                // Character 0 and those above 20 get a set without paths.
                if (chara == 0 || chara > 20) return LCharaResourcePaths{};
                return LCharaResourcePaths{paths_[0].c_str(), paths_[1].c_str(), paths_[2].c_str()};
            },
            nullptr);
        // The counters show how often loading began and ended, which is not once per load() call.
        cache_->setLoadHooks([this] { ++begun_; }, [this] { ++ended_; });
    }
    void TearDown() override {
        // The cache goes before the file system it loads through, and the working directory is
        // restored before the folder is removed, since some platforms refuse to delete the current
        // one.
        cache_.reset();
        fs_.reset();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    static std::string name(int chara, int variant) {
        return std::to_string(chara) + "_" + std::to_string(variant);
    }
    // Widens char by char, which is right for the plain ASCII names used here.
    static std::u16string wide(const std::string& s) { return {s.begin(), s.end()}; }
    void write(const std::string& path, const Bytes& bytes) {
        // substr(1) drops the leading slash; joined with an absolute path, the left side would be
        // discarded and the file would land outside the folder.
        std::filesystem::create_directories((folder_ / "fsroot" / path.substr(1)).parent_path());
        std::ofstream(folder_ / "fsroot" / path.substr(1), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // Polls without a limit, so a load that never completes would hang the test here.
    void finishLoads() {
        while (cache_->isLoading()) cache_->pollLoads();
    }

    std::filesystem::path folder_, previous_;
    std::unique_ptr<RFileSystem> fs_;
    std::u16string paths_[3];
    std::unique_ptr<LCharaResourceCache> cache_;
    int begun_ = 0, ended_ = 0;
};

// Keep 0..2 count down one per area change; 3 and 4 outlive area changes but not the game
// world; 5 outlives both. A pinned entry never goes at an area change.
TEST_F(CharaResourceCacheTest, KeepCountersAndPinsAcrossAreaChanges) {
    // With keep 1 the first area change leaves the entry at 0 and the second frees it, so it is
    // seen once in three checks. The last row pins an entry with keep 0: it passes all three area
    // changes but still goes with the game world.
    struct Case {
        int keep;
        bool pinned;
        int areasSurvived;  // of three area changes
        bool survivesWorld;
    } cases[] = {{0, false, 0, false}, {1, false, 1, false}, {2, false, 2, false},
                 {3, false, 3, false}, {4, false, 3, false}, {5, false, 3, true},
                 {0, true, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keep " << c.keep << " pinned " << c.pinned);
        ASSERT_TRUE(cache_->load(4, 2, 1, c.keep, 1));
        if (c.pinned) cache_->pin(4, 2, 1);
        finishLoads();
        int survived = 0;
        for (int area = 0; area < 3; ++area) {
            cache_->releaseUnused();
            survived += cache_->rani(4, 2, 1) != nullptr;
        }
        EXPECT_EQ(survived, c.areasSurvived);
        cache_->releaseGameWorld();
        EXPECT_EQ(cache_->rani(4, 2, 1) != nullptr, c.survivesWorld);
        // Empties the cache for the next row; the keep 5 entry is still loaded at this point.
        cache_->releaseAll();
        EXPECT_EQ(cache_->usedSlotCount(), 0);
    }
}

// Character 12 brings 13, in variant 0 for both variants tried here, and 17 brings 18 in its own
// variant. The companion takes over the keep value of the load that brought it.
TEST_F(CharaResourceCacheTest, CompanionsLoadWithTheirCharacter) {
    ASSERT_TRUE(cache_->load(4, 12, 2, 1, 1));
    EXPECT_EQ(cache_->usedSlotCount(), 2);
    EXPECT_NE(cache_->rani(4, 12, 2), nullptr);
    EXPECT_NE(cache_->rani(4, 13, 0), nullptr);
    EXPECT_EQ(cache_->keep(13, 0), 1);
    // Type 2 asks for streaming, but this reaches only character 17 itself.
    ASSERT_TRUE(cache_->load(4, 17, 3, 1, 2));
    ASSERT_NE(cache_->rani(4, 18, 3), nullptr);
    EXPECT_FALSE(cache_->rani(4, 18, 3)->isStreaming());  // companions load whole
    EXPECT_TRUE(cache_->rani(4, 17, 3)->isStreaming());
    // A companion that fails makes the load fail; the character itself stays loaded.
    std::filesystem::remove(folder_ / "fsroot/chara/c18_1.rani");
    EXPECT_FALSE(cache_->load(4, 17, 1, 1, 1));
    EXPECT_NE(cache_->rani(4, 17, 1), nullptr);
    EXPECT_EQ(cache_->slotOf(4, 18, 1), -1);
    // A character whose own file is missing still brings its companion.
    cache_->releaseAll();
    std::filesystem::remove(folder_ / "fsroot/chara/c12_5.rani");
    EXPECT_FALSE(cache_->load(4, 12, 5, 3, 1));
    EXPECT_EQ(cache_->slotOf(4, 12, 5), -1);
    EXPECT_NE(cache_->rani(4, 13, 0), nullptr);
    EXPECT_EQ(cache_->keep(13, 0), 3);
}

TEST_F(CharaResourceCacheTest, ARaniThatCannotOpenRecordsNothing) {
    ASSERT_TRUE(cache_->load(4, 2, 0, 5, 1));
    // Finishes the good load first, so that the begin counter can change afterwards only through
    // the loads that fail.
    finishLoads();
    const int begun = begun_;
    EXPECT_FALSE(cache_->load(4, 5, 0, 5, 1));  // path given, file missing
    // Index 0 is a player slot, which must stay as empty after the failure as the shared entry
    // does.
    EXPECT_FALSE(cache_->load(0, 5, 0, 5, 1));
    EXPECT_EQ(cache_->slotOf(4, 5, 0), -1);
    EXPECT_EQ(cache_->slotOf(0, 5, 0), -1);
    EXPECT_EQ(cache_->keep(5, 0), 0);
    EXPECT_EQ(cache_->usedSlotCount(), 1);
    EXPECT_FALSE(cache_->isLoading());
    EXPECT_EQ(begun_, begun);
    // The next load takes the next free slot; no two entries share one.
    ASSERT_TRUE(cache_->load(4, 3, 0, 0, 1));
    EXPECT_NE(cache_->slotOf(4, 3, 0), cache_->slotOf(4, 2, 0));
}

TEST_F(CharaResourceCacheTest, RefusesArgumentsOutOfRange) {
    // Each row breaks one limit: index 5 or -1, character 79 or -1, variant 12 or -1, type 3. The
    // last row repeats variant 12 with a player index. No slot may be taken by a refused load.
    struct Case {
        int index, chara, variant, type;
    } cases[] = {{5, 2, 0, 1},  {-1, 2, 0, 1}, {4, 79, 0, 1}, {4, -1, 0, 1},
                 {4, 2, 12, 1}, {4, 2, -1, 1}, {4, 2, 0, 3},  {0, 2, 12, 1}};
    for (const Case& c : cases)
        EXPECT_FALSE(cache_->load(c.index, c.chara, c.variant, 0, c.type)) << c.index << c.chara;
    EXPECT_EQ(cache_->usedSlotCount(), 0);
}

// The keep value only rises while the type stays the same: 0, then 2, then still 2 after a load
// with 1.
TEST_F(CharaResourceCacheTest, ReloadsKeepOneSlot) {
    ASSERT_TRUE(cache_->load(4, 2, 0, 0, 1));
    ASSERT_TRUE(cache_->load(4, 2, 0, 2, 1));
    EXPECT_EQ(cache_->usedSlotCount(), 1);
    EXPECT_EQ(cache_->keep(2, 0), 2);
    ASSERT_TRUE(cache_->load(4, 2, 0, 1, 1));
    EXPECT_EQ(cache_->keep(2, 0), 2);          // the larger keep stays
    ASSERT_TRUE(cache_->load(4, 2, 0, 1, 2));  // another type: freed and reloaded streaming
    EXPECT_EQ(cache_->usedSlotCount(), 1);
    EXPECT_TRUE(cache_->rani(4, 2, 0)->isStreaming());
    ASSERT_TRUE(cache_->load(1, 2, 0, 0, 1));  // a player slot is an entry of its own
    EXPECT_EQ(cache_->usedSlotCount(), 2);
}

// A player slot answers for the character and colour it holds only; loading another character
// into it replaces the one it held.
TEST_F(CharaResourceCacheTest, PlayerSlotsAnswerOnlyForTheirOwnCharacter) {
    ASSERT_TRUE(cache_->load(0, 2, 1, 0, 1));
    finishLoads();
    EXPECT_GE(cache_->slotOf(0, 2, 1), 0);
    EXPECT_NE(cache_->rani(0, 2, 1), nullptr);
    // The first pair differs from the held entry in character, the second only in colour; both
    // must miss.
    for (const auto& [chara, variant] : {std::pair{3, 1}, std::pair{2, 0}}) {
        EXPECT_EQ(cache_->slotOf(0, chara, variant), -1) << chara << variant;
        EXPECT_EQ(cache_->rani(0, chara, variant), nullptr);
        EXPECT_EQ(cache_->boxes(0, chara, variant), nullptr);
    }
    ASSERT_TRUE(cache_->load(0, 3, 1, 0, 1));
    finishLoads();
    EXPECT_GE(cache_->slotOf(0, 3, 1), 0);
    EXPECT_EQ(cache_->slotOf(0, 2, 1), -1);
    // The count stays at one because character 3 took the place of character 2.
    EXPECT_EQ(cache_->usedSlotCount(), 1);
}

TEST_F(CharaResourceCacheTest, PlayerColoursShareTheVoiceBankOnceRead) {
    ASSERT_TRUE(cache_->load(0, 4, 0, 0, 1));
    ASSERT_TRUE(cache_->load(1, 4, 1, 0, 1));
    ASSERT_TRUE(cache_->load(4, 4, 6, 5, 1));  // event variants load no bank
    // Three loads in a row count as one beginning, and finishing them all counts as one end.
    EXPECT_EQ(begun_, 1);
    EXPECT_EQ(cache_->voiceBank(4), nullptr);  // not read yet
    finishLoads();
    EXPECT_EQ(ended_, 1);
    // The variant doubles as the player index: player 0 holds colour 0 and player 1 holds colour
    // 1.
    for (int variant : {0, 1}) {
        EXPECT_TRUE(cache_->rani(variant, 4, variant)->isLoaded());
        EXPECT_EQ(cache_->boxes(variant, 4, variant)->bytes().size(), writeRbox({}).size());
    }
    const RRef<RMemBlock> bank = cache_->voiceBank(4);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->size(), writeSoundBank({Bytes{1, 2}}).size());
    // The bank goes with the two colours, although variant 6 of the same character stays loaded
    // through its keep of 5.
    cache_->releaseGameWorld();  // both colours go
    EXPECT_EQ(cache_->voiceBank(4), nullptr);
    EXPECT_NE(cache_->rani(4, 4, 6), nullptr);
}

// Only two files are written, so the other ids asked for give null. The 16 and 32 tables are
// separate: id 7 is filled in the second and empty in the first.
TEST_F(CharaResourceCacheTest, SharedAnimationsLoadWhereFilesExist) {
    const Bytes rani = writeRani(rani_fixture::spec());
    write("/chara/tree_feeler.rani", rani);
    std::filesystem::create_directories(folder_ / "fsroot/spec_win/lang_en/misc");
    write("/spec_win/lang_en/misc/ui_comm.rani", rani);
    cache_->loadSharedAnimations();
    EXPECT_NE(cache_->sharedRani16(1), nullptr);
    EXPECT_EQ(cache_->sharedRani16(2), nullptr);
    EXPECT_NE(cache_->sharedRani32(7), nullptr);
    EXPECT_TRUE(cache_->sharedRani32(7)->isStreaming());
    EXPECT_EQ(cache_->sharedRani16(7), nullptr);
    EXPECT_EQ(cache_->sharedRani32(9), nullptr);
}
}  // namespace
