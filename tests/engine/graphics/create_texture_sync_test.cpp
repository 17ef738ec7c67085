/*
 * Checks that createTextureSync builds a texture directly on the main thread, and that a worker
 * calling it blocks until the main thread's queue has run the job or is gone. The queue is never
 * passed in: a live RTaskQueue made for the main thread's id is enough for the worker's job to
 * reach it. The fixture therefore declares the test thread to be the main one, and each test
 * decides whether a queue exists and when it runs.
 */
#include "engine/graphics/create_texture_sync.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/core/threads/task_queue.h"
#include "engine/core/threads/thread_id.h"
#include "engine/graphics/gl_limits.h"
#include "gl_test_context.h"
#include "image_fixtures.h"

using fixtures::Bytes;
using fixtures::toBlock;

class createTextureSyncTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be checked here
        // before going on.
        if (IsSkipped()) return;
        setGlLimits(1.5f, 1024);
        setMainThreadId(currentThreadId());
    }
    void TearDown() override {
        setMainThreadId(0);
        setGlLimits(0.0f, 1024);
    }

    RRef<RMemBlock> page() {
        // 4x4 pixels of two bytes make 32 equal bytes, so byte 31, read in the first test, is the
        // last one unpacked.
        Bytes raw(4 * 4 * 2, 0x5A);
        return toBlock(fixtures::rtex(4, 4, 4, 4, 13, 8, fixtures::rzBlock(raw, 32)));
    }
};

TEST_F(createTextureSyncTest, RunsAtOnceOnTheMainThread) {
    RTaskQueue queue(currentThreadId(), u"MainThread's taskQueue");
    RRef<RTexture> texture = createTextureSync(page());
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->hasPixels());
    EXPECT_EQ(texture->format(), 13u);
    EXPECT_EQ(texture->pixelImage().pixels[31], 0x5A);  // decompressed into the pixel buffer
    EXPECT_EQ(queue.pendingCount(), 0u);
    EXPECT_FALSE(createTextureSync(nullptr));  // a missing page file
}

namespace {

// Serves one file from memory.
class OneFileLoader final : public RFileLoader {
public:
    explicit OneFileLoader(RRef<RMemBlock> file) : file_(std::move(file)) {}
    // Any other path yields null, which stands for a missing file and must lead to a null texture.
    RRef<RMemBlock> loadFile(std::u16string_view path, int, std::size_t) override {
        return path == u"/font/fontdata.00.rtex" ? file_ : RRef<RMemBlock>();
    }
    bool exists(std::u16string_view path) override { return path == u"/font/fontdata.00.rtex"; }

private:
    RRef<RMemBlock> file_;
};

}  // namespace

TEST_F(createTextureSyncTest, LoadsThePageThroughTheLoader) {
    RTaskQueue queue(currentThreadId(), u"MainThread's taskQueue");
    RRef<RFileLoader> loader = makeRef<OneFileLoader>(page());
    RRef<RTexture> texture = createTextureSync(u"/font/fontdata.00.rtex", loader, 0);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->usedWidth(), 4);
    EXPECT_FALSE(createTextureSync(u"/font/fontdata.01.rtex", loader, 0));
}

TEST_F(createTextureSyncTest, WorkerWaitsForTheMainThread) {
    RTaskQueue queue(currentThreadId(), u"MainThread's taskQueue");
    RRef<RTexture> result;
    std::atomic<bool> done{false};
    RRef<RMemBlock> file = page();
    std::thread worker([&] {
        result = createTextureSync(file);
        done = true;
    });
    // The worker is blocked inside createTextureSync until this thread runs the queue, so joining
    // before this loop would deadlock. `result` is a plain variable, read only after the join.
    while (!done) {
        queue.runAll();
        std::this_thread::yield();
    }
    worker.join();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->hasPixels());
}

TEST_F(createTextureSyncTest, NoHangWhenTheMainQueueIsGone) {
    RRef<RMemBlock> file = page();
    // No queue at all: the worker gets null at once.
    RRef<RTexture> result;
    std::thread lonely([&] { result = createTextureSync(file); });
    lonely.join();
    EXPECT_FALSE(result);

    // The queue is destroyed with the task still in it: the worker is woken with null.
    auto queue = std::make_unique<RTaskQueue>(currentThreadId(), u"MainThread's taskQueue");
    std::atomic<bool> done{false};
    std::thread worker([&] {
        result = createTextureSync(file);
        done = true;
    });
    while (queue->pendingCount() == 0) std::this_thread::yield();
    // The loop above waits until the job is queued, so the queue is destroyed with the worker's
    // request pending. Without that wait this could turn into the no-queue case already tested.
    queue.reset();
    worker.join();
    EXPECT_TRUE(done);
    EXPECT_FALSE(result);

    // On the main thread without a queue the texture is made in place.
    RRef<RTexture> inPlace = createTextureSync(file);
    ASSERT_TRUE(inPlace);
    EXPECT_TRUE(inPlace->hasPixels());
}
