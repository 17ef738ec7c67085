#include "engine/movie/yuv_convert.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

// Planes of a 4:2:0 picture with their own strides (wider than the picture, as decoders give).
struct Planes {
    Planes(int w, int h) : width(w), height(h), yStride(w + 5), cStride((w + 1) / 2 + 3) {
        y.assign(std::size_t(yStride) * h, 0);
        u.assign(std::size_t(cStride) * ((h + 1) / 2), 0);
        v.assign(std::size_t(cStride) * ((h + 1) / 2), 0);
    }
    RYuvPicture picture() const {
        return {y.data(), u.data(), v.data(), yStride, cStride, cStride, width, height};
    }
    int width, height, yStride, cStride;
    std::vector<std::uint8_t> y, u, v;
};

// A destination with guard bytes on every side, to catch writes past the target. Its first
// pixel sits on a 32-byte boundary, as a texture's does.
struct Canvas {
    static constexpr int kGuard = 64;
    static constexpr std::uint8_t kFill = 0xA5;
    Canvas(int w, int h, int padding = 12) : width(w), height(h), pitch(w * 4 + padding) {
        bytes.assign(std::size_t(pitch) * h + 2 * kGuard + 32, kFill);
        start = kGuard +
                int((32 - (reinterpret_cast<std::uintptr_t>(bytes.data()) + kGuard) % 32) % 32);
    }
    RBgraTarget target() { return {bytes.data() + start, pitch, width, height}; }
    std::vector<std::uint8_t> rows() const {
        return {bytes.begin() + start, bytes.begin() + start + std::ptrdiff_t(pitch) * height};
    }
    const std::uint8_t* pixel(int x, int yy) const {
        return bytes.data() + start + yy * pitch + x * 4;
    }
    int width, height, pitch, start = kGuard;
    std::vector<std::uint8_t> bytes;
};

}  // namespace

// The matrix at the edge values: black and white levels, the clamp above white and the
// saturation of the 16-bit sums (a wrap would turn bright blue into black).
TEST(YuvConverter, EdgeValuesOfTheMatrix) {
    struct Case {
        int y, u, v;
        std::array<int, 3> bgr;
    };
    const Case cases[] = {
        {16, 128, 128, {0, 0, 0}},        {235, 128, 128, {253, 253, 253}},
        {255, 128, 128, {255, 255, 255}}, {0, 128, 128, {0, 0, 0}},
        {255, 255, 128, {255, 226, 255}}, {0, 255, 255, {252, 0, 202}},
        {0, 0, 0, {0, 154, 0}},           {128, 0, 255, {0, 76, 255}},
    };
    for (const Case& c : cases) {
        std::uint8_t out[3];
        yuvPixelToBgr(c.y, c.u, c.v, out);
        EXPECT_EQ((std::array<int, 3>{out[0], out[1], out[2]}), c.bgr)
            << c.y << " " << c.u << " " << c.v;
    }
}

// Every U, V pair (one per 2 x 2 block) with luma running through all values, on sizes that
// leave tails after the wide steps and a last row without its pair: the fast rows must equal
// the plain ones byte for byte.
TEST(YuvConverter, FastRowsMatchThePlainReferenceForEveryChromaPair) {
    for (const auto& [width, height] :
         {std::pair{512, 512}, std::pair{527, 511}, std::pair{560, 3}}) {
        Planes planes(width, height);
        for (int r = 0; r < planes.height; ++r)
            for (int x = 0; x < width; ++x)
                planes.y[std::size_t(r * planes.yStride + x)] = std::uint8_t(x * 7 + r * 3);
        for (int r = 0; r < (planes.height + 1) / 2; ++r)
            for (int x = 0; x < (width + 1) / 2; ++x) {
                planes.u[std::size_t(r * planes.cStride + x)] = std::uint8_t(x);
                planes.v[std::size_t(r * planes.cStride + x)] = std::uint8_t(r);
            }
        // Rows of 512 and 560 pixels with no padding start on 32-byte boundaries (the texture's
        // case), those of 527 do not: both ways of storing are compared. 560 also leaves 16
        // pixels after the 32-pixel steps.
        Canvas fast(width, planes.height, 0), plain(width, planes.height, 0);
        convertYuvToBgra(planes.picture(), fast.target());
        convertYuvToBgraScalar(planes.picture(), plain.target());
        ASSERT_EQ(fast.rows(), plain.rows()) << width;
        EXPECT_EQ(fast.pixel(width - 1, planes.height - 1)[3], 255);
    }
}

// The stream's picture and the texture disagree in size (VP9 may change size mid-stream): only
// the overlap is written and nothing outside the target changes.
TEST(YuvConverter, WritesOnlyTheOverlapOfPictureAndTarget) {
    struct Case {
        int pictureW, pictureH, targetW, targetH;
    };
    for (const Case& c : {Case{64, 48, 33, 17}, Case{17, 9, 64, 48}, Case{31, 31, 31, 31}}) {
        Planes planes(c.pictureW, c.pictureH);
        std::fill(planes.y.begin(), planes.y.end(), 200);
        std::fill(planes.u.begin(), planes.u.end(), 128);
        std::fill(planes.v.begin(), planes.v.end(), 128);
        for (auto convert : {&convertYuvToBgra, &convertYuvToBgraScalar, &packYuvForShader}) {
            Canvas canvas(c.targetW, c.targetH);
            convert(planes.picture(), canvas.target());
            for (std::size_t i = 0; i < canvas.bytes.size(); ++i) {
                const long at = long(i) - canvas.start;
                const int row = at < 0 ? -1 : int(at / canvas.pitch);
                const int column = at < 0 ? -1 : int(at % canvas.pitch) / 4;
                const bool inside = at >= 0 && row < std::min(c.pictureH, c.targetH) &&
                                    column < std::min(c.pictureW, c.targetW) &&
                                    int(at % canvas.pitch) < c.targetW * 4;
                if (!inside)
                    ASSERT_EQ(canvas.bytes[i], Canvas::kFill) << i;
                else
                    ASSERT_EQ(canvas.bytes[i] == Canvas::kFill, false) << i;
            }
        }
    }
}

TEST(YuvConverter, ShaderPackingPutsVUY255PerPixelWithItsBlocksChroma) {
    Planes planes(4, 2);
    planes.y = std::vector<std::uint8_t>(std::size_t(planes.yStride) * 2, 0);
    for (int x = 0; x < 4; ++x) {
        planes.y[std::size_t(x)] = std::uint8_t(10 + x);
        planes.y[std::size_t(planes.yStride + x)] = std::uint8_t(20 + x);
    }
    planes.u[0] = 50, planes.u[1] = 51, planes.v[0] = 60, planes.v[1] = 61;
    Canvas canvas(4, 2);
    packYuvForShader(planes.picture(), canvas.target());
    const std::uint8_t* px = canvas.pixel(3, 1);
    EXPECT_EQ((std::array<int, 4>{px[0], px[1], px[2], px[3]}),
              (std::array<int, 4>{61, 51, 23, 255}));
    px = canvas.pixel(0, 0);
    EXPECT_EQ((std::array<int, 4>{px[0], px[1], px[2], px[3]}),
              (std::array<int, 4>{60, 50, 10, 255}));
}
