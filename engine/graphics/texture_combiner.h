// The texture-environment combiner of each texture unit, for fixed-function drawing.
// Setters store and mark a unit only when a value changes; flush sends the marked units.
// One instance lives in the render context. Main thread only.
#pragma once

#include <array>
#include <cstdint>

// Combine codes: 0 replace, 1 modulate, 2 add, 3 add signed, 4 interpolate, 5 subtract,
// 6 dot3 rgb, 7 dot3 rgba, 8 modulate, 9 add; anything else replaces.
enum CombineCode : int {
    COMBINE_REPLACE = 0,
    COMBINE_MODULATE = 1,
    COMBINE_ADD = 2,
    COMBINE_ADD_SIGNED = 3,
    COMBINE_INTERPOLATE = 4,
    COMBINE_SUBTRACT = 5,
    COMBINE_DOT3_RGB = 6,
    COMBINE_DOT3_RGBA = 7,
};

// Source codes: 0 primary colour, 1 constant, 2 previous, 3..6 texture 0..3; anything else is
// the previous stage.
enum CombineSource : int {
    SOURCE_PRIMARY_COLOR = 0,
    SOURCE_CONSTANT = 1,
    SOURCE_PREVIOUS = 2,
    SOURCE_TEXTURE0 = 3,
    SOURCE_TEXTURE1 = 4,
    SOURCE_TEXTURE2 = 5,
    SOURCE_TEXTURE3 = 6,
};

class ShTextureCombiner {
public:
    static constexpr int kUnits = 16;

    struct Unit {
        int colourCombine = COMBINE_REPLACE;
        std::array<int, 3> colourSources{};
        int alphaCombine = COMBINE_REPLACE;
        std::array<int, 3> alphaSources{};
        std::array<float, 4> constant{1.0f, 1.0f, 1.0f, 1.0f};
    };

    ShTextureCombiner() { reset(); }
    virtual ~ShTextureCombiner() = default;

    // Every unit replaces from the constant (unit 0) or the previous stage, constant white;
    // all units dirty.
    void reset();
    void markAllDirty() { dirty_ = 0xFFFF; }

    // Each answers false for a unit above 15 or when nothing changes.
    bool setConstantColour(int unit, float r, float g, float b, float a);
    bool setColourSources(int unit, int s0, int s1, int s2);
    bool setAlphaSources(int unit, int s0, int s1, int s2);
    bool setCombine(int unit, int colourCode, int alphaCode);

    // Sends the dirty units below the number of units in use, then clears every mark.
    void flush();

    const Unit& unit(int i) const { return units_[i]; }
    std::uint16_t dirtyMask() const { return dirty_; }

private:
    bool markIfChanged(int unit, bool changed);

    std::array<Unit, kUnits> units_;
    std::uint16_t dirty_ = 0;
};
