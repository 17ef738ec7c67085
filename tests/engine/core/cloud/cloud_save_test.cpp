#include "engine/core/cloud/cloud_save.h"

#include "engine/core/cloud/cloud_directory.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

namespace steam = platform::steam;
using namespace savedata_steam;

namespace {
constexpr const char* kFolder = "vosk00";

// "f<i>" (built by appending: GCC 12 warns falsely about numberedName(i)).
std::string numberedName(int i) {
    std::string name = std::to_string(i);
    name.insert(name.begin(), 'f');
    return name;
}

// The bytes count up from seed and wrap after 255, so two records of one size with different seeds
// differ in every byte.
std::vector<std::uint8_t> record(std::size_t size, std::uint8_t seed) {
    std::vector<std::uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), seed);
    return bytes;
}

class CloudSave : public SteamStandInTest {
protected:
    // The base set-up goes first; the default settings are then put back, so a test does not
    // inherit those of an earlier one.
    void SetUp() override {
        SteamStandInTest::SetUp();
        setCloudSaveSettings({});
    }

    // Waiting before the return matters because the entries hold bare pointers into the caller's
    // buffers. The EXPECT covers acceptance into the queue; the returned code covers the work
    // itself.
    static int save(std::vector<SaveFileEntry> files, const char* folder = kFolder) {
        EXPECT_TRUE(steamSaveWrite(files, folder));
        return waitSteamSaveResult();
    }
    // Taking bytes by value gives the request a buffer that lives until this call returns, which
    // is after the wait.
    static int save(std::vector<std::uint8_t> bytes, const char* name = "data.sav",
                    std::uint32_t reserve = 0) {
        return save({{name, bytes.data(), std::uint32_t(bytes.size()), reserve}});
    }
    // Loads one file into a buffer of `capacity` bytes; `out` gets the buffer.
    static int load(std::size_t capacity, std::vector<std::uint8_t>& out, std::uint32_t reserve = 0,
                    const char* name = "data.sav", const char* folder = kFolder) {
        // The 0xEE fill lets a caller see whether a failed load touched the buffer.
        out.assign(capacity, 0xEE);
        SaveFileEntry file{name, out.data(), std::uint32_t(capacity), reserve};
        EXPECT_TRUE(steamSaveRead({&file, 1}, folder));
        return waitSteamSaveResult();
    }

    static bool cloudHas(const std::string& name) {
        return steam::remoteStorage()->fileExists(name);
    }
    // Reads past the save code, straight from storage. The result shrinks to the count that was
    // read, so a capacity of 4096 on the 1800-byte directory file gives 1800 bytes; a file longer
    // than capacity would come back cut.
    static std::vector<std::uint8_t> cloudFile(const std::string& name, std::int32_t capacity) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(capacity));
        bytes.resize(static_cast<std::size_t>(
            steam::remoteStorage()->fileRead(name, bytes.data(), capacity)));
        return bytes;
    }
    // Puts a directory changed by hand back under the name the save code reads, at its full 1800
    // bytes.
    static void writeDirectory(const CloudDirectory& directory) {
        ASSERT_TRUE(steam::remoteStorage()->fileWrite(std::string(kFolder) + "/000000000000000",
                                                      directory.bytes().data(), 1800));
    }
};

TEST_F(CloudSave, SaveThenLoadGivesTheSameBytes) {
    auto saved = record(8176, 7);
    ASSERT_EQ(save(saved), 0);
    EXPECT_EQ(cloudFile("vosk00/000000000000000", 4096).size(), 1800u);

    std::vector<std::uint8_t> loaded;
    ASSERT_EQ(load(saved.size(), loaded), 0);
    EXPECT_EQ(loaded, saved);

    // A second save rewrites the record in place.
    saved = record(8176, 99);
    ASSERT_EQ(save(saved), 0);
    ASSERT_EQ(load(saved.size(), loaded), 0);
    EXPECT_EQ(loaded, saved);
}

TEST_F(CloudSave, ReserveWordPadsTheStoredFileWithZeros) {
    auto saved = record(100, 1);
    // A reserve of 2 makes the 100-byte record a 2048-byte file, so 1948 zeros follow the data.
    ASSERT_EQ(save(saved, "data.sav", 2), 0);
    std::vector<std::uint8_t> stored = cloudFile("vosk00/data.sav", 4096);
    ASSERT_EQ(stored.size(), 2048u);
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), stored.begin()));
    EXPECT_TRUE(std::all_of(stored.begin() + 100, stored.end(), [](auto b) { return b == 0; }));
}

TEST_F(CloudSave, NeverSavedFolderGives2) {
    std::vector<std::uint8_t> loaded;
    // Result 2 tells a folder without any save from one that holds something unusable, which gives
    // 4. The buffer keeps its fill.
    EXPECT_EQ(load(16, loaded), 2);
    EXPECT_EQ(loaded, std::vector<std::uint8_t>(16, 0xEE));
}

TEST_F(CloudSave, LoadChecksTheStoredSize) {
    ASSERT_EQ(save(record(100, 3)), 0);
    std::vector<std::uint8_t> loaded;
    struct Case {
        std::size_t capacity;
        std::uint32_t reserve;
        int expected;
    } cases[] = {
        {100, 0, 0},
        {200, 0, 4},  // sizes differ
        {50, 0, 4},
        {200, kReadSmallerFileBit, 0},  // a larger buffer may take a smaller file
        {50, kReadSmallerFileBit, 7},   // but not the other way round
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.capacity);
        EXPECT_EQ(load(c.capacity, loaded, c.reserve), c.expected);
        if (c.expected == 0) {
            auto expected = record(100, 3);
            // Only the 100 stored bytes are compared, because a buffer of 200 has more room than
            // the file fills.
            EXPECT_TRUE(std::equal(expected.begin(), expected.end(), loaded.begin()));
        }
    }
    EXPECT_EQ(load(100, loaded, 0, "other.sav"), 4);  // not in the directory
}

TEST_F(CloudSave, ReadReportsTheBytesItRead) {
    ASSERT_EQ(save(record(100, 3)), 0);
    std::vector<std::uint8_t> buffer(300, 0xEE);
    // A value that neither read could produce, so the 100 and the later 0 must both have been
    // written by the requests.
    std::uint32_t got = 12345;
    SaveFileEntry file{"data.sav", buffer.data(), 300, kReadSmallerFileBit, &got};
    ASSERT_TRUE(steamSaveRead({&file, 1}, kFolder));
    ASSERT_EQ(waitSteamSaveResult(), 0);
    EXPECT_EQ(got, 100u);
    // A refused read reports nothing read.
    SaveFileEntry strict{"data.sav", buffer.data(), 300, 0, &got};
    ASSERT_TRUE(steamSaveRead({&strict, 1}, kFolder));
    EXPECT_EQ(waitSteamSaveResult(), 4);
    EXPECT_EQ(got, 0u);
}

TEST_F(CloudSave, LongNameIsStoredUnderItsFirstTwelveCharacters) {
    auto saved = record(64, 5);
    // The name has 13 letters and loses the last one. The load below asks with 15 characters in
    // another case, which cut to 12 name the same file.
    ASSERT_EQ(save(saved, "abcdefghijklm"), 0);
    EXPECT_TRUE(cloudHas("vosk00/abcdefghijkl"));
    EXPECT_FALSE(cloudHas("vosk00/abcdefghijklm"));
    std::vector<std::uint8_t> loaded;
    ASSERT_EQ(load(64, loaded, 0, "ABCDEFGHIJKLxyz"), 0);  // names compare without case
    EXPECT_EQ(loaded, saved);
}

// A save that dies inside its file loop (here every write fails from the data file on, as if
// the process had stopped) leaves the directory marked.
TEST_F(CloudSave, InterruptedSaveGives4AndTheNextSaveRebuildsTheFolder) {
    auto first = record(32, 1);
    auto extra = record(16, 2);
    ASSERT_EQ(save({{"data.sav", first.data(), 32, 0}, {"extra.bin", extra.data(), 16, 0}}), 0);

    steam::failWritesAfterForTesting(1);  // the directory mark gets through, nothing after it
    EXPECT_EQ(save(record(32, 9)), 7);
    steam::failWritesAfterForTesting(-1);
    std::vector<std::uint8_t> loaded;
    EXPECT_EQ(load(32, loaded), 4);

    auto second = record(32, 50);
    // The marked directory is not trusted for its contents, so this save starts the folder afresh
    // and lists data.sav alone.
    ASSERT_EQ(save(second), 0);
    EXPECT_FALSE(cloudHas("vosk00/extra.bin"));  // the rebuild dropped every listed file
    ASSERT_EQ(load(32, loaded), 0);
    EXPECT_EQ(loaded, second);
}

// Refusing a save for want of quota used to leave the directory marked as written, so the
// record saved before could no longer be loaded.
TEST_F(CloudSave, NotEnoughQuotaGives5AndKeepsTheFolderLoadable) {
    auto saved = record(1000, 1);
    ASSERT_EQ(save(saved), 0);
    std::uint64_t total = 0, available = 0;
    ASSERT_TRUE(steam::remoteStorage()->getQuota(total, available));
    // The difference total - available is what is in use now, so adding 4096 to it leaves exactly
    // that much free.
    steam::setCloudQuota(total - available + 4 * 1024);  // 4 KiB left

    // The new record needs 8176 bytes; even counting the 1000 of the old one as freed, 7176 is
    // more than the 4096 left.
    EXPECT_EQ(save(record(8176, 2)), 5);
    EXPECT_EQ(cloudFile("vosk00/data.sav", 8192), saved);
    std::vector<std::uint8_t> loaded;
    ASSERT_EQ(load(1000, loaded), 0);
    EXPECT_EQ(loaded, saved);

    // A new folder needs 2 KiB more for its directory; nothing is written when it lacks them.
    auto small = record(3000, 3);
    // The 3000 bytes alone would fit in 4096, but with 2048 for the directory the need is 5048.
    EXPECT_EQ(save({{"data.sav", small.data(), 3000, 0}}, "vosk01"), 5);
    EXPECT_FALSE(cloudHas("vosk01/data.sav"));
    EXPECT_FALSE(cloudHas("vosk01/000000000000000"));
}

TEST_F(CloudSave, SecondRequestWhileOneRunsIsRefusedAndGetsTheFirstResult) {
    // Pausing storage keeps the read unfinished, so the write is sure to meet a request that is
    // still running.
    steam::pauseRemoteStorageForTesting(true);
    std::vector<std::uint8_t> buffer(16);
    SaveFileEntry read{"data.sav", buffer.data(), 16, 0};
    ASSERT_TRUE(steamSaveRead({&read, 1}, "vosk07"));  // never saved: result 2
    auto bytes = record(16, 1);
    SaveFileEntry write{"data.sav", bytes.data(), 16, 0};
    EXPECT_FALSE(steamSaveWrite({&write, 1}, "vosk07"));
    // Storage has to run again before the waits, since they need the read to finish.
    steam::pauseRemoteStorageForTesting(false);

    EXPECT_EQ(waitSteamSaveResult(), 2);  // the first caller
    // The refused write leaves no result of its own; a second wait gives the read's 2 again.
    EXPECT_EQ(waitSteamSaveResult(), 2);  // the refused caller
    EXPECT_FALSE(cloudHas("vosk07/data.sav"));
}

TEST_F(CloudSave, DirectoryOfMoreThan32RecordsIsDamaged) {
    ASSERT_EQ(save(record(8, 1)), 0);
    CloudDirectory directory;
    ASSERT_EQ(
        steam::remoteStorage()->fileRead("vosk00/000000000000000", directory.bytes().data(), 1800),
        1800);
    // The count was 1 after the single save. 33 is one more than the directory can hold, so the
    // load must refuse it before using it to walk the records.
    directory.bytes()[1792] = 33;  // records in use
    writeDirectory(directory);

    std::vector<std::uint8_t> loaded;
    EXPECT_EQ(load(8, loaded), 4);
    ASSERT_EQ(save(record(8, 2)), 0);  // rebuilt
    ASSERT_EQ(load(8, loaded), 0);
    EXPECT_EQ(loaded, record(8, 2));
}

TEST_F(CloudSave, ThirtyThirdFileIsRefusedAndNothingIsWritten) {
    std::vector<std::vector<std::uint8_t>> data;
    std::vector<SaveFileEntry> files;
    // The entries below point into these vectors, so data has to outlive the save.
    for (int i = 0; i < 32; ++i) data.push_back(record(4, std::uint8_t(i)));
    for (int i = 0; i < 32; ++i) files.push_back({numberedName(i), data[i].data(), 4, 0});
    ASSERT_EQ(save(files), 0);

    // All 32 records are taken and f32 is a new name, so the request fails before its file is
    // written. Saving f5 further down reuses a record and needs no free one.
    EXPECT_EQ(save(record(4, 77), "f32"), 7);
    EXPECT_FALSE(cloudHas("vosk00/f32"));
    std::vector<std::uint8_t> loaded;
    ASSERT_EQ(load(4, loaded, 0, "f31"), 0);  // the folder stays sound
    EXPECT_EQ(loaded, data[31]);
    ASSERT_EQ(save(record(4, 78), "f5"), 0);  // listed names still save
}

TEST_F(CloudSave, BadEntriesAndMissingStorageGive7) {
    std::vector<std::uint8_t> bytes(8);
    // Null data, a size of zero, an empty name and a name with a space are each refused with 7.
    EXPECT_EQ(save({{"data.sav", nullptr, 8, 0}}), 7);
    EXPECT_EQ(save({{"data.sav", bytes.data(), 0, 0}}), 7);
    EXPECT_EQ(save({{"", bytes.data(), 8, 0}}), 7);
    EXPECT_EQ(save({{"bad name", bytes.data(), 8, 0}}), 7);
    std::vector<std::uint8_t> loaded;
    EXPECT_EQ(load(8, loaded), 4);  // the folder exists now, but holds no data.sav

    steam::setInterfaceMissingForTesting(steam::Interface::RemoteStorage, true);
    EXPECT_EQ(save(record(8, 1)), 7);
}

TEST_F(CloudSave, DeleteFolderRemovesEveryListedFile) {
    auto a = record(8, 1), b = record(8, 2);
    ASSERT_EQ(save({{"a", a.data(), 8, 0}, {"b", b.data(), 8, 0}}), 0);
    // The request carries no file entries: what to delete comes from the folder's directory. As
    // that file goes too, the second request finds no folder and gives 2.
    ASSERT_TRUE(queueCloudRequest(CloudRequestKind::DeleteFolder, 0, {}, kFolder));
    EXPECT_EQ(waitSteamSaveResult(), 0);
    EXPECT_FALSE(cloudHas("vosk00/a"));
    EXPECT_FALSE(cloudHas("vosk00/b"));
    EXPECT_FALSE(cloudHas("vosk00/000000000000000"));
    ASSERT_TRUE(queueCloudRequest(CloudRequestKind::DeleteFolder, 0, {}, kFolder));
    EXPECT_EQ(waitSteamSaveResult(), 2);
}

TEST(CloudDirectory, RecordsAndSoundness) {
    CloudDirectory directory;
    EXPECT_TRUE(directory.isSound(1800));
    EXPECT_FALSE(directory.isSound(1799));
    EXPECT_EQ(directory.append("data.sav"), 0);
    EXPECT_EQ(directory.find(cloudFileNameHash("DATA.SAV")), 0);
    EXPECT_EQ(directory.append("thirteen_char"), 1);
    EXPECT_EQ(directory.recordName(1), "thirteen_cha");
    // Records 2 to 31 fill the directory to its 32, so the next append returns -1 and leaves the
    // count as it was.
    for (int i = 2; i < 32; ++i) EXPECT_EQ(directory.append(numberedName(i)), i);
    EXPECT_EQ(directory.append("one_more"), -1);
    EXPECT_EQ(directory.recordsInUse(), 32u);
    directory.setWriteInProgress(true);
    EXPECT_FALSE(directory.isSound(1800));
    // The mark shows as 0xFF at offset 1796, and a marked directory is not sound even at the right
    // size.
    EXPECT_EQ(directory.bytes()[1796], 0xFF);
    directory.setWriteInProgress(false);
    EXPECT_TRUE(directory.isSound(1800));
}
}  // namespace
