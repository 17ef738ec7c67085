/*
 * Presents a byte buffer as one range of UTF-8 that code points are decoded from. The constructor
 * settles the encoding, then points cursor_ and end_ at the caller's bytes for UTF-8, or at
 * converted_ once convertUtf16 has filled it. That leaves decode with a single format to handle.
 * For other encodings both pointers stay null, which decode reports as the end.
 */
#include "engine/core/text/unicode_text_reader.h"

#include "engine/core/text/text_encoding.h"

UnicodeTextReader::UnicodeTextReader(const void* bytes, std::size_t length, std::uint32_t encoding)
    : encoding_(encoding) {
    const auto* begin = static_cast<const std::uint8_t*>(bytes);
    if (encoding == TEXT_DETECT) {
        // This call rewrites encoding_, so the tests below use the member; the parameter still
        // holds TEXT_DETECT.
        const std::size_t mark = skipByteOrderMark(encoding_, bytes, length);
        begin += mark;
        length -= mark;
    }
    if (encoding_ == TEXT_UTF8) {
        cursor_ = begin;
        end_ = begin + length;
    } else if (encoding_ == TEXT_UTF16LE || encoding_ == TEXT_UTF16BE) {
        convertUtf16(begin, length, encoding_ == TEXT_UTF16LE);
    }
}

std::int32_t UnicodeTextReader::decode(const std::uint8_t*& p, const std::uint8_t* end) {
    if (p >= end) return -1;
    const std::uint8_t lead = *p;
    if (lead < 0x80) return *p++;
    int length = 0;
    std::int32_t c = 0;
    if ((lead & 0xE0) == 0xC0)
        length = 2, c = lead & 0x1F;
    else if ((lead & 0xF0) == 0xE0)
        length = 3, c = lead & 0x0F;
    else if ((lead & 0xF8) == 0xF0)
        length = 4, c = lead & 0x07;
    else if ((lead & 0xFC) == 0xF8)
        length = 5, c = lead & 0x03;
    else if ((lead & 0xFE) == 0xFC)
        length = 6, c = lead & 0x01;
    // A lead of 0x80-0xBF, 0xFE or 0xFF leaves length at 0. The size test must come before the
    // loop, which reads p[i] unchecked.
    if (!length || end - p < length) return -1;
    // For E2 82 AC the lead gives 2, then 2 << 6 | 2 = 0x82, then 0x82 << 6 | 0x2C = 0x20AC.
    for (int i = 1; i < length; ++i) c = c << 6 | (p[i] & 0x3F);
    p += length;
    return c;
}

// Pairs of surrogates become one code point; a lone low surrogate stays as it is; a high one
// not followed by a low one, or a unit cut by the end, ends the text.
void UnicodeTextReader::convertUtf16(const std::uint8_t* bytes, std::size_t length, bool little) {
    auto unitAt = [little](const std::uint8_t* p) {
        return std::int32_t(little ? p[0] | p[1] << 8 : p[0] << 8 | p[1]);
    };
    converted_.reserve(length);
    const std::uint8_t* p = bytes;
    const std::uint8_t* end = bytes + length;
    while (end - p >= 2) {
        std::int32_t c = unitAt(p);
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (end - p < 4) break;
            const std::int32_t low = unitAt(p + 2);
            if (low < 0xDC00 || low > 0xDFFF) break;
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
            p += 2;
        }
        p += 2;
        if (c < 0x80) {
            converted_ += char(c);
        } else if (c < 0x800) {
            converted_ += char(0xC0 | c >> 6);
            converted_ += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            converted_ += char(0xE0 | c >> 12);
            converted_ += char(0x80 | (c >> 6 & 0x3F));
            converted_ += char(0x80 | (c & 0x3F));
        } else {
            converted_ += char(0xF0 | c >> 18);
            converted_ += char(0x80 | (c >> 12 & 0x3F));
            converted_ += char(0x80 | (c >> 6 & 0x3F));
            converted_ += char(0x80 | (c & 0x3F));
        }
    }
    // Taken only after the last append, because a growing string may move its buffer: a two-byte
    // unit can need three bytes, more than was reserved.
    cursor_ = reinterpret_cast<const std::uint8_t*>(converted_.data());
    end_ = cursor_ + converted_.size();
}
