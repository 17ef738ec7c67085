/*
 * Compresses sample data into blocks with a short header and unpacks them again, whole, as a bare
 * stream, into a caller's buffer and after damage. One test swaps the main heap for a counting one
 * to see where zlib's working memory comes from and that it is returned. The others compare bytes,
 * or expect a null block or false.
 */
#include "engine/core/codec/compressed_block.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/memory/heap.h"

namespace {

std::string bytesOf(const RRef<RMemBlock>& block) {
    return std::string(reinterpret_cast<const char*>(block->data()), block->size());
}

// The letters repeat every 13 bytes (a, h, b, ...), so the data packs well and the same size gives
// the same text.
std::string sampleData(std::size_t size) {
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i) data[i] = char(i * 7 % 13 + 'a');
    return data;
}

// Stands in for heap 0 while it lives, passing every call on to the real heap 0 and noting
// the large blocks (zlib's working memory) taken and given back.
class CountingMainHeap final : public RHeap {
public:
    // The reference to the real heap is taken before the table entry changes; read later, it would
    // lead back to this object.
    CountingMainHeap() : RHeap("Counting"), inner_(*heapTable()->heap(HEAP_MAIN)) {
        heapTable()->setHeap(HEAP_MAIN, this);
    }
    ~CountingMainHeap() override { heapTable()->setHeap(HEAP_MAIN, &inner_); }

    void* allocate(std::size_t size, std::size_t alignment) override {
        void* block = inner_.allocate(size, alignment);
        std::lock_guard guard(countLock_);
        // A failed allocation is not counted. The 32 slots limit how many large blocks can be
        // followed at a time, which the two counts need in order to agree.
        if (block && size >= kLarge) {
            ++largeTaken;
            for (void*& slot : large_)
                if (!slot) {
                    slot = block;
                    break;
                }
        }
        return block;
    }
    void free(void* block) override {
        // Noted before the block is released: afterwards another thread could be given the same
        // address and enter it in a slot.
        noteFree(block);
        inner_.free(block);
    }
    bool freeIfContained(void* block) override {
        // The return is counted only when the real heap owned the block and so released it.
        if (!inner_.freeIfContained(block)) return false;
        noteFree(block);
        return true;
    }
    bool isReady() const override { return inner_.isReady(); }
    std::uintptr_t baseAddress() const override { return inner_.baseAddress(); }
    std::uintptr_t endAddress() const override { return inner_.endAddress(); }

    int largeTaken = 0, largeReturned = 0;

private:
    static constexpr std::size_t kLarge = 4096;
    // Free slots hold null, so a null block has to be ruled out or it would match each of them.
    // Blocks below kLarge are in no slot and change nothing.
    void noteFree(void* block) {
        std::lock_guard guard(countLock_);
        for (void*& slot : large_)
            if (block && slot == block) {
                slot = nullptr;
                ++largeReturned;
            }
    }
    RHeap& inner_;
    std::mutex countLock_;
    std::array<void*, 32> large_{};
};

}  // namespace

TEST(CompressedBlock, ZlibWorkingMemoryComesFromHeapZero) {
    // 100 bytes are far below the 4096 that count as large, so the counts stand for working memory
    // and not for the data.
    const std::string data = sampleData(100);
    RRef<RMemBlock> rz;
    {
        CountingMainHeap heap;
        rz = rzCompress(data.size(), data.data());
        ASSERT_TRUE(rz);
        EXPECT_GT(heap.largeTaken, 0);
        // Checked while the counting heap is still in place, so memory kept beyond the call would
        // show as a difference.
        EXPECT_EQ(heap.largeReturned, heap.largeTaken);
    }
    {
        CountingMainHeap heap;
        EXPECT_TRUE(rzUncompressBlock(*rz, true, 0, 0, 4));
        EXPECT_GT(heap.largeTaken, 0);
        EXPECT_EQ(heap.largeReturned, heap.largeTaken);
    }
    {
        CountingMainHeap heap;
        std::string out(data.size(), '#');
        EXPECT_TRUE(rzUncompressInto(out.data(), out.size(), rz->data(), rz->size()));
        EXPECT_EQ(out, data);
        EXPECT_GT(heap.largeTaken, 0);
        EXPECT_EQ(heap.largeReturned, heap.largeTaken);
    }
}

TEST(CompressedBlock, RoundTripWithHeader) {
    const std::string data = sampleData(10);
    RRef<RMemBlock> rz = rzCompress(data.size(), data.data());
    ASSERT_TRUE(rz);
    // Two letters, "RZ", then the plain size in four bytes, highest first (here 10), then 0x78,
    // the first byte of the zlib stream.
    const std::uint8_t header[] = {0x52, 0x5A, 0, 0, 0, 10, 0x78};
    ASSERT_GT(rz->size(), sizeof header);
    EXPECT_EQ(std::memcmp(rz->data(), header, sizeof header), 0);
    EXPECT_TRUE(isRzBlock(rz.get()));

    // The size argument is 0 because the header supplies it; 2 is the heap of the result and 16
    // its alignment.
    RRef<RMemBlock> plain = rzUncompressBlock(*rz, true, 0, 2, 16);
    ASSERT_TRUE(plain);
    EXPECT_EQ(bytesOf(plain), data);
    EXPECT_EQ(plain->heapIndex(), 2);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(plain->data()) % 16, 0u);
}

TEST(CompressedBlock, BareStreamAndShortStream) {
    const std::string data = sampleData(1000);
    RRef<RMemBlock> rz = rzCompress(data.size(), data.data());
    // Without its header the stream no longer tells its plain size, so the calls below pass false
    // and give the size themselves.
    RRef<RMemBlock> stream = rz->makeSubBlock(kRzHeaderSize);
    RRef<RMemBlock> plain = rzUncompressBlock(*stream, false, data.size(), 0, 4);
    ASSERT_TRUE(plain);
    EXPECT_EQ(bytesOf(plain), data);
    // A stream that ends before the announced size gives the bytes it has.
    RRef<RMemBlock> longer = rzUncompressBlock(*stream, false, data.size() + 50, 0, 4);
    ASSERT_TRUE(longer);
    EXPECT_EQ(bytesOf(longer), data);
    // One that needs more room than announced fails.
    EXPECT_FALSE(rzUncompressBlock(*stream, false, data.size() - 1, 0, 4));
}

TEST(CompressedBlock, DamagedInputGivesNull) {
    const std::string data = sampleData(1000);
    RRef<RMemBlock> rz = rzCompress(data.size(), data.data());
    EXPECT_FALSE(rzUncompressBlock(*rz->makeSubBlock(0, rz->size() - 1), true, 0, 0, 4));
    EXPECT_FALSE(rzUncompressBlock(*rz->makeSubBlock(0, 5), true, 0, 0, 4));
    EXPECT_FALSE(isRzBlock(rz->makeSubBlock(0, 5).get()));
    std::vector<std::uint8_t> corrupt(rz->data(), rz->data() + rz->size());
    // The header stays intact and only the stream is changed, so the failure has to come from
    // unpacking it.
    corrupt[kRzHeaderSize + 4] ^= 0xFF;
    EXPECT_FALSE(rzUncompress(corrupt.size(), true, 0, 0, 4, corrupt.data()));
    corrupt[0] = 'X';
    EXPECT_FALSE(rzUncompress(corrupt.size(), true, 0, 0, 4, corrupt.data()));
}

// A header that announces 4 GiB over a few bytes of stream must not allocate 4 GiB: no stream
// of that length can fill it.
TEST(CompressedBlock, HugeAnnouncedSizeIsNotAllocated) {
    RRef<RMemBlock> rz = rzCompress(3, "abc");
    std::vector<std::uint8_t> bytes(rz->data(), rz->data() + rz->size());
    // Bytes 2 to 5 are the announced size, now 4294967295.
    bytes[2] = bytes[3] = bytes[4] = bytes[5] = 0xFF;
    RRef<RMemBlock> plain = rzUncompress(bytes.size(), true, 0, 0, 4, bytes.data());
    ASSERT_TRUE(plain);
    EXPECT_EQ(bytesOf(plain), "abc");
}

TEST(CompressedBlock, UncompressIntoCallerBuffer) {
    const std::string data = sampleData(64);
    RRef<RMemBlock> rz = rzCompress(data.size(), data.data());
    std::string out(64, '#');
    // 63 is one byte short of the plain size. The call must fail before it writes, as the
    // untouched fill shows.
    EXPECT_FALSE(rzUncompressInto(out.data(), 63, rz->data(), rz->size()));
    EXPECT_EQ(out, std::string(64, '#'));
    EXPECT_TRUE(rzUncompressInto(out.data(), 64, rz->data(), rz->size()));
    EXPECT_EQ(out, data);
    // Five bytes do not even hold the header.
    EXPECT_FALSE(rzUncompressInto(out.data(), 64, rz->data(), 5));
}
