// Packs files into a memory file system image: a binary rson document mapping paths to their
// contents, inline in its "bin" array or as ranges of a separate body file, each optionally
// stored as an RZ block.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/pack_value.h"

struct MemfsEntry {
    std::string path;  // UTF-8, beginning with "/"
    std::vector<std::uint8_t> data;
    bool compress = false;
};

struct MemfsImage {
    std::vector<std::uint8_t> image;
    std::vector<std::uint8_t> body;  // empty without a separate body
};

struct MemfsPackOptions {
    bool separateBody = false;
    std::int32_t version = 102;
};

// The image document as a tree (for tests that change it before writing; body may be null)
// and written out.
PackValue memfsImageDocument(const std::vector<MemfsEntry>& entries,
                             const MemfsPackOptions& options, std::vector<std::uint8_t>* body);
MemfsImage packMemfs(const std::vector<MemfsEntry>& entries, const MemfsPackOptions& options = {});

// "RZ", the big-endian size and a zlib stream (default level) of the bytes.
std::vector<std::uint8_t> rzCompressBytes(const std::vector<std::uint8_t>& data);
