/*
 * Compresses small buffers with rzCompress and unpacks them through the block, raw-pointer and
 * caller-buffer functions, comparing the bytes. The cases differ in whether the RZ header is
 * present, how the announced size relates to the real one and where the input is damaged. Failure
 * shows as a null block or a false return.
 */
#include "engine/core/compressed_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string bytesOf(const RRef<RMemBlock>& block) {
    return std::string(reinterpret_cast<const char*>(block->data()), block->size());
}

// The bytes repeat every 13 positions within 'a' to 'm'. Index 2 gives 14 % 13 = 1, thus 'b'.
std::string sampleData(std::size_t size) {
    std::string data(size, '\0');
    for (std::size_t i = 0; i < size; ++i) data[i] = char(i * 7 % 13 + 'a');
    return data;
}

}  // namespace

TEST(CompressedBlock, RoundTripWithHeader) {
    const std::string data = sampleData(10);
    RRef<RMemBlock> rz = rzCompress(data.size(), data.data());
    ASSERT_TRUE(rz);
    // The size fills bytes 2 to 5, highest byte first, so 10 lands in the last of them.
    const std::uint8_t header[] = {0x52, 0x5A, 0, 0, 0, 10, 0x78};
    ASSERT_GT(rz->size(), sizeof header);
    EXPECT_EQ(std::memcmp(rz->data(), header, sizeof header), 0);
    EXPECT_TRUE(isRzBlock(rz.get()));

    // The size argument can be 0 here because the header carries the size.
    RRef<RMemBlock> plain = rzUncompressBlock(*rz, true, 0, 2, 16);
    ASSERT_TRUE(plain);
    EXPECT_EQ(bytesOf(plain), data);
    EXPECT_EQ(plain->heapIndex(), 2);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(plain->data()) % 16, 0u);
}

TEST(CompressedBlock, BareStreamAndShortStream) {
    const std::string data = sampleData(1000);
    RRef<RMemBlock> rz = rzCompress(data.size(), data.data());
    // Without the header the caller has to pass the size itself.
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
    // A stream cut by one byte is damage and gives null, unlike a complete stream that is merely
    // shorter than announced.
    EXPECT_FALSE(rzUncompressBlock(*rz->makeSubBlock(0, rz->size() - 1), true, 0, 0, 4));
    EXPECT_FALSE(rzUncompressBlock(*rz->makeSubBlock(0, 5), true, 0, 0, 4));
    EXPECT_FALSE(isRzBlock(rz->makeSubBlock(0, 5).get()));
    std::vector<std::uint8_t> corrupt(rz->data(), rz->data() + rz->size());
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
    bytes[2] = bytes[3] = bytes[4] = bytes[5] = 0xFF;
    RRef<RMemBlock> plain = rzUncompress(bytes.size(), true, 0, 0, 4, bytes.data());
    ASSERT_TRUE(plain);
    EXPECT_EQ(bytesOf(plain), "abc");
}

TEST(CompressedBlock, UncompressIntoCallerBuffer) {
    const std::string data = sampleData(64);
    RRef<RMemBlock> rz = rzCompress(data.size(), data.data());
    std::string out(64, '#');
    // One byte less than announced is refused before anything is written, so the buffer keeps its
    // filler.
    EXPECT_FALSE(rzUncompressInto(out.data(), 63, rz->data(), rz->size()));
    EXPECT_EQ(out, std::string(64, '#'));
    EXPECT_TRUE(rzUncompressInto(out.data(), 64, rz->data(), rz->size()));
    EXPECT_EQ(out, data);
    EXPECT_FALSE(rzUncompressInto(out.data(), 64, rz->data(), 5));
}
