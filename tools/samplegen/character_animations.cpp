// The animations of the common actions: their ids are fixed by the action code, the poses and
// timings are this sample's.
#include "tools/samplegen/character_model.h"

#include <algorithm>

namespace character_animations {

using P = Pose;

// One step makes the whole animation, so the pose stays up for `frames` frames, 30 unless the
// caller says otherwise. Loop, attack and permits keep their defaults.
CharacterAnimation hold(std::uint16_t id, Pose pose, std::uint16_t frames = 30) {
    return {id, {{pose, frames}}};
}
CharacterAnimation loop(std::uint16_t id, std::vector<AnimStep> steps) {
    return {id, std::move(steps), true};
}
CharacterAnimation once(std::uint16_t id, std::vector<AnimStep> steps) {
    return {id, std::move(steps)};
}
// Sets the attack flag but leaves permits alone, so these swings set up no input window of their
// own.
CharacterAnimation attack(std::uint16_t id, std::vector<AnimStep> steps) {
    CharacterAnimation a{id, std::move(steps)};
    a.attack = true;
    return a;
}

// The cycles shared by several ids: idle lasts 48 frames, walk 32, run 12. A swing runs 24 frames,
// with Slash on frames 6 to 11 counted from 0.
const std::vector<AnimStep> kIdle = {{P::Stand, 24}, {P::Breathe, 24}};
const std::vector<AnimStep> kWalk = {{P::Walk1, 8}, {P::Walk2, 8}, {P::Walk3, 8}, {P::Walk4, 8}};
const std::vector<AnimStep> kRun = {{P::Run1, 6}, {P::Run2, 6}};
const std::vector<AnimStep> kSwing = {{P::WindUp, 6}, {P::Slash, 6}, {P::FollowThrough, 12}};

// Adds the animations in groups that share a pose and sorts them at the end, so a new entry can go
// beside its like. Nothing removes duplicates: an id pushed twice stays in the list twice.
std::vector<CharacterAnimation> build() {
    std::vector<CharacterAnimation> a;
    // A looping idle that also permits input, used for 20, 110 and 2210.
    auto idle = [](std::uint16_t id) {
        CharacterAnimation c = loop(id, kIdle);
        c.permits = true;
        return c;
    };
    a.push_back(idle(20));
    a.push_back(idle(110));
    a.push_back(hold(310, P::Turn, 6));
    // Only this walk gets permits; the loops 820 and 920 below use the same steps without it.
    CharacterAnimation walk = loop(420, kWalk);
    walk.permits = true;
    a.push_back(walk);
    a.push_back(loop(610, kRun));
    a.push_back(loop(620, kRun));
    a.push_back(once(630, {{P::Run2, 8}}));
    a.push_back(once(640, {{P::Crouch, 8}}));
    for (std::uint16_t id : {710, 720, 730, 740}) a.push_back(once(id, {{P::Hop, 12}}));
    for (std::uint16_t id : {810, 910}) a.push_back(once(id, {{P::Walk1, 6}}));
    for (std::uint16_t id : {820, 920}) a.push_back(loop(id, kWalk));
    for (std::uint16_t id : {830, 930}) a.push_back(once(id, {{P::Stand, 6}}));
    a.push_back(once(1010, {{P::Crouch, 4}}));
    a.push_back(hold(1020, P::Rise));
    a.push_back(hold(1030, P::Apex));
    a.push_back(hold(1040, P::Fall));
    a.push_back(once(1050, {{P::Crouch, 6}}));
    a.push_back(once(1410, {{P::Appeal, 40}, {P::Stand, 10}}));
    // Eight ids, 2010 to 2080 in tens, all with the same swing.
    for (std::uint16_t id = 2010; id <= 2080; id += 10) a.push_back(attack(id, kSwing));
    a.push_back(idle(2210));
    a.push_back(attack(2710, {{P::Crouch, 8}, {P::Thrust, 16}}));
    a.push_back(attack(2715, {{P::Apex, 6}, {P::Thrust, 16}}));
    for (std::uint16_t id : {3210, 3220, 3230, 3231, 3232, 3240}) a.push_back(hold(id, P::Guard));
    a.push_back(attack(3310, {{P::WindUp, 8}, {P::Spin, 16}, {P::FollowThrough, 8}}));
    for (std::uint16_t id : {3320, 3330, 3340}) a.push_back(attack(id, kSwing));
    a.push_back(attack(4010, {{P::Apex, 4}, {P::AirSlash, 16}}));
    for (std::uint16_t id : {4310, 4320, 4330, 4340}) a.push_back(hold(id, P::Guard));
    for (std::uint16_t id : {5010, 5020}) a.push_back(hold(id, P::KnockBack, 20));
    // Seven pairs, 5110/5120 up to 5710/5720: the first id holds the flinch for 20 frames, the
    // second goes from flinch back to standing in 12.
    for (std::uint16_t id = 5110; id <= 5710; id += 100) {
        a.push_back(hold(id, P::Flinch, 20));
        a.push_back(once(std::uint16_t(id + 10), {{P::Flinch, 6}, {P::Stand, 6}}));
    }
    for (std::uint16_t id : {5810, 5820, 5910, 5920}) a.push_back(hold(id, P::Blown));
    for (std::uint16_t id : {5830, 5840, 5930, 5940}) a.push_back(hold(id, P::Blown, 10));
    for (std::uint16_t id : {5850, 5860, 5861, 5862}) a.push_back(hold(id, P::LieUp, 60));
    for (std::uint16_t id : {5950, 5960, 5961, 5962}) a.push_back(hold(id, P::LieDown, 60));
    // Both ways of getting up take 30 frames (10 + 14 + 6) and differ only in the lying pose they
    // start from.
    a.push_back(once(5870, {{P::LieUp, 10}, {P::Kneel, 14}, {P::Stand, 6}}));
    a.push_back(once(5970, {{P::LieDown, 10}, {P::Kneel, 14}, {P::Stand, 6}}));
    for (std::uint16_t id : {6010, 6020}) a.push_back(once(id, {{P::Kneel, 20}, {P::LieDown, 40}}));
    for (std::uint16_t id : {7010, 7020, 7110}) a.push_back(hold(id, P::KnockBack, 20));
    a.push_back(once(7120, {{P::Apex, 10}, {P::Fall, 10}}));
    for (std::uint16_t id : {7210, 7230, 7310, 7330}) a.push_back(hold(id, P::Blown));
    // The groups above interleave (5910 is pushed before 5830), so ascending id order comes from
    // this sort alone.
    std::sort(a.begin(), a.end(), [](const auto& x, const auto& y) { return x.id < y.id; });
    return a;
}

}  // namespace character_animations

const std::vector<CharacterAnimation>& commonCharacterAnimations() {
    using namespace character_animations;
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<CharacterAnimation> animations = build();
    return animations;
}
