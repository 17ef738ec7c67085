// A stored cloud file read as it lies, whatever its folder's directory file says, and the read
// errors told apart from a missing file.
#include "engine/core/cloud/stored_file.h"

#include "engine/core/cloud/cloud_save.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace stored_file_test {
namespace steam = platform::steam;
using Bytes = std::vector<std::uint8_t>;

// Puts files into storage directly, without a save, so a folder has a directory file only where a
// case writes one.
class CloudSaveStoredFile : public SteamStandInTest {
protected:
    void SetUp() override {
        SteamStandInTest::SetUp();
        savedata_steam::setCloudSaveSettings({});
    }
    static void put(const std::string& name, const Bytes& bytes) {
        ASSERT_TRUE(
            steam::remoteStorage()->fileWrite(name, bytes.data(), std::int32_t(bytes.size())));
    }
};
}  // namespace stored_file_test

using namespace stored_file_test;
using savedata_steam::StoredFileRead;

TEST_F(CloudSaveStoredFile, ReadsTheFileAsItLies) {
    struct Case {
        const char* name;
        std::function<void()> prepare;
        StoredFileRead expected;
        Bytes bytes;
    };
    const Bytes whole(9000, 0x5C);
    const Case cases[] = {
        {"missing", [] {}, StoredFileRead::Missing, {}},
        {"without a directory file", [&] { put("vosk00/data.sav", whole); }, StoredFileRead::Read,
         whole},
        {"under a marked directory",
         [&] {
             Bytes directory(1800, 0);
             // These four bytes are the mark of a save in progress. A normal load would refuse
             // such a folder; this read must still return the file.
             directory[1796] = directory[1797] = directory[1798] = directory[1799] = 0xFF;
             put("vosk00/000000000000000", directory);
             put("vosk00/data.sav", Bytes(7, 1));
         },
         StoredFileRead::Read, Bytes(7, 1)},
        {"empty", [] { put("vosk00/data.sav", {}); }, StoredFileRead::Read, {}},
        {"read error",
         [&] {
             put("vosk00/data.sav", whole);
             // The bare file name also hits the file inside vosk00, while the path with another
             // folder in the next case does not.
             steam::failReadsForTesting("data.sav");
         },
         StoredFileRead::Failed,
         {}},
        {"read error elsewhere",
         [&] {
             put("vosk00/data.sav", whole);
             steam::failReadsForTesting("vosk00_bak/data.sav");
         },
         StoredFileRead::Read, whole},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        steam::failReadsForTesting("");
        // All cases share one storage, so the files of the case before are removed first;
        // otherwise "missing" would depend on its place in the table.
        steam::remoteStorage()->fileDelete("vosk00/data.sav");
        steam::remoteStorage()->fileDelete("vosk00/000000000000000");
        c.prepare();
        // Starting with one byte shows that the output is emptied when the file is missing or
        // cannot be read.
        Bytes bytes{9};
        EXPECT_EQ(savedata_steam::readStoredFile("vosk00", "data.sav", bytes), c.expected);
        EXPECT_EQ(bytes, c.bytes);
        // A file that is empty or fails to read still counts as in use; only a missing one does
        // not.
        EXPECT_EQ(savedata_steam::storedFolderInUse("vosk00", "data.sav"),
                  c.expected != StoredFileRead::Missing);
    }
}
