/*
 * Turns 4:2:0 pictures into four-byte pixels, two rows at a time because two luma rows share one
 * chroma row. convertYuvToBgra runs the widest step first and hands on the x it reached: 32-pixel
 * AVX2 steps, then 16-pixel SSE2 steps, then convertPixels for what is left. The matrix constants
 * are shared, but the luma bias, the shift and the saturation are written out separately in the
 * scalar, SSE2 and AVX2 code, so a change to one must be made in all three or their bytes will
 * differ.
 */
#include "engine/movie/yuv_convert.h"

#include <algorithm>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace {

// The fixed-point matrix: luma x 74 after taking 16 off (never below 0), chroma around 128,
// every sum kept to 16 signed bits, then an arithmetic shift by 6.
constexpr int kLuma = 74;
constexpr int kBlueU = 127;
constexpr int kGreenU = -25;
constexpr int kGreenV = -52;
constexpr int kRedV = 102;

// Mirrors the saturating 16-bit add of the vector code. Only blue can reach the limit: 239 * 74 +
// 127 * 127 = 33815 is held at 32767, which still shifts to 511 and ends as 255.
int saturate16(int value) {
    return std::clamp(value, -32768, 32767);
}
std::uint8_t toByte(int sum) {
    // The shift rounds down, so a sum of -16 gives -1 and is clamped to 0.
    return std::uint8_t(std::clamp(saturate16(sum) >> 6, 0, 255));
}

// The rows both pictures cover.
int overlapWidth(const RYuvPicture& picture, const RBgraTarget& target) {
    // A negative size counts as 0, which usable() then turns into "nothing to do".
    return std::max(0, std::min(picture.width, target.width));
}
int overlapHeight(const RYuvPicture& picture, const RBgraTarget& target) {
    return std::max(0, std::min(picture.height, target.height));
}
// The entry points call this before any pointer is formed. Strides and pitch are not examined, so
// they must fit the planes and the target.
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

// Luma rows 6 and 7 both get chroma row 3. The offsets are widened to ptrdiff_t before
// multiplying, so a tall picture cannot overflow int, and a negative stride walks upwards through
// memory.
Row rowAt(const RYuvPicture& picture, const RBgraTarget& target, int r) {
    return {picture.y + std::ptrdiff_t(r) * picture.yStride,
            picture.u + std::ptrdiff_t(r / 2) * picture.uStride,
            picture.v + std::ptrdiff_t(r / 2) * picture.vStride,
            target.pixels + std::ptrdiff_t(r) * target.pitch};
}

// from and to are absolute columns of the row, not a count, so the tail can start exactly where
// the vector steps stopped.
void convertPixels(const Row& row, int from, int to) {
    for (int x = from; x < to; ++x) {
        yuvPixelToBgr(row.y[x], row.u[x / 2], row.v[x / 2], row.out + x * 4);
        row.out[x * 4 + 3] = 255;
    }
}

#if defined(__SSE2__)
// The chroma terms of 8 chroma samples (16 pixels), shared by the two rows of a chroma row.
struct ChromaTerms {
    __m128i blue, green, red;
};

ChromaTerms chromaTerms(const std::uint8_t* u, const std::uint8_t* v) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i half = _mm_set1_epi16(128);
    // Widening to 16 bits first lets the samples go negative: 0 becomes -128 and 255 becomes 127.
    // The products, and the green sum, then stay within 16 bits (the lowest is 127 * -128 =
    // -16256), so the low-half multiply loses nothing.
    const __m128i us = _mm_sub_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(u)), zero), half);
    const __m128i vs = _mm_sub_epi16(
        _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(v)), zero), half);
    return {_mm_mullo_epi16(us, _mm_set1_epi16(kBlueU)),
            _mm_add_epi16(_mm_mullo_epi16(us, _mm_set1_epi16(kGreenU)),
                          _mm_mullo_epi16(vs, _mm_set1_epi16(kGreenV))),
            _mm_mullo_epi16(vs, _mm_set1_epi16(kRedV))};
}

// 16 pixels of one row from its 16 luma bytes and the chroma terms; each chroma term serves
// two neighbouring pixels.
template <bool kStream>
void convert16(const std::uint8_t* y, const ChromaTerms& c, std::uint8_t* dst) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i luma = _mm_loadu_si128(reinterpret_cast<const __m128i*>(y));
    const __m128i bias = _mm_set1_epi16(16);
    const __m128i scale = _mm_set1_epi16(kLuma);
    // The unsigned saturating subtraction stops at 0, which is the scalar max(y - 16, 0): a luma
    // of 10 gives 0, not -6.
    const __m128i yLo = _mm_mullo_epi16(_mm_subs_epu16(_mm_unpacklo_epi8(luma, zero), bias), scale);
    const __m128i yHi = _mm_mullo_epi16(_mm_subs_epu16(_mm_unpackhi_epi8(luma, zero), bias), scale);
    auto channel = [&](__m128i chroma) {
        const __m128i lo =
            _mm_srai_epi16(_mm_adds_epi16(yLo, _mm_unpacklo_epi16(chroma, chroma)), 6);
        const __m128i hi =
            _mm_srai_epi16(_mm_adds_epi16(yHi, _mm_unpackhi_epi16(chroma, chroma)), 6);
        return _mm_packus_epi16(lo, hi);
    };
    const __m128i b = channel(c.blue);
    const __m128i g = channel(c.green);
    const __m128i r = channel(c.red);
    const __m128i a = _mm_set1_epi8(char(0xFF));
    // Interleaving bytes gives B G pairs and R A pairs; interleaving those as 16-bit units then
    // gives B G R A for four pixels per register, in order.
    const __m128i bgLo = _mm_unpacklo_epi8(b, g), bgHi = _mm_unpackhi_epi8(b, g);
    const __m128i raLo = _mm_unpacklo_epi8(r, a), raHi = _mm_unpackhi_epi8(r, a);
    auto* out = reinterpret_cast<__m128i*>(dst);
    const __m128i px[4] = {_mm_unpacklo_epi16(bgLo, raLo), _mm_unpackhi_epi16(bgLo, raLo),
                           _mm_unpacklo_epi16(bgHi, raHi), _mm_unpackhi_epi16(bgHi, raHi)};
    for (int i = 0; i < 4; ++i) {
        if constexpr (kStream)
            _mm_stream_si128(out + i, px[i]);
        else
            _mm_storeu_si128(out + i, px[i]);
    }
}

// The rows first and first + 1 (when below height) over one chroma row, 16 pixels at a step.
// Both rows share the chroma row, so its terms are worked out once for the two.
template <bool kStream>
int convertRowPair(const Row& top, const Row* bottom, int width, int from) {
    int x = from;
    for (; x + 16 <= width; x += 16) {
        const ChromaTerms c = chromaTerms(top.u + x / 2, top.v + x / 2);
        convert16<kStream>(top.y + x, c, top.out + x * 4);
        if (bottom) convert16<kStream>(bottom->y + x, c, bottom->out + x * 4);
    }
    return x - from;
}

// 32 bytes is what the AVX2 streaming store demands, and it covers the 16 of the SSE2 one.
bool aligned32(const void* p) {
    return reinterpret_cast<std::uintptr_t>(p) % 32 == 0;
}

#if defined(__x86_64__) || defined(__i386__)
// Lets these functions use AVX2 while the rest of the file is built for the baseline processor.
// They may run only after hasAvx2() has answered true.
#define AMBRELLE_AVX2 __attribute__((target("avx2")))

// The AVX2 rows: 32 pixels a step, the same arithmetic as the SSE2 ones. 256-bit packs and
// unpacks work within 128-bit halves, so the chroma terms are spread and the pixels gathered
// back with cross-half permutes.
AMBRELLE_AVX2 __m256i channel32(__m256i yLo, __m256i yHi, __m256i chroma) {
    // 0xD8 reorders the 64-bit quarters to 0, 2, 1, 3. The in-half unpacks below then yield the
    // terms of pixels 0-15 in lo and 16-31 in hi, matching yLo and yHi; without it pixels 8-15
    // would take the chroma of 16-23.
    const __m256i spread = _mm256_permute4x64_epi64(chroma, 0xD8);
    const __m256i lo =
        _mm256_srai_epi16(_mm256_adds_epi16(yLo, _mm256_unpacklo_epi16(spread, spread)), 6);
    const __m256i hi =
        _mm256_srai_epi16(_mm256_adds_epi16(yHi, _mm256_unpackhi_epi16(spread, spread)), 6);
    // Bytes of pixels 0-7, 16-23 | 8-15, 24-31.
    return _mm256_packus_epi16(lo, hi);
}

template <bool kStream>
AMBRELLE_AVX2 void store32(std::uint8_t* dst, __m256i a, __m256i b, int half) {
    auto* out = reinterpret_cast<__m256i*>(dst) + half * 2;
    // a holds pixels 0-3 | 8-11 and b holds 4-7 | 12-15; joining the low halves gives 0-7 and the
    // high halves 8-15. half moves the output on by 64 bytes, or 16 pixels.
    const __m256i first = _mm256_permute2x128_si256(a, b, 0x20);
    const __m256i second = _mm256_permute2x128_si256(a, b, 0x31);
    if constexpr (kStream) {
        _mm256_stream_si256(out, first);
        _mm256_stream_si256(out + 1, second);
    } else {
        _mm256_storeu_si256(out, first);
        _mm256_storeu_si256(out + 1, second);
    }
}

template <bool kStream>
AMBRELLE_AVX2 void convert32(const std::uint8_t* y, __m256i blue, __m256i green, __m256i red,
                             std::uint8_t* dst) {
    const __m256i bias = _mm256_set1_epi16(16);
    const __m256i scale = _mm256_set1_epi16(kLuma);
    const __m256i yLo = _mm256_mullo_epi16(
        _mm256_subs_epu16(
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y))), bias),
        scale);
    const __m256i yHi = _mm256_mullo_epi16(
        _mm256_subs_epu16(
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(y + 16))), bias),
        scale);
    const __m256i b = channel32(yLo, yHi, blue);
    const __m256i g = channel32(yLo, yHi, green);
    const __m256i r = channel32(yLo, yHi, red);
    const __m256i a = _mm256_set1_epi8(char(0xFF));
    const __m256i bgLo = _mm256_unpacklo_epi8(b, g), bgHi = _mm256_unpackhi_epi8(b, g);
    const __m256i raLo = _mm256_unpacklo_epi8(r, a), raHi = _mm256_unpackhi_epi8(r, a);
    // unpack*_epi16 of the low bytes give pixels 0-3 | 8-11 and 4-7 | 12-15; of the high ones
    // 16-19 | 24-27 and 20-23 | 28-31.
    store32<kStream>(dst, _mm256_unpacklo_epi16(bgLo, raLo), _mm256_unpackhi_epi16(bgLo, raLo), 0);
    store32<kStream>(dst, _mm256_unpacklo_epi16(bgHi, raHi), _mm256_unpackhi_epi16(bgHi, raHi), 1);
}

template <bool kStream>
AMBRELLE_AVX2 int convertRowPair32(const Row& top, const Row* bottom, int width) {
    const __m256i half = _mm256_set1_epi16(128);
    int x = 0;
    for (; x + 32 <= width; x += 32) {
        const __m256i u = _mm256_sub_epi16(
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top.u + x / 2))),
            half);
        const __m256i v = _mm256_sub_epi16(
            _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(top.v + x / 2))),
            half);
        const __m256i blue = _mm256_mullo_epi16(u, _mm256_set1_epi16(kBlueU));
        const __m256i green = _mm256_add_epi16(_mm256_mullo_epi16(u, _mm256_set1_epi16(kGreenU)),
                                               _mm256_mullo_epi16(v, _mm256_set1_epi16(kGreenV)));
        const __m256i red = _mm256_mullo_epi16(v, _mm256_set1_epi16(kRedV));
        convert32<kStream>(top.y + x, blue, green, red, top.out + x * 4);
        if (bottom) convert32<kStream>(bottom->y + x, blue, green, red, bottom->out + x * 4);
    }
    return x;
}

bool hasAvx2() {
    // The processor is asked once, on the first call; later calls read the stored answer.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#else
bool hasAvx2() {
    return false;
}
template <bool kStream>
int convertRowPair32(const Row&, const Row*, int) {
    return 0;
}
#endif
#endif

}  // namespace

// Worked example: y 81, u 90, v 240 gives a luma of 65 * 74 = 4810. Blue is 4810 - 4826 = -16, so
// 0; green is 4810 + 950 - 5824 = -64, so 0; red is 4810 + 11424 = 16234, shifted to 253.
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
    const int height = overlapHeight(picture, target);
#if defined(__SSE2__)
    const bool avx2 = hasAvx2();
#endif
    for (int r = 0; r < height; r += 2) {
        const Row top = rowAt(picture, target, r);
        const bool pair = r + 1 < height;
        // With an odd height the last row has no partner; bottom is then only a filler and is not
        // converted.
        const Row bottom = pair ? rowAt(picture, target, r + 1) : top;
        int x = 0;
#if defined(__SSE2__)
        // Rows on 32-byte boundaries are written past the cache: the texture is read again only
        // by its upload, and the decoder's frames stay cached.
        const bool aligned = aligned32(top.out) && (!pair || aligned32(bottom.out));
        const Row* second = pair ? &bottom : nullptr;
        if (avx2)
            x = aligned ? convertRowPair32<true>(top, second, width)
                        : convertRowPair32<false>(top, second, width);
        x += aligned ? convertRowPair<true>(top, second, width, x)
                     : convertRowPair<false>(top, second, width, x);
#endif
        convertPixels(top, x, width);
        if (pair) convertPixels(bottom, x, width);
    }
#if defined(__SSE2__)
    // Streaming stores are weakly ordered. The fence puts them ahead of any later store, such as a
    // flag telling another thread that the pixels are ready.
    _mm_sfence();
#endif
}

void packYuvForShader(const RYuvPicture& picture, const RBgraTarget& target) {
    if (!usable(picture, target)) return;
    const int width = overlapWidth(picture, target);
    for (int r = 0; r < overlapHeight(picture, target); ++r) {
        const Row row = rowAt(picture, target, r);
        for (int x = 0; x < width; ++x) {
            std::uint8_t* px = row.out + x * 4;
            // Read as B, G, R, A, the pixel carries Y in red, U in green and V in blue. The
            // samples are copied raw, so the bias and the matrix are left to the shader.
            px[0] = row.v[x / 2];
            px[1] = row.u[x / 2];
            px[2] = row.y[x];
            px[3] = 255;
        }
    }
}
