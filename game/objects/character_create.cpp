// Making characters by type id, and the first think that finishes their set-up.
#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/character_stats.h"
#include "game/objects/motion_ops.h"
#include "game/objects/object_factory.h"
#include "game/objects/shadow.h"

namespace {

constexpr int kWitchType = 12, kCaneType = 13, kOptionRingType = 18, kEmptyType = 27;
constexpr std::int16_t kCaneVitality = 10000;

// The type id and constant record are stored before the type's set-up routine runs, so the routine
// can read them. Returns null when no object could be made.
LCharacter* makeCharacter(int typeId, const LCharaTypeInitTable& inits) {
    LCharacter* c = asCharacter(
        lookupObject(createObject(ObjectKind::Character, characterThink, charaObjectName(typeId))));
    if (!c) return nullptr;
    c->typeId = std::uint16_t(typeId);
    c->typeParam = &charaTypeParam(typeId);
    charaTypeInit(inits, typeId)(*c);
    characterServices().resetAiBlock(*c);
    return c;
}

// Copies placement and allegiance but no stats, level or player slot. From charaFlags only the
// facing bit is taken, so the other bits of c survive.
void placeLike(LCharacter& c, const LCharacter& model) {
    c.colourSet = model.colourSet;
    c.controller = model.controller;
    c.team = model.team;
    c.currentTeam = model.currentTeam;
    c.animFlags = model.animFlags;
    c.position = c.previousPosition = model.position;
    c.charaFlags =
        std::uint8_t((c.charaFlags & ~kCharaFacingLeft) | (model.charaFlags & kCharaFacingLeft));
}

// The witch's cane: a character of its own that follows her.
void addCane(LCharacter& witch, const LCharaTypeInitTable& inits) {
    // On failure the witch simply stays without a companion; her own creation still succeeds.
    LCharacter* cane = makeCharacter(kCaneType, inits);
    if (!cane) return;
    placeLike(*cane, witch);
    cane->bodyOffset.y = cane->typeParam->bodyHeight / 2;
    cane->owner = witch.handle;
    witch.companion = cane->handle;
    cane->skillFlags = 0;
    // The cane skips the stat set-up of createCharacterById, so its points are set here. With
    // lowerHp equal to hp, addHp cannot lower it: -500 gives max(10000, 9500) = 10000.
    cane->maxHp = cane->hp = cane->lowerHp = cane->maxMp = cane->mp = kCaneVitality;
    // makeCharacter reset the block before the cane had its controller, team and owner, so it is
    // reset again now that they are set.
    characterServices().resetAiBlock(*cane);
    characterServices().setIdleAction(*cane);
}

}  // namespace

ObjectHandle createCharacterById(int typeId, std::uint8_t colourSet, std::uint8_t controller,
                                 std::uint16_t team, std::uint16_t animFlags, float x, float y,
                                 float z, bool facingLeft, int level,
                                 const LCharaTypeInitTable& inits) {
    // The colour set picks the character's resources by variant: one beyond them has none.
    if (typeId < 1 || typeId >= kCharaTypeIdCount || colourSet >= kCharaVariantCount) return 0;
    LCharacter* c = makeCharacter(typeId, inits);
    if (!c) return 0;
    c->team = c->currentTeam = team;
    c->colourSet = colourSet;
    c->animFlags = animFlags;
    c->position = c->previousPosition = {x, y, z};
    c->controller = controller;
    c->level = std::int16_t(level);
    c->charaFlags =
        std::uint8_t((c->charaFlags & ~kCharaFacingLeft) | (facingLeft ? kCharaFacingLeft : 0));
    c->bodyOffset.y = c->typeParam->bodyHeight / 2;
    // Controllers 0-3 double as the player slot. From 4 up, playerSlot is not assigned here and
    // the stats come from the level instead.
    if (controller <= kControllerLastPlayer) {
        c->playerSlot = controller;
        c->contactFlags |= kContactOnGround;
        restoreCharacterState(*c);
        setupPlayerStats(*c);
        c->charaFlags |= kCharaPlayerStats;
    } else {
        setupLevelStats(*c, level);
        c->charaFlags &= ~kCharaPlayerStats;
    }
    characterServices().setIdleAction(*c);
    if (typeId == kOptionRingType) characterServices().setInitialAction(*c);
    // Comes last because the cane copies the witch's team, position, facing and colour set, which
    // must be final by now.
    if (typeId == kWitchType) addCane(*c, inits);
    return c->handle;
}

// Does nothing once a node exists. If the presentation returns no node, shadowNode stays null and
// a later call tries again. The node's size is 1.5 times the body width: a width of 0.8 gives 1.2.
void setupCharacterShadow(LCharacter& c) {
    if (c.shadowNode) return;
    c.shadow = {};
    if (c.typeId == kEmptyType || c.typeId >= kFirstStageObjectTypeId) return;
    c.shadow.flags = kShadowRound;
    c.shadow.scale = c.typeParam->bodyWidth;
    c.shadow.rate = 4;
    c.shadowNode = objectPresentation().createShadowNode();
    if (c.shadowNode) setupShadowNode(*c.shadowNode, c.shadow, 1.5f * c.shadow.scale);
}
