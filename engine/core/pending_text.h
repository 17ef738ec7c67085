// Temporary stand-ins for text helpers that are being written on another branch; this file
// goes away when they land.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline std::uint16_t crc16(const std::uint8_t* bytes, std::size_t count) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < count; ++i) {
        crc ^= std::uint16_t(bytes[i] << 8);
        for (int b = 0; b < 8; ++b) crc = (crc & 0x8000) ? std::uint16_t(crc << 1 ^ 0x1021) : std::uint16_t(crc << 1);
    }
    return crc;
}

inline bool decodeToWide(std::u16string& out, const void* bytes, std::size_t count,
                         std::uint32_t encoding) {
    out.clear();
    auto p = static_cast<const std::uint8_t*>(bytes);
    if (encoding == 2) {
        for (std::size_t i = 0; i + 1 < count; i += 2) out.push_back(char16_t(p[i] << 8 | p[i + 1]));
        return true;
    }
    for (std::size_t i = 0; i < count;) {
        std::uint8_t b = p[i];
        char32_t cp;
        std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : (b & 0xF8) == 0xF0 ? 4 : 0;
        if (!n || i + n > count) { out.push_back(u'?'); i += n ? count : 1; continue; }
        cp = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) cp = cp << 6 | (p[i + k] & 0x3F);
        i += n;
        if (cp >= 0x10000) {
            out.push_back(char16_t(0xD800 + ((cp - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
    }
    return true;
}

inline bool encodeWide(std::string& out, const char16_t* units, std::size_t count,
                       std::uint32_t encoding) {
    out.clear();
    for (std::size_t i = 0; i < count; ++i) {
        char32_t cp = units[i];
        if (encoding == 2) { out.push_back(char(cp >> 8)); out.push_back(char(cp)); continue; }
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
            cp = 0x10000 + ((cp - 0xD800) << 10) + (units[++i] - 0xDC00);
        else if (cp >= 0xD800 && cp <= 0xDFFF) cp = '?';
        if (cp < 0x80) out.push_back(char(cp));
        else if (cp < 0x800) { out.push_back(char(0xC0 | cp >> 6)); out.push_back(char(0x80 | (cp & 0x3F))); }
        else if (cp < 0x10000) { out.push_back(char(0xE0 | cp >> 12)); out.push_back(char(0x80 | (cp >> 6 & 0x3F))); out.push_back(char(0x80 | (cp & 0x3F))); }
        else { out.push_back(char(0xF0 | cp >> 18)); out.push_back(char(0x80 | (cp >> 12 & 0x3F))); out.push_back(char(0x80 | (cp >> 6 & 0x3F))); out.push_back(char(0x80 | (cp & 0x3F))); }
    }
    return true;
}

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
        while (i < count && s[i] >= u'0' && s[i] <= u'9') { if (d < 9) F = F * 10 + (s[i] - u'0'), ++d; frac = true; ++i; }
    }
    bool ex = false, exNeg = false; std::int64_t E = 0;
    if (i < count && (s[i] == u'e' || s[i] == u'E')) {
        ++i;
        if (i < count && (s[i] == u'+' || s[i] == u'-')) exNeg = s[i] == u'-', ++i;
        while (i < count && s[i] >= u'0' && s[i] <= u'9') { E = E * 10 + (s[i] - u'0'); ex = true; ++i; }
    }
    std::int64_t sign = neg ? -1 : 1;
    if (!frac && !ex) {
        r.isInteger = true;
        r.integer = std::int32_t(std::uint32_t(std::uint64_t(sign * I)));
        r.value = float(sign * I);
        return r;
    }
    std::int64_t p10 = 1; for (int k = 0; k < d; ++k) p10 *= 10;
    float f = float(sign * I) + float(sign * F) / float(p10);
    if (ex) { std::uint64_t m = 1; for (std::int64_t k = 0; k < E; ++k) m *= 10; f = exNeg ? f / float(m) : f * float(m); }
    r.isFloat = true;
    r.value = f;
    r.integer = std::int32_t(f);
    return r;
}
