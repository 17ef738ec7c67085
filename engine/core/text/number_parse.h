// The engine's decimal number parser, used by rson and every text that holds numbers:
// [-]digits[.digits][(e|E)[+|-]digits], read from the first 128 characters, the rest ignored.
// Results are fixed bit for bit (binary32 arithmetic). Pure functions; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>

struct NumberParseResult {
    std::uint8_t isFloat = 0;    // 1 when the text has fraction or exponent digits
    std::uint8_t isInteger = 0;  // 1 for a plain integer
    std::int32_t integer = 0;    // an integer wraps to 32 bits; a float is truncated toward zero
    float floatValue = 0;
};

// A text that does not start with [-]digit gives all four fields zero. Only the first 18
// integer digits and 9 fraction digits count.
NumberParseResult parseNumberText(std::size_t count, const char* text);
NumberParseResult parseNumberTextW(std::size_t count, const char16_t* text);
