/*
 * Checks the row converters that `selectPixelConverter` returns against a slow reference that
 * handles one pixel at a time. The reference loads a source pixel into four 8-bit channels,
 * adjusts them for the few pairs with rules of their own, and packs them into the target layout.
 * `sourcePixels` supplies the input for the pair test; `expectMatchesChannels` converts whole rows
 * at once, then recomputes each source pixel and compares the bytes.
 */
#include "engine/graphics/pixel_converters.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

// The row converters work on packed words and vector loops; these tests hold them to a plain
// channel-by-channel conversion over every value of the small sources and a wide sample of the
// large ones, at widths that reach the vector loops' tails.
namespace {

struct Channels {
    int r, g, b, a;
};

// Unlisted layouts count as one byte, which holds for 40, 52, 53 and 60. The load and store
// switches fall back to one byte too, so a wider layout has to be added in all three.
int bytesPerPixel(int layout) {
    if (layout >= 1 && layout <= 4) return 4;
    if (layout == 20 || layout == 21) return 3;
    if ((layout >= 10 && layout <= 13) || layout == 30 || layout == 31 || layout == 50 ||
        layout == 51)
        return 2;
    return 1;
}

bool isLuminance(int layout) {
    return layout == 40 || (layout >= 50 && layout <= 53);
}

Channels loadPixel(int layout, const std::uint8_t* p) {
    // The second byte is read only when the pixel has one, as a buffer may end after a one-byte
    // pixel.
    int v = p[0] | (bytesPerPixel(layout) > 1 ? p[1] << 8 : 0);
    // Multiplying by 17 repeats the nibble, so 0xA becomes 0xAA; the shift by 4 in `storePixel`
    // gets the same nibble back.
    auto nib = [v](int n) { return (v >> (4 * n) & 0xF) * 17; };
    switch (layout) {
        case 1:
            return {p[2], p[1], p[0], p[3]};
        case 2:
            return {p[0], p[1], p[2], p[3]};
        case 3:
            return {p[1], p[2], p[3], p[0]};
        case 4:
            return {p[3], p[2], p[1], p[0]};
        case 10:
            return {nib(0), nib(1), nib(2), nib(3)};
        case 11:
            return {nib(2), nib(1), nib(0), nib(3)};
        case 12:
            return {nib(1), nib(2), nib(3), nib(0)};
        case 13:
            return {nib(3), nib(2), nib(1), nib(0)};
        case 20:
            return {p[0], p[1], p[2], 255};
        case 21:
            return {p[2], p[1], p[0], 255};
        case 30:
            // Five- and six-bit channels are shifted up with their low bits left zero, so full red
            // loads as 248 and full green as 252, not 255.
            return {(v & 31) << 3, (v >> 5 & 63) << 2, (v >> 11) << 3, 255};
        case 31:
            return {(v >> 11) << 3, (v >> 5 & 63) << 2, (v & 31) << 3, 255};
        case 50:
            return {p[0], p[0], p[0], p[1]};
        case 51:
            return {p[1], p[1], p[1], p[0]};
        case 52:
            // These nibbles are not repeated as in the 16-bit layouts: 0x18 gives grey 0x10 and
            // alpha 0x80.
            return {p[0] & 0xF0, p[0] & 0xF0, p[0] & 0xF0, p[0] << 4 & 0xF0};
        case 53:
            return {p[0] << 4 & 0xF0, p[0] << 4 & 0xF0, p[0] << 4 & 0xF0, p[0] & 0xF0};
        case 60:
            return {255, 255, 255, p[0]};
        default:
            return {p[0], p[0], p[0], 255};
    }
}

void storePixel(int layout, std::uint8_t* p, Channels c) {
    auto put16 = [p](int v) {
        p[0] = std::uint8_t(v);
        p[1] = std::uint8_t(v >> 8);
    };
    int r4 = c.r >> 4, g4 = c.g >> 4, b4 = c.b >> 4, a4 = c.a >> 4;
    auto bytes = [p](std::initializer_list<int> values) {
        std::uint8_t* out = p;
        for (int v : values) *out++ = std::uint8_t(v);
    };
    switch (layout) {
        case 1:
            bytes({c.b, c.g, c.r, c.a});
            break;
        case 2:
            bytes({c.r, c.g, c.b, c.a});
            break;
        case 3:
            bytes({c.a, c.r, c.g, c.b});
            break;
        case 4:
            bytes({c.a, c.b, c.g, c.r});
            break;
        case 10:
            put16(r4 | g4 << 4 | b4 << 8 | a4 << 12);
            break;
        case 11:
            put16(b4 | g4 << 4 | r4 << 8 | a4 << 12);
            break;
        case 12:
            put16(a4 | r4 << 4 | g4 << 8 | b4 << 12);
            break;
        case 13:
            put16(a4 | b4 << 4 | g4 << 8 | r4 << 12);
            break;
        case 20:
            bytes({c.r, c.g, c.b});
            break;
        case 21:
            bytes({c.b, c.g, c.r});
            break;
        case 30:
            put16(c.r >> 3 | (c.g >> 2) << 5 | (c.b >> 3) << 11);
            break;
        case 31:
            put16(c.b >> 3 | (c.g >> 2) << 5 | (c.r >> 3) << 11);
            break;
        case 50:
            bytes({c.r, c.a});
            break;
        case 51:
            bytes({c.a, c.r});
            break;
        case 52:
            bytes({(c.r & 0xF0) | c.a >> 4});
            break;
        case 53:
            bytes({(c.a & 0xF0) | c.r >> 4});
            break;
        case 60:
            bytes({c.a});
            break;
        default:
            bytes({c.r});
            break;
    }
}

void convertPixel(int from, int to, const std::uint8_t* in, std::uint8_t* out) {
    Channels c = loadPixel(from, in);
    // Only red is replaced, because the grey layouts store red alone. A grey source already holds
    // its value there. Keep the grouping of the additions: another order can round the float sum
    // to the other side of an integer before the cast truncates it. For 10, 20, 30 the sum is 2.99
    // + 11.74 + 3.42 = 18.15, stored as 18.
    if (isLuminance(to) && !isLuminance(from))
        c.r = int((0.299f * float(c.r) + 0.587f * float(c.g)) + 0.114f * float(c.b));
    // Layout 60 loads as white, so a three-byte target would lose the alpha; it becomes the grey
    // level instead.
    if (from == 60 && (to == 20 || to == 21)) c.r = c.g = c.b = c.a;
    // This pair leaves red's nibble unrepeated: 0xF loads as 255, and 255 / 17 << 4 gives 0xF0.
    if (from == 13 && to == 4) c.r = c.r / 17 << 4;
    storePixel(to, out, c);
}

// Converts `source` (whole pixels of `from`) as rows of `width` and compares every pixel.
void expectMatchesChannels(int from, int to, const std::vector<std::uint8_t>& source, int width) {
    // Dereferenced unchecked, so callers must pass a pair that has a converter.
    RRowConverter convert = *selectPixelConverter(std::uint32_t(to), std::uint32_t(from));
    int inBytes = bytesPerPixel(from), outBytes = bytesPerPixel(to);
    // Rounds up to whole rows: 256 pixels at width 5 make 52 rows, or 260 pixels.
    int pixels = int(source.size()) / inBytes, rows = (pixels + width - 1) / width;
    std::vector<std::uint8_t> in(source), out(std::size_t(rows) * width * outBytes);
    // Zeros fill out the last row so the converter can read all of it; those extra pixels are
    // converted but not compared.
    in.resize(std::size_t(rows) * width * inBytes);
    convert(out.data(), in.data(), width, rows, std::ptrdiff_t(width) * outBytes,
            std::ptrdiff_t(width) * inBytes);
    std::uint8_t expected[4];
    for (int i = 0; i < pixels; ++i) {
        convertPixel(from, to, &in[std::size_t(i) * inBytes], expected);
        for (int k = 0; k < outBytes; ++k) {
            // A mismatch returns from this helper only, so the calling loops carry on.
            ASSERT_EQ(out[std::size_t(i) * outBytes + k], expected[k])
                << from << " -> " << to << " at pixel " << i << " byte " << k;
        }
    }
}

// Every value of a one- or two-byte pixel; a pseudo-random sample of larger ones.
std::vector<std::uint8_t> sourcePixels(int layout) {
    int bytes = bytesPerPixel(layout);
    std::size_t count = bytes == 1 ? 256 : 65536;
    std::vector<std::uint8_t> pixels(count * bytes);
    std::uint32_t state = 12345;
    for (std::size_t i = 0; i < count; ++i) {
        state = state * 1664525u + 1013904223u;
        std::uint32_t v = bytes <= 2 ? std::uint32_t(i) : state;
        for (int k = 0; k < bytes; ++k) pixels[i * bytes + k] = std::uint8_t(v >> (8 * k));
    }
    return pixels;
}

}  // namespace

TEST(selectPixelConverter, EveryPairMatchesTheChannelRules) {
    const int layouts[] = {1, 2, 3, 4, 10, 11, 12, 13, 20, 21, 30, 31, 40, 50, 51, 52, 53, 60};
    for (int from : layouts) {
        std::vector<std::uint8_t> source = sourcePixels(from);
        for (int to : layouts) {
            std::optional<RRowConverter> converter =
                selectPixelConverter(std::uint32_t(to), std::uint32_t(from));
            // Pairs without a converter are passed over, not reported as failures.
            if (!converter || !*converter) continue;
            for (int width : {5, 67}) expectMatchesChannels(from, to, source, width);
        }
    }
}

// Luminance is truncated from a single-precision sum; the vector loops must land on the same
// side of every integer as the plain sum, for every colour (a blue value's worth at a time).
TEST(selectPixelConverter, LuminanceOfEveryColour) {
    // Both layouts begin with red, green, blue, so one fill serves them; the fourth byte of layout
    // 2 stays zero, and layout 40 stores no alpha.
    for (int from : {2, 20}) {
        int bytes = bytesPerPixel(from);
        std::vector<std::uint8_t> source(std::size_t(bytes) << 16);
        for (int blue = 0; blue < 256; ++blue) {
            for (std::size_t v = 0; v < 1u << 16; ++v) {
                source[v * bytes] = std::uint8_t(v);
                source[v * bytes + 1] = std::uint8_t(v >> 8);
                source[v * bytes + 2] = std::uint8_t(blue);
            }
            // Each pass covers 65536 red and green pairs in 256 full rows, so the 256 passes reach
            // all 16,777,216 colours.
            expectMatchesChannels(from, 40, source, 256);
        }
    }
}
