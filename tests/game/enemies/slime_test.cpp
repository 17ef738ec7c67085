// The slime in the fight harness: the spits' MP gate at its edge (19 and 20),
// the six air moves of one jump, the ring burst that needs but does not spend MP, and its think
// rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/enemies/slime.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/objects/object_classes.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

namespace slime_test {
namespace {

// The spits reach their sound on frame 29; the ring burst too.
std::vector<FightClip> slimeClips() {
    return {{2010, 32}, {2210, 32}, {3420, 32}};
}

class Slime : public MemoryEffectTextures, public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), slimeClips()};
    LCharacter& me = h.spawn(kSlimeTypeId, 0, 1, 0, 1, false);

    void setMp(int mp) {
        me.maxMp = 300;
        me.mp = std::int16_t(mp);
    }
    void lift(float y) {
        me.position.y = y;
        me.contactFlags &= std::uint8_t(~kContactOnGround);
    }
    int shots() const {
        int n = 0;
        for (LObject* o = h.world.objects.head; o; o = o->next)
            n += !o->dead && o->isKindOf(ObjectKind::Shot) && o->owner == me.handle;
        return n;
    }
    int sounds(const char* what) const {
        const auto& r = h.records();
        return int(std::count_if(r.begin(), r.end(),
                                 [&](const FightRecord& x) { return x.what == what; }));
    }
};

// The slime that the stages place (type 22, made by id through the program's merged table) runs
// the slime's own table, no longer the common actions alone.
TEST_F(Slime, MadeByIdItRunsItsOwnTable) {
    static const LCharaTypeTable table = mergeCharaTypeRows(fighterTypeRows(), enemyTypeRows());
    static const LCharaTypeInitTable inits = charaTypeInitsOf(table);
    const ObjectHandle made =
        createCharacterById(kSlimeTypeId, 0, 5, 6, 0, 2, 0, 0, true, 1, inits);
    const LCharacter* slime = asCharacter(lookupObject(made));
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->typeOps, slimeTypeRow().ops);
    EXPECT_EQ(slime->typeOps->ops[kOpComputerThink], slime_think);
    EXPECT_EQ(slime->laneFramesBack, 12.0f);
}

// The set-up clears the left-left, right-right, down-right and down-left records and the air
// counter, but keeps the down-down record as it stood.
TEST_F(Slime, SetUpKeepsTheDownDownRecord) {
    for (int record : {kCmdDownDown, kCmdLeftLeft, kCmdRightRight, kCmdDownRight, kCmdDownLeft})
        me.commands[record] = {2, 7, 1};
    me.typeWork.airCounters[2] = 4;
    slime_init(me);
    EXPECT_EQ(me.commands[kCmdDownDown].step, 2);
    EXPECT_EQ(me.commands[kCmdDownDown].frames, 7);
    EXPECT_EQ(me.commands[kCmdDownDown].done, 1);
    for (int record : {kCmdLeftLeft, kCmdRightRight, kCmdDownRight, kCmdDownLeft})
        EXPECT_EQ(me.commands[record].done, 0) << record;
    EXPECT_EQ(me.typeWork.airCounters[2], 0);
}

struct GateCase {
    KeyBits button;
    bool air;
    int mp;
    std::vector<int> trace;  // actions the slime goes through
    int mpAfter, shots;
};

// Every spit needs 20 MP: with 19 the ground spits still play through their recovery but throw
// nothing and spend nothing, and the air spits are refused; with 20 each throws one blob for 20.
TEST_F(Slime, SpitsPayTwentyMpAtTheEdge) {
    const GateCase cases[] = {
        {KEY_B, false, 19, {65, 75, 1}, 19, 0},
        {KEY_B, false, 20, {65, 75, 1}, 0, 1},
        {KEY_A, false, 19, {142, 143, 1}, 19, 0},
        {KEY_A, false, 20, {142, 143, 1}, 0, 1},
        {KEY_B, true, 19, {}, 19, 0},
        {KEY_B, true, 20, {78}, 0, 1},
        {KEY_A, true, 19, {}, 19, 0},
        {KEY_A, true, 20, {175}, 0, 1},
    };
    for (const GateCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.button << (t.air ? " air " : " ground ") << t.mp);
        FightHarness local{enemyTypeRows(), slimeClips()};
        LCharacter& c = local.spawn(kSlimeTypeId, 0, 1, 0, 1, false);
        c.maxMp = 300;
        c.mp = std::int16_t(t.mp);
        local.idle(0, 2);
        local.run(2);
        if (t.air) {
            c.position.y = 6;
            c.contactFlags &= std::uint8_t(~kContactOnGround);
        }
        local.press(0, t.button);
        local.run(70);
        std::vector<int> seen = local.actions(0);
        if (!t.trace.empty()) {
            EXPECT_TRUE(containsRun(seen, t.trace)) << ::testing::PrintToString(seen);
        } else {
            for (int own : {78, 174, 175, 176})
                EXPECT_EQ(std::count(seen.begin(), seen.end(), own), 0);
        }
        EXPECT_EQ(c.mp, t.mpAfter);
        int n = 0;
        for (LObject* o = local.world.objects.head; o; o = o->next)
            n += o->isKindOf(ObjectKind::Shot) && o->owner == c.handle;
        EXPECT_EQ(n, t.shots);
    }
}

// The spit's sound plays once, on frame 29, whether or not MP is there.
TEST_F(Slime, SpitSoundPlaysOnceOnItsFrame) {
    setMp(0);
    h.idle(0, 2);
    h.press(0, KEY_B);
    h.run(50);
    EXPECT_EQ(sounds("sound 103"), 1);
}

// Six air moves of any kind in one jump, the seventh refused; landing opens a new count.
TEST_F(Slime, SixAirMovesPerJumpThenLandingResetsTheCount) {
    setMp(300);
    h.idle(0, 2);
    h.run(2);
    lift(12);
    const KeyBits buttons[] = {KEY_B, KEY_A, KEY_B, KEY_A, KEY_B, KEY_B, KEY_B, KEY_A};
    for (KeyBits b : buttons) {
        h.press(0, b);
        h.idle(0, 14);
    }
    h.run(8 * 15);
    EXPECT_EQ(me.typeWork.airCounters[kSlimeAirCounter], kSlimeAirMoves);
    EXPECT_EQ(me.mp, 300 - kSlimeAirMoves * kSlimeSpitMp);
    EXPECT_EQ(shots(), kSlimeAirMoves);
    ASSERT_TRUE(h.runUntil([&] { return onGround(me) && me.actionNumber == 1; }, 600));
    h.run(2);
    EXPECT_EQ(me.typeWork.airCounters[kSlimeAirCounter], 0);
    lift(6);
    h.press(0, KEY_B);
    h.run(2);
    EXPECT_EQ(me.actionNumber, 78);
}

// A double tap forward in the air spits ahead and throws the slime back; down-down spits behind
// and throws it forward.
TEST_F(Slime, AirCommandsKickTheSlimeAwayFromTheSpit) {
    for (int command : {kCmdRightRight, kCmdDownDown}) {
        SCOPED_TRACE(command);
        FightHarness local{enemyTypeRows(), slimeClips()};
        LCharacter& c = local.spawn(kSlimeTypeId, 0, 1, 0, 1, false);
        c.maxMp = c.mp = 100;
        local.run(2);
        c.position.y = 6;
        c.contactFlags &= std::uint8_t(~kContactOnGround);
        c.commands[command].done = 1;
        local.press(0, KEY_B);
        local.run(14);
        EXPECT_EQ(c.actionNumber, command == kCmdRightRight ? 174 : 176);
        EXPECT_EQ(c.commands[command].done, 0);
        EXPECT_EQ(c.mp, 80);
        EXPECT_EQ(c.velocity.x < 0, command == kCmdRightRight) << c.velocity.x;
    }
}

// The ring burst throws eight blobs with 20 MP there and spends none; with 19 it throws none.
TEST_F(Slime, RingBurstNeedsButDoesNotSpendMp) {
    for (int mp : {19, 20}) {
        FightHarness local{enemyTypeRows(), slimeClips()};
        LCharacter& c = local.spawn(kSlimeTypeId, 0, 1, 0, 1, false);
        c.maxMp = 100;
        c.mp = std::int16_t(mp);
        local.run(2);
        start(c, slime_startAction187Anim3420Turn);
        ASSERT_TRUE(local.runUntil([&] { return c.actionNumber != 187; }, 60));
        EXPECT_EQ(c.actionNumber, 188);
        EXPECT_EQ(c.mp, mp);
        int n = 0;
        for (LObject* o = local.world.objects.head; o; o = o->next)
            n += o->isKindOf(ObjectKind::Shot) && o->owner == c.handle;
        EXPECT_EQ(n, mp >= 20 ? 8 : 0);
    }
}

struct ThinkCase {
    bool air;
    float forward, dy, dz;
    KeyBits pressed;
    bool forwardTap;
};

// The rules with every chance passing (aggressiveness 4): B near on the ground, A a little
// further when the target is more than 1 above or below; in the air B near and, further off,
// B with the forward tap while the target is level or above (the held bits kept).
TEST_F(Slime, ThinkRulesAsATable) {
    LCharacter& target = h.spawn(kSlimeTypeId, kControllerNone, 2, 1, 1, true);
    me.ai.aiTarget = target.handle;
    me.ai.aggressiveness = 4;
    const ThinkCase cases[] = {
        {false, 1, 0, 0, KEY_B, false},    {false, 2.9f, 0, 0, KEY_B, false},
        {false, 4, 1.5f, 0, KEY_A, false}, {false, 4, -1.5f, 0, KEY_A, false},
        {false, 4, 0.5f, 0, 0, false},     {false, 5.5f, 1.5f, 0, 0, false},
        {false, -1, 0, 0, 0, false},       {false, 1, 0, 1.5f, 0, false},
        {true, 1, 0, 0, KEY_B, false},     {true, 3, 0.5f, 0, KEY_B, true},
        {true, 3, -0.5f, 0, 0, false},     {true, 5.5f, 0, 0, 0, false},
    };
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.air << " " << t.forward << " " << t.dy);
        me.position = {0, 0, 0};
        target.position = {t.forward, t.dy, t.dz};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        me.pad = {KEY_UP, 0, 0};
        me.commands[kCmdRightRight].done = 0;
        slime_think(me);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        EXPECT_EQ(me.commands[kCmdRightRight].done, t.forwardTap ? 1 : 0);
        if (t.pressed) EXPECT_EQ(me.pad.held, t.forwardTap ? KEY_UP : 0u);
    }
    me.ai.aggressiveness = 0;
    target.position = {1, 0, 0};
    me.contactFlags = kContactCollision | kContactOnGround;
    me.pad = {};
    slime_think(me);
    EXPECT_EQ(me.pad.pressed, 0u);
}

}  // namespace

}  // namespace slime_test
