#include "engine/core/text/number_parse.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::size_t kMaxExamined = 128;
constexpr int kMaxIntegerDigits = 18;
constexpr int kMaxFractionDigits = 9;

// The binary32 nearest 10^e: what converting the 64-bit integer 10^e gives for e up to 18, and
// the correctly rounded power beyond, up to the largest finite one.
constexpr float kPowersOfTen[] = {
    1e0f,  1e1f,  1e2f,  1e3f,  1e4f,  1e5f,  1e6f,  1e7f,  1e8f,  1e9f,  1e10f, 1e11f, 1e12f,
    1e13f, 1e14f, 1e15f, 1e16f, 1e17f, 1e18f, 1e19f, 1e20f, 1e21f, 1e22f, 1e23f, 1e24f, 1e25f,
    1e26f, 1e27f, 1e28f, 1e29f, 1e30f, 1e31f, 1e32f, 1e33f, 1e34f, 1e35f, 1e36f, 1e37f, 1e38f,
};
constexpr int kLargestPower = int(std::size(kPowersOfTen)) - 1;
// Past this every non-zero value overflows or underflows (the value before the exponent lies
// between 1e-9 and 1e19), so larger exponents are held at it.
constexpr int kMaxExponent = 2 * kLargestPower;

template <class CharT>
bool isDigit(CharT c) {
    return c >= '0' && c <= '9';
}

// Truncation toward zero; a value outside the i32 range gives INT32_MIN, as the x86 conversion
// instruction does.
std::int32_t truncateToInt(float f) {
    if (!(f >= -2147483648.0f && f < 2147483648.0f)) return INT32_MIN;
    return std::int32_t(f);
}

template <class CharT>
NumberParseResult parseNumber(std::size_t count, const CharT* text) {
    const CharT* p = text;
    const CharT* end = text + std::min(count, kMaxExamined);
    NumberParseResult result;
    const bool negative = p < end && *p == '-';
    if (negative) ++p;
    if (p == end || !isDigit(*p)) return result;

    std::int64_t integer = 0;
    for (int digits = 0; p < end && isDigit(*p); ++p)
        if (digits++ < kMaxIntegerDigits) integer = integer * 10 + (*p - '0');
    std::int64_t fraction = 0;
    int fractionDigits = 0, fractionDigitsSeen = 0;
    if (p < end && *p == '.') {
        for (++p; p < end && isDigit(*p); ++p, ++fractionDigitsSeen) {
            if (fractionDigits < kMaxFractionDigits) {
                fraction = fraction * 10 + (*p - '0');
                ++fractionDigits;
            }
        }
    }
    bool divide = false;
    int exponent = 0, exponentDigits = 0;
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) divide = *p++ == '-';
        for (; p < end && isDigit(*p); ++p, ++exponentDigits)
            exponent = std::min(exponent * 10 + (*p - '0'), kMaxExponent);
    }

    const std::int64_t sign = negative ? -1 : 1;
    if (fractionDigitsSeen == 0 && exponentDigits == 0) {
        result.isInteger = 1;
        result.integer = std::int32_t(std::uint32_t(std::uint64_t(sign * integer)));
        result.floatValue = float(sign * integer);
        return result;
    }
    float f = float(sign * integer) + float(sign * fraction) / kPowersOfTen[fractionDigits];
    if (exponentDigits > 0) {
        // One factor in the ordinary range, which keeps its rounding; a second one beyond it.
        const int first = std::min(exponent, kLargestPower), second = exponent - first;
        f = divide ? f / kPowersOfTen[first] : f * kPowersOfTen[first];
        if (second > 0) f = divide ? f / kPowersOfTen[second] : f * kPowersOfTen[second];
    }
    result.isFloat = 1;
    result.floatValue = f;
    result.integer = truncateToInt(f);
    return result;
}

}  // namespace

NumberParseResult parseNumberText(std::size_t count, const char* text) {
    return parseNumber(count, text);
}

NumberParseResult parseNumberTextW(std::size_t count, const char16_t* text) {
    return parseNumber(count, text);
}
