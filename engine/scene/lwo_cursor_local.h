// A bounded big-endian reader over one LWO chunk or sub-chunk. A read past the end yields 0 and
// clears ok(), so a handler reads on and checks once.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/text/text_encoding.h"

class LwoCursor {
public:
    // Longest string kept, in characters.
    static constexpr std::size_t kMaxString = 1023;

    LwoCursor(const std::uint8_t* data, std::size_t count) : p_(data), end_(data + count) {}

    bool ok() const { return ok_; }
    std::size_t remaining() const { return std::size_t(end_ - p_); }
    bool atEnd() const { return !ok_ || p_ == end_; }
    const std::uint8_t* position() const { return p_; }

    std::uint16_t u16() {
        if (!need(2)) return 0;
        const std::uint16_t v = std::uint16_t(p_[0] << 8 | p_[1]);
        p_ += 2;
        return v;
    }
    std::uint32_t u32() {
        if (!need(4)) return 0;
        const std::uint32_t v = std::uint32_t(p_[0]) << 24 | std::uint32_t(p_[1]) << 16 |
                                std::uint32_t(p_[2]) << 8 | p_[3];
        p_ += 4;
        return v;
    }
    float f32() { return std::bit_cast<float>(u32()); }
    // A point or polygon index: 2 bytes, or 4 when the first is 0xFF (its low 24 bits).
    std::uint32_t vx() {
        if (need(1) && *p_ == 0xFF) return u32() & 0x00FFFFFFu;
        return u16();
    }
    // A 0-terminated string padded to an even length, as bytes.
    std::string bytes() {
        const std::uint8_t* start = p_;
        while (p_ < end_ && *p_ != 0) ++p_;
        if (p_ == end_) {
            ok_ = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(start), std::size_t(p_ - start));
        ++p_;  // the terminator
        if ((p_ - start) % 2 != 0 && p_ < end_) ++p_;
        return text;
    }
    // The same as wide text (Shift-JIS), at most kMaxString characters.
    std::u16string text() {
        const std::string raw = bytes();
        std::u16string wide;
        decodeToWide(wide, raw.data(), raw.size(), TEXT_SHIFT_JIS);
        if (wide.size() > kMaxString) wide.resize(kMaxString);
        return wide;
    }
    // A sub-cursor over the next count bytes; clears ok() when they run past the end.
    LwoCursor take(std::size_t count) {
        if (!need(count)) return LwoCursor(end_, 0);
        LwoCursor inner(p_, count);
        p_ += count;
        return inner;
    }
    void skipPad(std::size_t count) {
        if (count % 2 != 0 && p_ < end_) ++p_;
    }

private:
    bool need(std::size_t count) {
        if (ok_ && count <= remaining()) return true;
        ok_ = false;
        p_ = end_;
        return false;
    }

    const std::uint8_t* p_;
    const std::uint8_t* end_;
    bool ok_ = true;
};

constexpr std::uint32_t lwoId(const char (&id)[5]) {
    return std::uint32_t(std::uint8_t(id[0])) << 24 | std::uint32_t(std::uint8_t(id[1])) << 16 |
           std::uint32_t(std::uint8_t(id[2])) << 8 | std::uint8_t(id[3]);
}
