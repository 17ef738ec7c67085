// Movie pictures into texture pixels: 4:2:0 YUV (chroma at half width and half height) to
// B, G, R, A bytes with the BT.601 limited-range matrix in 6-bit fixed point, or packed as
// (V, U, Y, 255) for a shader that converts on the GPU. The picture and the destination are
// borrowed for the call; only the overlap of the two sizes is written. Any thread.
//
//   RYuvPicture picture{y, u, v, yStride, uStride, vStride, width, height};
//   convertYuvToBgra(picture, {pixels, pitch, textureWidth, textureHeight});
#pragma once

#include <cstdint>

struct RYuvPicture {
    const std::uint8_t* y = nullptr;
    const std::uint8_t* u = nullptr;
    const std::uint8_t* v = nullptr;
    int yStride = 0;  // bytes
    int uStride = 0;
    int vStride = 0;
    int width = 0;  // px of luma
    int height = 0;
};

struct RBgraTarget {
    std::uint8_t* pixels = nullptr;
    int pitch = 0;  // bytes per row
    int width = 0;  // px
    int height = 0;
};

// The fast converter (AVX2 rows of 32 pixels or SSE2 rows of 16 where the processor has them).
void convertYuvToBgra(const RYuvPicture& picture, const RBgraTarget& target);
// The plain per-pixel converter the fast one matches bit for bit.
void convertYuvToBgraScalar(const RYuvPicture& picture, const RBgraTarget& target);
// One pixel of the matrix: B, G, R into out[0..2].
void yuvPixelToBgr(int y, int u, int v, std::uint8_t out[3]);
// Every pixel becomes (V, U, Y, 255) in memory, U and V from its 2 x 2 block.
void packYuvForShader(const RYuvPicture& picture, const RBgraTarget& target);

// How a movie's frames reach its texture.
using RMovieFrameConverter = void (*)(const RYuvPicture&, const RBgraTarget&);
