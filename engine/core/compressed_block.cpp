/*
 * Packs bytes into RZ blocks and unpacks them with zlib's one-call functions. Packing writes the
 * stream first and the header after it succeeds; unpacking checks the header, limits the output
 * size and then runs zlib.
 */
#include "engine/core/compressed_block.h"

#include <zlib.h>

#include <algorithm>

namespace {

bool hasRzHeader(const std::uint8_t* p, std::size_t count) {
    // The count is tested first, so a shorter input is never read.
    return count >= kRzHeaderSize && p[0] == 'R' && p[1] == 'Z';
}

std::uint32_t readSize(const std::uint8_t* p) {
    return std::uint32_t(p[2]) << 24 | p[3] << 16 | p[4] << 8 | p[5];
}

// Deflate turns one input byte into at most 1032 output bytes, so no stream of inputSize bytes
// can fill more than this; an announced size beyond it is never allocated in full.
std::size_t mostInflatedBytes(std::size_t inputSize) {
    constexpr std::size_t kMaxRatio = 1032, kSlack = 1024;
    // Keeps the product below from overflowing. An input of 10 bytes gives a limit of 10 x 1032 +
    // 1024 = 11344.
    if (inputSize > (SIZE_MAX - kSlack) / kMaxRatio) return SIZE_MAX;
    return inputSize * kMaxRatio + kSlack;
}

}  // namespace

bool isRzBlock(const RMemBlock* block) {
    return block && hasRzHeader(block->data(), block->size());
}

RRef<RMemBlock> rzCompress(std::size_t count, const void* bytes) {
    if (count > 0xFFFFFFFFu) return {};  // the header holds a 32-bit size
    // The worst-case size for this count; the sub-block returned at the end leaves out the unused
    // rest.
    const uLong bound = compressBound(uLong(count));
    RRef<RMemBlock> block = RMemBlock_heap::create(kRzHeaderSize + bound);
    if (!block) return {};
    std::uint8_t* p = block->data();
    uLongf compressedSize = bound;
    if (compress2(p + kRzHeaderSize, &compressedSize, static_cast<const Bytef*>(bytes),
                  uLong(count), 6) != Z_OK)
        return {};
    p[0] = 'R';
    p[1] = 'Z';
    // Most significant byte first: a count of 0x12345 is stored as 00 01 23 45.
    for (int i = 0; i < 4; ++i) p[2 + i] = std::uint8_t(count >> (24 - 8 * i));
    return block->makeSubBlock(0, kRzHeaderSize + compressedSize);
}

RRef<RMemBlock> rzUncompress(std::size_t inputSize, bool hasHeader, std::size_t uncompressedSize,
                             int heapIndex, std::size_t alignment, const void* input) {
    const auto* stream = static_cast<const std::uint8_t*>(input);
    if (hasHeader) {
        if (!hasRzHeader(stream, inputSize)) return {};
        uncompressedSize = readSize(stream);
        stream += kRzHeaderSize;
        inputSize -= kRzHeaderSize;
    }
    // A header announcing 4 GB over a tiny stream therefore allocates only what that stream could
    // fill.
    const std::size_t room = std::min(uncompressedSize, mostInflatedBytes(inputSize));
    RRef<RMemBlock> block = RMemBlock_heap::create(room, alignment, heapIndex);
    if (!block) return {};
    uLongf produced = room;
    // A stream that needs more than room makes zlib fail, so the result is null and not a
    // truncated block.
    if (uncompress(block->data(), &produced, stream, uLong(inputSize)) != Z_OK) return {};
    if (produced == room) return block;
    return block->makeSubBlock(0, produced);
}

RRef<RMemBlock> rzUncompressBlock(const RMemBlock& block, bool hasHeader,
                                  std::size_t uncompressedSize, int heapIndex,
                                  std::size_t alignment) {
    return rzUncompress(block.size(), hasHeader, uncompressedSize, heapIndex, alignment,
                        block.data());
}

bool rzUncompressInto(void* destination, std::size_t capacity, const void* rzBlock,
                      std::size_t count) {
    const auto* p = static_cast<const std::uint8_t*>(rzBlock);
    // Both checks come before zlib writes anything, so a refusal here leaves the destination as it
    // was.
    if (!hasRzHeader(p, count) || readSize(p) > capacity) return false;
    uLongf produced = capacity;
    return uncompress(static_cast<Bytef*>(destination), &produced, p + kRzHeaderSize,
                      uLong(count - kRzHeaderSize)) == Z_OK;
}
