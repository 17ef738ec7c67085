#include "engine/core/text/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

NumberParseResult parse(const std::string& text) {
    return parseNumberText(text.size(), text.data());
}

}  // namespace

TEST(NumberParse, IntegersAndFloats) {
    struct Case {
        std::string text;
        std::uint8_t isFloat, isInteger;
        std::int32_t integer;
        float value;
    };
    const Case cases[] = {
        {"12abc", 0, 1, 12, 12.0f},
        {"3.", 0, 1, 3, 3.0f},
        {"1e", 0, 1, 1, 1.0f},
        {"1e2", 1, 0, 100, 100.0f},
        {"1.E+2x", 1, 0, 100, 100.0f},
        {"-0.5", 1, 0, 0, -0.5f},
        {"0.1", 1, 0, 0, 0.1f},
        {"-7.25e-1", 1, 0, 0, -0.725f},
        {"2147483648", 0, 1, INT32_MIN, 2147483648.0f},
        {"1234567890123456789", 0, 1, -1506741426, 123456789012345678.0f},
        {"1.1234567891", 1, 0, 1, 1.0f + 123456789.0f / 1e9f},  // ninth fraction digit is last
        {"3e9", 1, 0, INT32_MIN, 3e9f},  // outside i32: the x86 conversion's value
        {"-abc", 0, 0, 0, 0.0f},
        {"+1", 0, 0, 0, 0.0f},
        {"", 0, 0, 0, 0.0f},
        {std::string(127, '0') + ".5", 0, 1, 0, 0.0f},  // only 128 characters are read
    };
    for (const Case& c : cases) {
        const NumberParseResult r = parse(c.text);
        EXPECT_EQ(r.isFloat, c.isFloat) << c.text;
        EXPECT_EQ(r.isInteger, c.isInteger) << c.text;
        EXPECT_EQ(r.integer, c.integer) << c.text;
        EXPECT_EQ(std::memcmp(&r.floatValue, &c.value, sizeof(float)), 0)
            << c.text << " gave " << r.floatValue;
    }
    EXPECT_EQ(parseNumberText(2, "123").integer, 12);
    EXPECT_EQ(parseNumberTextW(6, u"-1.5e1").floatValue, -15.0f);
}

// Huge exponents are held at a cap instead of being multiplied out digit by digit (and wrapping
// past 10^18): they overflow to infinity or underflow to zero, and return at once.
TEST(NumberParse, ExponentIsCapped) {
    EXPECT_EQ(parse("1e19").floatValue, 1e19f);
    EXPECT_EQ(parse("1e38").floatValue, 1e38f);
    EXPECT_EQ(parse("0.000000001e39").floatValue, 1e-9f * 1e38f * 10.0f);
    EXPECT_EQ(parse("1e-40").floatValue, 1.0f / 1e38f / 100.0f);
    EXPECT_EQ(parse("2e99999999999999999999999").floatValue, INFINITY);
    EXPECT_EQ(parse("-2e99999999999999999999999").floatValue, -INFINITY);
    EXPECT_EQ(parse("2e-99999999999999999999999").floatValue, 0.0f);
    EXPECT_EQ(parse("0e99999999999999999999999").floatValue, 0.0f);
    EXPECT_FALSE(std::isnan(parse("0e999").floatValue));
}
