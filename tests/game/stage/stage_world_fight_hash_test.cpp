// The world's state hash over a fight in progress: the heroine against a slime, a shot in the
// air, an item on the ground, a burning status and an event sequence waiting. Peers compare
// worlds by this one number, so a field that a step writes and the hash misses lets two
// machines drift apart unseen; a field that only one machine's screen shows must stay out, or
// two peers in step would disagree.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/events/event_sequence.h"
#include "game/objects/character.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/item.h"
#include "game/objects/object_classes.h"
#include "game/stage/event_host_stage_mode.h"
#include "game/stage/stage_camera.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_state.h"
#include "stage_test_support.h"

namespace stage_world_fight_hash_test {

// The types handed to createCharacterById for the two fighters.
constexpr int kHeroineType = 1, kSlimeType = 22;
// Waits 100 steps, then ends.
constexpr LEventInstruction kWaitingScene[] = {{11, {100}}, {81}};
// The event host is given this by address, so it lives at namespace scope and outlasts any running
// scene.
constexpr LEventSequence kWaitingSequence{kWaitingScene};

// Plain pointers that own nothing. They are looked up once in SetUp and stay usable because
// neither test steps the world, so no object gets the chance to leave it.
struct FightScene {
    LCharacter* heroine = nullptr;
    LCharacter* slime = nullptr;
    LShot* shot = nullptr;
    LItem* item = nullptr;
};

// Puts one object of each sort on the stage, so that the table rows can write through the scene's
// pointers without checking them. When an assertion in SetUp fails, GoogleTest skips the test
// body, and no row meets a null pointer.
class StageWorldFightHash : public StageTest {
protected:
    void SetUp() override {
        // The base goes first because it empties the groups and replaces the field, which must
        // happen before anything is put on the stage.
        StageTest::SetUp();
        setStageModeServices(&standIns.services);
        const LStagePartyEntry party[] = {LStagePartyEntry{}};  // the heroine in slot 0
        // The slot rows use the result of slots.find(0) unchecked, so slot 0 has to have a party
        // entry.
        stageState().slots.reset(party);
        // The fighters stand at x -1 and 1, on teams 1 and 2.
        scene_.heroine = spawn(kHeroineType, 0, 1, -1.0f);
        scene_.slime = spawn(kSlimeType, 5, 2, 1.0f);
        ASSERT_TRUE(scene_.heroine && scene_.slime);
        // The starting value for the peer view row that turns this mark into
        // kStageKindOtherPlayer; without it that row might change nothing.
        scene_.heroine->stageKinds = kStageKindOwnPlayer;
        // createObject gives a handle, which is looked up to get the object. The cast is unchecked
        // and rests on the kind asked for; a null pointer stays null through it, so the assertion
        // below still catches a failed creation.
        scene_.shot =
            static_cast<LShot*>(lookupObject(createObject(ObjectKind::Shot, nullptr, "spit")));
        ASSERT_NE(scene_.shot, nullptr);
        // Owner and target are kept as handles. The shot target and shot owner rows later point
        // each at the other fighter, so these starting values are what makes those rows real
        // changes.
        scene_.shot->owner = scene_.slime->handle;
        scene_.shot->damage = 12;
        scene_.shot->target = scene_.heroine->handle;
        scene_.item = static_cast<LItem*>(lookupObject(spawnItem(3, 0.5f, 0, 0)));
        ASSERT_NE(scene_.item, nullptr);
        // The burn timer row takes one off, 40 to 39, so it counts down a status that is running.
        scene_.slime->burnTimer = 40;
        // Added with an or, which leaves the other flags alone. The status flags row later toggles
        // a different bit, so this one stays set.
        world.flags |= kStageFlagBurning;
        stageState().events = std::make_unique<LStageModeEventHost>(false);
        stageState().events->sequences().start(&kWaitingSequence, {});
        // One step puts the scene into its wait of 100 steps. The event step row takes one more,
        // still far from the end, so what it tests is progress within a wait and not the end of a
        // scene.
        stageState().events->sequences().step();
        ASSERT_TRUE(stageState().events->sequences().running());
    }
    void TearDown() override {
        // The sequence's portrait layers go with it.
        stageState().events->sequences().end(0, false);
        // Dropped before the base's teardown, while the stage host and the objects are still in
        // place.
        stageState().events.reset();
        StageTest::TearDown();
    }

    // Creates a character and turns its handle into a pointer, which SetUp checks. Only the type,
    // controller, team and x differ between the fighters; the other arguments are the same for
    // both.
    static LCharacter* spawn(int type, std::uint8_t controller, std::uint16_t team, float x) {
        return asCharacter(
            lookupObject(createCharacterById(type, 0, controller, team, 0, x, 0, 0, false, 5)));
    }

    // GoogleTest builds a new fixture for each test, so the changes made by one test never reach
    // the other.
    FightScene scene_;
};

struct FieldCase {
    const char* name;
    // Rows about the world, the slots, the events or the camera ignore the scene and go through
    // the global accessors, so they act on the current world.
    void (*change)(FightScene& s);
};

// One field at a time; each must move the hash.
const FieldCase kFightFields[] = {
    {"heroine HP", [](FightScene& s) { s.heroine->hp -= 1; }},
    {"heroine lower HP", [](FightScene& s) { s.heroine->lowerHp += 1; }},
    {"heroine MP", [](FightScene& s) { s.heroine->mp += 1; }},
    {"heroine skill gauge", [](FightScene& s) { s.heroine->skillTimer += 1; }},
    {"heroine action", [](FightScene& s) { s.heroine->actionNumber += 1; }},
    {"heroine action frame", [](FightScene& s) { s.heroine->actionFrame += 1; }},
    {"heroine animation", [](FightScene& s) { s.heroine->animId += 1; }},
    {"heroine animation frame", [](FightScene& s) { s.heroine->frameInfo.frameIndex += 1; }},
    {"heroine animation speed", [](FightScene& s) { s.heroine->animePlayer.speedFactor = 2; }},
    {"heroine action word", [](FightScene& s) { s.heroine->work.word += 1; }},
    {"heroine second word", [](FightScene& s) { s.heroine->work.word2 += 1; }},
    {"heroine action float", [](FightScene& s) { setWordFloat(s.heroine->work.float1, 0.5f); }},
    {"heroine action count", [](FightScene& s) { s.heroine->work.count += 1; }},
    {"heroine type counter", [](FightScene& s) { s.heroine->typeWork.airCounters[1] += 1; }},
    {"heroine type handle", [](FightScene& s) { s.heroine->typeWork.handles[4] = 7; }},
    {"heroine combo step", [](FightScene& s) { s.heroine->comboStep += 1; }},
    {"heroine command step", [](FightScene& s) { s.heroine->commands[3].step += 1; }},
    {"heroine pad held", [](FightScene& s) { s.heroine->pad.held ^= 0x10; }},
    {"heroine pad pressed", [](FightScene& s) { s.heroine->pad.pressed ^= 0x10; }},
    {"heroine replayed press", [](FightScene& s) { s.heroine->pressedOverride ^= 0x10; }},
    {"heroine lock-on target", [](FightScene& s) { s.heroine->lockOnTarget = s.slime->handle; }},
    {"heroine guard gauge", [](FightScene& s) { s.heroine->guardGauge += 1; }},
    {"heroine attack stat", [](FightScene& s) { s.heroine->stats[kStatAttack] += 1; }},
    {"heroine base stat", [](FightScene& s) { s.heroine->baseStats[kStatSpeed] += 1; }},
    {"heroine equipment", [](FightScene& s) { s.heroine->equipment[2] += 1; }},
    {"heroine selector", [](FightScene& s) { s.heroine->selector += 1; }},
    {"heroine hit record", [](FightScene& s) { s.heroine->records[1].redSum += 1; }},
    {"heroine hit history", [](FightScene& s) { s.heroine->hitHistory[0][1] ^= 1; }},
    {"heroine hit-stop", [](FightScene& s) { s.heroine->hitStop += 1; }},
    {"heroine velocity", [](FightScene& s) { s.heroine->velocity.y += 0.25f; }},
    {"heroine knock-back", [](FightScene& s) { s.heroine->knockBackDir.x += 0.25f; }},
    {"heroine facing", [](FightScene& s) { s.heroine->charaFlags ^= kCharaFacingLeft; }},
    {"heroine think state", [](FightScene& s) { s.heroine->state += 1; }},
    {"slime AI pause", [](FightScene& s) { s.slime->ai.aiPause += 1; }},
    {"slime AI mode", [](FightScene& s) { s.slime->ai.aiMode += 1; }},
    {"slime AI target", [](FightScene& s) { s.slime->ai.aiTarget = s.heroine->handle; }},
    {"slime AI goal", [](FightScene& s) { s.slime->ai.goalPoint.x += 1; }},
    {"slime burn timer", [](FightScene& s) { s.slime->burnTimer -= 1; }},
    {"slime poison timer", [](FightScene& s) { s.slime->poisonTimer += 1; }},
    {"slime stat modifier", [](FightScene& s) { s.slime->modifierTimer += 1; }},
    {"slime team", [](FightScene& s) { s.slime->currentTeam += 1; }},
    {"shot damage", [](FightScene& s) { s.shot->damage += 1; }},
    {"shot range", [](FightScene& s) { s.shot->range += 1; }},
    {"shot target", [](FightScene& s) { s.shot->target = s.slime->handle; }},
    {"shot owner", [](FightScene& s) { s.shot->owner = s.heroine->handle; }},
    {"shot payload", [](FightScene& s) { s.shot->spare[1] = 3; }},
    {"shot heading", [](FightScene& s) { s.shot->yaw += 0.5f; }},
    {"shot age", [](FightScene& s) { s.shot->framesAlive += 1; }},
    {"item id", [](FightScene& s) { s.item->itemId += 1; }},
    {"item age", [](FightScene& s) { s.item->age += 1; }},
    {"item flight", [](FightScene& s) { s.item->flightMode = 2; }},
    {"status flags", [](FightScene&) { stageWorld().flags ^= kStageFlagPoisoned; }},
    {"event step", [](FightScene&) { stageState().events->sequences().step(); }},
    {"event variable",
     [](FightScene&) { stageState().events->sequences().setVariable(kEventWordVariable1, 4); }},
    {"event message", [](FightScene&) { stageState().events->openMessage(u"Vosk", u"Hello"); }},
    {"slot's saved selector", [](FightScene&) { stageState().slots.find(0)->saved.selector = 4; }},
    {"slot's saved hit points", [](FightScene&) { stageState().slots.find(0)->saved.hp = 7; }},
    {"slot's stat bonus", [](FightScene&) { stageState().slots.find(0)->saved.statBonus[0] = 5; }},
    {"slot's control byte",
     [](FightScene&) { stageState().slots.find(0)->control = kSlotControlNobody; }},
    {"slot's pick-up", [](FightScene&) { stageState().slots.find(0)->recordPickup(20); }},
    {"slot's remote flag", [](FightScene&) { stageState().slots.find(0)->entry.remote = true; }},
    {"attack entry power",
     [](FightScene&) {
         // With the count at 1, entry 0 is among the counted entries, so the power below is
         // written to a list in use.
         stageWorld().hits.attack[0].count = 1;
         stageWorld().hits.attack[0].entries[0].realPower = 9;
     }},
};

// The rows share one scene and their changes pile up, since nothing is reset between them. Most
// rows therefore add to a value or flip a bit, which changes whatever is there. A row that assigns
// a fixed value needs one that neither SetUp nor an earlier row has left in the field.
TEST_F(StageWorldFightHash, EveryFightFieldChangesTheHash) {
    for (const FieldCase& k : kFightFields) {
        // Taken again for each row. Against a single hash from before the loop, the first row's
        // change would make every later row look different, even one whose field the hash misses.
        const std::uint64_t before = world.stateHash();
        k.change(scene_);
        const std::uint64_t after = world.stateHash();
        // Expects rather than asserts, so one run names every field the hash misses.
        EXPECT_NE(after, before) << k.name;
    }
}

// What one peer's screen shows: its camera, its own mark, its defeat banner and the drawing
// state of the objects. Two peers in step differ in all of it.
const FieldCase kPeerViewFields[] = {
    {"camera zoom", [](FightScene&) { stageCamera().framing().zoom += 1; }},
    {"camera target", [](FightScene& s) { stageCamera().setTarget(s.slime->handle); }},
    {"camera shake", [](FightScene&) { stageCamera().raiseShake(2, 0.1f); }},
    {"own mark becomes other mark",
     [](FightScene& s) { s.heroine->stageKinds = kStageKindOtherPlayer; }},
    {"local player defeated", [](FightScene&) { stageState().rules.localPlayerDefeated = true; }},
    {"node colour", [](FightScene& s) { s.slime->colour.r = 0.5f; }},
    {"node position", [](FightScene& s) { s.heroine->nodePosition.x += 1; }},
    {"blend mode", [](FightScene& s) { s.shot->blendMode ^= 1; }},
    {"shadow ground", [](FightScene& s) { s.heroine->shadow.groundY += 1; }},
    {"drawn size factor", [](FightScene& s) { s.slime->shownScaleFactor = 0.5f; }},
};

// These rows pile up on one scene as well, so the last check holds with all the view changes in
// place at once.
TEST_F(StageWorldFightHash, WhatOnePeerShowsStaysOutOfTheHash) {
    // One hash is enough here, because no row may move it. If one did, the rows after it would
    // fail too, so the first name reported is the one to look at.
    const std::uint64_t before = world.stateHash();
    for (const FieldCase& k : kPeerViewFields) {
        k.change(scene_);
        EXPECT_EQ(world.stateHash(), before) << k.name;
    }
}

}  // namespace stage_world_fight_hash_test
