/*
 * Escapes wide text unit by unit: a short escape is tried first, then the hexadecimal form, and
 * other units are copied, so surrogate pairs pass through intact.
 */
#include "engine/core/text/json_escape.h"

namespace {

// The letter of a two-character escape, or 0.
char16_t shortEscape(char16_t c) {
    switch (c) {
        case u'\b':
            return u'b';
        case u'\t':
            return u't';
        case u'\n':
            return u'n';
        case u'\f':
            return u'f';
        case u'\r':
            return u'r';
        case u'"':
            return u'"';
        case u'\\':
            return u'\\';
        default:
            return 0;
    }
}

// Includes \n and its like, so shortEscape must be asked first.
bool needsHexEscape(char16_t c) {
    return c <= 0x1F || (c >= 0x7F && c <= 0xA0) || c == 0xAD;
}

}  // namespace

std::u16string jsonEscape(const char16_t* units, std::size_t count) {
    constexpr char16_t kHex[] = u"0123456789ABCDEF";
    std::u16string out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char16_t c = units[i];
        if (const char16_t letter = shortEscape(c)) {
            out += u'\\';
            out += letter;
        } else if (needsHexEscape(c)) {
            // The escaped units all lie below 0x100, so the first two digits are fixed: 0xAD gives
            // 'A' and 'D' after them.
            out += u"\\u00";
            out += kHex[c >> 4 & 15];
            out += kHex[c & 15];
        } else {
            out += c;
        }
    }
    return out;
}

std::u16string jsonEscapeString(std::u16string_view text) {
    return jsonEscape(text.data(), text.size());
}
