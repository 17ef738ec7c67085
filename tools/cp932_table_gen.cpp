// Writes the code page 932 look-up tables of engine/core/text/shift_jis_table.h as a C++ source
// file, reading the mapping from the C library's iconv "CP932". Run by the build: cp932_table_gen
// <output.cpp>. Fails when iconv's mapping is not the published one's size.
//
// Kept: the single bytes 0x00-0x7F and 0xA1-0xDF and the double-byte codes whose lead byte lies
// in 0x81-0x9F or 0xE0-0xEF or 0xFA-0xFC. The user-defined area (lead bytes 0xF0-0xF9) is left out.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "engine/core/text/shift_jis_table.h"

namespace {

constexpr std::size_t kSingleByteCodes = 191;
constexpr std::size_t kDoubleByteCodes = 7724;

bool isUserDefinedLead(int b) {
    return b >= 0xF0 && b <= 0xF9;
}

// The one Unicode value of a whole code, or false when iconv refuses the bytes.
bool decodeCode(iconv_t cd, const unsigned char* bytes, std::size_t count, std::uint32_t& value) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = reinterpret_cast<char*>(const_cast<unsigned char*>(bytes));
    std::size_t inLeft = count;
    unsigned char out[16];
    char* outPtr = reinterpret_cast<char*>(out);
    std::size_t outLeft = sizeof out;
    if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) == std::size_t(-1)) return false;
    if (inLeft != 0 || sizeof out - outLeft != 4) return false;
    value = out[0] | out[1] << 8 | out[2] << 16 | std::uint32_t(out[3]) << 24;
    return value <= 0xFFFF;
}

void writeArray(std::FILE* f, const char* name, const std::vector<std::uint16_t>& values) {
    std::fprintf(f, "const std::uint16_t %s = {", name);
    for (std::size_t i = 0; i < values.size(); ++i)
        std::fprintf(f, "%s0x%04X,", i % 12 ? " " : "\n    ", values[i]);
    std::fprintf(f, "\n};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: cp932_table_gen <output.cpp>\n");
        return 2;
    }
    iconv_t cd = iconv_open("UTF-32LE", "CP932");
    if (cd == iconv_t(-1)) {
        std::perror("cp932_table_gen: iconv_open CP932");
        return 1;
    }
    std::vector<std::pair<std::uint16_t, std::uint16_t>> pairs;  // (code, Unicode value)
    std::size_t singleCount = 0;
    for (int b = 0; b < 256; ++b) {
        const unsigned char bytes[1] = {static_cast<unsigned char>(b)};
        std::uint32_t value;
        if (!isCp932LeadByte(b) && decodeCode(cd, bytes, 1, value)) {
            pairs.emplace_back(b, value);
            ++singleCount;
        }
    }
    for (int lead = 0; lead < 256; ++lead) {
        if (!isCp932LeadByte(lead) || isUserDefinedLead(lead)) continue;
        for (int trail = 0; trail < 256; ++trail) {
            const unsigned char bytes[2] = {static_cast<unsigned char>(lead),
                                            static_cast<unsigned char>(trail)};
            std::uint32_t value;
            if (decodeCode(cd, bytes, 2, value)) {
                if (trail < kCp932FirstTrail || trail >= kCp932FirstTrail + int(kCp932TrailCount)) {
                    std::fprintf(stderr, "cp932_table_gen: trail byte %02X in use\n", trail);
                    return 1;
                }
                pairs.emplace_back(lead << 8 | trail, value);
            }
        }
    }
    iconv_close(cd);
    if (singleCount != kSingleByteCodes || pairs.size() - singleCount != kDoubleByteCodes ||
        pairs.size() != kCp932PairCount) {
        std::fprintf(stderr,
                     "cp932_table_gen: iconv CP932 gives %zu single and %zu double codes,"
                     " expected %zu and %zu\n",
                     singleCount, pairs.size() - singleCount, kSingleByteCodes, kDoubleByteCodes);
        return 1;
    }

    // Decoding: single bytes by byte, double-byte codes by (lead row, trail - 0x40).
    std::vector<std::uint16_t> singles(256, kCp932None),
        doubles(kCp932LeadRows * kCp932TrailCount, 0);
    // Encoding: values of 0x80 and above by (block of the high byte, low byte). A value's first
    // code is kept, unless it lies in the NEC-selected rows 0xED-0xEE, which Windows writes only
    // for values that have no other code.
    std::vector<std::uint16_t> blockOfHighByte(256, 0), encodeBlocks(256, 0);  // block 0: empty
    auto isNecSelected = [](std::uint16_t code) { return code >> 8 == 0xED || code >> 8 == 0xEE; };
    for (auto [code, value] : pairs) {  // in ascending code order
        if (code <= 0xFF) {
            singles[code] = value;
        } else {
            const int row = cp932LeadRow(code >> 8);
            doubles[row * kCp932TrailCount + (code & 0xFF) - kCp932FirstTrail] = value;
        }
        if (value < 0x80) continue;
        if (!blockOfHighByte[value >> 8]) {
            blockOfHighByte[value >> 8] = std::uint16_t(encodeBlocks.size() / 256);
            encodeBlocks.resize(encodeBlocks.size() + 256, 0);
        }
        std::uint16_t& slot = encodeBlocks[blockOfHighByte[value >> 8] * 256 + (value & 0xFF)];
        if (slot == 0 || isNecSelected(slot)) slot = code;
    }

    std::FILE* f = std::fopen(argv[1], "w");
    if (!f) {
        std::perror("cp932_table_gen: output");
        return 1;
    }
    std::fprintf(f,
                 "// Generated by tools/cp932_table_gen.cpp from iconv \"CP932\". Do not edit.\n"
                 "#include \"engine/core/text/shift_jis_table.h\"\n\n");
    writeArray(f, "kCp932SingleBytes[256]", singles);
    writeArray(f, "kCp932DoubleBytes[kCp932LeadRows * kCp932TrailCount]", doubles);
    writeArray(f, "kCp932EncodeBlockOfHighByte[256]", blockOfHighByte);
    writeArray(f, "kCp932EncodeBlocks[]", encodeBlocks);
    if (std::fclose(f) != 0) {
        std::perror("cp932_table_gen: output");
        return 1;
    }
    return 0;
}
