// Random number generators. RRandomXor32 is Marsaglia's xorshift128 (shifts 11, 19, 8). Two
// global generators start from seed 0: the general one (menus and shops, randomIntInRange; the
// title screen reseeds it from its step count) and the other one (sound variations, randomUpTo).
// Neither reaches a stage step: game objects draw from their stage world's own generator, which
// the world owns, reseeds and hashes. Main thread only.
#pragma once

#include <cstdint>

class RRandom32 {
public:
    struct State {
        std::uint32_t w, x, y, z;
    };

    virtual ~RRandom32() = default;
    virtual std::uint32_t maxValue() const = 0;
    virtual void seed(std::uint32_t s) = 0;
    virtual void setState(std::uint32_t w, std::uint32_t x, std::uint32_t y, std::uint32_t z) {
        seed(w);
    }
    virtual State getState() const = 0;
    // 0..maxValue().
    virtual std::uint32_t nextInt() = 0;
    // [0, 1).
    virtual float nextFloat() = 0;
    // (0, 1].
    virtual float nextFloatUpperClosed() = 0;
    // [0, 1].
    virtual float nextFloatClosed() = 0;
    // (0, 1).
    virtual float nextFloatOpen() = 0;
};

class RRandomXor32 final : public RRandom32 {
public:
    // The state seed (0) gives.
    constexpr RRandomXor32() = default;

    std::uint32_t maxValue() const override { return 0x7FFFFFFF; }
    // w = s (1 for 0) and Marsaglia's published starting values for x, y, z.
    void seed(std::uint32_t s) override { setState(s, kSeedX, kSeedY, kSeedZ); }
    // A word of 0 is stored as 1: xorshift never leaves the all-zero state.
    void setState(std::uint32_t w, std::uint32_t x, std::uint32_t y, std::uint32_t z) override;
    State getState() const override { return state_; }
    std::uint32_t nextInt() override { return nextWord() >> 1; }
    float nextFloat() override;
    float nextFloatUpperClosed() override { return 1.0f - nextFloat(); }
    float nextFloatClosed() override;
    float nextFloatOpen() override;

    static constexpr std::uint32_t kSeedX = 123456789, kSeedY = 362436069, kSeedZ = 521288629;

private:
    std::uint32_t nextWord();
    State state_{1, kSeedX, kSeedY, kSeedZ};
};

RRandomXor32& generalRandom();
RRandomXor32& objectRandom();

// min(a, b)..max(a, b), both included, from the general generator.
std::int32_t randomIntInRange(std::int32_t a, std::int32_t b);
// 0..n, both included, from the object generator.
std::uint32_t randomUpTo(std::uint32_t n);
