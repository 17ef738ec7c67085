/*
 * Fills the AI block for a chosen kind, resets it, resolves target handles and registers the
 * control with the character services. The standard and guard point set-ups take the home point
 * from the current position, so a character must be placed before its behaviour is set. Where a
 * block is cleared first, commonSetUp has to follow the clearing, or its flags and guard chance
 * would be lost.
 */
#include "game/actions/ai_control.h"
#include "game/actions/ai_local.h"
#include "game/objects/angle_ops.h"
#include "game/objects/character_services.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/objects/target_search.h"

namespace {

constexpr std::uint8_t kAiFlagsSet = 0x06, kAiFlagsCleared = 0x08;

void commonSetUp(LAiBlock& ai) {
    // Bits outside the two masks are kept: 0x09 becomes 0x0F and then 0x07.
    ai.aiFlags = std::uint8_t((ai.aiFlags | kAiFlagsSet) & ~kAiFlagsCleared);
    ai.guardChance = 50;
    ai.aiTarget = 0;
}

// Does not clear the block, so step, timers and pause keep their values when the kind changes.
// Home height is set to 0 and not to the character's own.
void standardSetUp(LCharacter& c, float searchDistance) {
    LAiBlock& ai = c.ai;
    ai.homePoint = {c.position.x, 0, c.position.z};
    ai.rangeX = 8, ai.rangeY = 4, ai.rangeZ = 8;
    // The angle is measured to either side of the heading, so this covers the whole half in front.
    ai.searchAngle = kPi / 2;
    ai.searchDistance = searchDistance;
    ai.aggressiveness = 0.25f;
    ai.aiMode = 0;
    commonSetUp(ai);
}

}  // namespace

void setAiBehaviour(LCharacter& c, std::uint8_t kind) {
    // Set before the switch, so kinds without a case change only the controller and keep their
    // block as it is.
    c.controller = kind;
    LAiBlock& ai = c.ai;
    switch (kind) {
        case kAiPartyMember:
            ai = {};
            ai.searchAngle = kTwoPi;
            ai.searchDistance = 8;
            ai.aggressiveness = 1;
            ai.aiMode = 7;
            commonSetUp(ai);
            break;
        case kAiStandard:
        case kAiEngaging:
            standardSetUp(c, 6);
            break;
        case kAiRanged:
            ai = {};
            ai.searchAngle = kPi / 2;
            ai.searchDistance = 12;
            ai.aggressiveness = 0.25f;
            commonSetUp(ai);
            break;
        case kAiFollower:
            standardSetUp(c, 8);
            break;
        case kAiGuardPoint:
            setAiGuardPoint(c, c.position.x, c.position.y, c.position.z);
            break;
        case kAiRandomWalker:
            ai = {};
            ai.aggressiveness = 1;
            commonSetUp(ai);
            break;
        default:
            break;
    }
}

void setAiGuardPoint(LCharacter& c, float x, float y, float z) {
    c.controller = kAiGuardPoint;
    c.ai = {};
    c.ai.homePoint = {x, y, z};
    // The wide x range lets the wandering go up to 80 to either side of the point.
    c.ai.rangeX = 80, c.ai.rangeY = 5, c.ai.rangeZ = 8;
    c.ai.aggressiveness = 1;
    commonSetUp(c.ai);
}

// Sizes the ranges and the search reach from the body; typeParam must be set already. The
// controller is left alone.
void resetAiBlock(LCharacter& c) {
    const LCharaTypeParam& p = *c.typeParam;
    c.ai = {};
    c.ai.homePoint = c.position;
    c.ai.rangeX = c.ai.rangeZ = p.bodyWidth;
    c.ai.rangeY = p.bodyHeight;
    c.ai.searchAngle = kPi / 8;
    c.ai.searchDistance = p.bodyWidth;
    c.ai.aggressiveness = 0.01f;
    c.ai.guardChance = 50;
}

LCharacter* aiTargetIfAlive(ObjectHandle handle) {
    LCharacter* c = asCharacter(lookupObject(handle));
    // A character with no hp left counts as gone even while its handle still resolves, so callers
    // need only a null test.
    return c && c->hp > 0 ? c : nullptr;
}

// Keeps one engaging enemy in the fight: it does nothing while a live one exists, else promotes
// the first live standard or ranged enemy in list order.
void promoteAttacker(LCharacter&) {
    LCharacter* first = nullptr;
    for (ObjectHandle h : stageWorld().view().groupList(LStageList::Enemies)) {
        LCharacter* e = aiTargetIfAlive(h);
        if (!e) continue;
        // The promotion waits until the whole list is read, because an engaging enemy may come
        // after the first candidate.
        if (e->controller == kAiEngaging) return;
        if (!first && (e->controller == kAiStandard || e->controller == kAiRanged)) first = e;
    }
    if (!first) return;
    // Copied before the block is cleared. Ranges, search values and aggressiveness survive; step,
    // timers and the old target do not.
    LAiBlock kept = first->ai;
    first->controller = kAiEngaging;
    first->ai = {};
    first->ai.homePoint = kept.homePoint;
    first->ai.rangeX = kept.rangeX, first->ai.rangeY = kept.rangeY, first->ai.rangeZ = kept.rangeZ;
    first->ai.searchAngle = kept.searchAngle;
    first->ai.searchDistance = kept.searchDistance;
    first->ai.aggressiveness = kept.aggressiveness;
    commonSetUp(first->ai);
    first->ai.aiTarget = findPlayerInCone(first->position, {0, kTwoPi, 0, 1024});
    // The cleared step makes mode 3 begin with engaging. Without a player in reach the mode stays
    // as the clearing left it.
    if (first->ai.aiTarget) first->ai.aiMode = 3;
}

void installComputerControl() {
    LCharacterServices& s = characterServices();
    s.characterAiThink = characterAiThink;
    s.resetAiBlock = resetAiBlock;
    s.promoteAttacker = promoteAttacker;
}
