/*
 * Resolves paths, opens files and reads them through RFileRequest and RLoadSlot, over the file
 * system that the fixture starts. A mode joins a location, which picks the root, with an access
 * kind. A read can be queued with readAsync; wait() then blocks until it is done and tells whether
 * it succeeded, while state() and error() keep the outcome. Buffers therefore have to stay in
 * place until their read has ended, including when the file system stops.
 */
#include "engine/core/files/file_system.h"

#include <thread>

#include "engine/core/files/file_request.h"
#include "engine/core/files/load_slot.h"
#include "engine/core/memory/heap.h"
#include "engine/core/text/text_encoding.h"
#include "tests/engine/core/files/file_test_support.h"

namespace {

constexpr std::uint32_t kRead = fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ);

}  // namespace

using RFileSystemTest = FileTest;

TEST_F(RFileSystemTest, ResolvesPathsBelowTheirRootAndRefusesEscapes) {
    const std::u16string data = fs_->dataRoot();
    // The fixture makes its own folder the current one before the start, so the data root is
    // fsroot below it.
    EXPECT_EQ(data, utf8ToWide(std::filesystem::current_path().generic_string()) + u"/fsroot");
    const struct {
        std::u16string path;
        std::uint32_t location;
        std::u16string expected;
    } cases[] = {
        {u"/a/b.txt", FILE_LOCATION_DATA, data + u"/a/b.txt"},
        {u"/a/./b/../c", FILE_LOCATION_DATA, data + u"/a/c"},
        {u"/a/b.txt", FILE_LOCATION_SAVE_OR_DATA, data + u"/a/b.txt"},  // empty save root
        {u"/a", FILE_LOCATION_DATA_WRITABLE, data + u"/a"},
        {u"/a", FILE_LOCATION_CURRENT_DIR, fs_->currentDirectory() + u"/a"},
        {u"a/b.txt", FILE_LOCATION_DATA, u""},
        {u"", FILE_LOCATION_DATA, u""},
        {u"/../x", FILE_LOCATION_DATA, u""},
        {u"/a/../../x", FILE_LOCATION_DATA, u""},
        {u"/a\\..\\..\\x", FILE_LOCATION_DATA, u""},
        {u"/a", FILE_LOCATION_SAVE, u""},  // no save root: refused, not the folder's root
        {u"/a", 0x1234, u""},
        {u"/tmp/../x", FILE_LOCATION_ABSOLUTE, u"/tmp/../x"},
    };
    // None of these files has been created, so resolving does not need them to exist.
    // "/a/./b/../c" stays inside and becomes /a/c, while "/a/../../x" goes down one level and up
    // two, which leaves the root. A backslash counts as a separator too. An absolute path passes
    // through with its ".." left in.
    for (const auto& c : cases)
        EXPECT_EQ(resolveFilePath(c.path, fileMode(c.location, 1)), c.expected)
            << wideToUtf8(c.path);
}

TEST_F(RFileSystemTest, OpenFailures) {
    // The file exists one level above the data root, so "not found" for "/../outside.txt" comes
    // from the refused path.
    writeFile(folder_ / "outside.txt", {1, 2, 3});
    // A folder that exists gives a different error from a missing file.
    std::filesystem::create_directories(folder_ / "fsroot" / "folder");
    const struct {
        std::u16string path;
        std::uint32_t mode;
        std::int32_t error;
    } cases[] = {
        {u"/missing.txt", kRead, FILE_ERROR_NOT_FOUND},
        {u"/../outside.txt", kRead, FILE_ERROR_NOT_FOUND},
        {u"outside.txt", kRead, FILE_ERROR_NOT_FOUND},
        {u"/folder", kRead, FILE_ERROR_OTHER},
        {u"/x", fileMode(FILE_LOCATION_DATA, FILE_ACCESS_WRITE),
         FILE_ERROR_OTHER},  // read-only root
    };
    for (const auto& c : cases) {
        RFileRequest request;
        EXPECT_FALSE(request.open(c.path, c.mode)) << wideToUtf8(c.path);
        EXPECT_EQ(request.error(), c.error) << wideToUtf8(c.path);
        EXPECT_FALSE(request.isOpen());
    }
}

TEST_F(RFileSystemTest, FilesOfFourGibibytesDoNotOpen) {
    std::ofstream(folder_ / "fsroot" / "huge.bin").close();
    // 0x100000000 is the first size that does not fit in 32 bits; cut to 32 bits it would look
    // like 0.
    std::filesystem::resize_file(folder_ / "fsroot" / "huge.bin", 0x100000000ull);  // sparse
    RFileRequest request;
    EXPECT_FALSE(request.open(u"/huge.bin", kRead));
    EXPECT_EQ(request.error(), FILE_ERROR_OTHER);
}

TEST_F(RFileSystemTest, ReadsWholeFilesAndRanges) {
    writeData("/d/file.bin", "0123456789");
    writeData("/empty.bin", "");
    RFileRequest request;
    ASSERT_TRUE(request.open(u"/d/file.bin", kRead));
    EXPECT_EQ(request.size(), 10u);
    EXPECT_FALSE(request.wait());  // opened, never read
    RRef<RMemBlock> all = request.readAll(HEAP_MAIN, 1);
    EXPECT_EQ(bytesOf(all), "0123456789");
    char tail[3] = {};
    // A negative offset counts back from the end: 10 - 3 = 7, so the read covers bytes 7 to 9.
    EXPECT_TRUE(request.read(tail, 3, -3, FILE_ORIGIN_END));
    EXPECT_EQ(std::string(tail, 3), "789");
    EXPECT_TRUE(request.read(tail, 2, 1, FILE_ORIGIN_BEGIN));
    EXPECT_EQ(std::string(tail, 2), "12");
    // Only one byte is left from position 9, and three are asked for. A partial read counts as
    // failed.
    EXPECT_FALSE(request.read(tail, 3, 9, FILE_ORIGIN_BEGIN));  // short read
    EXPECT_EQ(request.state(), FileRequestState::Failed);
    EXPECT_EQ(request.error(), FILE_ERROR_OTHER);

    // A second request is used because the first one now stands at Failed.
    RFileRequest empty;
    ASSERT_TRUE(empty.open(u"/empty.bin", kRead));
    RRef<RMemBlock> none = empty.readAll(HEAP_MAIN, 4);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size(), 0u);
    EXPECT_EQ(empty.state(), FileRequestState::Open);  // nothing was queued
    EXPECT_TRUE(fileExists(u"/empty.bin", kRead));
    EXPECT_FALSE(fileExists(u"/nothing.bin", kRead));
}

// Far more reads than the ring holds, from several threads: callers wait for free slots and
// every read lands in its own buffer.
TEST_F(RFileSystemTest, MoreThanSixteenQueuedReadsWaitForSlots) {
    // 48 reads are three times the sixteen slots, so the queueing threads can run into a full
    // ring.
    constexpr int kFiles = 48;
    for (int i = 0; i < kFiles; ++i)
        writeData("/f" + std::to_string(i), std::string(100 + i, char('a' + i % 26)));
    // Both vectors get their full size up front. Each thread then touches just its own elements,
    // and no growth moves a buffer while a read writes into it.
    std::vector<std::unique_ptr<RFileRequest>> requests(kFiles);
    std::vector<std::vector<char>> buffers(kFiles);
    auto queue = [&](int from, int step) {
        for (int i = from; i < kFiles; i += step) {
            const std::u16string path = utf8ToWide("/f" + std::to_string(i));
            requests[i] = std::make_unique<RFileRequest>();
            ASSERT_TRUE(requests[i]->open(path, kRead));
            buffers[i].resize(requests[i]->size());
            requests[i]->readAsync(buffers[i].data(), requests[i]->size(), 0, FILE_ORIGIN_BEGIN);
        }
    };
    // Starts 0, 1 and 2 with step 3 split the 48 files into three sets of 16 without overlap.
    std::thread a(queue, 0, 3), b(queue, 1, 3);
    queue(2, 3);
    // Both threads must be done before the loop below, which uses requests that they create.
    a.join();
    b.join();
    for (int i = 0; i < kFiles; ++i) {
        EXPECT_TRUE(requests[i]->wait()) << i;
        EXPECT_EQ(std::string(buffers[i].begin(), buffers[i].end()),
                  std::string(100 + i, char('a' + i % 26)));
    }
}

TEST_F(RFileSystemTest, StopFailsQueuedReadsAndLaterOnes) {
    // Files of 65536 bytes make it likely that some reads are still queued when the stop comes,
    // but the test does not depend on it.
    writeData("/f", std::string(1 << 16, 'x'));
    constexpr int kRequests = 16;
    std::vector<RFileRequest> requests(kRequests);
    std::vector<std::vector<char>> buffers(kRequests, std::vector<char>(1 << 16));
    for (int i = 0; i < kRequests; ++i) {
        ASSERT_TRUE(requests[i].open(u"/f", kRead));
        requests[i].readAsync(buffers[i].data(), 1 << 16, 0, FILE_ORIGIN_BEGIN);
    }
    fs_->stop();
    for (RFileRequest& request : requests) {
        // Reads that finished before the stop may succeed. The rest must still wake their waiter,
        // with a failure that carries no error code.
        if (!request.wait()) {
            EXPECT_EQ(request.error(), FILE_ERROR_NONE);  // cancelled
        }
    }
    char byte;
    // The request is still open, yet a read after the stop fails at once instead of waiting for a
    // worker that is gone.
    EXPECT_FALSE(requests[0].read(&byte, 1, 0, FILE_ORIGIN_BEGIN));
    EXPECT_EQ(requests[0].state(), FileRequestState::Failed);
}

TEST_F(RFileSystemTest, LoadSlotReadsWholeFilesAndWaitsBeforeFreeing) {
    writeData("/a.bin", std::string(300000, 'a'));
    writeData("/b.bin", "bb");
    writeData("/empty.bin", "");
    RLoadSlot slot;
    EXPECT_FALSE(slot.start(u"/missing.bin"));
    // The empty file exists, but a slot has nothing to load from it and refuses it like a missing
    // one.
    EXPECT_FALSE(slot.start(u"/empty.bin"));
    ASSERT_TRUE(slot.start(u"/a.bin"));
    ASSERT_TRUE(slot.start(u"/b.bin"));  // the read into the first buffer is waited for
    // data() may be looked at only after the wait, since start() merely queues the read.
    ASSERT_TRUE(slot.request()->wait());
    EXPECT_EQ(std::string(static_cast<const char*>(slot.data()), 2), "bb");
    // The test ends without waiting. The slot is destroyed before TearDown ends the file system
    // and has to wait for this read before it frees the buffer.
    ASSERT_TRUE(slot.start(u"/a.bin"));
}
