/*
 * Each check poses the thinker and its target, calls the think once and compares what it left in
 * the pad. The think is handed only the thinker, so the caller must already have made the target
 * reachable from it.
 */
#include "support/think_cases.h"

#include <gtest/gtest.h>

#include "game/actions/action_local.h"
#include "game/objects/character.h"

void expectThinkCases(LCharacter& me, LCharacter& target, LCharaOp think, LVec3 at,
                      std::span<const ThinkCase> cases) {
    for (const ThinkCase& t : cases) {
        SCOPED_TRACE(::testing::Message() << t.forward << " dy " << t.dy << " dz " << t.dz
                                          << (t.air ? " air" : " ground")
                                          << (t.facingLeft ? " left" : " right") << " mp " << t.mp);
        me.position = at;
        setFacingLeft(me, t.facingLeft);
        // With at.x 100 and forward 30, the target stands at x 130, or at 70 when facing left.
        target.position = {at.x + (t.facingLeft ? -t.forward : t.forward), at.y + t.dy,
                           at.z - t.dz};
        me.contactFlags = t.air ? kContactCollision : kContactCollision | kContactOnGround;
        // A negative mp keeps the MP that the previous case left.
        if (t.mp >= 0) me.mp = std::int16_t(t.mp);
        me.pad = {KEY_UP, 0, 0};
        for (CommandRecord& r : me.commands) r.done = 0;
        think(me);
        EXPECT_EQ(me.pad.held, t.held);
        EXPECT_EQ(me.pad.pressed, t.pressed);
        for (int i = 0; i < int(me.commands.size()); ++i) {
            // Command -1 matches no index, so every done byte must then be 0.
            EXPECT_EQ(me.commands[std::size_t(i)].done, i == t.command ? 1 : 0) << i;
        }
    }
}

// Held keys and done bytes go unchecked; position, facing and MP stay the caller's.
void expectNoPressWithoutChance(LCharacter& me, LCharacter& target, LCharaOp think,
                                LVec3 targetAt) {
    me.ai.aggressiveness = 0;
    target.position = targetAt;
    me.contactFlags = kContactCollision | kContactOnGround;
    me.pad = {};
    think(me);
    EXPECT_EQ(me.pad.pressed, 0u);
}
