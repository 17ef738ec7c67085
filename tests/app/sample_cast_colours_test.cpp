// The sample cast's colours on the screen, by which the program roads tell the fighters apart: a
// hero's rings and slashes, the sparks and the weather's snow are near white, and must count as
// no one's, or the foe a road goes for swells over the whole field with the rings its hero sends.
#include <gtest/gtest.h>

#include <vector>

#include "support/program_fight.h"
#include "support/sample_cast_colours.h"

namespace sample_cast_colours_test {
using Rgb = ProgramPicture::Rgb;

// A picture of the window's size on a plain grey ground, with a 100 x 100 square of one colour in
// the field below the HUD.
ProgramPicture squareOf(Rgb colour) {
    ProgramPicture p;
    p.width = 1280, p.height = 720;
    p.pixels.assign(std::size_t(p.width) * std::size_t(p.height), Rgb{96, 96, 96});
    for (int y = 400; y < 500; ++y)
        for (int x = 500; x < 600; ++x) p.pixels[std::size_t(y * p.width + x)] = colour;
    return p;
}

struct Case {
    const char* what;
    Rgb colour;
    bool foe;  // whether the foes' colours take it in
};

TEST(SampleCastColours, NearWhitesAreNoOnesAndAFoesClothIsAFoes) {
    const std::vector<Case> cases = {
        {"a ring's white", {255, 255, 255}, false},
        {"a ring's edge", {238, 238, 238}, false},
        {"snow", {238, 238, 255}, false},
        {"the soldier's cloth", {51, 85, 153}, true},
    };
    for (const Case& c : cases) {
        const ProgramPicture p = squareOf(c.colour);
        EXPECT_EQ(ProgramFight::fighterBox(p, sampleFoeColoursOnScreen()).count > 0, c.foe)
            << c.what;
        for (int hero = 1; hero <= 4; ++hero)
            EXPECT_EQ(ProgramFight::fighterBox(p, sampleHeroColoursOnScreen(hero)).count, 0)
                << c.what << " as hero " << hero << "'s";
    }
}

}  // namespace sample_cast_colours_test
