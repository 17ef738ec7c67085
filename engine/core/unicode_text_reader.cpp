/*
 * Decodes code points straight from the caller's bytes, without a converted copy. The constructor
 * sets the range and settles encoding_; each decode() call then takes the UTF-8 or UTF-16 path by
 * that value and moves cursor_ past what it read. Push-back never touches cursor_.
 */
#include "engine/core/unicode_text_reader.h"

#include "engine/core/text_encoding.h"

UnicodeTextReader::UnicodeTextReader(const void* bytes, std::size_t length, std::uint32_t encoding)
    : begin_(static_cast<const std::uint8_t*>(bytes)),
      end_(begin_ + length),
      cursor_(begin_),
      encoding_(encoding) {
    if (encoding == TEXT_DETECT) cursor_ += skipByteOrderMark(encoding_, bytes, length);
    pushed_.reserve(4);
}

std::int32_t UnicodeTextReader::decode() {
    if (cursor_ >= end_) return -1;
    if (encoding_ == TEXT_UTF8) {
        const std::uint8_t lead = *cursor_;
        int length = 0;
        std::int32_t c = 0;
        if ((lead & 0xE0) == 0xC0) length = 2, c = lead & 0x1F;
        else if ((lead & 0xF0) == 0xE0) length = 3, c = lead & 0x0F;
        else if ((lead & 0xF8) == 0xF0) length = 4, c = lead & 0x07;
        else if ((lead & 0xFC) == 0xF8) length = 5, c = lead & 0x03;
        else if ((lead & 0xFE) == 0xFC) length = 6, c = lead & 0x01;
        // ASCII leads also leave length at 0, but getChar returns those itself before calling
        // decode().
        if (!length || end_ - cursor_ < length) return -1;
        // For C3 A9 the lead gives 3, then 3 << 6 | 0x29 = 0xE9.
        for (int i = 1; i < length; ++i) c = c << 6 | (cursor_[i] & 0x3F);
        cursor_ += length;
        return c;
    }
    if (encoding_ != TEXT_UTF16LE && encoding_ != TEXT_UTF16BE) return -1;
    const bool little = encoding_ == TEXT_UTF16LE;
    auto unitAt = [little](const std::uint8_t* p) {
        return std::int32_t(little ? p[0] | p[1] << 8 : p[0] << 8 | p[1]);
    };
    if (end_ - cursor_ < 2) return -1;
    const std::int32_t unit = unitAt(cursor_);
    cursor_ += 2;
    // A lone low surrogate also leaves here, returned unchanged as a code point.
    if (unit < 0xD800 || unit > 0xDBFF) return unit;
    if (end_ - cursor_ < 2) return -1;
    const std::int32_t low = unitAt(cursor_);
    if (low < 0xDC00 || low > 0xDFFF) return -1;
    cursor_ += 2;
    // The highest pair, DBFF DFFF, gives 0x10000 + 0xFFC00 + 0x3FF = 0x10FFFF.
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
}
