#include "engine/core/codec/compressed_block.h"

#include <zlib.h>

#include <algorithm>
#include <climits>

#include "engine/core/codec/zlib_alloc_local.h"
#include "engine/core/util/byte_order.h"

namespace {

bool hasRzHeader(const std::uint8_t* p, std::size_t count) {
    return count >= kRzHeaderSize && p[0] == 'R' && p[1] == 'Z';
}

std::uint32_t readSize(const std::uint8_t* p) {
    return readBe32(p + 2);
}

// Deflate turns one input byte into at most 1032 output bytes, so no stream of inputSize bytes
// can fill more than this; an announced size beyond it is never allocated in full.
std::size_t mostInflatedBytes(std::size_t inputSize) {
    constexpr std::size_t kMaxRatio = 1032, kSlack = 1024;
    if (inputSize > (SIZE_MAX - kSlack) / kMaxRatio) return SIZE_MAX;
    return inputSize * kMaxRatio + kSlack;
}

// zlib's counts are unsigned int: longer buffers are handed over in pieces.
constexpr std::size_t kMaxPiece = UINT_MAX;

void refill(uInt& avail, std::size_t& left) {
    if (avail != 0) return;
    avail = uInt(std::min(left, kMaxPiece));
    left -= avail;
}

// Runs step (deflate or inflate) until the stream ends or fails, handing the buffers over
// piece by piece. step hears whether the whole input has been handed over. True when the
// stream ended.
template <class Step>
bool pumpStream(z_stream& stream, std::size_t inLeft, std::size_t outLeft, Step step) {
    int result;
    do {
        refill(stream.avail_out, outLeft);
        refill(stream.avail_in, inLeft);
        result = step(inLeft == 0);
    } while (result == Z_OK);
    return result == Z_STREAM_END;
}

// Deflates at level 6 into dest; false when zlib fails or dest is too small. zlib's working
// memory comes from heap 0, as every engine allocation does.
bool deflateInto(std::uint8_t* dest, std::size_t& destSize, const void* source,
                 std::size_t sourceSize) {
    z_stream stream{};
    stream.zalloc = zlibHeapAlloc;
    stream.zfree = zlibHeapFree;
    if (deflateInit(&stream, 6) != Z_OK) return false;
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(source));
    stream.next_out = dest;
    const bool ended = pumpStream(stream, sourceSize, destSize, [&](bool allInput) {
        return deflate(&stream, allInput ? Z_FINISH : Z_NO_FLUSH);
    });
    destSize = stream.total_out;
    deflateEnd(&stream);
    return ended;
}

// Inflates a whole zlib stream into dest; false when the stream is damaged, cut short or needs
// more than destSize bytes. On success destSize is the number of bytes produced.
bool inflateInto(std::uint8_t* dest, std::size_t& destSize, const std::uint8_t* source,
                 std::size_t sourceSize) {
    z_stream stream{};
    stream.zalloc = zlibHeapAlloc;
    stream.zfree = zlibHeapFree;
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(source);
    stream.next_out = dest;
    const bool ended = pumpStream(stream, sourceSize, destSize,
                                  [&](bool) { return inflate(&stream, Z_NO_FLUSH); });
    destSize = stream.total_out;
    inflateEnd(&stream);
    return ended;
}

}  // namespace

bool isRzBlock(const RMemBlock* block) {
    return block && hasRzHeader(block->data(), block->size());
}

RRef<RMemBlock> rzCompress(std::size_t count, const void* bytes) {
    if (count > 0xFFFFFFFFu) return {};  // the header holds a 32-bit size
    std::size_t compressedSize = compressBound(uLong(count));
    RRef<RMemBlock> block = RMemBlock_heap::create(kRzHeaderSize + compressedSize);
    if (!block) return {};
    std::uint8_t* p = block->data();
    if (!deflateInto(p + kRzHeaderSize, compressedSize, bytes, count)) return {};
    p[0] = 'R';
    p[1] = 'Z';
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
    const std::size_t room = std::min(uncompressedSize, mostInflatedBytes(inputSize));
    RRef<RMemBlock> block = RMemBlock_heap::create(room, alignment, heapIndex);
    if (!block) return {};
    std::size_t produced = room;
    if (!inflateInto(block->data(), produced, stream, inputSize)) return {};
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
                      std::size_t count, std::size_t* produced) {
    const auto* p = static_cast<const std::uint8_t*>(rzBlock);
    if (!hasRzHeader(p, count) || readSize(p) > capacity) return false;
    std::size_t written = capacity;
    if (!inflateInto(static_cast<std::uint8_t*>(destination), written, p + kRzHeaderSize,
                     count - kRzHeaderSize)) {
        return false;
    }
    if (produced) *produced = written;
    return true;
}
