/*
 * Builds a stage's field and its first objects from table rows, and later moves its limits as
 * areas begin. setupArea looks up its rows, resets the field, loads the spawn set's characters,
 * creates those of area 0 and then fills in light, limits and lanes. Later areas use
 * spawnSpawnSetPhase with their own number, and setScrollRange changes the limits and clears out
 * what lies beyond them.
 */
#include "game/stage/stage_setup.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "game/app/play_type.h"
#include "game/objects/chara_type_init.h"
#include "game/objects/character.h"
#include "game/objects/item.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_spawn.h"

namespace {

constexpr std::array<float, 9> kFieldFixedValues{-1000, 1000, -2, 20, -1000, 1000, -1, 0, -1};

void setupLight(LStageField& field, const LSceneRow& scene) {
    const auto& c = scene.lightColour;
    // Scales each component by 255, so 255 becomes 1.0 and 51 becomes 0.2.
    field.characterLight = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
    field.lightMode = kStageLightMode;
}

void setupLimits(LStageField& field, const LSceneRow& scene) {
    const bool versus = isVersusPlay(stageHost().playType());
    field.scrollLeft = versus ? scene.versusScrollLeft : scene.scrollLeft;
    field.scrollRight = versus ? scene.versusScrollRight : scene.scrollRight;
    field.spareA = scene.spareA;
    field.spareB = scene.spareB;
    // The walls start at the scroll limits, and setScrollRange also keeps each pair equal.
    field.leftWall = field.scrollLeft;
    field.rightWall = field.scrollRight;
    field.ground = 0.0f;
    field.ceiling = 8.0f;
    field.backWall = -20.1f;
    field.frontWall = 2.1f;
    field.fixedValues = kFieldFixedValues;
}

}  // namespace

bool setupArea(int stage) {
    const LStageRow* row = playableStageRow(stage);
    const LSceneRow* scene = row ? sceneRow(row->sceneRow) : nullptr;
    const LSpawnSetRow* set = row ? spawnSetRow(row->spawnSetRow) : nullptr;
    // All lookups come before the first write, so a failed one leaves the current field as it was.
    if (!scene || !set) return false;
    LStageField& field = stageField();
    field = LStageField{};
    field.blockHead = kNoStageBlock;
    // Loads the types of every area, not just area 0, so the waiting is done here before anything
    // is created.
    preloadSpawnSet(*set);
    spawnSpawnSetPhase(*set, 0);
    setupLight(field, *scene);
    setupLimits(field, *scene);
    const int layout =
        row->laneLayout == kLaneLayoutFromScene ? scene->laneLayout : row->laneLayout;
    field.lanes = sceneLanes(layout, *scene);
    field.areaReady = true;
    return true;
}

void preloadSpawnSet(const LSpawnSetRow& set) {
    LStageHost& host = stageHost();
    for (const LSpawnSetCharacter& entry : set.characters) {
        if (entry.typeId == 0) continue;
        host.loadCharacterResource(LStageHost::kKeyedResourceSlot, entry.typeId, 0, 3, 1);
        // Each load is waited for before the next is requested; the thread sleeps a millisecond
        // between checks.
        while (host.characterLoadPending())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void spawnSpawnSetPhase(const LSpawnSetRow& set, int area) {
    for (const LSpawnSetCharacter& entry : set.characters) {
        // A type id of 0 marks an empty entry, and the items below use the same convention.
        if (entry.typeId == 0 || entry.area != area) continue;
        LSpawnRequest request;
        request.kind = kSpawnProp;
        request.typeId = entry.typeId;
        request.position = entry.position;
        LCharacter* c = spawnCharacter(request);
        if (!c) continue;
        // Picked once the character has entered the stage, as the set's own choice.
        c->dropCode = pickDrop(entry.drops);
        runCharaTypePlacement(*c);
    }
    for (const LSpawnSetItem& entry : set.items) {
        if (entry.itemId == 0 || entry.area != area) continue;
        const LVec3& p = entry.position;
        const ObjectHandle item = spawnItem(entry.itemId, p.x, p.y, p.z);
        // Item creation may have entered it already.
        LStageGroups& groups = stageGroups();
        // The lookup keeps an item from being listed twice.
        if (item && groups.indexOf(LStageGroup::Items, item) < 0)
            groups.add(LStageGroup::Items, item);
    }
}

void setScrollRange(bool widen, float left, float right) {
    LStageField& field = stageField();
    LStageGroups& groups = stageGroups();
    if (widen) {
        for (ObjectHandle h : groups.collectStageCharacters()) {
            const LCharacter* c = asCharacter(lookupObject(h));
            if (!c) continue;
            // The room is cut off at the old wall. With the wall at -50 and a requested left of 0,
            // a character at -5 moves left to -15, while one at -45 moves it only to -50.
            left = std::min(left, std::max(field.leftWall, c->position.x - 10));
            right = std::max(right, std::min(field.rightWall, c->position.x + 10));
        }
    }
    // Written after the loop, because the loop still needs the old walls as its bounds.
    field.leftWall = field.scrollLeft = left;
    field.rightWall = field.scrollRight = right;
    removeObjectsOutsideRange(groups.list(LStageGroup::Props), left, right);
    removeObjectsOutsideRange(groups.list(LStageGroup::Items), left, right);
}
