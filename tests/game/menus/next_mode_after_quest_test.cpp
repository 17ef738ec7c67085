// The mode after a quest by play type, with the shop restock draw and the online return flags.
#include "game/menus/next_mode_after_quest.h"
#include "game/menus/quest_select.h"

#include <gtest/gtest.h>

#include "engine/core/util/random.h"
#include "game/save/game_data.h"
#include "game/save/progress.h"

namespace {
// Draws one fixed value and counts the draws.
class FixedDraw final : public RRandom32 {
public:
    std::uint32_t maxValue() const override { return 0x7FFFFFFF; }
    void seed(std::uint32_t) override {}
    State getState() const override { return {}; }
    std::uint32_t nextInt() override { return 0; }
    // The other float draws forward here, so one counter covers them all; nextInt is not counted.
    float nextFloat() override {
        ++draws;
        return value;
    }
    float nextFloatUpperClosed() override { return nextFloat(); }
    float nextFloatClosed() override { return nextFloat(); }
    float nextFloatOpen() override { return nextFloat(); }

    float value = 0.0f;
    int draws = 0;
};

struct Case {
    int playType;
    int roomRole;
    bool fromInvitation;
    int mode;
    bool draws;          // the restock draw happens (shop open)
    bool researchAfter;  // the network entry searches again
};

constexpr int kEquip = 13;
// Two guest rows differ in where they go: the invited one returns to the play mode choice, the
// other to the network entry with a new search pending. The test stage row expects no draw even
// though the test opens the shop for every row.
constexpr Case kCases[] = {
    {kPlayCampaign, kRoomNone, false, kEquip, true, false},
    {kPlayBonusQuests, kRoomNone, false, GAMEMODE_SELECT_QUEST, true, false},
    {kPlayFreePlay, kRoomNone, false, GAMEMODE_SELECT_QUEST, true, false},
    {kPlayTutorial, kRoomNone, false, GAMEMODE_SELECT_QUEST, true, false},
    {kPlayTestStage, kRoomNone, false, GAMEMODE_SELECT_QUEST, false, false},
    {kPlayOnlineBonus2, kRoomHost, false, GAMEMODE_SELECT_QUEST, true, false},
    {kPlayOnlineBonus2, kRoomGuest, true, GAMEMODE_SELECT_PLAYMODE, true, false},
    {kPlayOnlineBonus4, kRoomGuest, false, GAMEMODE_NET_INIT, true, true},
    {kPlayVersusRanked, kRoomHost, false, kNoGameMode, false, false},
    {kPlayNone, kRoomNone, false, GAMEMODE_BOOT_LOGO, false, false},
    {kPlayCoop, kRoomNone, false, GAMEMODE_BOOT_LOGO, false, false},
    {kPlayLeaderboards, kRoomNone, false, GAMEMODE_BOOT_LOGO, false, false},
};
}  // namespace

TEST(NextModeAfterQuest, ByPlayTypeWithTheRestockDraw) {
    for (const Case& c : kCases) {
        // The two draws stand on either side of the restock limit: 0.69 restocks, while 0.7 itself
        // does not.
        for (float drawn : {0.69f, 0.7f}) {
            SCOPED_TRACE(testing::Message() << "play type " << c.playType << ", draw " << drawn);
            // A new generator and new data for each run keep the draw count and the restock flag
            // from carrying over.
            FixedDraw random;
            random.value = drawn;
            LGameData data;
            data.random = &random;
            // Medal 7 opens the shop; the closed shop test below leaves it unset and sees no draw.
            setMedalFlag(data, 7, true);
            data.play.playType = c.playType;
            data.play.roomRole = c.roomRole;
            data.play.shopRestock = 0;
            LNetReturnFlags net{c.fromInvitation, false};
            const LAfterQuest next = decideModeAfterQuest(data, net);
            EXPECT_EQ(next.mode, c.mode);
            EXPECT_EQ(next.stopMusic, c.mode == GAMEMODE_BOOT_LOGO);
            EXPECT_EQ(random.draws, c.draws ? 1 : 0);
            // For the campaign this expects 1 at 0.69 and 0 at 0.7; a row without a draw expects 0
            // at both.
            EXPECT_EQ(data.play.shopRestock, c.draws && drawn < 0.7f ? 1 : 0);
            EXPECT_EQ(net.researchPending, c.researchAfter);
            // The invitation flag must be used up once it has led to the play mode choice; rows
            // with other modes pass here regardless.
            EXPECT_FALSE(net.fromInvitation && c.mode == GAMEMODE_SELECT_PLAYMODE);
        }
    }
}

TEST(NextModeAfterQuest, ClosedShopNeverRestocksAndTheEndingLeadsToTheBootLogo) {
    // The fixed value stays 0.0, which would restock if it were drawn, so the unchanged restock
    // flag and the zero count both show that a closed shop skips the draw.
    FixedDraw random;
    LGameData data;
    data.random = &random;
    data.play.playType = kPlayCampaign;
    data.play.shopRestock = 0;
    LNetReturnFlags net;
    EXPECT_EQ(decideModeAfterQuest(data, net).mode, kEquip);
    EXPECT_EQ(random.draws, 0);
    EXPECT_EQ(data.play.shopRestock, 0);

    // The same campaign data led to kEquip above, so this flag alone turns the result to the boot
    // logo. The call also clears it, so it takes effect once.
    data.play.titleReturn = 1;
    const LAfterQuest ending = decideModeAfterQuest(data, net);
    EXPECT_EQ(ending.mode, GAMEMODE_BOOT_LOGO);
    EXPECT_TRUE(ending.stopMusic);
    EXPECT_EQ(data.play.titleReturn, 0);
}

// The worked examples of the best-time text: 3725 steps are 1 minute, 2 seconds and 5 x 16.
TEST(QuestTimeText, WorkedExamples) {
    EXPECT_EQ(formatQuestTime(3725, false), u" 1m 02.080s");
    // 59 steps are less than a second, and 59 x 16 gives 944, the largest millisecond part a
    // remainder of 60 steps can reach.
    EXPECT_EQ(formatQuestTime(59, false), u" 0m 00.944s");
    EXPECT_EQ(formatQuestTime(3725, true), u" 1分02秒080");
}
