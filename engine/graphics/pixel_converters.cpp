/*
 * Converts rows of pixels between numbered layouts with one compiled loop for each supported pair.
 * selectPixelConverter switches on the source id, and pick finds the destination in that source's
 * list and returns the loop's address. Inside a loop each pixel is loaded into the common RGBA
 * word, adjusted for the pair and stored, so a layout needs one load and one store instead of code
 * for each partner. blendRows stands apart and mixes 32-bit rows by source alpha.
 */
#include "engine/graphics/pixel_converters.h"

#include <algorithm>
#include <bit>
#include <cstring>

// Pixels travel between load and store as one packed word, so each row loop is a run of shifts
// and masks on 32-bit lanes that the compiler turns into vector code. Multi-byte pixel values
// are stored little-endian, which is the host order read here.
static_assert(std::endian::native == std::endian::little);

namespace {

// A pixel in flight: R in bits 0-7, G 8-15, B 16-23, A 24-31.
using Rgba = std::uint32_t;

// Layout 60 is left out, so colour going to it keeps its alpha without a luminance being worked
// out.
constexpr bool isLuminance(int layout) {
    return layout == 40 || (layout >= 50 && layout <= 53);
}

// Layouts not named here, which are 40, 52, 53 and 60 among those in use, take one byte.
template <int L>
constexpr int kBytes = (L >= 1 && L <= 4)                                                 ? 4
                       : (L == 20 || L == 21)                                             ? 3
                       : (L >= 10 && L <= 13) || L == 30 || L == 31 || L == 50 || L == 51 ? 2
                                                                                          : 1;

inline std::uint32_t get16(const std::uint8_t* p) {
    // memcpy permits addresses that are not aligned for the value, which odd pitches and packed
    // rows can produce.
    std::uint16_t v;
    std::memcpy(&v, p, 2);
    return v;
}
inline std::uint32_t get32(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void put16(std::uint8_t* p, std::uint32_t v) {
    auto half = std::uint16_t(v);
    std::memcpy(p, &half, 2);
}
inline void put32(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// Byte reorders between RGBA and the other 32-bit layouts; each is its own inverse or pairs
// with the other rotation.
constexpr std::uint32_t swapOuter(std::uint32_t v) {  // bytes 0 and 2 trade places
    return (v & 0xFF00FF00u) | (v >> 16 & 0xFFu) | (v & 0xFFu) << 16;
}
// Moves alpha from the top byte to the bottom: 0x44332211 becomes 0x33221144. rotateDown undoes
// it.
constexpr std::uint32_t rotateUp(std::uint32_t v) {
    return v << 8 | v >> 24;
}
constexpr std::uint32_t rotateDown(std::uint32_t v) {
    return v >> 8 | v << 24;
}
constexpr std::uint32_t reverse(std::uint32_t v) {
    return v >> 24 | (v >> 8 & 0xFF00u) | (v << 8 & 0xFF0000u) | v << 24;
}

// The four nibbles of a 16-bit value spread to the low halves of four bytes, and back from the
// high halves.
constexpr std::uint32_t spreadNibbles(std::uint32_t v) {
    // 0x4321 becomes 0x04030201.
    return (v & 0xFu) | (v & 0xF0u) << 4 | (v & 0xF00u) << 8 | (v & 0xF000u) << 12;
}
constexpr std::uint32_t gatherHighNibbles(std::uint32_t v) {
    // The low nibbles are cut off, not rounded: 0x4F3F2F1F becomes 0x4321.
    return (v >> 4 & 0xFu) | (v >> 8 & 0xF0u) | (v >> 12 & 0xF00u) | (v >> 16 & 0xF000u);
}

// Layouts 1-4 and 10-13 share their channel orders (1 and 11 BGRA, 2 and 10 RGBA, 3 and 12
// ARGB, 4 and 13 ABGR), in bytes for the first and in nibbles for the second.
template <int L>
constexpr std::uint32_t toRgba(std::uint32_t v) {
    if constexpr (L == 1 || L == 11)
        return swapOuter(v);
    else if constexpr (L == 3 || L == 12)
        return rotateDown(v);
    else if constexpr (L == 4 || L == 13)
        return reverse(v);
    else
        return v;
}
template <int L>
constexpr std::uint32_t fromRgba(Rgba c) {
    // Mirrors toRgba. Only layouts 3 and 12 need the opposite rotation, as the other reorders undo
    // themselves.
    if constexpr (L == 1 || L == 11)
        return swapOuter(c);
    else if constexpr (L == 3 || L == 12)
        return rotateUp(c);
    else if constexpr (L == 4 || L == 13)
        return reverse(c);
    else
        return c;
}

constexpr Rgba grey(std::uint32_t l, std::uint32_t a) {
    // The multiply copies l into R, G and B; l must not exceed 255 or it would carry into the next
    // byte.
    return l * 0x010101u | a << 24;
}

// Unpacks one pixel. For the nibble layouts, times 17 widens n to n x 16 + n, so 15 gives 255, and
// no byte carries into its neighbour. Layouts 52 and 53 place their nibbles in the high halves
// instead, so 15 gives 240. Layouts without alpha come out opaque, and 60 comes out as white with
// its byte as alpha.
template <int L>
inline Rgba load(const std::uint8_t* p) {
    if constexpr (L >= 1 && L <= 4)
        return toRgba<L>(get32(p));
    else if constexpr (L >= 10 && L <= 13)
        return toRgba<L>(spreadNibbles(get16(p))) * 17;
    else if constexpr (L == 20)
        return p[0] | p[1] << 8 | p[2] << 16 | 0xFF000000u;
    else if constexpr (L == 21)
        return p[2] | p[1] << 8 | p[0] << 16 | 0xFF000000u;
    else if constexpr (L == 30 || L == 31) {
        std::uint32_t v = get16(p);
        // The fields are shifted up with zeros below, so a full 5-bit value of 31 gives 248 and a
        // full 6-bit value of 63 gives 252. Red sits in the low bits of layout 30; 31 swaps it
        // with blue.
        Rgba c = (v & 0x1Fu) << 3 | (v >> 5 & 0x3Fu) << 10 | (v >> 11) << 19 | 0xFF000000u;
        return L == 30 ? c : swapOuter(c);
    } else if constexpr (L == 50)
        return grey(p[0], p[1]);
    else if constexpr (L == 51)
        return grey(p[1], p[0]);
    else if constexpr (L == 52)
        return grey(p[0] & 0xF0u, p[0] << 4 & 0xF0u);
    else if constexpr (L == 53)
        return grey(p[0] << 4 & 0xF0u, p[0] & 0xF0u);
    else if constexpr (L == 60)
        return 0xFFFFFFu | std::uint32_t(p[0]) << 24;
    else
        return grey(p[0], 255);
}

// Packs one pixel, cutting off the bits that do not fit. The grey layouts take their value from
// the R byte, so convertPixel must have put the luminance there first.
template <int L>
inline void store(std::uint8_t* p, Rgba c) {
    if constexpr (L >= 1 && L <= 4)
        put32(p, fromRgba<L>(c));
    else if constexpr (L >= 10 && L <= 13)
        put16(p, gatherHighNibbles(fromRgba<L>(c)));
    else if constexpr (L == 20 || L == 21) {
        if constexpr (L == 21) c = swapOuter(c);
        p[0] = std::uint8_t(c);
        p[1] = std::uint8_t(c >> 8);
        p[2] = std::uint8_t(c >> 16);
    } else if constexpr (L == 30 || L == 31) {
        if constexpr (L == 31) c = swapOuter(c);
        // Keeps the top 5, 6 and 5 bits of R, G and B, so 255 becomes 31 in a 5-bit field.
        put16(p, (c >> 3 & 0x1Fu) | (c >> 5 & 0x7E0u) | (c >> 8 & 0xF800u));
    } else if constexpr (L == 50)
        put16(p, (c & 0xFFu) | (c >> 16 & 0xFF00u));
    else if constexpr (L == 51)
        put16(p, c >> 24 | (c & 0xFFu) << 8);
    else if constexpr (L == 52)
        p[0] = std::uint8_t((c & 0xF0u) | c >> 28);
    else if constexpr (L == 53)
        p[0] = std::uint8_t((c >> 24 & 0xF0u) | (c >> 4 & 0xFu));
    else if constexpr (L == 60)
        p[0] = std::uint8_t(c >> 24);
    else
        p[0] = std::uint8_t(c);
}

// Luminance in single precision, R and G terms added first, truncated.
inline std::uint32_t luminance(Rgba c) {
    // Pure red gives 0.299 x 255 = 76.245, hence 76. The order of the additions matters: another
    // order can round differently, and the truncation then turns that into a step of one level.
    float sum = (0.299f * float(c & 0xFFu) + 0.587f * float(c >> 8 & 0xFFu)) +
                0.114f * float(c >> 16 & 0xFFu);
    return std::uint32_t(sum);
}

template <int S, int D>
inline Rgba convertPixel(Rgba c) {
    // A grey source already has its luminance in R, so it is passed through without being
    // recomputed.
    if constexpr (isLuminance(D) && !isLuminance(S)) c = (c & 0xFFFFFF00u) | luminance(c);
    // A 24-bit target has no alpha, so the alpha becomes the grey level; the white that load
    // supplies would lose the image.
    if constexpr (S == 60 && (D == 20 || D == 21)) c = (c >> 24) * 0x01010101u;
    if constexpr (S == 13 && D == 4) c &= 0xFFFFFFF0u;  // R becomes n << 4 rather than n x 17
    return c;
}

// Widens n pixels of layout 20 or 21 to packed words with undefined alpha; with byte shuffles,
// sixteen source bytes at a time while they stay within the n pixels.
template <int L, bool kShuffles>
[[gnu::always_inline]] inline void widen24(Rgba* words, const std::uint8_t* s, int n) {
    using Bytes = std::uint8_t __attribute__((vector_size(16)));
    int k = 0;
    // Each step uses 12 bytes but reads 16, so at least 6 pixels, or 18 bytes, must remain. With n
    // = 64 the last step starts at pixel 56 and the loop below does pixels 60 to 63.
    for (; kShuffles && k + 6 <= n; k += 4) {
        Bytes in, out;
        std::memcpy(&in, s + 3 * k, sizeof in);
        // The fourth byte of each word repeats a colour byte just to fill the lane; convertRow
        // overwrites it with opaque alpha.
        if constexpr (L == 20)
            out =
                __builtin_shufflevector(in, in, 0, 1, 2, 2, 3, 4, 5, 5, 6, 7, 8, 8, 9, 10, 11, 11);
        else
            out = __builtin_shufflevector(in, in, 2, 1, 0, 0, 5, 4, 3, 3, 8, 7, 6, 6, 11, 10, 9, 9);
        std::memcpy(words + k, &out, sizeof out);
    }
    // Finishes the tail, or does the whole run when shuffles are off.
    for (; k < n; ++k) words[k] = load<L>(s + 3 * k);
}

// The rows must not overlap, as __restrict promises the compiler. Exactly width pixels are
// written, so padding up to the pitch stays as it was.
template <int S, int D, bool kShuffles>
[[gnu::always_inline]] inline void convertRow(std::uint8_t* __restrict d,
                                              const std::uint8_t* __restrict s, int width) {
    if constexpr (kBytes<S> == 3) {
        // Runs of 24-bit pixels are widened first, so that the converting loop reads words.
        constexpr int kRun = 64;
        Rgba words[kRun];
        for (int x = 0; x < width; x += kRun, d += kRun * kBytes<D>, s += kRun * 3) {
            // A width of 100 is done as runs of 64 and 36.
            int n = std::min(kRun, width - x);
            widen24<S, kShuffles>(words, s, n);
            for (int k = 0; k < n; ++k)
                store<D>(d + k * kBytes<D>, convertPixel<S, D>(words[k] | 0xFF000000u));
        }
    } else {
        for (int x = 0; x < width; ++x)
            store<D>(d + x * kBytes<D>, convertPixel<S, D>(load<S>(s + x * kBytes<S>)));
    }
}

// Forced inline so that the loop is compiled for the instruction set of whichever wrapper calls
// it. The pitches are signed byte steps, so a negative one walks the rows upwards.
template <int S, int D, bool kShuffles>
[[gnu::always_inline]] inline void convertRowsInline(std::uint8_t* dst, const std::uint8_t* src,
                                                     int width, int rows, std::ptrdiff_t dstPitch,
                                                     std::ptrdiff_t srcPitch) {
    for (int row = 0; row < rows; ++row, dst += dstPitch, src += srcPitch)
        convertRow<S, D, kShuffles>(dst, src, width);
}

// Byte shuffles are slow without SSSE3, which the x86 baseline lacks.
#if defined(__x86_64__) || defined(__i386__)
constexpr bool kBaselineShuffles = false;
#else
constexpr bool kBaselineShuffles = true;
#endif

template <int S, int D>
void convertRows(std::uint8_t* dst, const std::uint8_t* src, int width, int rows,
                 std::ptrdiff_t dstPitch, std::ptrdiff_t srcPitch) {
    convertRowsInline<S, D, kBaselineShuffles>(dst, src, width, rows, dstPitch, srcPitch);
}

// On x86 each converter is also built for AVX2, and chosen when the processor has it.
#if defined(__x86_64__) || defined(__i386__)
template <int S, int D>
__attribute__((target("avx2"))) void convertRowsAvx2(std::uint8_t* dst, const std::uint8_t* src,
                                                     int width, int rows, std::ptrdiff_t dstPitch,
                                                     std::ptrdiff_t srcPitch) {
    // Shuffles are on here because AVX2 processors also have SSSE3.
    convertRowsInline<S, D, true>(dst, src, width, rows, dstPitch, srcPitch);
}

template <int S, int D>
RRowConverter rowConverter() {
    // The processor is asked once for each pair, at the first request for it, and the answer is
    // kept.
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2 ? &convertRowsAvx2<S, D> : &convertRows<S, D>;
}
#else
template <int S, int D>
RRowConverter rowConverter() {
    return &convertRows<S, D>;
}
#endif

// An empty type that carries layout ids as template arguments, so pick can deduce them.
template <int... Ids>
struct IdList {};

// Turns the runtime id into a compile-time one: the fold compares dst with each listed id and
// stops at the first match. Listing an id is what makes its converter exist; an unlisted one gives
// null.
template <int S, int... D>
RRowConverter pick(IdList<D...>, std::uint32_t dst) {
    RRowConverter found = nullptr;
    (void)((dst == std::uint32_t(D) && (found = rowConverter<S, D>()) != nullptr) || ...);
    return found;
}

using FromColour32 = IdList<1, 2, 3, 4, 10, 11, 12, 13, 20, 21, 30, 31, 40, 50, 51, 52, 53, 60>;
using From4444 = IdList<10, 11, 12, 13>;
using From4444Wide = IdList<1, 2, 3, 4, 10, 11, 12, 13>;
using FromColour24 = IdList<1, 2, 3, 4, 10, 11, 12, 13, 20, 21, 30, 31, 40>;
using From565 = IdList<30, 31>;
using FromGrey = IdList<1, 2, 3, 4, 20, 21, 40>;
using FromGreyAlpha = IdList<1, 2, 3, 4, 20, 21, 50, 51, 52, 53>;
using FromAlpha = IdList<1, 2, 3, 4, 20, 21, 60>;

}  // namespace

// Has three outcomes the caller must tell apart: a converter, a present but null converter meaning
// the rows can be copied, and no value meaning the pair is unsupported. Ids 2 and 2 give the null,
// while source 30 to destination 20 gives no value.
std::optional<RRowConverter> selectPixelConverter(std::uint32_t dstId, std::uint32_t srcId) {
    if (dstId == srcId) return RRowConverter(nullptr);  // a plain copy, whatever the id
    RRowConverter found = nullptr;
    switch (srcId) {
        case 1:
            found = pick<1>(FromColour32{}, dstId);
            break;
        case 2:
            found = pick<2>(FromColour32{}, dstId);
            break;
        case 3:
            found = pick<3>(FromColour32{}, dstId);
            break;
        case 4:
            found = pick<4>(FromColour32{}, dstId);
            break;
        case 10:
            found = pick<10>(From4444{}, dstId);
            break;
        case 11:
            found = pick<11>(From4444{}, dstId);
            break;
        case 12:
            found = pick<12>(From4444{}, dstId);
            break;
        case 13:
            // The one 4-bit-per-channel source that can also go to the 32-bit layouts.
            found = pick<13>(From4444Wide{}, dstId);
            break;
        case 20:
            found = pick<20>(FromColour24{}, dstId);
            break;
        case 21:
            found = pick<21>(FromColour24{}, dstId);
            break;
        case 30:
            found = pick<30>(From565{}, dstId);
            break;
        case 31:
            found = pick<31>(From565{}, dstId);
            break;
        case 40:
            found = pick<40>(FromGrey{}, dstId);
            break;
        case 50:
            found = pick<50>(FromGreyAlpha{}, dstId);
            break;
        case 51:
            found = pick<51>(FromGreyAlpha{}, dstId);
            break;
        case 52:
            found = pick<52>(FromGreyAlpha{}, dstId);
            break;
        case 53:
            found = pick<53>(FromGreyAlpha{}, dstId);
            break;
        case 60:
            found = pick<60>(FromAlpha{}, dstId);
            break;
        default:
            break;
    }
    // Returning the null itself would read as a plain copy, so a failed lookup must become an
    // empty optional.
    if (!found) return std::nullopt;
    return found;
}

// Blends over the destination in place. Both sides have four bytes per pixel, with the source's
// alpha in the last; the destination's fourth byte is left alone. Channel order does not matter as
// long as both sides share it.
void blendRows(std::uint8_t* dst, const std::uint8_t* src, int width, int rows,
               std::ptrdiff_t dstPitch, std::ptrdiff_t srcPitch) {
    constexpr float k = 1.0f / 255.0f;
    for (int row = 0; row < rows; ++row, dst += dstPitch, src += srcPitch) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* s = src + 4 * x;
            std::uint8_t* d = dst + 4 * x;
            // The weights add up to about 1, and the sum is truncated. Alpha 51 gives 0.8 and 0.2,
            // so 101 under 203 becomes 80.8 + 40.6 = 121.4, stored as 121.
            float u = float(255 - s[3]) * k, v = float(s[3]) * k;
            for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(u * float(d[c]) + v * float(s[c]));
        }
    }
}
