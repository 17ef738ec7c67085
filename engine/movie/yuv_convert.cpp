#include "engine/movie/yuv_convert.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The fixed-point matrix: luma x 74 after taking 16 off (never below 0), chroma around 128,
// every sum kept to 16 signed bits, then an arithmetic shift by 6.
constexpr int kLuma = 74;
constexpr int kBlueU = 127;
constexpr int kGreenU = -25;
constexpr int kGreenV = -52;
constexpr int kRedV = 102;

int saturate16(int value) {
    return std::clamp(value, -32768, 32767);
}
std::uint8_t toByte(int sum) {
    return std::uint8_t(std::clamp(saturate16(sum) >> 6, 0, 255));
}

// The rows both pictures cover.
int overlapWidth(const RYuvPicture& picture, const RBgraTarget& target) {
    return std::max(0, std::min(picture.width, target.width));
}
int overlapHeight(const RYuvPicture& picture, const RBgraTarget& target) {
    return std::max(0, std::min(picture.height, target.height));
}
bool usable(const RYuvPicture& picture, const RBgraTarget& target) {
    return picture.y && picture.u && picture.v && target.pixels &&
           overlapWidth(picture, target) > 0 && overlapHeight(picture, target) > 0;
}

struct Row {
    const std::uint8_t* y;
    const std::uint8_t* u;
    const std::uint8_t* v;
    std::uint8_t* out;
};

Row rowAt(const RYuvPicture& picture, const RBgraTarget& target, int r) {
    return {picture.y + std::ptrdiff_t(r) * picture.yStride,
            picture.u + std::ptrdiff_t(r / 2) * picture.uStride,
            picture.v + std::ptrdiff_t(r / 2) * picture.vStride,
            target.pixels + std::ptrdiff_t(r) * target.pitch};
}

void convertPixels(const Row& row, int from, int to) {
    for (int x = from; x < to; ++x) {
        yuvPixelToBgr(row.y[x], row.u[x / 2], row.v[x / 2], row.out + x * 4);
        row.out[x * 4 + 3] = 255;
    }
}

#if defined(__SSE2__)
// 16 pixels: luma bytes 0..15 and chroma bytes 0..7 of the row from x on.
void convert16(const Row& row, int x) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i luma = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.y + x));
    const __m128i bias = _mm_set1_epi16(16);
    const __m128i scale = _mm_set1_epi16(kLuma);
    const __m128i yLo = _mm_mullo_epi16(_mm_subs_epu16(_mm_unpacklo_epi8(luma, zero), bias), scale);
    const __m128i yHi = _mm_mullo_epi16(_mm_subs_epu16(_mm_unpackhi_epi8(luma, zero), bias), scale);

    const __m128i half = _mm_set1_epi16(128);
    const __m128i u = _mm_sub_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.u + x / 2)), zero),
        half);
    const __m128i v = _mm_sub_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(row.v + x / 2)), zero),
        half);
    const __m128i bu = _mm_mullo_epi16(u, _mm_set1_epi16(kBlueU));
    const __m128i guv = _mm_add_epi16(_mm_mullo_epi16(u, _mm_set1_epi16(kGreenU)),
                                      _mm_mullo_epi16(v, _mm_set1_epi16(kGreenV)));
    const __m128i rv = _mm_mullo_epi16(v, _mm_set1_epi16(kRedV));

    // Each chroma term serves two neighbouring pixels.
    auto channel = [&](__m128i chroma) {
        const __m128i lo =
            _mm_srai_epi16(_mm_adds_epi16(yLo, _mm_unpacklo_epi16(chroma, chroma)), 6);
        const __m128i hi =
            _mm_srai_epi16(_mm_adds_epi16(yHi, _mm_unpackhi_epi16(chroma, chroma)), 6);
        return _mm_packus_epi16(lo, hi);
    };
    const __m128i b = channel(bu);
    const __m128i g = channel(guv);
    const __m128i r = channel(rv);
    const __m128i a = _mm_set1_epi8(char(0xFF));
    const __m128i bgLo = _mm_unpacklo_epi8(b, g), bgHi = _mm_unpackhi_epi8(b, g);
    const __m128i raLo = _mm_unpacklo_epi8(r, a), raHi = _mm_unpackhi_epi8(r, a);
    auto* out = reinterpret_cast<__m128i*>(row.out + x * 4);
    _mm_storeu_si128(out + 0, _mm_unpacklo_epi16(bgLo, raLo));
    _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(bgLo, raLo));
    _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(bgHi, raHi));
    _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(bgHi, raHi));
}
#endif

}  // namespace

void yuvPixelToBgr(int y, int u, int v, std::uint8_t out[3]) {
    const int luma = std::max(y - 16, 0) * kLuma;
    u -= 128;
    v -= 128;
    out[0] = toByte(luma + kBlueU * u);
    out[1] = toByte(luma + (kGreenU * u + kGreenV * v));
    out[2] = toByte(luma + kRedV * v);
}

void convertYuvToBgraScalar(const RYuvPicture& picture, const RBgraTarget& target) {
    if (!usable(picture, target)) return;
    const int width = overlapWidth(picture, target);
    for (int r = 0; r < overlapHeight(picture, target); ++r)
        convertPixels(rowAt(picture, target, r), 0, width);
}

void convertYuvToBgra(const RYuvPicture& picture, const RBgraTarget& target) {
    if (!usable(picture, target)) return;
    const int width = overlapWidth(picture, target);
    for (int r = 0; r < overlapHeight(picture, target); ++r) {
        const Row row = rowAt(picture, target, r);
        int x = 0;
#if defined(__SSE2__)
        for (; x + 16 <= width; x += 16) convert16(row, x);
#endif
        convertPixels(row, x, width);
    }
}

void packYuvForShader(const RYuvPicture& picture, const RBgraTarget& target) {
    if (!usable(picture, target)) return;
    const int width = overlapWidth(picture, target);
    for (int r = 0; r < overlapHeight(picture, target); ++r) {
        const Row row = rowAt(picture, target, r);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = row.out + x * 4;
            px[0] = row.v[x / 2];
            px[1] = row.u[x / 2];
            px[2] = row.y[x];
            px[3] = 255;
        }
    }
}
