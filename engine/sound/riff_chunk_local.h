// RIFF chunk search over a whole file held in memory: the sound readers and the voice set-up
// (which reads the "fmt " chunk again) find chunks with it. Every chunk's extent is checked
// against the RIFF size and the block, so a chunk never reaches past the bytes present. Pure
// functions; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/core/util/byte_order.h"

// Bytes of a wave format in a "fmt " chunk, from the format tag through bits per sample.
inline constexpr std::uint32_t kFmtBytes = 16;

struct RiffChunk {
    const std::uint8_t* payload = nullptr;  // null: not found
    std::uint32_t size = 0;                 // payload bytes present (cut at the end of the file)
    std::uint32_t statedSize = 0;           // payload bytes the chunk header claims

    explicit operator bool() const { return payload != nullptr; }
    // Whether [offset, offset + length) of the payload is present.
    bool has(std::uint32_t offset, std::uint32_t length) const {
        return offset <= size && length <= size - offset;
    }
    // Reads at a payload offset; the caller checked has() first.
    std::uint16_t u16(std::uint32_t offset) const { return readLe16(payload + offset); }
    std::uint32_t u32(std::uint32_t offset) const { return readLe32(payload + offset); }
};

// Whether bytes hold "RIFF", a size and a four-character form type.
bool isRiff(std::span<const std::uint8_t> bytes);
// The first chunk with that id after the 12-byte RIFF header. Chunks end at the RIFF size (or
// the end of bytes, whichever comes first); the search also stops at a chunk of size 0 that is
// not the one looked for.
RiffChunk findRiffChunk(std::span<const std::uint8_t> bytes, const char (&id)[5]);
