// RZ blocks, the engine's compressed blocks: the bytes "RZ", the big-endian u32 size of the
// uncompressed data, then a zlib stream. Used inside memory file system images, textures and
// rson documents. Blocks returned are new and owned by the caller's reference; every failure is
// a null block or false. Any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/memory/mem_block.h"

inline constexpr std::size_t kRzHeaderSize = 6;

// True when the block holds more than 5 bytes and starts with "RZ".
bool isRzBlock(const RMemBlock* block);

// The RZ block of count bytes, compressed at zlib's level 6, in a block from heap 0.
RRef<RMemBlock> rzCompress(std::size_t count, const void* bytes);

// Uncompresses into a new block from the given heap. With hasHeader the input is an RZ block and
// the size comes from its header; without it the input is a bare zlib stream of the given size.
// A stream that ends early gives a block of the bytes it produced; a corrupt, cut or overlong
// stream gives null.
RRef<RMemBlock> rzUncompress(std::size_t inputSize, bool hasHeader, std::size_t uncompressedSize,
                             int heapIndex, std::size_t alignment, const void* input);
RRef<RMemBlock> rzUncompressBlock(const RMemBlock& block, bool hasHeader,
                                  std::size_t uncompressedSize, int heapIndex,
                                  std::size_t alignment);

// Uncompresses an RZ block into the caller's buffer; false, with the buffer untouched, when the
// block is malformed or announces more than capacity bytes, and false when zlib fails. On
// success *produced (when given) holds the number of bytes written.
bool rzUncompressInto(void* destination, std::size_t capacity, const void* rzBlock,
                      std::size_t count, std::size_t* produced = nullptr);
