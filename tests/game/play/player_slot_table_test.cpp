// The player-slot table of the stage world: each slot starts from its party entry at the stage's
// start, keeps what its character had when it left for the next area, adds its stat bonuses and
// records its character's pick-ups of equipment, of which only the local slot's reach this
// machine's found items. Run over the stage mode, its commands and the save data's records.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "game/objects/angle_ops.h"
#include "game/objects/character.h"
#include "game/objects/hit_pools.h"
#include "game/objects/hit_resolver.h"
#include "game/objects/item.h"
#include "game/objects/item_table.h"
#include "game/objects/object_classes.h"
#include "game/objects/stage_world.h"
#include "game/objects/target_search.h"
#include "game/play/stage_app_hosts.h"
#include "game/play/stage_save_records.h"
#include "game/save/game_data.h"
#include "game/save/progress.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_state.h"
#include "game/stage/stage_test_support.h"

namespace player_slot_table_test {

constexpr int kHeroine = 1, kSlime = 22;
constexpr std::uint16_t kLocalFind = 13, kOtherFind = 20;
constexpr int kOnlineQuest = 6;

class PartyCommands : public LStageCommandHostStandIn {
public:
    std::vector<LStagePartyEntry> members;
    std::span<const LStagePartyEntry> party() const override { return members; }
};

LStagePartyEntry member(int slot, int character) {
    LStagePartyEntry e;
    e.order = slot;
    e.characterId = character;
    e.controller = slot;  // its own slot's pad
    return e;
}

class PlayerSlotTable : public StageTest {
protected:
    void SetUp() override {
        StageTest::SetUp();
        setStageHost(&host_);
        setStageCommandHost(&commands_);
        records_.install();
        items_.assign(itemTable().begin(), itemTable().end());
        items_.resize(kOtherFind + 1, LItemRow{u"けん", u"Blade", 20, 32, 1, {5, 0, 0, 0, 0, 0}});
        setItemTable(items_);
    }
    void TearDown() override {
        if (mode_) mode_->finish();
        mode_.reset();
        setItemTable({});
        records_.uninstall();
        setStageCommandHost(&standIns.commands);
        StageTest::TearDown();
    }

    // Stage 1 started over the party, and its players made by the stage's own command.
    void startStage() {
        mode_ = std::make_unique<LGameMode_stage>(1);
        mode_->start();
        createPlayers();
    }
    void createPlayers() {
        queueCreateStagePlayerChara();
        stageCommands().run();
    }
    LCharacter& player(int slot) {
        LCharacter* c = asCharacter(lookupObject(playerSlotCharacter(slot)));
        EXPECT_NE(c, nullptr) << "slot " << slot << " has no character";
        return *c;
    }
    // The character of a slot picks an item up.
    void pickUp(int slot, std::uint16_t itemId) {
        LItem& item = *static_cast<LItem*>(lookupObject(spawnItem(itemId, 0, 0, 0)));
        item.records[0].pushPartner = player(slot).handle;
        itemPickup(item);
    }

    AllLoadedStageHost host_;
    PartyCommands commands_;
    LGameData data_;
    LStageRecordHost_save records_{data_};
    std::unique_ptr<LGameMode_stage> mode_;
    std::vector<LItemRow> items_;  // the table borrows them
};

// The heroine leaves area 1 with a selector other than its start value and part of her health;
// her slot keeps them, and in area 2 she has that selector again and full health, as every set-up
// of a player's stats refills it.
TEST_F(PlayerSlotTable, TheSlotKeepsWhatTheHeroineHadWhenSheLeft) {
    commands_.members = {member(0, kHeroine)};
    startStage();
    LCharacter& first = player(0);
    EXPECT_EQ(first.selector, 1) << "the start value";
    first.selector = 3;
    first.hp = first.lowerHp = 123;
    first.mp = 45;
    first.state = kCharaLeaving;
    characterThink(first);
    const LStageSlot* slot = stageState().slots.find(0);
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->saved.selector, 3);
    EXPECT_EQ(slot->saved.hp, 123);
    EXPECT_EQ(slot->saved.lowerHp, 123);
    EXPECT_EQ(slot->saved.mp, 45);

    createPlayers();
    LCharacter& second = player(0);
    ASSERT_NE(second.handle, first.handle) << "area 2 makes her again";
    EXPECT_EQ(second.selector, 3);
    EXPECT_GT(second.maxHp, 123);
    EXPECT_EQ(second.hp, second.maxHp);
    EXPECT_EQ(second.lowerHp, second.maxHp);
    EXPECT_EQ(second.mp, second.maxMp);
}

// A slot's stat bonuses (its member's stats) add to the weights: +5 Attack shows in the current
// and the base stats, and nothing else moves.
TEST_F(PlayerSlotTable, ASlotsStatBonusShowsInItsCharactersStats) {
    LStagePartyEntry plain = member(0, kHeroine), strong = member(1, kHeroine);
    strong.statBonus[kStatAttack] = 5;
    commands_.members = {plain, strong};
    startStage();
    const LCharacter &a = player(0), &b = player(1);
    EXPECT_EQ(b.stats[kStatAttack], a.stats[kStatAttack] + 5);
    EXPECT_EQ(b.baseStats[kStatAttack], a.baseStats[kStatAttack] + 5);
    for (int stat = 0; stat < kStatCount; ++stat)
        if (stat != kStatAttack) EXPECT_EQ(b.stats[stat], a.stats[stat]) << "stat " << stat;
}

// Equipment picked up by the local slot's character is listed among the quest's found items once
// the step is over (the quest result obtains it); another slot's pick-up is kept in the world for
// its own machine only.
TEST_F(PlayerSlotTable, OnlyTheLocalSlotsPickUpsAreListedAsFound) {
    commands_.members = {member(0, kHeroine), member(1, kSlime)};
    startStage();
    const std::uint64_t before = stageWorld().stateHash();
    pickUp(0, kLocalFind);
    pickUp(1, kOtherFind);
    EXPECT_NE(stageWorld().stateHash(), before) << "the pick-ups are world state";
    EXPECT_TRUE(stageState().slots.find(1)->pickedUp(kOtherFind));
    EXPECT_TRUE(data_.questOutcome.foundItems.empty()) << "nothing is handed inside the step";
    mode_->update();
    mode_->finish();
    mode_.reset();
    EXPECT_EQ(data_.questOutcome.foundItems, std::vector<std::int32_t>{kLocalFind});
    EXPECT_FALSE(isItemObtained(data_, kLocalFind)) << "obtained before the quest result";
    EXPECT_FALSE(isItemObtained(data_, kOtherFind));
}

// The same pick-ups on a machine whose own slot is 1.
TEST_F(PlayerSlotTable, AnotherMachineHandsItsOwnSlotsPickUps) {
    host_.local = 1;
    commands_.members = {member(0, kHeroine), member(1, kSlime)};
    startStage();
    pickUp(0, kLocalFind);
    pickUp(1, kOtherFind);
    mode_->update();
    EXPECT_EQ(data_.questOutcome.foundItems, std::vector<std::int32_t>{kOtherFind});
}

// The table starts from the party at each start: entries of no slot or no character type are
// skipped, and what a slot kept before is gone.
TEST_F(PlayerSlotTable, EachStartFillsTheTableFromTheParty) {
    LStagePartyEntry bonus = member(2, kHeroine);
    bonus.statBonus = {1, 2, 3, 4, 5, 6};
    bonus.colour = 1;
    bonus.equipment = {13, 0, 20, 0, 0};
    commands_.members = {member(0, kHeroine), member(4, kHeroine), member(1, 79), bonus};
    mode_ = std::make_unique<LGameMode_stage>(1);
    stageState().slots.reset(commands_.members);
    stageState().slots.find(0)->saved.selector = 9;
    mode_->start();
    const LStageSlotTable& slots = stageState().slots;
    ASSERT_NE(slots.find(0), nullptr);
    EXPECT_EQ(slots.find(0)->saved.selector, 1) << "the record before is cleared";
    EXPECT_EQ(slots.find(1), nullptr) << "type 79 skipped";
    EXPECT_EQ(slots.find(3), nullptr);
    EXPECT_EQ(slots.find(4), nullptr);
    const LStageSlot& s = *slots.find(2);
    EXPECT_EQ(s.type, &charaTypeParam(kHeroine));
    EXPECT_EQ(s.saved.statBonus, bonus.statBonus);
    EXPECT_EQ(s.saved.colourSet, 1);
    EXPECT_EQ(s.saved.equipment, bonus.equipment);
    EXPECT_EQ(s.control, kSlotControlDevice);
    // The objects read the table through the stage's view: an empty slot has no record.
    LStageView& view = stageWorld().view();
    EXPECT_EQ(view.playerSlotRecord(2), &s.saved);
    EXPECT_EQ(view.playerSlotRecord(1), nullptr);
    stageState().slots.find(2)->control = kSlotControlNobody;
    EXPECT_EQ(view.slotControl(2), kSlotControlNobody);
    EXPECT_EQ(view.slotControl(3), kSlotControlDevice);
}

// Online quest play lets defeated players rejoin when the party has more than one member: the
// slots every peer fills alike, not which player is this machine's own.
TEST_F(PlayerSlotTable, RejoinFollowsThePartysSize) {
    struct Case {
        int members;
        int local;
    };
    for (const Case& c : {Case{1, 0}, Case{2, 0}, Case{2, 1}}) {
        world.reset();
        host_ = AllLoadedStageHost{};
        host_.play = kOnlineQuest;
        host_.local = c.local;
        commands_.members = {member(0, kHeroine)};
        if (c.members > 1) commands_.members.push_back(member(1, kHeroine));
        startStage();
        EXPECT_EQ(stageState().rules.present.rejoin, c.members > 1) << c.members << " " << c.local;
        mode_->finish();
        mode_.reset();
    }
}

// Two machines of one online quest build one world: which slot is the machine's own and the
// texture type of its own player stay out of the world's hash.
TEST_F(PlayerSlotTable, EveryMachineOfAnOnlineQuestHashesOneWorld) {
    std::vector<std::uint64_t> hashes;
    for (int local : {0, 1}) {
        world.reset();
        host_ = AllLoadedStageHost{};
        host_.play = kOnlineQuest;
        host_.local = local;
        commands_.members = {member(0, kHeroine), member(1, kHeroine)};
        commands_.members[std::size_t(local)].textureType = 3;
        startStage();
        hashes.push_back(stageWorld().stateHash());
        mode_->finish();
        mode_.reset();
    }
    EXPECT_EQ(hashes[0], hashes[1]);
}

// The application's party entry reaches the stage whole: its slot, which also drives it, colour,
// remote flag (a computer ally's only), scale, equipment and the stats its character adds.
TEST(PlayerSlotTableParty, ThePlayStatesEntryReachesTheStageWhole) {
    PartyEntry p;
    p.order = 2;
    p.charaId = 5;
    p.colour = 1;
    p.level = 30;
    p.remote = 1;
    p.value = 1.5f;
    p.equipment = {13, 14, 0, 16, 17};
    p.stats.stats = {7, 6, 5, 4, 3, 2};
    const LStagePartyEntry e = stagePartyEntry(p);
    p.entryKind = 1;  // the same entry as a member player of another machine
    EXPECT_FALSE(stagePartyEntry(p).remote) << "another machine's player plays through its slot";
    EXPECT_EQ(e.order, 2);
    EXPECT_EQ(e.controller, 2) << "its own slot's pad and resources";
    EXPECT_EQ(e.characterId, 5);
    EXPECT_EQ(e.colour, 1);
    EXPECT_EQ(e.level, 30);
    EXPECT_TRUE(e.remote);
    EXPECT_EQ(e.scale, 1.5f);
    EXPECT_EQ(e.equipment, (std::array<std::uint16_t, 5>{13, 14, 0, 16, 17}));
    EXPECT_EQ(e.statBonus, p.stats.stats);
}

// The application's party entries of the four slots (two players and two computer allies of
// other characters) each make their own slot's player: its pad, the resources loaded for it, its
// stats record and its connection are its slot's, not slot 0's.
TEST_F(PlayerSlotTable, EachPartyEntryMakesItsOwnSlotsPlayer) {
    for (int order = 0; order < 4; ++order) {
        PartyEntry p;
        p.order = order;
        p.charaId = order % 2 == 0 ? kHeroine : kSlime;
        p.level = 10;
        p.remote = order >= 2 ? 1 : 0;
        commands_.members.push_back(stagePartyEntry(p));
    }
    startStage();
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(player(slot).playerSlot, slot);
        EXPECT_EQ(player(slot).controller, slot);
    }
}

// A party entry's team value is its member's side: a quest's whole party (team value 0) fights
// together, so a computer ally neither looks for nor hits a player of its party; in versus each
// player is its own side (the slot), and the ally fights the heroine.
TEST_F(PlayerSlotTable, TheTeamValueOfAPartyEntryIsWhomItsCharacterFightsBeside) {
    const struct {
        const char* play;
        int allyTeamValue;
        bool foes;
    } cases[] = {{"quest", 0, false}, {"versus", 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.play);
        PartyEntry heroine, ally;
        heroine.order = 0;
        heroine.charaId = kHeroine;
        ally.order = 2;
        ally.charaId = kSlime;
        ally.remote = 1;
        ally.teamValue = c.allyTeamValue;
        commands_.members = {stagePartyEntry(heroine), stagePartyEntry(ally)};
        startStage();
        LCharacter& her = player(0);
        LCharacter& it = player(2);
        EXPECT_EQ(it.team, 2) << "its slot stays its team";
        EXPECT_EQ(opposedTeams(it.currentTeam, her.currentTeam), c.foes);
        const LCone round{0, kPi, 0, 100};
        EXPECT_EQ(findTargetInCone(it.currentTeam, it.position, round), c.foes ? her.handle : 0u);
        AttackEntry blow;
        blow.owner = it.handle;
        blow.centre = her.position;
        blow.half = {1, 1, 1};
        blow.redPower = blow.realPower = 50;
        it.rearmHitHistory();
        const auto taken = her.hitsTaken;
        stageWorld().hits.currentAttacks().add(blow);
        stageWorld().hits.body.add({her.handle, her.position, {1, 1, 1}, 0});
        resolveHits();
        EXPECT_EQ(her.hitsTaken != taken, c.foes);
        mode_->finish();
        mode_.reset();
    }
}

}  // namespace player_slot_table_test
