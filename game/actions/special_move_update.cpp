// The update of the type special move (action 95), whose steps differ by type.
#include "game/actions/action_local.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_updates_local.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"

namespace {

// Clears the finished flag together with the id, so the new animation does not inherit the end of
// the old one. The action number and the action frame stay as they are.
void switchTo(LCharacter& c, std::uint16_t anim) {
    c.animId = anim;
    c.frameInfo.animFinished = 0;
}

// 3310 -> 3320 -> 3330 (-> 3340 when four), moving during 3320 when it glides.
void chain(LCharacter& c, int last, bool glide) {
    // The id is read once, before any switch, so one call advances at most one step. With last
    // 3330, a finished 3320 becomes 3330, but 3330 fails the test below and keeps its finished
    // state, which lets updateTypeSpecial end the action.
    const std::uint16_t anim = c.animId;
    if (glide && anim == 3320) c.position.x += c.velocity.x;
    if (animationFinished(c) && anim >= 3310 && anim < last) switchTo(c, std::uint16_t(anim + 10));
}

// Frame 1 stores x in word2, and later frames set x from that anchor instead of adding to the
// current x, so the shaking never drifts. Facing right from x 5, odd frames give 5.2 and even
// frames 5.
void quake(LCharacter& c) {
    if (c.actionFrame == 1) {
        setWordFloat(c.work.word2, c.position.x);
        actionServices().shakePoint(
            {c.position.x, c.position.y + c.typeParam->bodyHeight, c.position.z});
    }
    const float x = wordFloat(c.work.word2);
    const float shift = c.facingLeft() ? -0.2f : 0.2f;
    c.position.x = c.actionFrame % 2 == 0 ? x : x + shift;
}

void specialStep(LCharacter& c) {
    switch (c.typeId) {
        case 20:
        case 21:
            return chain(c, 3330, true);
        case 28:
            if (c.animId == 3310 && animationFinished(c)) {
                switchTo(c, 3320);
                // Moves 3 units against the facing, once only, because the id is no longer 3310
                // afterwards.
                c.position.x += c.facingLeft() ? 3.0f : -3.0f;
            }
            return;
        case 29:
            return chain(c, 3340, true);
        case 40:
            if (animationFinished(c)) c.charaFlags ^= kCharaFacingLeft;
            return;
        case 43:
            return chain(c, 3330, false);
        case 47:
            // Tested before the switch below, so the call that enters 3320 does not slide yet.
            if (c.animId == 3320 && c.actionFrame < 45) c.position.x += c.velocity.x;
            if (c.animId == 3310 && animationFinished(c)) switchTo(c, 3320);
            return;
        case 51:
            return quake(c);
        default:
            c.position.x += c.velocity.x;
    }
}

}  // namespace

void updateTypeSpecial(LCharacter& c) {
    if (onGround(c)) groundProbe(c);
    // A special move begun here has replaced this action, so neither the step nor the return to
    // idle may run on it. Types 28 and 51 skip the input check and play to the end.
    if (c.typeId != 28 && c.typeId != 51 && checkSpecialMoveInput(c)) return;
    specialStep(c);
    if (animationFinished(c)) setIdleAction(c);
}
