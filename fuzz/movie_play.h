// Plays a movie file the player opens from the first frame to the last on a clock of its own:
// every frame is decoded and every picture converted into the frame texture. For the movie
// harnesses.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/memory/heap.h"
#include "engine/core/memory/mem_block.h"
#include "engine/movie/movie_clock.h"
#include "engine/movie/movie_player.h"

namespace movie_play {

inline std::uint32_t g_clockMs = 0;

inline void playWhole(const std::uint8_t* data, std::size_t size) {
    RRef<RMemBlock> block = RMemBlock_heap::create(size, 4, HEAP_MAIN);
    if (!block) return;
    if (size) std::memcpy(block->data(), data, size);
    setMovieClockForTesting([] { return g_clockMs; });
    g_clockMs = 0;
    MoviePlayer player;
    if (player.openBlock(block, HEAP_MAIN)) {
        player.startMoviePlayback(1.0f);
        // Each step is one frame's time at the movie's rate: every frame comes due in turn.
        const std::uint32_t step = 1000 / std::max<std::uint32_t>(player.frameRate(), 1) + 1;
        for (std::uint32_t i = 0; i <= player.frameCount() && player.decodeNextFrame(); ++i)
            g_clockMs += step;
        player.stopDecoding();
    }
    setMovieClockForTesting(nullptr);
}

}  // namespace movie_play
