// The save store over files damaged where they lie, edited straight in the stand-in's cloud folder
// rather than through the save road, so the folder's directory file need not agree with them:
// what loads, and that after the next save the newest valid record and every damaged file's bytes
// still exist somewhere in the cloud.
#include "game/save/save_store.h"

#include "engine/core/cloud/cloud_save.h"
#include "game/save/save_record_codec.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

namespace steam = platform::steam;
namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<std::uint8_t>;

SaveRecord goldRecord(std::int32_t gold) {
    SaveRecord record;
    record.gold = gold;
    record.volumes = {0.3f, 0.4f, 1.0f, 1.0f};
    return record;
}

Bytes encodedGold(std::int32_t gold) {
    Bytes bytes(kSaveRecordBytes);
    encodeSaveRecord(goldRecord(gold),
                     std::span<std::uint8_t, kSaveRecordBytes>(bytes.data(), bytes.size()));
    return bytes;
}

Bytes fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void putFile(const fs::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Edits a file in place.
void edit(const fs::path& path, const std::function<void(Bytes&)>& change) {
    Bytes bytes = fileBytes(path);
    change(bytes);
    putFile(path, bytes);
}

fs::path cloudFolder(const char* folder) {
    return steam::storageRoot() / "cloud" / folder;
}

// The bytes of every data.sav in the cloud, kept copies included.
std::vector<Bytes> everyStoredSave() {
    std::vector<Bytes> saves;
    for (const auto& entry : fs::directory_iterator(steam::storageRoot() / "cloud")) {
        fs::path file = entry.path() / "data.sav";
        if (fs::is_regular_file(file)) saves.push_back(fileBytes(file));
    }
    return saves;
}

bool storedSomewhere(const Bytes& bytes) {
    std::vector<Bytes> saves = everyStoredSave();
    return std::find(saves.begin(), saves.end(), bytes) != saves.end();
}

constexpr std::size_t kMarkOffset = 1796;  // the directory's write-in-progress word

struct Damage {
    const char* name;
    std::function<void(const fs::path& main)> apply;
    bool mainLoads;  // the main record is whole under its header
    bool mainLeft;   // a main data.sav still exists
    bool readError;  // the main data.sav cannot be read
};

void cutData(const fs::path& main, std::size_t size) {
    edit(main / "data.sav", [size](Bytes& b) { b.resize(size); });
}

const Damage kDamages[] = {
    {"directory missing", [](const fs::path& m) { fs::remove(m / "000000000000000"); }, true, true,
     false},
    {"directory marked",
     [](const fs::path& m) {
         edit(m / "000000000000000",
              [](Bytes& b) { std::fill_n(b.begin() + kMarkOffset, 4, 0xFF); });
     },
     true, true, false},
    {"directory cut",
     [](const fs::path& m) { edit(m / "000000000000000", [](Bytes& b) { b.resize(900); }); }, true,
     true, false},
    {"directory longer",
     [](const fs::path& m) { edit(m / "000000000000000", [](Bytes& b) { b.resize(5000, 0x33); }); },
     true, true, false},
    {"data.sav missing", [](const fs::path& m) { fs::remove(m / "data.sav"); }, false, false,
     false},
    {"data.sav empty", [](const fs::path& m) { cutData(m, 0); }, false, true, false},
    {"data.sav cut to 12", [](const fs::path& m) { cutData(m, 12); }, false, true, false},
    {"data.sav cut to 4000", [](const fs::path& m) { cutData(m, 4000); }, false, true, false},
    {"data.sav cut to 8000", [](const fs::path& m) { cutData(m, 8000); }, false, true, false},
    {"data.sav cut to 8175", [](const fs::path& m) { cutData(m, 8175); }, false, true, false},
    {"data.sav grown",
     [](const fs::path& m) { edit(m / "data.sav", [](Bytes& b) { b.resize(8300, 0x77); }); }, true,
     true, false},
    {"data.sav magic bit flipped",
     [](const fs::path& m) { edit(m / "data.sav", [](Bytes& b) { b[2] ^= 0x10; }); }, false, true,
     false},
    {"data.sav size bit flipped",
     [](const fs::path& m) { edit(m / "data.sav", [](Bytes& b) { b[9] ^= 0x01; }); }, false, true,
     false},
    {"data.sav another version",
     [](const fs::path& m) { edit(m / "data.sav", [](Bytes& b) { b[7] = '4'; }); }, false, true,
     false},
    {"data.sav cut and directory marked",
     [](const fs::path& m) {
         cutData(m, 6000);
         edit(m / "000000000000000",
              [](Bytes& b) { std::fill_n(b.begin() + kMarkOffset, 4, 0xFF); });
     },
     false, true, false},
    {"data.sav read error", [](const fs::path&) { steam::failReadsForTesting("vosk00/data.sav"); },
     false, true, true},
};

class SaveStoreDamage : public SteamStandInTest {
protected:
    void SetUp() override {
        SteamStandInTest::SetUp();
        savedata_steam::setCloudSaveSettings({});
    }

    // Main holds gold 2; the backup gold 1 or nothing.
    void saveTwo(bool withBackup) {
        steam::failReadsForTesting("");
        fs::remove_all(steam::storageRoot() / "cloud");
        restartStandIn();
        LSaveStore first;
        ASSERT_EQ(first.write(goldRecord(1)), 0);
        ASSERT_EQ(first.write(goldRecord(2)), 0);
        if (!withBackup) fs::remove_all(cloudFolder(kSaveBackupFolder));
    }
};

TEST_F(SaveStoreDamage, EachDamageLoadsTheNewestValidRecordAndLosesNoBytes) {
    for (bool withBackup : {true, false}) {
        for (const Damage& d : kDamages) {
            SCOPED_TRACE(std::string(d.name) + (withBackup ? ", with backup" : ", no backup"));
            saveTwo(withBackup);
            d.apply(cloudFolder(kSaveFolder));
            Bytes damaged = fileBytes(cloudFolder(kSaveFolder) / "data.sav");
            restartStandIn();

            LSaveStore store([] { return std::uint64_t(1234); });
            SaveRecord live = goldRecord(99);
            LLoadOutcome outcome = store.read(live);
            std::int32_t newest = d.mainLoads ? 2 : withBackup ? 1 : 0;
            if (newest != 0) {
                EXPECT_EQ(outcome.code, 0);
                EXPECT_EQ(outcome.fromBackup, !d.mainLoads);
                EXPECT_EQ(live.gold, newest);
            } else {
                EXPECT_EQ(outcome.code, d.readError ? 7 : d.mainLeft ? 4 : 2);
                EXPECT_EQ(live.gold, 99);  // untouched
            }

            int saved = store.write(goldRecord(50));
            EXPECT_EQ(saved, d.readError ? 7 : 0);
            steam::failReadsForTesting("");
            if (newest != 0) EXPECT_TRUE(storedSomewhere(encodedGold(newest)));
            if (!damaged.empty() && damaged != encodedGold(2))
                EXPECT_TRUE(storedSomewhere(damaged));
            if (d.readError) {
                EXPECT_EQ(fileBytes(cloudFolder(kSaveFolder) / "data.sav"), damaged);
                continue;
            }
            restartStandIn();
            SaveRecord after;
            LSaveStore later;
            ASSERT_EQ(later.read(after).code, 0);
            EXPECT_EQ(after.gold, 50);
        }
    }
}

// Both folders marked by interrupted saves, each over a whole file: the main record loads, and
// the save after it keeps a whole copy of it while it rewrites the main folder.
TEST_F(SaveStoreDamage, TwoMarkedFoldersStillLoadTheMainRecord) {
    saveTwo(true);
    for (const char* folder : {kSaveFolder, kSaveBackupFolder}) {
        edit(cloudFolder(folder) / "000000000000000",
             [](Bytes& b) { std::fill_n(b.begin() + kMarkOffset, 4, 0xFF); });
    }
    restartStandIn();
    LSaveStore store;
    SaveRecord live;
    LLoadOutcome outcome = store.read(live);
    ASSERT_EQ(outcome.code, 0);
    EXPECT_FALSE(outcome.fromBackup);
    EXPECT_EQ(live.gold, 2);
    // Cut off after each number of writes, a start after each: never older than the last save
    // that reported success.
    std::int32_t confirmed = 2;
    for (int writes = 0; writes < 8; ++writes) {
        SCOPED_TRACE(writes);
        steam::failWritesAfterForTesting(writes);
        if (store.write(goldRecord(3 + writes)) == 0) confirmed = 3 + writes;
        steam::failWritesAfterForTesting(-1);
        restartStandIn();
        store = LSaveStore();
        ASSERT_EQ(store.read(live).code, 0);
        EXPECT_GE(live.gold, confirmed);
    }
}
}  // namespace
