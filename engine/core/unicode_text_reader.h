// Reads code points one at a time from UTF-8, UTF-16LE or UTF-16BE bytes, with a push-back
// stack; the rson text parser reads its documents through it. The bytes are borrowed for the
// reader's lifetime. One thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class UnicodeTextReader {
public:
    // Encoding 254 detects it from the byte-order mark and skips the mark (UTF-8 without one);
    // 0, 1 and 2 skip nothing, so a mark then reads as U+FEFF. Any other encoding reads empty.
    UnicodeTextReader(const void* bytes, std::size_t length, std::uint32_t encoding);

    // The next code point, or -1 at the end and at the first undecodable sequence.
    std::int32_t getChar() {
        if (!pushed_.empty()) {
            const std::int32_t c = pushed_.back();
            pushed_.pop_back();
            return c;
        }
        if (encoding_ == 0 && cursor_ < end_ && *cursor_ < 0x80) return *cursor_++;
        return decode();
    }
    // Pushed-back code points come out first, the last pushed first.
    void pushBack(std::int32_t c) { pushed_.push_back(c); }
    std::uint32_t encoding() const { return encoding_; }

private:
    std::int32_t decode();

    const std::uint8_t* begin_;
    const std::uint8_t* end_;
    const std::uint8_t* cursor_;
    std::uint32_t encoding_;
    std::vector<std::int32_t> pushed_;
};
