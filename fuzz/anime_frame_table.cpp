// KEY=VALUE frame tables: any bytes parse or fail without reading past the text.
#include <cstdint>

#include "game/anime/anime_frame_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LFrameTable table;
    parseAnimeFrameTable(std::span<const std::uint8_t>(data, size), table);
    return 0;
}
