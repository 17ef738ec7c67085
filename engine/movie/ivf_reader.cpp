#include <algorithm>
#include <cstring>

#include "engine/core/util/byte_order.h"
#include "engine/movie/movie_index.h"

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
    result.frameRate = readLe32(header + 16);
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
