// The knight family's sample art: each knight has every animation the family's code starts, in
// its own silhouette and palette.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "tools/samplegen/character_kit.h"

namespace {

// Every animation the family's code starts.
constexpr std::uint16_t kFamilyAnimations[] = {
    2010, 2020, 2030, 2040, 2050, 2060, 2070, 2080, 2090, 2100, 2110, 2210, 2220, 2230, 2240, 2250,
    2310, 2320, 2330, 2410, 2420, 2430, 2440, 2450, 2460, 2470, 2480, 2490, 2510, 2520, 2530, 3410,
    3510, 3520, 3530, 3610, 3620, 3630, 4010, 4110, 4120, 4130, 4410, 4510, 4520, 4530};

std::vector<CharacterDescription> knights() {
    return {dknightDescription(), dknight2Description(), guardianDescription(), kingDescription()};
}

// The standing pose's shape: which pixels are covered, ignoring colour.
std::vector<bool> silhouette(const CharacterDescription& d, int& width) {
    const CharacterArt art = kitArt(d);
    RgbaImage image(art.canvasWidth, art.canvasHeight);
    art.draw(image, Pose::Stand);
    width = image.width();
    std::vector<bool> covered;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) covered.push_back(image.at(x, y).a != 0);
    return covered;
}

TEST(SampleKnights, EachHasEveryFamilyAnimationAndAShapeAndPaletteOfItsOwn) {
    std::set<std::vector<bool>> shapes;
    std::set<std::vector<std::uint32_t>> palettes;
    for (const CharacterDescription& d : knights()) {
        SCOPED_TRACE(d.stem);
        std::set<std::uint16_t> ids;
        for (const CharacterAnimation& a : d.animations) ids.insert(a.id);
        for (std::uint16_t id : kFamilyAnimations) EXPECT_TRUE(ids.count(id)) << id;
        int width = 0;
        shapes.insert(silhouette(d, width));
        std::vector<std::uint32_t> packed;
        for (const Rgba& c : d.palettes.front())
            packed.push_back(std::uint32_t(c.r) << 24 | c.g << 16 | c.b << 8 | c.a);
        palettes.insert(packed);
    }
    EXPECT_EQ(shapes.size(), 4u);
    EXPECT_EQ(palettes.size(), 4u);
    // The guardian's power-up.
    bool powerUp = false;
    for (const CharacterAnimation& a : guardianDescription().animations) powerUp |= a.id == 2610;
    EXPECT_TRUE(powerUp);
}

}  // namespace
