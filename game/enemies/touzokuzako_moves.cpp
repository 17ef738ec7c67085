/*
 * Moves the henchmen through hop, air dive and slide, one action number after another. The ground
 * stages run the shared begin step, fall if the ground is gone and start the next stage when the
 * animation ends. The low 16 bits of work.word carry the variant to the later stages, those of
 * work.word2 the slide's step count.
 */
#include "game/enemies/touzokuzako_moves.h"

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/actions/start_action202_anim3640.h"
#include "game/enemies/enemy_shared_updates.h"

namespace {

constexpr float kTouzokuzakoUnit = 0.03f;

bool touzokuzakoVariantSet(const LCharacter& c) {
    return (c.work.word & 0xffff) != 0;
}

// The ground probe and the input windows; the fall when the ground is gone. False when the
// update is over.
bool touzokuzakoGroundStep(LCharacter& c) {
    if (!groundUpdateBegin(c)) return false;
    if (onGround(c)) return true;
    setFallAction(c);
    return false;
}

// The slide's move: the step count x 0.03 forward.
bool slideStep(LCharacter& c) {
    if (!groundUpdateBegin(c)) return false;
    // A count of 6 gives 0.18 per update and 4 gives 0.12; in the slide's end 3 gives 0.09 and 2
    // gives 0.06. The move precedes the ground test, so an update that ends in a fall has still
    // moved.
    moveForward(c, float(c.work.word2 & 0xffff) * kTouzokuzakoUnit);
    if (onGround(c)) return true;
    setFallAction(c);
    return false;
}

}  // namespace

void touzokuzako1_startHop192(LCharacter& c) {
    // Read before the start, so the speed does not depend on what the start does to the per-action
    // words.
    const float speed = touzokuzakoVariantSet(c) ? kHopFar : kHopNear;
    if (!start(c, startAction192Anim3520)) return;
    c.velocity.x = c.facingLeft() ? -speed : speed;
    c.velocity.y = kHopRise;
}

void touzokuzako1_startSlide200(LCharacter& c) {
    const int steps = touzokuzakoVariantSet(c) ? 6 : 4;
    if (start(c, startAction200Anim3620)) c.work.word2 = steps;
}

void touzokuzako1_startSlideEnd201(LCharacter& c) {
    // Reads the variant again, so the word must have outlived the start of 200.
    const int steps = touzokuzakoVariantSet(c) ? 3 : 2;
    if (start(c, startAction201Anim3630)) c.work.word2 = steps;
}

void touzokuzako1_updateWindup191(LCharacter& c) {
    if (touzokuzakoGroundStep(c) && animationFinished(c)) touzokuzako1_startHop192(c);
}

void touzokuzako1_updateHop192(LCharacter& c) {
    updateAirArcThenStart(c, startAction193Anim3530);
}

void touzokuzako1_updateHopFall193(LCharacter& c) {
    updateAirArcLandThenStart(c, startAction194Anim3540);
}

void touzokuzako1_updateAirDive217(LCharacter& c) {
    updateAirArcLandThenStart(c, startAction218Anim4520);
}

void touzokuzako1_updateSlideStart199(LCharacter& c) {
    if (touzokuzakoGroundStep(c) && animationFinished(c)) touzokuzako1_startSlide200(c);
}

void touzokuzako1_updateSlide200(LCharacter& c) {
    if (slideStep(c) && animationFinished(c)) touzokuzako1_startSlideEnd201(c);
}

void touzokuzako1_updateSlideEnd201(LCharacter& c) {
    if (slideStep(c) && animationFinished(c)) start(c, startAction202Anim3640);
}
