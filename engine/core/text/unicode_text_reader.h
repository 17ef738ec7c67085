// Reads code points one at a time from UTF-8, UTF-16LE or UTF-16BE bytes, with a push-back
// stack; the rson text parser reads its documents through it. UTF-8 bytes are borrowed for the
// reader's lifetime; UTF-16 text is converted to UTF-8 once, up to its first undecodable unit,
// so that scanners can also walk the bytes in place (cursor, seek). One thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class UnicodeTextReader {
public:
    // Encoding 254 detects it from the byte-order mark and skips the mark (UTF-8 without one);
    // 0, 1 and 2 skip nothing, so a mark then reads as U+FEFF. Any other encoding reads empty.
    UnicodeTextReader(const void* bytes, std::size_t length, std::uint32_t encoding);
    UnicodeTextReader(const UnicodeTextReader&) = delete;
    UnicodeTextReader& operator=(const UnicodeTextReader&) = delete;

    // The next code point, or -1 at the end and at the first undecodable sequence.
    std::int32_t getChar() {
        if (!pushed_.empty()) {
            const std::int32_t c = pushed_.back();
            pushed_.pop_back();
            return c;
        }
        if (cursor_ < end_ && *cursor_ < 0x80) return *cursor_++;
        return decode(cursor_, end_);
    }
    // Pushed-back code points come out first, the last pushed first.
    void pushBack(std::int32_t c) { pushed_.push_back(c); }
    std::uint32_t encoding() const { return encoding_; }

    // In-place access for scanners, while nothing is pushed back: the unread text as UTF-8
    // (code points above U+FFFF in their four-byte form), and moving within it.
    const std::uint8_t* cursor() const { return cursor_; }
    const std::uint8_t* end() const { return end_; }
    void seek(const std::uint8_t* position) { cursor_ = position; }

    // Decodes the UTF-8 sequence at p and moves p past it; -1 (p unmoved) at the end, at a
    // byte that starts no sequence and at a sequence cut by the end. Following bytes give
    // their low six bits unchecked; five- and six-byte forms give code points above U+10FFFF.
    static std::int32_t decode(const std::uint8_t*& p, const std::uint8_t* end);

private:
    void convertUtf16(const std::uint8_t* bytes, std::size_t length, bool little);

    const std::uint8_t* cursor_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::uint32_t encoding_;
    std::string converted_;  // UTF-16 text as UTF-8
    std::vector<std::int32_t> pushed_;
};
