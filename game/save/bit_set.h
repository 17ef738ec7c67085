// A set of numbered flags stored as bytes, as the save record keeps them: bit n lives in byte
// n / 8 with the mask 1 << (n mod 8). Numbers outside the set read as clear and are never
// written, so a number taken from a loaded record or a peer cannot reach past the set.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

template <std::size_t Bytes>
struct LBitSet {
    static constexpr int kBits = int(Bytes * 8);
    std::array<std::uint8_t, Bytes> bytes{};

    bool test(int n) const {
        return n >= 0 && n < kBits && ((bytes[std::size_t(n) >> 3] >> (n & 7)) & 1u);
    }
    void set(int n, bool on = true) {
        if (n < 0 || n >= kBits) return;
        auto mask = std::uint8_t(1u << (n & 7));
        std::uint8_t& byte = bytes[std::size_t(n) >> 3];
        byte = on ? std::uint8_t(byte | mask) : std::uint8_t(byte & ~mask);
    }
    // Set bits among 0 .. count - 1.
    int countFirst(int count) const {
        int set = 0;
        for (int n = 0; n < count && n < kBits; ++n) set += test(n) ? 1 : 0;
        return set;
    }
    friend bool operator==(const LBitSet&, const LBitSet&) = default;
};
