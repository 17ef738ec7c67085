// The WebM reader over untrusted bytes: every listed video and audio frame must lie inside the
// file, an audio track's headers and packets go through the Vorbis decoder, and a file the
// player opens is played whole (decoded and converted frame by frame).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/memory/heap.h"
#include "engine/movie/movie_audio.h"
#include "engine/movie/movie_index.h"
#include "engine/sound/sound_data.h"
#include "movie_play.h"

namespace {
void checkFrames(const std::vector<MovieFrameEntry>& frames, const std::uint8_t* data,
                 std::size_t size) {
    for (const MovieFrameEntry& frame : frames) {
        if (std::uint64_t(frame.position) + frame.size > size) std::abort();
        if (frame.size) (void)data[frame.position + frame.size - 1];
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The reader reports a file it cannot load on standard output, once per input.
    static const bool quiet = std::freopen("/dev/null", "w", stdout) != nullptr;
    (void)quiet;
    MovieIndex index;
    if (!readWebmIndex(std::span<const std::uint8_t>(data, size), index)) return 0;
    checkFrames(index.frames, data, size);
    (void)movieFrameRate(index);
    RRef<RMemBlock> block = RMemBlock_heap::create(size, 4, HEAP_MAIN);
    if (size) std::memcpy(block->data(), data, size);
    for (const MovieAudioTrack& track : index.audio) {
        checkFrames(track.frames, data, size);
        for (const MovieBlockEntry& entry : track.blocks)
            if (std::uint64_t(entry.firstFrame) + entry.frameCount > track.frames.size())
                std::abort();
        if (RRef<RSoundData> sound = decodeMovieAudio(block, track, HEAP_MAIN))
            (void)sound->info().sampleCount;
    }
    movie_play::playWhole(data, size);
    return 0;
}
