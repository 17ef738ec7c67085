#include <algorithm>
#include <cstring>

#include "engine/core/util/byte_order.h"
#include "engine/movie/movie_index.h"

namespace {

// The header states a time base: rate units a second over scale units a frame, rounded to
// whole frames a second (24000 / 1001 gives 24). A scale of 0 leaves the rate as it is.
std::uint32_t ivfFrameRate(std::uint32_t rate, std::uint32_t scale) {
    if (scale == 0) return rate;
    return std::uint32_t((std::uint64_t(rate) + scale / 2) / scale);
}

}  // namespace

bool isIvf(std::span<const std::uint8_t> file) {
    return file.size() >= 4 && std::memcmp(file.data(), kIvfSignature, 4) == 0;
}

bool readIvfIndex(std::span<const std::uint8_t> file, MovieIndex& index) {
    if (!isIvf(file) || file.size() < kIvfHeaderBytes || file.size() > kMaxMovieFileBytes)
        return false;
    const std::uint8_t* header = file.data();
    if (header[8] != 'V' || header[9] != 'P') return false;
    MovieIndex result;
    result.container = MovieContainer::Ivf;
    if (header[10] == '8')
        result.codec = MovieCodec::Vp8;
    else if (header[10] == '9')
        result.codec = MovieCodec::Vp9;
    else
        return false;
    result.width = readLe16(header + 12);
    result.height = readLe16(header + 14);
    result.frameRate = ivfFrameRate(readLe32(header + 16), readLe32(header + 20));
    const std::uint32_t statedFrames = readLe32(header + 24);

    std::size_t at = kIvfHeaderBytes;
    while (result.frames.size() < statedFrames && file.size() - at >= kIvfFrameHeaderBytes) {
        const std::uint32_t size = readLe32(file.data() + at);
        at += kIvfFrameHeaderBytes;
        const std::size_t present = std::min<std::size_t>(size, file.size() - at);
        result.frames.push_back({std::uint32_t(at), std::uint32_t(present), 0});
        at += present;
    }
    index = std::move(result);
    return true;
}
