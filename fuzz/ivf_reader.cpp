// The IVF reader over untrusted bytes: every listed frame must lie inside the file; a file the
// player opens is then played whole (decoded and converted frame by frame).
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/movie/movie_index.h"
#include "movie_play.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    MovieIndex index;
    if (!readIvfIndex(file, index)) return 0;
    for (const MovieFrameEntry& frame : index.frames) {
        if (std::uint64_t(frame.position) + frame.size > size) std::abort();
        if (frame.size) (void)data[frame.position + frame.size - 1];
    }
    (void)movieFrameRate(index);
    movie_play::playWhole(data, size);
    return 0;
}
