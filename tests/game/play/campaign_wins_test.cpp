// The sample campaign as a new player plays it: each quest, in the order the campaign opens them,
// with the hero it gives there at the level that hero has reached by then (the experience of the
// hero's earlier quests at the least a clear pays, no status points spent, the equipment a new
// save gives him), and
// the first bonus quest, which the first clear opens, with the heroine at the level it gave her;
// headless through the stage mode over the sample root's characters and the program's own cast.
// A simple player walks at the nearest foe, steps into its lane (guard held with Up or Down) and
// swings the sword's chain (B) when it is near, and answers what the stage asks; the quest must
// clear within its time limit. Each quest's description also names who plays the next one, since
// the next quest is another hero's and his list is another screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include "game/objects/stage_world.h"
#include "support/stage_stand_ins.h"

// file_test_support.h needs it first.
#include "engine/core/memory/mem_block.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/files/file_test_support.h"
#include "engine/core/input/key_bits.h"
#include "engine/graphics/gl_test_context.h"
#include "engine/graphics/vertex_format.h"
#include "game/actions/ai_control.h"
#include "game/actions/chara_type_registry.h"
#include "game/app/chara_resource_cache.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/events/event_sample_sequences.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/objects/chara_type_init.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character.h"
#include "game/objects/character_services.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_view.h"
#include "game/play/stage_app_host.h"
#include "game/save/progress.h"
#include "game/save/save_record.h"
#include "game/stage/stage_action_services.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"
#include "game/stage/stage_record_host.h"
#include "game/stage/stage_rules.h"
#include "game/stage/stage_state.h"
#include "game/stage/stage_tables.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

#include "stage_play_support.h"
#include "support/menu_sounds_stand_in.h"

namespace campaign_wins_test {

constexpr int kStepsPerSecond = 60;
constexpr int kCampaignPlay = 1, kBonusPlay = 2;
constexpr int kMaxLevel = 99;

// A quest of the campaign with the hero who plays it and the level he has reached.
struct CampaignQuest {
    std::string name;
    int number = 0;  // its place in the campaign, from 1; 0 for the bonus quest beside it
    int stage = 0;
    int hero = 0;
    int level = 1;
};

void PrintTo(const CampaignQuest& q, std::ostream* os) {
    *os << q.name << " (stage " << q.stage << ", hero " << q.hero << " at level " << q.level << ")";
}

// The least experience a clear pays: the row's reward at the lowest factor of a living hero.
int leastClearExperience(const LStageRow& row) {
    return int(float(row.experienceReward) * 0.9f);
}

// The campaign from its first quest along each quest's next one.
std::vector<CampaignQuest> campaignRoad() {
    std::vector<CampaignQuest> road;
    std::vector<int> experience(std::size_t(kMaxLevel) + 1);
    for (int stage = kQuestCampaignFirst; stage != 0 && road.size() < 64;) {
        const LStageRow* row = stageRow(stage);
        if (!row || row->questKind != 0) break;
        CampaignQuest q;
        q.number = int(road.size()) + 1;
        q.name = "Quest" + std::to_string(q.number);
        q.stage = stage;
        q.hero = row->hero;
        int& gained = experience[std::size_t(std::clamp(q.hero, 0, kMaxLevel))];
        while (q.level < kMaxLevel && levelStartExperience(q.level + 1) <= std::uint32_t(gained))
            ++q.level;
        gained += leastClearExperience(*row);
        road.push_back(q);
        stage = row->unlockQuest;
    }
    // The first quest's clear opens the first bonus quest, which the heroine plays at the level
    // it gave her.
    if (!road.empty()) {
        CampaignQuest bonus = road.front();
        bonus.name = "FirstBonusQuest";
        bonus.number = 0;
        bonus.stage = kQuestBonusFirst;
        const int gained = leastClearExperience(*stageRow(road.front().stage));
        while (bonus.level < kMaxLevel &&
               levelStartExperience(bonus.level + 1) <= std::uint32_t(gained))
            ++bonus.level;
        road.push_back(bonus);
    }
    return road;
}

// The party: the campaign's hero alone, at his level, with the equipment a new save gives him;
// fades and the map are over at once.
class HeroCommands : public StageModeCommands {
public:
    HeroCommands(int hero, int level) {
        party_[0].characterId = hero;
        party_[0].level = level;
        SaveCharaRecord record;
        initSaveCharaRecord(record, hero, level);
        std::copy(record.equipment.begin(), record.equipment.end(), party_[0].equipment.begin());
    }
    std::span<const LStagePartyEntry> party() const override { return party_; }

private:
    std::array<LStagePartyEntry, 1> party_{};
};

// The game's records: its play type, the quest and the hero.
class CampaignRecords : public LStageRecordHostStandIn {
public:
    CampaignRecords(int playType, int stage, int hero)
        : playType_(playType), stage_(stage), hero_(hero) {}
    bool stageModeExists() const override { return stageMode() != nullptr; }
    int playType() const override { return playType_; }
    int quest() const override { return stage_; }
    int chosenCharacter() const override { return hero_; }
    int clearTime() const override { return stageMode() ? stageMode()->clearTime() : 0; }

private:
    int playType_, stage_, hero_;
};

// The screens are never covered; the menu keys press A on every second step, as a player reads
// through a message.
class ReaderServices : public LStageModeServicesStandIn {
public:
    LMenuKeys menuKeys() const override { return {keys, keys}; }
    KeyBits keys = 0;
};

// The program's own cast with its computer control and upkeep, as the shipped program plays.
void useProgramCast() {
    static const LCharaTypeTable types = mergeCharaTypeRows(fighterTypeRows(), enemyTypeRows());
    static const LCharaTypeInitTable inits = charaTypeInitsOf(types);
    setCharaTypeInits(&inits);
    installComputerControl();
    installCharacterUpkeep();
}

class CampaignWins : public ::testing::TestWithParam<CampaignQuest> {
protected:
    // First made, last dropped: everything the test makes lives in it.
    LStageWorld world_;

    // Every character of the sample root, made once for the suite.
    static void SetUpTestSuite() {
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        root_ =
            std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
            ("CampaignWins." + std::to_string(::getpid()));
        SampleRoot root;
        produceCharacters(root);
        rootWritten_ = writeSampleRoot(root, root_ / "fsroot");
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(root_); }

    void SetUp() override {
        if (!GlTestContext::get()) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "no OpenGL context";
        GlTestContext::recordLimits();
        buildVertexFormats();
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(root_);
        fs_ = std::make_unique<RFileSystem>();
        ASSERT_TRUE(fs_->start());
        const CampaignQuest& q = GetParam();
        commands_ = std::make_unique<HeroCommands>(q.hero, q.level);
        const int playType = q.number > 0 ? kCampaignPlay : kBonusPlay;
        records_ = std::make_unique<CampaignRecords>(playType, q.stage, q.hero);
        hosts_.install(services_, *commands_, *records_);
        hosts_.host->setPlayType(playType);
        useProgramCast();
    }
    void TearDown() override {
        if (!GlTestContext::get()) return;
        hosts_.uninstall(mode_);
        fs_.reset();
        std::filesystem::current_path(previous_);
        releaseVertexFormats();
    }

    LCharacter* hero() const { return asCharacter(lookupObject(playerSlotCharacter(0))); }

    // The living foe nearest to the hero: across the field, a lane counting as a few steps.
    LCharacter* nearestFoe(const LCharacter& me) const {
        LCharacter* best = nullptr;
        float bestDistance = 0;
        for (LStageGroup group : {LStageGroup::Enemies, LStageGroup::BossA, LStageGroup::BossB})
            for (ObjectHandle h : stageGroups().collect(group)) {
                LCharacter* c = asCharacter(lookupObject(h));
                if (!c || c->hp <= 0) continue;
                const float d = std::fabs(c->position.x - me.position.x) +
                                2 * std::fabs(c->position.z - me.position.z);
                if (!best || d < bestDistance) best = c, bestDistance = d;
            }
        return best;
    }

    // The simple player: while the stage holds the pads or talks, A on every second step;
    // otherwise at the nearest foe: into its lane when it is near enough across the field, up to
    // it, and the sword's chain, a press every fourth step, once it is within reach.
    CharaPad play() {
        CharaPad pad;
        const bool talking = stageLock() != 0 || (mode_ && mode_->eventSequenceRunning());
        services_.keys = talking && step_ % 2 == 0 ? KEY_A : 0;
        if (talking) {
            pad.held = pad.pressed = services_.keys;
            return pad;
        }
        const LCharacter* me = hero();
        const LCharacter* foe = me ? nearestFoe(*me) : nullptr;
        if (!me || !foe) return pad;
        const float dx = foe->position.x - me->position.x;
        const KeyBits toward = dx > 0 ? KEY_RIGHT : KEY_LEFT;
        const int own = stageWorld().view().nearestLane(me->position.z);
        const int theirs = stageWorld().view().nearestLane(foe->position.z);
        if (laneSteps_ > 0) {
            // A change of lane: the keys held for a few steps, then its move left to finish.
            pad.held = --laneSteps_ >= kLaneSteps - kLaneKeySteps ? laneKeys_ : 0;
        } else if (own != theirs && std::fabs(dx) < kLaneReach) {
            laneKeys_ = KEY_R | (theirs > own ? KEY_UP : KEY_DOWN);
            laneSteps_ = kLaneSteps - 1;
            pad.held = laneKeys_;
        } else if (std::fabs(dx) > kSwordReach) {
            pad.held = toward;
        } else if ((dx < 0) != me->facingLeft()) {
            pad.held = toward;
        } else if (step_ % 4 == 0) {
            pad.held = KEY_B;
        }
        pad.pressed = pad.held & ~lastHeld_;
        lastHeld_ = pad.held;
        return pad;
    }

    // Plays the quest until it ends or its time limit and the clear's show have run out.
    void playQuest() {
        const CampaignQuest& q = GetParam();
        const LStageRow& row = *stageRow(q.stage);
        mode_ = std::make_unique<LGameMode_stage>(q.stage, [this](int slot, CharaPad& pad) {
            if (slot == 0) pad = play();
        });
        mode_->start();
        const int limit = (row.timeLimit + 10) * kStepsPerSecond;
        for (; step_ < limit; ++step_) {
            mode_->update();
            const int state = mode_->stageState();
            if (state == kStageCleared || state == kStageTimeOver || state == kStagePlayersDefeated)
                break;
            if (const LCharacter* me = hero()) {
                lowestHp_ = std::min<int>(lowestHp_, me->hp);
                heroType_ = me->typeId;
            }
        }
    }

    static constexpr float kLaneReach = 6.0f, kSwordReach = 1.2f;
    static constexpr int kLaneSteps = 24, kLaneKeySteps = 4;
    static inline std::filesystem::path root_;
    static inline bool rootWritten_ = false;
    std::filesystem::path previous_;
    std::unique_ptr<RFileSystem> fs_;
    MenuSoundsStandIn menuSounds_;
    ReaderServices services_;
    std::unique_ptr<HeroCommands> commands_;
    std::unique_ptr<CampaignRecords> records_;
    PlayedStageHosts hosts_;
    std::unique_ptr<LGameMode_stage> mode_;
    int step_ = 0;
    int lowestHp_ = 1 << 30;
    int heroType_ = 0;
    KeyBits lastHeld_ = 0, laneKeys_ = 0;
    int laneSteps_ = 0;
};

// The quest's description names the next quest and its hero, whose list it is on; the hero
// clears the quest within its time limit.
TEST_P(CampaignWins, TheHeroClearsTheQuestWhoseDescriptionNamesWhoPlaysNext) {
    ASSERT_TRUE(rootWritten_) << root_;
    const CampaignQuest& q = GetParam();
    const LStageRow& row = *stageRow(q.stage);
    const LStageRow* next = stageRow(row.unlockQuest);
    if (q.number > 0 && next && row.unlockQuest) {
        const LCharaTypeParam& hero = charaTypeParam(next->hero);
        const std::u16string en = row.descriptionEn, ja = row.descriptionJa;
        EXPECT_NE(en.find(hero.shortName[1]), std::u16string::npos);
        EXPECT_NE(en.find(next->nameEn), std::u16string::npos);
        EXPECT_NE(ja.find(hero.shortName[0]), std::u16string::npos);
        EXPECT_NE(ja.find(next->nameJa), std::u16string::npos);
    }
    playQuest();
    EXPECT_EQ(heroType_, q.hero);
    EXPECT_EQ(mode_->stageState(), kStageCleared)
        << "state " << mode_->stageState() << " after " << step_ / kStepsPerSecond << " s, "
        << mode_->enemyCount() << " foes left; the hero's HP fell to " << lowestHp_;
    EXPECT_LE(mode_->clearTime(), row.timeLimit * kStepsPerSecond);
    RecordProperty("seconds", step_ / kStepsPerSecond);
}

std::string questName(const ::testing::TestParamInfo<CampaignQuest>& info) {
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Sample, CampaignWins, ::testing::ValuesIn(campaignRoad()), questName);

}  // namespace campaign_wins_test
