// Loads files of the built-in image from the folder it is packed from, for tests that build
// shader programs before the image's file loader is at hand.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "engine/core/memory/mem_block.h"
#include "engine/core/text/text_encoding.h"

inline RRef<RMemBlock> memBlockOf(const std::string& bytes) {
    RRef<RMemBlock> block = RMemBlock_heap::create(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block->data());
    return block;
}

// Null when the path names no file.
inline RRef<RMemBlock> loadFromImageFolder(std::u16string_view path) {
    // The build names the source tree: a compiler cache may shorten __FILE__ to a relative path.
    auto folder = std::filesystem::path(AMBRELLE_SOURCE_DIR) / "engine/core/files/builtin_image";
    std::ifstream in(folder / wideToUtf8(path).substr(1), std::ios::binary);
    if (!in) return nullptr;
    return memBlockOf({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}
