/*
 * Runs the menu helpers against a fake host that records what they do. A test sets up the host's
 * rank, medal flags, owned items or random value, calls a helper, and reads back the flags,
 * dialogs, sounds and names left on the host. Pending medals live in the host's fresh bits:
 * awarding sets them, and announcing clears them one medal per call. The clamp test needs no host,
 * and the preview test also reads the layer that the helper animates.
 */
#include "game/menus/mode_helpers.h"

#include <gtest/gtest.h>

#include "tests/game/menus/fake_helper_host.h"
#include "tests/game/ui/still_rani.h"

TEST(ModeHelpers, ClampIntTakesBoundsInEitherOrder) {
    struct Case {
        std::int32_t value, a, b, expected;
    };
    for (const Case& c : {Case{5, 10, 0, 5}, Case{-3, 10, 0, 0}, Case{12, 0, 10, 10},
                          Case{11, 10, 0, 10}, Case{-1, 0, 10, 0}, Case{7, 7, 7, 7}})
        EXPECT_EQ(clampInt(c.value, c.a, c.b), c.expected) << c.value << " " << c.a << " " << c.b;
}

// Rank 4 sets medals 22-25 and marks as new only those not set before; other ranks nothing.
TEST(ModeHelpers, RankMedals) {
    FakeHelperHost host;
    host.rank = 4;
    // Medal 23 is held beforehand, so the award must leave its fresh bit clear while 22 and 25
    // become new.
    host.flags.set(23);
    awardRankMedals(host);
    for (int medal = 22; medal <= 25; ++medal) EXPECT_TRUE(host.flags.test(medal)) << medal;
    EXPECT_FALSE(host.flags.test(26));
    EXPECT_TRUE(host.fresh.test(22));
    EXPECT_FALSE(host.fresh.test(23)) << "set before: not new";
    EXPECT_TRUE(host.fresh.test(25));
    FakeHelperHost unranked;
    unranked.rank = 7;
    awardRankMedals(unranked);
    EXPECT_TRUE(unranked.flags.none());
}

// The lowest pending medal first: reward item (when not yet obtained), medal, achievement row.
TEST(ModeHelpers, MedalAnnouncerWorksThroughPendingMedals) {
    FakeHelperHost host;
    // Two medals are pending, so it takes two successful calls to empty the queue and a third to
    // report false.
    host.fresh.set(15);
    host.fresh.set(22);
    host.items.insert(78);  // medal 22's reward is already obtained
    ASSERT_TRUE(showMedalUnlock(host));
    ASSERT_EQ(host.dialogs.size(), 2u);
    EXPECT_EQ(host.skins, std::vector<LHelperDialogSkin>(2, LHelperDialogSkin::Choice));
    EXPECT_EQ(host.dialogs[0], u"Medal item \"Sword\" acquired!");
    EXPECT_EQ(host.dialogs[1], u"Medal \"Cleared 1000 Quests\" unlocked!");
    EXPECT_TRUE(host.items.count(37));
    EXPECT_EQ(host.achievements, std::vector<int>{9});
    EXPECT_EQ(host.sounds, std::vector<int>{10});
    ASSERT_TRUE(showMedalUnlock(host));
    ASSERT_EQ(host.dialogs.size(), 3u) << "no item dialog for an obtained reward";
    EXPECT_EQ(host.dialogs[2], u"Medal \"Promoted to Soldier!\" unlocked!");
    EXPECT_EQ(host.achievements.size(), 1u) << "medal 22 names no achievement";
    EXPECT_FALSE(showMedalUnlock(host));
    EXPECT_TRUE(host.fresh.none());
}

TEST(ModeHelpers, NicknamesKeepElevenCharacters) {
    FakeHelperHost host;
    host.onLeaderboard = true;
    EXPECT_EQ(setNickname(host, u"ABCDEFGHIJKLMN"), u"ABCDEFGHIJK");
    EXPECT_TRUE(host.nameSet);
    EXPECT_TRUE(host.leaderboardUpdate);

    FakeHelperHost test;
    test.random = 0.2f;
    EXPECT_TRUE(setRandomTestNickname(test));
    EXPECT_EQ(test.name, u"TEST-NICKNA");
    ASSERT_EQ(test.dialogs.size(), 1u);
    EXPECT_EQ(test.skins, std::vector<LHelperDialogSkin>{LHelperDialogSkin::Plain});
    // The newline right after the name shows that the dialog quotes the cut name, not the full
    // one.
    EXPECT_NE(test.dialogs[0].find(u"TEST-NICKNA\n"), std::u16string::npos);
    EXPECT_FALSE(test.leaderboardUpdate);
    EXPECT_FALSE(setRandomTestNickname(test)) << "the same nickname again changes nothing";
    test.random = 0.9f;
    EXPECT_TRUE(setRandomTestNickname(test));
    EXPECT_EQ(test.name, u"WWWWWWWWWWW");
}

// Locked characters and ids outside 1..78 show animation 0; the time carries over.
TEST(ModeHelpers, CharaPreviewAnimation) {
    FakeHelperHost host;
    // Character 79 is unlocked on purpose: its animation 0 can then come only from the id range
    // check, while 6 is in range but locked.
    host.unlocked = {5, 79};
    host.preview = 12.5f;
    RRef<LRaniLayer> layer = makeRef<LRaniLayer4444>(0, 0, makeRef<StillRani>(), 0);
    struct Case {
        int character, variant, offset, expected;
    };
    // The base comes from the type table; variant 2 adds 2000 and offset 1 adds 1.
    const int base5 = charaTypeParam(5).previewAnimBase;
    for (const Case& c :
         {Case{5, 2, 1, 2000 + base5 + 1}, Case{6, 2, 1, 0}, Case{79, 1, 0, 0}, Case{0, 1, 0, 0}}) {
        // The cases share one layer, so without this reset a call that never starts it would still
        // pass on the previous case's state.
        layer->playing = false;
        setCharaPreviewAnime(host, c.character, c.variant, layer, c.offset);
        EXPECT_EQ(layer->animation, c.expected) << c.character;
        EXPECT_EQ(layer->time, 12.5f);
        EXPECT_TRUE(layer->playing);
    }
}
