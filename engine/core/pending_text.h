// Temporary stand-ins for text helpers that are being written on another branch; this file
// goes away when they land.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Parses numbers from UTF-16 text and escapes text for JSON, in functions that share no state.
// parseNumberTextW fills this result: both flags false means the text had no leading digits,
// otherwise exactly one flag is set and both integer and value carry the number.
struct NumberParseResult {
    bool isFloat = false;
    bool isInteger = false;
    std::int32_t integer = 0;
    float value = 0.0f;
};

inline NumberParseResult parseNumberTextW(std::size_t count, const char16_t* s) {
    NumberParseResult r;
    if (count > 128) count = 128;
    std::size_t i = 0;
    bool neg = false;
    if (i < count && s[i] == u'-') neg = true, ++i;
    std::int64_t I = 0; int nI = 0;
    while (i < count && s[i] >= u'0' && s[i] <= u'9') { if (nI < 18) I = I * 10 + (s[i] - u'0'); ++nI; ++i; }
    if (!nI) return r;
    std::int64_t F = 0; int d = 0; bool frac = false;
    if (i < count && s[i] == u'.') {
        ++i;
        // Fraction digits after the ninth are passed over without changing F or d, so F stays
        // below 10^9 and p10 never exceeds it.
        while (i < count && s[i] >= u'0' && s[i] <= u'9') { if (d < 9) F = F * 10 + (s[i] - u'0'), ++d; frac = true; ++i; }
    }
    bool ex = false, exNeg = false; std::int64_t E = 0;
    if (i < count && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < count && (s[i] == u'+' || s[i] == u'-')) exNeg = s[i] == u'-', ++i;
        while (i < count && s[i] >= u'0' && s[i] <= u'9') { E = E * 10 + (s[i] - u'0'); ex = true; ++i; }
    }
    std::int64_t sign = neg ? -1 : 1;
    // A dot or exponent letter with no digit after it does not make a float: "7." and "7e" both
    // give the integer 7.
    if (!frac && !ex) {
        r.isInteger = true;
        // Keeps the low 32 bits: 4294967295 gives -1 here, while value holds about 4.29e9.
        r.integer = std::int32_t(std::uint32_t(std::uint64_t(sign * I)));
        r.value = float(sign * I);
        return r;
    }
    std::int64_t p10 = 1; for (int k = 0; k < d; ++k) p10 *= 10;
    // The sign goes to both parts: "-2.25" has I = 2, F = 25 and p10 = 100, so f = -2 + -0.25.
    float f = float(sign * I) + float(sign * F) / float(p10);
    if (ex) { std::uint64_t m = 1; for (std::int64_t k = 0; k < E; ++k) m *= 10; f = exNeg ? f / float(m) : f * float(m); }
    r.isFloat = true;
    r.value = f;
    r.integer = std::int32_t(f);
    return r;
}

inline std::u16string jsonEscapeString(std::u16string_view text) {
    std::u16string out;
    for (char16_t u : text) {
        switch (u) {
        case u'\b': out += u"\\b"; continue;
        case u'\t': out += u"\\t"; continue;
        case u'\n': out += u"\\n"; continue;
        case u'\f': out += u"\\f"; continue;
        case u'\r': out += u"\\r"; continue;
        case u'"': out += u"\\\""; continue;
        case u'\\': out += u"\\\\"; continue;
        default: break;
        }
        if (u <= 0x1F || (u >= 0x7F && u <= 0xA0) || u == 0xAD) {
            static const char16_t hex[] = u"0123456789ABCDEF";
            out += u"\\u";
            // Four digits, highest first: 0x1F gives 0, 0, 1, F.
            for (int s = 12; s >= 0; s -= 4) out += hex[(u >> s) & 15];
        } else {
            out += u;
        }
    }
    return out;
}

inline std::u16string_view pendingAppTitle() { return u"Ambrelle"; }
