// The samurai's sample art as a kit description: a tall swordsman with a long blade, in an
// indigo coat with a red sash (four colour variants), posed for both chains, the charge ladder
// and its slashes, the stances and their counters, the swoop, the quake stomp and the remote
// slash. Swings carry the attack box on their striking pose; the stances carry a kind-2 box that
// catches blows; the windows open where the chains go on. Frame counts leave room for every frame
// his action code keys to (the charge rungs at action frames 10 and 20, the trails on frames 4
// and 6, the dash to frame 23, the stomp's ring on 18, the remote slash on 24, the counter leap
// to frame 19).
#include "tools/samplegen/character_kit.h"

namespace samurai_description {

using P = Pose;

// A stance: the guard pose held, with the kind-2 box the counters read.
CharacterAnimation stance(std::uint16_t id, std::uint16_t frames, bool loop = false) {
    CharacterAnimation a{id, {{P::Guard, frames}}};
    a.guard = true;
    a.loop = loop;
    return a;
}

std::vector<CharacterAnimation> chains() {
    return {
        kitSwing(2310, {{P::WindUp, 8}, {P::Slash, 12}, {P::FollowThrough, 12}}, 16),
        kitStill(2320, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        kitSwing(2330, {{P::WindUp, 3}, {P::Thrust, 16}, {P::FollowThrough, 9}}, 12),
        kitStill(2340, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        kitSwing(2350, {{P::WindUp, 2}, {P::Spin, 26}, {P::FollowThrough, 6}}, 30),
        kitSwing(2510, {{P::WindUp, 2}, {P::Slash, 10}, {P::FollowThrough, 10}}, 10),
        kitStill(2520, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        kitSwing(2530, {{P::WindUp, 2}, {P::Thrust, 10}, {P::FollowThrough, 10}}, 10),
        kitStill(2540, {{P::FollowThrough, 10}, {P::Stand, 8}}),
        kitSwing(2550, {{P::WindUp, 2}, {P::Spin, 12}, {P::FollowThrough, 10}}, 22),
        kitStill(2560, {{P::FollowThrough, 12}, {P::Stand, 10}}, false),
    };
}

std::vector<CharacterAnimation> chargeLadder() {
    return {
        kitSwing(2410, {{P::Crouch, 5}, {P::Slash, 8}, {P::Kneel, 14}}, 24),
        kitStill(3510, {{P::Crouch, 8}, {P::Appeal, 40}}, false),
        kitStill(3520, {{P::Appeal, 60}}, false),
        kitSwing(3530, {{P::WindUp, 4}, {P::Slash, 8}, {P::FollowThrough, 10}}, 18),
        kitStill(3540, {{P::Appeal, 60}}, false),
        kitSwing(3550, {{P::Crouch, 5}, {P::AirSlash, 10}, {P::Apex, 15}}, 30),
        [] {
            CharacterAnimation a = kitStill(3560, {{P::Appeal, 20}, {P::WindUp, 20}}, false);
            a.loop = true;
            return a;
        }(),
        kitSwing(3570, {{P::WindUp, 7}, {P::Thrust, 17}, {P::FollowThrough, 10}}, 30),
    };
}

std::vector<CharacterAnimation> stances() {
    return {
        kitSwing(2010, {{P::WindUp, 5}, {P::Slash, 6}, {P::FollowThrough, 10}}, 14),
        stance(2020, 40),
        kitStill(2030, {{P::Guard, 6}, {P::Stand, 10}}, false),
        kitSwing(2040, {{P::WindUp, 2}, {P::Slash, 10}, {P::FollowThrough, 10}}, 16),
        kitStill(2210, {{P::Crouch, 6}, {P::Guard, 6}}, false),
        stance(2220, 40),
        kitStill(2230, {{P::Guard, 6}, {P::Stand, 10}}, false),
        kitSwing(2240, {{P::Crouch, 1}, {P::Spin, 18}, {P::FollowThrough, 8}}, 24),
        kitSwing(2580, {{P::WindUp, 4}, {P::Slash, 8}, {P::FollowThrough, 10}}, 18),
        kitSwing(2590, {{P::WindUp, 2}, {P::Spin, 10}, {P::FollowThrough, 10}}, 18),
        kitStill(4510, {{P::Apex, 10}}, false),
        stance(4520, 40),
        kitStill(4530, {{P::Guard, 6}, {P::Fall, 10}}, false),
        kitSwing(4540, {{P::Apex, 1}, {P::AirSlash, 20}, {P::Fall, 6}}, 24),
    };
}

std::vector<CharacterAnimation> specials() {
    return {
        kitSwing(3410, {{P::Hop, 12}, {P::Crouch, 10}, {P::Kneel, 12}}, 30),
        kitSwing(3610, {{P::WindUp, 18}, {P::Slash, 12}, {P::FollowThrough, 10}}, 34),
        kitSwing(4010, {{P::Apex, 3}, {P::AirSlash, 10}, {P::Fall, 10}}, 14),
        kitStill(4410, {{P::Apex, 6}, {P::WindUp, 6}}, false),
        [] {
            CharacterAnimation a = kitSwing(4420, {{P::Fall, 2}, {P::AirSlash, 70}}, 72);
            a.permits = false;
            return a;
        }(),
        kitStill(4430, {{P::FollowThrough, 8}, {P::Fall, 8}}, true, 8),
    };
}

std::vector<Rgba> palette(Rgba coat, Rgba shade, Rgba sash) {
    return {{0, 0, 0, 0}, {18, 16, 24, 255},    {226, 188, 150, 255}, coat, shade,
            sash,         {226, 232, 240, 255}, {16, 16, 16, 255}};
}

}  // namespace samurai_description

CharacterDescription samuraiDescription() {
    using namespace samurai_description;
    CharacterDescription d;
    d.stem = "samurai";
    d.body = {8.5f, 28, 20, 28, 23, 5, 34};
    d.palettes = {palette({46, 56, 112, 255}, {28, 34, 72, 255}, {196, 40, 40, 255}),
                  palette({220, 216, 204, 255}, {160, 156, 146, 255}, {40, 40, 48, 255}),
                  palette({96, 32, 40, 255}, {62, 20, 26, 255}, {230, 190, 70, 255}),
                  palette({40, 84, 60, 255}, {24, 54, 38, 255}, {210, 210, 210, 255})};
    for (auto part : {chains(), chargeLadder(), stances(), specials()})
        d.animations.insert(d.animations.end(), part.begin(), part.end());
    d.bodyHeight = 1.95f;
    d.reach = 1.7f;
    d.attackAttribute = 1;
    return d;
}
