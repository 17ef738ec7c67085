#include "engine/graphics/pixel_converters.h"

namespace {

struct Channels {
    std::uint8_t r, g, b, a;
};

constexpr bool isLuminance(int layout) { return layout == 40 || (layout >= 50 && layout <= 53); }

template <int L>
constexpr int kBytes = (L >= 1 && L <= 4) ? 4 : (L == 20 || L == 21) ? 3
                     : (L >= 10 && L <= 13) || L == 30 || L == 31 || L == 50 || L == 51 ? 2 : 1;

inline unsigned get16(const std::uint8_t* p) { return p[0] | unsigned(p[1]) << 8; }
inline void put16(std::uint8_t* p, unsigned v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
// Nibble n of v widened to eight bits by replication.
inline std::uint8_t nib(unsigned v, int n) { return std::uint8_t(((v >> (4 * n)) & 0xF) * 17); }

template <int L>
inline Channels load(const std::uint8_t* p) {
    if constexpr (L == 1) return {p[2], p[1], p[0], p[3]};
    else if constexpr (L == 2) return {p[0], p[1], p[2], p[3]};
    else if constexpr (L == 3) return {p[1], p[2], p[3], p[0]};
    else if constexpr (L == 4) return {p[3], p[2], p[1], p[0]};
    else if constexpr (L == 10) { unsigned v = get16(p); return {nib(v, 0), nib(v, 1), nib(v, 2), nib(v, 3)}; }
    else if constexpr (L == 11) { unsigned v = get16(p); return {nib(v, 2), nib(v, 1), nib(v, 0), nib(v, 3)}; }
    else if constexpr (L == 12) { unsigned v = get16(p); return {nib(v, 1), nib(v, 2), nib(v, 3), nib(v, 0)}; }
    else if constexpr (L == 13) { unsigned v = get16(p); return {nib(v, 3), nib(v, 2), nib(v, 1), nib(v, 0)}; }
    else if constexpr (L == 20) return {p[0], p[1], p[2], 255};
    else if constexpr (L == 21) return {p[2], p[1], p[0], 255};
    else if constexpr (L == 30 || L == 31) {
        unsigned v = get16(p);
        auto low = std::uint8_t((v & 0x1F) << 3), mid = std::uint8_t(((v >> 5) & 0x3F) << 2),
             high = std::uint8_t((v >> 11) << 3);
        return L == 30 ? Channels{low, mid, high, 255} : Channels{high, mid, low, 255};
    }
    else if constexpr (L == 40) return {p[0], p[0], p[0], 255};
    else if constexpr (L == 50) return {p[0], p[0], p[0], p[1]};
    else if constexpr (L == 51) return {p[1], p[1], p[1], p[0]};
    else if constexpr (L == 52) { auto l = std::uint8_t(p[0] & 0xF0); return {l, l, l, std::uint8_t(p[0] << 4)}; }
    else if constexpr (L == 53) { auto l = std::uint8_t(p[0] << 4); return {l, l, l, std::uint8_t(p[0] & 0xF0)}; }
    else if constexpr (L == 60) return {255, 255, 255, p[0]};
    else return {p[0], p[0], p[0], 255};
}

template <int L>
inline void store(std::uint8_t* p, Channels c) {
    if constexpr (L == 1) { p[0] = c.b; p[1] = c.g; p[2] = c.r; p[3] = c.a; }
    else if constexpr (L == 2) { p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a; }
    else if constexpr (L == 3) { p[0] = c.a; p[1] = c.r; p[2] = c.g; p[3] = c.b; }
    else if constexpr (L == 4) { p[0] = c.a; p[1] = c.b; p[2] = c.g; p[3] = c.r; }
    else if constexpr (L >= 10 && L <= 13) {
        unsigned r = c.r >> 4, g = c.g >> 4, b = c.b >> 4, a = c.a >> 4;
        if constexpr (L == 10) put16(p, r | g << 4 | b << 8 | a << 12);
        else if constexpr (L == 11) put16(p, b | g << 4 | r << 8 | a << 12);
        else if constexpr (L == 12) put16(p, a | r << 4 | g << 8 | b << 12);
        else put16(p, a | b << 4 | g << 8 | r << 12);
    }
    else if constexpr (L == 20) { p[0] = c.r; p[1] = c.g; p[2] = c.b; }
    else if constexpr (L == 21) { p[0] = c.b; p[1] = c.g; p[2] = c.r; }
    else if constexpr (L == 30) put16(p, (c.r >> 3) | (c.g >> 2) << 5 | (c.b >> 3) << 11);
    else if constexpr (L == 31) put16(p, (c.b >> 3) | (c.g >> 2) << 5 | (c.r >> 3) << 11);
    else if constexpr (L == 50) { p[0] = c.r; p[1] = c.a; }
    else if constexpr (L == 51) { p[0] = c.a; p[1] = c.r; }
    else if constexpr (L == 52) p[0] = std::uint8_t((c.r & 0xF0) | (c.a >> 4));
    else if constexpr (L == 53) p[0] = std::uint8_t((c.a & 0xF0) | (c.r >> 4));
    else if constexpr (L == 60) p[0] = c.a;
    else p[0] = c.r;
}

// Luminance in single precision, R and G terms added first, truncated.
inline std::uint8_t luminance(Channels c) {
    float sum = (0.299f * float(c.r) + 0.587f * float(c.g)) + 0.114f * float(c.b);
    return std::uint8_t(sum);
}

template <int S, int D>
inline Channels convertPixel(Channels c) {
    if constexpr (isLuminance(D) && !isLuminance(S)) c.r = luminance(c);
    if constexpr (S == 60 && (D == 20 || D == 21)) c.r = c.g = c.b = c.a;
    if constexpr (S == 13 && D == 4) c.r = std::uint8_t(c.r / 17 << 4);
    return c;
}

template <int S, int D>
void convertRows(std::uint8_t* dst, const std::uint8_t* src, int width, int rows,
                 std::ptrdiff_t dstPitch, std::ptrdiff_t srcPitch) {
    for (int row = 0; row < rows; ++row, dst += dstPitch, src += srcPitch) {
        std::uint8_t* __restrict d = dst;
        const std::uint8_t* __restrict s = src;
        for (int x = 0; x < width; ++x, d += kBytes<D>, s += kBytes<S>)
            store<D>(d, convertPixel<S, D>(load<S>(s)));
    }
}

template <int... Ids>
struct IdList {};

template <int S, int... D>
RRowConverter pick(IdList<D...>, std::uint32_t dst) {
    RRowConverter found = nullptr;
    (void)((dst == std::uint32_t(D) && (found = &convertRows<S, D>) != nullptr) || ...);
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

std::optional<RRowConverter> selectPixelConverter(std::uint32_t dstId, std::uint32_t srcId) {
    if (dstId == srcId) {
        switch (srcId) {
            case 1: case 2: case 3: case 4: case 10: case 11: case 12: case 13: case 20: case 21:
            case 30: case 31: case 40: case 50: case 51: case 52: case 53: case 60: case 100:
            case 120: case 121:
                return RRowConverter(nullptr);
            default: return std::nullopt;
        }
    }
    RRowConverter found = nullptr;
    switch (srcId) {
        case 1: found = pick<1>(FromColour32{}, dstId); break;
        case 2: found = pick<2>(FromColour32{}, dstId); break;
        case 3: found = pick<3>(FromColour32{}, dstId); break;
        case 4: found = pick<4>(FromColour32{}, dstId); break;
        case 10: found = pick<10>(From4444{}, dstId); break;
        case 11: found = pick<11>(From4444{}, dstId); break;
        case 12: found = pick<12>(From4444{}, dstId); break;
        case 13: found = pick<13>(From4444Wide{}, dstId); break;
        case 20: found = pick<20>(FromColour24{}, dstId); break;
        case 21: found = pick<21>(FromColour24{}, dstId); break;
        case 30: found = pick<30>(From565{}, dstId); break;
        case 31: found = pick<31>(From565{}, dstId); break;
        case 40: found = pick<40>(FromGrey{}, dstId); break;
        case 50: found = pick<50>(FromGreyAlpha{}, dstId); break;
        case 51: found = pick<51>(FromGreyAlpha{}, dstId); break;
        case 52: found = pick<52>(FromGreyAlpha{}, dstId); break;
        case 53: found = pick<53>(FromGreyAlpha{}, dstId); break;
        case 60: found = pick<60>(FromAlpha{}, dstId); break;
        default: break;
    }
    if (!found) return std::nullopt;
    return found;
}

void blendRows(std::uint8_t* dst, const std::uint8_t* src, int width, int rows,
               std::ptrdiff_t dstPitch, std::ptrdiff_t srcPitch) {
    constexpr float k = 1.0f / 255.0f;
    for (int row = 0; row < rows; ++row, dst += dstPitch, src += srcPitch) {
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* s = src + 4 * x;
            std::uint8_t* d = dst + 4 * x;
            float u = float(255 - s[3]) * k, v = float(s[3]) * k;
            for (int c = 0; c < 3; ++c) d[c] = std::uint8_t(u * float(d[c]) + v * float(s[c]));
        }
    }
}
