// The KEY=VALUE frame table, the older form of anime data: 8-bit text whose PATTERN_NAME lines
// start animes and whose FRAME_NUMBER lines start frames, with FILENAME, SRC_X, SRC_Y, WIDTH,
// HEIGHT and DELAY values carried from frame to frame. Pure; any thread.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One frame: a rectangle of one of the data's textures. Width or height 0 means the
// texture's own display size.
struct LAnimeFrame {
    std::uint16_t texture = 0;  // index into the data's textures
    std::uint16_t extra = 0;    // frame-table form: display time in 1/60 s steps (at least 1)
    std::uint16_t x = 0, y = 0;
    std::uint16_t width = 0, height = 0;
    friend bool operator==(const LAnimeFrame&, const LAnimeFrame&) = default;
};

struct LFrameTable {
    std::vector<std::vector<LAnimeFrame>> animes;
    std::vector<std::u16string> patternNames;  // one per anime
    std::vector<std::u16string> textureNames;  // file names, in order of first use
};

// Reads a table. The text is its bytes less the last one (tables end with CR LF, whose LF is
// dropped); every KEY=VALUE line must end with CR or LF. False for an empty text, a line
// without '=' or one without its line end; `out` is then left empty.
bool parseAnimeFrameTable(std::span<const std::uint8_t> bytes, LFrameTable& out);
