// The townsfolk's sample art as kit descriptions: ten small people in two colour variants
// each, with the poses of their attacks. The frame counts leave room for every frame their
// action code keys to (the middle-aged man's and the second young man's step from frame 34 and
// lunge on 30 to 45, the young man's push from frame 28 and shove on 16 to 31, the young woman's
// and the older woman's steps on 7 to 21, the young woman's below 39, the boy's smoke after
// frame 2, the old man's beam on frame 1 and swing flash on 19); the old man's beam animation
// loops while he holds it.
#include "tools/samplegen/character_kit.h"

namespace townsfolk_descriptions {

using P = Pose;

// An attack whose input windows open only on its last frame.
CharacterAnimation blow(std::uint16_t id, std::vector<AnimStep> steps) {
    // The total is added up before the steps are moved into the kit call below, since the vector
    // may be empty after that.
    std::uint16_t frames = 0;
    for (const AnimStep& step : steps) frames = std::uint16_t(frames + step.frames);
    // Frames count from 0, so the last one is the total less one: steps of 30, 8 and 10 make 48
    // frames and give 47. The list must hold at least one frame, because a total of 0 would wrap
    // to 65535 here.
    return kitSwing(id, std::move(steps), std::uint16_t(frames - 1));
}

// The order of the eight entries is fixed, and the four arguments fill entries 2 to 5. Entry 0 is
// fully transparent. A person's two variants pass the same skin, so they differ only in cloth,
// shade and trim.
std::vector<Rgba> palette(Rgba skin, Rgba cloth, Rgba shade, Rgba trim) {
    return {{0, 0, 0, 0},        {30, 24, 20, 255}, skin, cloth, shade, trim,
            {150, 110, 70, 255}, {20, 20, 20, 255}};
}

constexpr Rgba kSkin{226, 186, 150, 255}, kOldSkin{210, 176, 150, 255};

// Fills in what the townsfolk share and leaves each field not set here at the kit's default. The
// body is given by position, so its numbers must keep the order in which Proportions declares
// them.
CharacterDescription person(std::string stem, Proportions body,
                            std::vector<std::vector<Rgba>> palettes,
                            std::vector<CharacterAnimation> animations, float height) {
    CharacterDescription d;
    d.stem = std::move(stem);
    d.body = body;
    d.palettes = std::move(palettes);
    d.animations = std::move(animations);
    d.bodyHeight = height;
    d.reach = 1.0f;
    // The attack height follows the body: 1.2 for the boy gives 0.66, 1.8 for the young men gives
    // 0.99.
    d.attackHeight = height * 0.55f;
    return d;
}

// The middle-aged man's step-in (2010), its recovery (2020) and the lunge (3410).
std::vector<CharacterAnimation> chuunenMoves() {
    // Two people use this list, so a change to a frame count moves both. In 2010 the Thrust covers
    // frames 30 to 37, which takes in the step from 34. In 3410 it covers 28 to 45 and so ends
    // with the lunge; shortening the WindUp or the Thrust would end the pose while the body still
    // travels.
    return {blow(2010, {{P::WindUp, 30}, {P::Thrust, 8}, {P::FollowThrough, 10}}),
            kitMove(2020, {{P::FollowThrough, 8}, {P::Stand, 8}}),
            blow(3410, {{P::WindUp, 28}, {P::Thrust, 18}, {P::FollowThrough, 8}})};
}

}  // namespace townsfolk_descriptions

CharacterDescription boyDescription() {
    using namespace townsfolk_descriptions;
    // Only 2020 is a blow: 6 + 6 + 12 makes 24 frames, so its windows open on frame 23.
    return person("boy", {7, 16, 13, 16, 14, 3.5f},
                  {palette(kSkin, {60, 120, 200, 255}, {40, 84, 150, 255}, {240, 200, 60, 255}),
                   palette(kSkin, {200, 90, 50, 255}, {150, 60, 30, 255}, {250, 240, 200, 255})},
                  {kitMove(2010, {{P::WindUp, 12}}),
                   blow(2020, {{P::Run1, 6}, {P::Run2, 6}, {P::Thrust, 12}}),
                   kitMove(2030, {{P::FollowThrough, 10}, {P::Stand, 6}})},
                  1.2f);
}

CharacterDescription girlADescription() {
    using namespace townsfolk_descriptions;
    // The blows last 20 and 22 frames, which puts their windows on 19 and 21.
    return person("girl_a", {8, 20, 14, 20, 16, 3.5f},
                  {palette(kSkin, {230, 120, 160, 255}, {180, 80, 120, 255}, {255, 240, 240, 255}),
                   palette(kSkin, {120, 200, 140, 255}, {80, 150, 100, 255}, {255, 250, 220, 255})},
                  {blow(2010, {{P::WindUp, 5}, {P::Thrust, 6}, {P::FollowThrough, 9}}),
                   blow(2210, {{P::WindUp, 6}, {P::Slash, 6}, {P::FollowThrough, 10}})},
                  1.4f);
}

CharacterDescription girlBDescription() {
    using namespace townsfolk_descriptions;
    // Same body, height and 2010 as the other girl, but without a 2210.
    return person("girl_b", {8, 20, 14, 20, 16, 3.5f},
                  {palette(kSkin, {250, 200, 80, 255}, {200, 150, 40, 255}, {120, 60, 30, 255}),
                   palette(kSkin, {140, 120, 220, 255}, {100, 80, 170, 255}, {250, 250, 250, 255})},
                  {blow(2010, {{P::WindUp, 5}, {P::Thrust, 6}, {P::FollowThrough, 9}})}, 1.4f);
}

CharacterDescription chuunenDescription() {
    using namespace townsfolk_descriptions;
    return person("chuunen", {9, 28, 22, 26, 22, 5.0f},
                  {palette(kSkin, {110, 90, 60, 255}, {80, 64, 40, 255}, {200, 200, 190, 255}),
                   palette(kSkin, {70, 80, 110, 255}, {50, 56, 80, 255}, {220, 190, 120, 255})},
                  chuunenMoves(), 1.75f);
}

CharacterDescription seinenDescription() {
    using namespace townsfolk_descriptions;
    // The push from frame 28 falls in the Thrust of 2010 (26 to 35), and the shove on 16 to 31 in
    // that of 3410 (14 to 31), whose last frame is also the shove's.
    return person("seinen", {8, 27, 17, 30, 23, 4.5f},
                  {palette(kSkin, {70, 130, 90, 255}, {46, 96, 64, 255}, {230, 220, 200, 255}),
                   palette(kSkin, {180, 150, 90, 255}, {140, 110, 60, 255}, {60, 60, 80, 255})},
                  {blow(2010, {{P::WindUp, 26}, {P::Thrust, 10}, {P::FollowThrough, 8}}),
                   kitMove(2020, {{P::FollowThrough, 8}, {P::Stand, 8}}),
                   blow(3410, {{P::WindUp, 14}, {P::Thrust, 18}, {P::FollowThrough, 8}})},
                  1.8f);
}

// The second young man moves as the middle-aged man does.
CharacterDescription seinenBDescription() {
    using namespace townsfolk_descriptions;
    // Only the moves are shared; the body, colours and height are his own.
    return person("seinenB", {8, 28, 18, 30, 23, 4.5f},
                  {palette(kSkin, {150, 60, 50, 255}, {110, 40, 34, 255}, {240, 230, 210, 255}),
                   palette(kSkin, {60, 60, 70, 255}, {40, 40, 50, 255}, {200, 170, 90, 255})},
                  chuunenMoves(), 1.8f);
}

CharacterDescription musumeDescription() {
    using namespace townsfolk_descriptions;
    // In 2020, Walk2 and Walk3 cover frames 6 to 21 and so hold the whole step on 7 to 21. The
    // long Thrust of 2210 runs from 8 to 39, past the last frame her code keys to.
    return person("musume", {8, 24, 16, 24, 20, 4.0f},
                  {palette(kSkin, {200, 60, 80, 255}, {150, 40, 60, 255}, {250, 230, 160, 255}),
                   palette(kSkin, {60, 150, 170, 255}, {40, 110, 130, 255}, {250, 250, 240, 255})},
                  {blow(2010, {{P::WindUp, 6}, {P::Slash, 6}, {P::FollowThrough, 8}}),
                   kitMove(2020, {{P::Walk1, 6}, {P::Walk2, 8}, {P::Walk3, 8}, {P::Stand, 6}}),
                   blow(2210, {{P::WindUp, 8}, {P::Thrust, 32}, {P::FollowThrough, 8}})},
                  1.6f);
}

CharacterDescription obasanDescription() {
    using namespace townsfolk_descriptions;
    // The step on 7 to 21 starts with the Slash (7 to 16) and ends inside the FollowThrough (17 to
    // 24).
    return person("obasan", {9, 24, 21, 22, 19, 4.5f},
                  {palette(kSkin, {90, 110, 160, 255}, {64, 80, 120, 255}, {250, 240, 220, 255}),
                   palette(kSkin, {190, 120, 70, 255}, {150, 90, 50, 255}, {240, 240, 240, 255})},
                  {kitMove(2010, {{P::WindUp, 14}}),
                   blow(2020, {{P::Walk1, 7}, {P::Slash, 10}, {P::FollowThrough, 8}})},
                  1.55f);
}

CharacterDescription jiiDescription() {
    using namespace townsfolk_descriptions;
    // He alone here gives a seventh proportion; the others leave it at its default.
    Proportions body{8, 24, 18, 22, 20, 4.0f, 26};
    // The trailing true on 2020 makes its 24 frames loop. Frame 19 lies within the stroke of both
    // blows, the Slash of 2210 (14 to 21) and the Spin of 2220 (14 to 23), so a longer WindUp
    // would put the flash before the stroke.
    return person(
        "jii", body,
        {palette(kOldSkin, {120, 110, 100, 255}, {90, 80, 72, 255}, {240, 240, 240, 255}),
         palette(kOldSkin, {90, 120, 90, 255}, {64, 90, 64, 255}, {230, 230, 220, 255})},
        {kitMove(2010, {{P::WindUp, 16}}), kitMove(2020, {{P::Appeal, 12}, {P::Thrust, 12}}, true),
         kitMove(2030, {{P::FollowThrough, 10}, {P::Stand, 6}}),
         blow(2210, {{P::WindUp, 14}, {P::Slash, 8}, {P::FollowThrough, 10}}),
         blow(2220, {{P::WindUp, 14}, {P::Spin, 10}, {P::FollowThrough, 14}})},
        1.5f);
}

CharacterDescription baaDescription() {
    using namespace townsfolk_descriptions;
    // Both of her animations are plain moves of 20 frames, so neither gets the last-frame window
    // that a blow sets.
    return person(
        "baa", {8, 22, 18, 20, 18, 4.0f},
        {palette(kOldSkin, {150, 90, 130, 255}, {110, 64, 96, 255}, {240, 240, 240, 255}),
         palette(kOldSkin, {170, 140, 90, 255}, {130, 104, 64, 255}, {250, 250, 250, 255})},
        {kitMove(2010, {{P::WindUp, 20}}), kitMove(2020, {{P::Thrust, 8}, {P::FollowThrough, 12}})},
        1.45f);
}
