// Starts of the lock-on attack, the combo finish, the air attack, the aimed jab and the type
// special.
#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/objects/target_search.h"

namespace {

// These types start the air attack at rest and later glide on work.word2. airLockOnMotion repeats
// the same three ids, so a change here must be made there too.
bool airLockOnStops(int type) {
    return type == 2 || type == 14 || type == 15;
}

void startGroundLockOn(LCharacter& c, const LVec3& extra) {
    c.animId = 2710;
    c.velocity = c.typeId == 2 ? extra : LVec3{};
    // The word holds a float speed for types 43 and 52, which shrinkingStep spends in
    // groundLockOnMotion.
    if (c.typeId == 43) setWordFloat(c.work.float1, 12.0f);
    if (c.typeId == 52) setWordFloat(c.work.float1, 5.0f);
}

void startAirLockOn(LCharacter& c) {
    c.animId = 2715;
    if (airLockOnStops(c.typeId)) {
        setWordFloat(c.work.word2, 12.0f);
        c.velocity = {};
    } else if (c.typeId == 43) {
        // Type 43 takes the ground pose even in the air, because airLockOnMotion hands it to
        // groundLockOnMotion, which reads the same work.float1.
        c.animId = 2710;
        setWordFloat(c.work.float1, 12.0f);
        c.velocity = {};
    } else if (c.typeId == 29) {
        c.velocity = {};
    }
}

// The nearest character of another team in a box reaching reach / 2 in front, as tall as the
// body, kept as the action's aim target.
void aimAhead(LCharacter& c, float reach) {
    const float height = c.typeParam->bodyHeight;
    const float ahead = c.facingLeft() ? -reach / 2 : reach / 2;
    const LVec3 point{c.position.x + ahead, c.position.y + height, c.position.z};
    c.work.float1 = std::int32_t(findNearestTarget(c.team, point, {reach / 2, height, 0.96f}));
}

}  // namespace

void setLockOnAction(LCharacter& c) {
    if (c.actionNumber == kActLockOn && !(c.charaFlags & kCharaReentry)) return;
    // beginAction zeroes extraVelocity, so it is copied first; type 2 on the ground takes it over
    // as its velocity.
    const LVec3 extra = c.extraVelocity;
    beginAction(c, true);
    if (held(c, KEY_LEFT))
        setFacingLeft(c, true);
    else if (held(c, KEY_RIGHT))
        setFacingLeft(c, false);
    c.actionNumber = kActLockOn;
    const bool ground = onGround(c);
    // Decided once for the whole attack: updateLockOnAttack picks the ground or air motion from
    // this word, not from a fresh ground test.
    c.work.word = ground ? 1 : 0;
    if (ground)
        startGroundLockOn(c, extra);
    else
        startAirLockOn(c);
    c.extraVelocity = {};
}

void setComboFinishAction(LCharacter& c) {
    // A 2 means updateBasicAttack accepted a second press. beginAction zeroes comboStep, so the
    // step is put back after it.
    const bool reinput = c.work.float2 == 2;
    beginAction(c, true);
    c.actionNumber = kActComboFinish;
    // These four attacks have their finish ten higher, so 2010 becomes 2020; any other animId is
    // kept.
    if (c.animId == 2010 || c.animId == 2030 || c.animId == 2050 || c.animId == 2070)
        c.animId = std::uint16_t(c.animId + 10);
    c.velocity = {};
    if (reinput) c.comboStep = 2;
}

void setAirAttackAction(LCharacter& c, float reach) {
    beginAction(c, true);
    c.actionNumber = kActAirAttack;
    c.animId = 4010;
    c.work.word = 8;
    c.velocity = {c.velocity.x / 4, c.velocity.y / 4, c.velocity.z / 4};
    aimAhead(c, reach);
}

void startAction65Anim2010AlwaysTurnStopAimed(LCharacter& c, float reach) {
    if (held(c, KEY_LEFT))
        setFacingLeft(c, true);
    else if (held(c, KEY_RIGHT))
        setFacingLeft(c, false);
    if (c.animId != 2010) c.comboStep = 0;
    // Must be stored before animId is overwritten below; updateBasicAttack compares it with 2010
    // on action frame 1.
    c.work.word2 = c.animId;
    beginAction(c, true);
    c.actionNumber = kActBasicAttack;
    c.animId = 2010;
    c.work.word = 8;
    aimAhead(c, reach);
    c.velocity = {};
}

void setTypeSpecialAction(LCharacter& c) {
    beginAction(c, true);
    c.actionNumber = kActTypeSpecial;
    c.animId = 3310;
    c.velocity = {};
    const int type = c.typeId;
    if (type == 22 || type == 26 || type == 29 || type == 47) {
        const float d = capSpeed(speedFactor(c) * c.typeParam->dashSpeed);
        // A positive evadeFactorX moves the character against its facing: facing left gives +d,
        // facing right gives -d.
        c.velocity.x = c.facingLeft() ? c.evadeFactorX * d : -c.evadeFactorX * d;
    }
    if (type == 40) c.charaFlags ^= kCharaFacingLeft;
}
