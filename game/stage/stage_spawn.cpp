/*
 * Turns a spawn request or an area placement into a live character. The spawn kind picks a row of
 * defaults, the factory makes the object, and the object is then bound to its resources and
 * entered in its lists before it gets behaviour, drop and name. Placements go through the same
 * path, and their own team, scale, aggression and entry are laid over the result afterwards.
 * Players are also recorded in the stage state's slots and may take the camera.
 */
#include "game/stage/stage_spawn.h"

#include <array>
#include <cstdio>
#include <optional>

#include "engine/core/util/random.h"
#include "game/objects/character.h"
#include "game/objects/game_random.h"
#include "game/objects/object_factory.h"
#include "game/stage/stage_action_starts.h"
#include "game/stage/stage_book.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_state.h"
#include "game/stage/stage_tables.h"

namespace {

struct SpawnKindRow {
    std::uint16_t team;
    std::uint8_t controller, behaviour;
    LStageGroup list;
    std::optional<LStageGroup> alsoList;  // the flag needs room in both
    std::uint8_t flag;
};

// By spawn kind - 1; the player row's team, controller and behaviour come from the caller.
const std::array<SpawnKindRow, 8> kSpawnKinds{{
    {0, 0, 0, LStageGroup::Players, std::nullopt, 0},
    {6, 4, 6, LStageGroup::Enemies, std::nullopt, kStageKindEnemy},
    {5, 4, 5, LStageGroup::Enemies, LStageGroup::BossB, kStageKindBossB},
    {5, 4, 5, LStageGroup::Enemies, LStageGroup::BossA, kStageKindBossA},
    {6, 0, 6, LStageGroup::Allies, std::nullopt, kStageKindAlly},
    {6, 0, 6, LStageGroup::Allies, LStageGroup::Vips, kStageKindVip},
    {6, 6, 6, LStageGroup::Allies, std::nullopt, kStageKindAlly},
    {4, 7, 4, LStageGroup::Props, std::nullopt, kStageKindProp},
}};

constexpr float kGroundProbe = 0.015f;

// Fixed hit points of the breakable stage objects; 0 for other types.
std::int16_t stageObjectHp(int typeId) {
    switch (typeId) {
        case 62:
        case 64:
        case 66:
            return 50;
        case 63:
        case 65:
        case 67:
            return 500;
        case 68:
            return 30000;
        case 72:
            return 10;
        default:
            return 0;
    }
}

// Hit points are replaced only when the type has a fixed value: type 63 gets 500, while type 70
// yields 0 and keeps what it had. A witch's companion is a separate object found by handle, so it
// is bound here too if the handle still finds a character.
void bindResources(LCharacter& c) {
    LStageHost& host = stageHost();
    host.bindCharacterAnimation(c);
    if (const std::int16_t hp = stageObjectHp(c.typeId)) c.setAllHp(hp);
    if (c.typeId == kWitchType)
        if (LCharacter* companion = asCharacter(lookupObject(c.companion)))
            host.bindCharacterAnimation(*companion);
}

// Enters a player character; its slot in the players list, or -1.
int enterPlayer(LCharacter& c, int team) {
    LStageHost& host = stageHost();
    LStageGroups& groups = stageGroups();
    const int slot = groups.add(LStageGroup::Players, c.handle);
    const bool own = team == host.localPlayerSlot();
    c.stageKinds = own ? kStageKindOwnPlayer : kStageKindOtherPlayer;
    if (team >= 0 && team < 4) {
        setPlayerSlotCharacter(team, c.handle);
        groups.setNamedObject(team, c.handle);
    }
    if (own && stageCamera().target() != c.handle) stageCamera().setTarget(c.handle);
    c.stageCountFlags |= kStageStaysAsBody;
    return slot;
}

// Enters a character of another kind; its slot in the kind's main list, or -1.
int enterOther(LCharacter& c, const SpawnKindRow& row) {
    LStageGroups& groups = stageGroups();
    const int slot = groups.add(row.list, c.handle);
    bool room = slot >= 0;
    // The second add runs even when the main list was full, and room stays true only if both
    // succeed. A kind 3 character that gets slot 5 in Enemies but finds BossB full returns 5, so
    // it lives on without its kind flag being set.
    if (row.alsoList) room = groups.add(*row.alsoList, c.handle) >= 0 && room;
    if (room) c.stageKinds = row.flag;
    return slot;
}

void nameCharacter(LCharacter& c, int slot) {
    char text[LObject::kNameSize];
    const char* base = charaObjectName(c.typeId);
    std::snprintf(text, sizeof text, "%d:%s", slot, base ? base : "");
    setObjectName(c, text);
}

// Runs the character's own ground test from just below its feet: whether it stood on something.
bool standsOnSomething(LCharacter& c) {
    c.position.y -= kGroundProbe;
    c.groundCallback(c, c.typeParam->bodyHeight, c.typeParam->bodyWidth, 0);
    return (c.contactFlags & kContactOnGround) != 0;
}

}  // namespace

LCharacter* spawnCharacter(const LSpawnRequest& r) {
    if (r.kind < 1 || r.kind > 8) return nullptr;
    // Kinds count from 1 and rows from 0: kind 4 reads row 3, giving team 5, controller 4,
    // behaviour 5 and the Enemies and BossA lists.
    const SpawnKindRow& row = kSpawnKinds[r.kind - 1];
    const bool player = r.kind == kSpawnPlayer;
    const int team = player ? r.team : row.team;
    const int controller = r.controller != -1 ? r.controller : row.controller;
    // A player's behaviour is its slot: the slot's control decides who drives it.
    const int behaviour = player ? r.team : row.behaviour;
    LCharacter* c = asCharacter(lookupObject(createCharacterById(
        r.typeId, std::uint8_t(r.colour), std::uint8_t(controller), std::uint16_t(team), 0,
        r.position.x, r.position.y, r.position.z, r.facingLeft, r.level)));
    if (!c) return nullptr;
    bindResources(*c);
    const int slot = player ? enterPlayer(*c, team) : enterOther(*c, row);
    setStageAiBehaviour(*c, behaviour);
    c->dropCode = pickDrop(r.drops);
    nameCharacter(*c, slot);
    // Only a full main list ends here. The killed character is still returned, not null, but it
    // starts no entry step and is not counted as a spawn.
    if (slot < 0) {
        killObject(c);
        return c;
    }
    startStageEntryStep(*c);
    if (stageModeRunning()) countStageSpawn(*c, r.nonPlayerTeam);
    return c;
}

LCharacter* spawnFromPlacement(const LSpawnPlacement& p) {
    if (!stageHost().hasCharacterResource(p.typeId, p.colour)) return nullptr;
    LSpawnRequest request;
    request.kind = p.spawnKind;
    request.typeId = p.typeId;
    request.colour = p.colour;
    // With x 5 and an entry offset of -3 the character is created at 2. A walk, run or jump entry
    // is then handed 5, while any other entry puts it at 5 directly.
    request.position = {p.position.x + p.entryOffset.x, p.position.y + p.entryOffset.y,
                        p.position.z + p.entryOffset.z};
    request.facingLeft = true;
    request.level = p.level;
    request.drops = p.drops;
    LCharacter* c = spawnCharacter(request);
    if (!c) return nullptr;
    if (p.namedSlot != kNoNamedSlot) stageGroups().setNamedObject(p.namedSlot, c->handle);
    c->team = c->currentTeam = p.team;
    setStageAiAggression(*c, float(p.aggression) / 255.0f);
    if (p.scale > 0) c->scale = {c->scale.x * p.scale, c->scale.y * p.scale, c->scale.z * p.scale};
    if (p.entry == kEntryWalk || p.entry == kEntryRun || p.entry == kEntryJump) {
        startStageEntryMotion(*c, p.entry, p.position, true, 1, 1);
    } else {
        c->position = p.position;
        // Without a ground callback, or before the area is ready, no fall is started. Otherwise
        // the height read after the probe picks the fall value: y 2 takes 1/12, y 0.5 takes 1/6.
        if (c->groundCallback && stageField().areaReady && !standsOnSomething(*c))
            startStageFall(*c, c->position.y > 1 ? 1.0f / 12 : 1.0f / 6);
    }
    if (p.keep == 1) c->stageCountFlags |= kStageStaysAsBody;
    // This keeps a pointer, not a copy, so the placement must outlive every use of it through the
    // character.
    c->stagePlacement = &p;
    return c;
}

std::uint8_t pickDrop(std::span<const LDropPair> pairs) {
    // Each pair tried takes one draw and a success ends the loop, so a later chance counts only
    // after the earlier ones fail. With even draws from 0 to 1, chances of 30 and 50 give the
    // second code 35 percent of the time and no drop another 35.
    for (const LDropPair& pair : pairs)
        if (gameRandom().nextFloat() < float(pair.chance) * 0.01f) return pair.code;
    return 0;
}
