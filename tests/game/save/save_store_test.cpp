// The save store over the Steam stand-in: saving and loading, the backup a damaged or missing
// main file falls back to, damaged bytes kept aside, and the sanitising of a loaded record.
#include "game/save/save_store.h"

#include "engine/core/cloud/cloud_save.h"
#include "game/save/save_record_codec.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace steam = platform::steam;
namespace cloud = savedata_steam;

namespace {
using Bytes = std::vector<std::uint8_t>;

// The gold value marks which save a test got back, so each record in a test takes a different
// amount. The volumes are set to values that loading leaves alone, so a stored copy comes back
// equal with nothing sanitised.
SaveRecord recordWithGold(std::int32_t gold) {
    SaveRecord record;
    record.gold = gold;
    record.volumes = {0.3f, 0.4f, 1.0f, 1.0f};
    return record;
}

// Encodes straight through the codec rather than the store, giving the tests an independent
// picture of the file to compare or damage. The buffer gets its full size first because the
// fixed-extent span must match it exactly.
Bytes encoded(const SaveRecord& record) {
    Bytes bytes(kSaveRecordBytes);
    encodeSaveRecord(record, std::span<std::uint8_t, kSaveRecordBytes>(bytes.data(), bytes.size()));
    return bytes;
}

class SaveStore : public SteamStandInTest {
protected:
    void SetUp() override {
        SteamStandInTest::SetUp();
        cloud::setCloudSaveSettings({});
    }

    // Stores raw bytes as the main file, as a damaged or foreign file would be.
    static void storeMain(const Bytes& bytes) {
        // The entry takes a non-const pointer, hence the cast. The bytes belong to the caller and
        // stay alive until the wait below returns.
        cloud::SaveFileEntry entry{kSaveFileName, const_cast<std::uint8_t*>(bytes.data()),
                                   std::uint32_t(bytes.size()), 0};
        ASSERT_TRUE(cloud::steamSaveWrite({&entry, 1}, kSaveFolder));
        // The write is finished only once the wait returns, so a read after this helper sees the
        // new file. A failed assertion leaves just this helper, not the test that called it.
        ASSERT_EQ(cloud::waitSteamSaveResult(), 0);
    }

    static Bytes storedFile(const std::string& name) {
        // Larger than any file these tests store (8176 or 9000 bytes), so a surplus tail would
        // show up in a comparison.
        Bytes bytes(100000);
        // A zero or negative count gives an empty vector. Without the clamp, a negative count
        // would turn into a huge size in the cast.
        bytes.resize(std::size_t(std::max(
            0, steam::remoteStorage()->fileRead(name, bytes.data(), std::int32_t(bytes.size())))));
        return bytes;
    }

    // A fixed clock keeps whatever the store derives from the time the same on each run.
    LSaveStore store{[] { return std::uint64_t(1700000000); }};
};

TEST_F(SaveStore, NothingSavedGives2AndLeavesTheRecord) {
    SaveRecord live = recordWithGold(5);
    LLoadOutcome outcome = store.read(live);
    EXPECT_EQ(outcome.code, 2);
    EXPECT_FALSE(outcome.fromBackup);
    EXPECT_FALSE(outcome.keptDamaged);
    EXPECT_EQ(live, recordWithGold(5));
}

TEST_F(SaveStore, SaveThenLoadInANewProcessGivesTheRecord) {
    ASSERT_EQ(store.write(recordWithGold(10)), 0);
    EXPECT_EQ(storedFile("vosk00/data.sav"), encoded(recordWithGold(10)));
    EXPECT_EQ(storedFile("vosk00/data.sav").size(), 8176u);
    // The restart and the second store ensure that the record comes from the stored files, not
    // from anything the first store still holds.
    restartStandIn();
    LSaveStore later;
    SaveRecord loaded;
    LLoadOutcome outcome = later.read(loaded);
    EXPECT_EQ(outcome.code, 0);
    EXPECT_EQ(outcome.sanitized, 0);
    EXPECT_EQ(loaded, recordWithGold(10));
}

TEST_F(SaveStore, BackupHoldsTheLastGoodRecord) {
    ASSERT_EQ(store.write(recordWithGold(1)), 0);
    EXPECT_TRUE(storedFile("vosk00_bak/data.sav").empty());  // no earlier record yet
    ASSERT_EQ(store.write(recordWithGold(2)), 0);
    // The second write moves the previous record to the backup: after saving gold 1 and then 2,
    // the backup holds 1 and the main file 2.
    EXPECT_EQ(storedFile("vosk00_bak/data.sav"), encoded(recordWithGold(1)));
    EXPECT_EQ(storedFile("vosk00/data.sav"), encoded(recordWithGold(2)));
}

// Each damaged main file: with no backup the load fails and the live record stays; with one
// the backup is loaded and the load says so; either way the damaged bytes are kept aside.
TEST_F(SaveStore, DamagedMainFileIsKeptAndTheBackupLoaded) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        bool headerIntact = false;  // a whole record with a sound header still leads the file
    };
    // The cuts range from a few bytes to one short of the full 8176. The last case grows the file
    // instead: a whole record followed by 824 bytes of filler.
    const Case cases[] = {
        {"cut to 4 bytes", [](Bytes& b) { b.resize(4); }},
        {"cut to 12 bytes", [](Bytes& b) { b.resize(12); }},
        {"cut to 4000 bytes", [](Bytes& b) { b.resize(4000); }},
        {"cut to 8175 bytes", [](Bytes& b) { b.resize(8175); }},
        {"bit flip in the magic", [](Bytes& b) { b[1] ^= 0x04; }},
        {"bit flip in the size", [](Bytes& b) { b[9] ^= 0x01; }},
        {"another version", [](Bytes& b) { b[7] = '2'; }},
        {"another size", [](Bytes& b) { b.resize(9000, 0x5A); }, true},
    };
    for (bool withBackup : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (withBackup ? " with backup" : ""));
            restartStandIn();
            std::filesystem::remove_all(steam::storageRoot() / "cloud");
            restartStandIn();
            LSaveStore fresh([] { return std::uint64_t(42); });
            // Two writes are needed, since the first leaves no backup. After them the backup holds
            // gold 1, and the damaged bytes then replace the main file holding gold 2.
            if (withBackup) {
                ASSERT_EQ(fresh.write(recordWithGold(1)), 0);
                ASSERT_EQ(fresh.write(recordWithGold(2)), 0);
            }
            Bytes damaged = encoded(recordWithGold(3));
            c.damage(damaged);
            storeMain(damaged);

            LSaveStore later([] { return std::uint64_t(42); });
            // Gold 99 stands for the live record, 3 for the damaged file and 1 for the backup, so
            // the final amount tells which source was used.
            SaveRecord live = recordWithGold(99);
            LLoadOutcome outcome = later.read(live);
            EXPECT_TRUE(outcome.keptDamaged);
            EXPECT_EQ(storedFile(outcome.keptFolder + "/data.sav"), damaged);
            // The oversized file still loads from its leading record, even when a backup exists,
            // yet its bytes are kept aside as well.
            if (c.headerIntact) {
                EXPECT_EQ(outcome.code, 0);
                EXPECT_FALSE(outcome.fromBackup);
                EXPECT_EQ(live, recordWithGold(3));
            } else if (withBackup) {
                EXPECT_EQ(outcome.code, 0);
                EXPECT_TRUE(outcome.fromBackup);
                EXPECT_EQ(live, recordWithGold(1));
            } else {
                // Code 4 separates a damaged save with no backup from code 2, where nothing was
                // saved.
                EXPECT_EQ(outcome.code, 4);
                EXPECT_EQ(live, recordWithGold(99));
            }
        }
    }
}

// Each start keeps its damaged file under a name no earlier start used, although every start
// reads the same second from its clock (two starts in one second, or a clock set back).
TEST_F(SaveStore, KeptCopiesNeverOverwriteEachOther) {
    std::vector<Bytes> damaged;
    std::vector<std::string> folders;
    // The character serves twice: as the version byte that makes the file unacceptable and as the
    // gold amount ('4' is 52), so the four files differ.
    for (char version : {'4', '5', '6', '7'}) {
        Bytes bytes = encoded(recordWithGold(version));
        bytes[7] = std::uint8_t(version);
        storeMain(bytes);
        restartStandIn();
        LSaveStore start([] { return std::uint64_t(1700000000); });
        SaveRecord live;
        LLoadOutcome outcome = start.read(live);
        ASSERT_TRUE(outcome.keptDamaged);
        damaged.push_back(bytes);
        folders.push_back(outcome.keptFolder);
    }
    // Checked after the last start, so a later start overwriting an earlier copy would be caught.
    for (std::size_t i = 0; i < folders.size(); ++i) {
        SCOPED_TRACE(folders[i]);
        EXPECT_EQ(std::count(folders.begin(), folders.end(), folders[i]), 1);
        EXPECT_EQ(storedFile(folders[i] + "/data.sav"), damaged[i]);
    }
}

TEST_F(SaveStore, LoadedRecordIsSanitised) {
    struct Case {
        const char* name;
        std::function<void(SaveRecord&)> damage;
        std::function<bool(const SaveRecord&)> sane;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"key-configuration length", [](SaveRecord& r) { r.keyConfigLength = 5000; },
         [](const SaveRecord& r) { return r.keyConfigLength == 1024; }},
        {"ring index and count",
         [](SaveRecord& r) {
             r.ringIndex = -7;
             r.ringCount = 400;
         },
         [](const SaveRecord& r) { return r.ringIndex == 0 && r.ringCount == 128; }},
        {"rank grade", [](SaveRecord& r) { r.rankTitleGrade = 200; },
         [](const SaveRecord& r) { return r.rankTitleGrade == 6; }},
        {"levels",
         [](SaveRecord& r) {
             r.charas[1].level = 0;
             r.charas[2].level = 150;
         },
         [](const SaveRecord& r) { return r.charas[1].level == 1 && r.charas[2].level == 99; }},
        {"equipment category",
         [](SaveRecord& r) {
             // The limits differ by slot: 50 is cleared in the first slot but kept in the second,
             // and 200 is cleared while 140 stays.
             r.charas[1].equipment = {50, 50, 0, 200, 140};
         },
         [](const SaveRecord& r) {
             return r.charas[1].equipment == std::array<std::uint8_t, 5>{0, 50, 0, 0, 140};
         }},
        {"best-time character", [](SaveRecord& r) { r.bestTimeChara[3] = 79; },
         [](const SaveRecord& r) { return r.bestTimeChara[3] == 0; }},
        {"volumes",
         [nan](SaveRecord& r) {
             // NaN falls back to 0.3 rather than to a bound. The others are limited per channel: 9
             // becomes 1.5 and -1 becomes 0, while 2 is accepted in the last.
             r.volumes = {nan, 9.0f, -1.0f, 2.0f};
         },
         [](const SaveRecord& r) {
             return r.volumes == std::array<float, 4>{0.3f, 1.5f, 0.0f, 2.0f};
         }},
        {"sort order, donations, gold",
         [](SaveRecord& r) {
             r.itemSortOrder = 9;
             r.donationCount = 30;
             r.gold = -5;
         },
         [](const SaveRecord& r) {
             return r.itemSortOrder == 7 && r.donationCount == 20 && r.gold == 0;
         }},
        {"experience and counters",
         [](SaveRecord& r) {
             r.charas[4].experience = -1;
             r.questCounters[3] = 20000000;
             r.charas[4].versusCounters[0] = 20000000;
         },
         [](const SaveRecord& r) {
             return r.charas[4].experience == 0 && r.questCounters[3] == 9999999 &&
                    r.charas[4].versusCounters[0] == 9999999;
         }},
        {"disconnection rate", [nan](SaveRecord& r) { r.disconnectRate = nan; },
         [](const SaveRecord& r) { return r.disconnectRate == 0.0f; }},
        {"nickname end and language",
         [](SaveRecord& r) {
             // Fills the whole name, leaving no terminator inside it. Loading must zero the
             // separate end field without shortening the name.
             r.nickname.fill(u'A');
             r.nicknameEnd = u'B';
             r.language = 7;
         },
         [](const SaveRecord& r) {
             return r.nicknameEnd == 0 && r.nickname[10] == u'A' && r.language == 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SaveRecord damaged = recordWithGold(77);
        c.damage(damaged);
        // The bad values are encoded into an otherwise sound file, so loading returns 0 and
        // reaches the sanitising instead of the damaged-file path.
        storeMain(encoded(damaged));
        SaveRecord loaded;
        LLoadOutcome outcome = store.read(loaded);
        ASSERT_EQ(outcome.code, 0);
        EXPECT_GT(outcome.sanitized, 0);
        EXPECT_TRUE(c.sane(loaded));
        // Picks out the sort-order case, which sets gold to -5, by its first letter. A new case
        // whose name starts with 's' would also be expected to end with gold 0.
        EXPECT_EQ(loaded.gold, c.name[0] == 's' ? 0 : 77);  // the rest is kept
    }
}

TEST_F(SaveStore, FailedWriteReportsTheFailure) {
    // A quota of 4096 bytes cannot hold one 8176-byte record, so the write must fail with 5.
    steam::setCloudQuota(4096);
    EXPECT_EQ(store.write(recordWithGold(1)), 5);
    // With 100 MiB available the same store succeeds, showing that a failed write does not block
    // later ones.
    steam::setCloudQuota(100u << 20);
    EXPECT_EQ(store.write(recordWithGold(1)), 0);
}
}  // namespace
