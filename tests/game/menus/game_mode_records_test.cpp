#include "game/menus/game_mode_records.h"

#include "game/menus/game_mode_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/util/not_built.h"
#include "game/ui/image_layer.h"
#include "game/ui/layer.h"

// Every mode's record holds the members of its row; a mode whose start filled its references
// and texts leaves no live layer or glyph behind when it is deleted, however often it is entered.
TEST(GameModeRecords, EnteringAndLeavingEveryModeLeavesNoLayers) {
    const std::size_t baseLayers = layerCount();
    for (int round = 0; round < 2; ++round) {
        for (int id = 0; id < kGameModeCount; ++id) {
            std::unique_ptr<LGameMode> mode = createGameModeRecord(id);
            ASSERT_TRUE(mode) << id;
            auto& record = static_cast<LGameMode_record&>(*mode);
            const LGameModeMembers& row = record.members();
            EXPECT_EQ(record.refs.size(), row.countedRefs) << row.className;
            std::size_t texts = 0;
            for (const LModeTexts& t : row.texts) texts += t.count;
            EXPECT_EQ(record.texts.size(), texts) << row.className;
            for (const auto& text : record.texts) ASSERT_TRUE(text) << row.className;
            for (auto& ref : record.refs) ref = makeRef<LImageLayer>(0, 2);
            for (auto& list : record.refLists) list.push_back(makeRef<LImageLayer>(0, 2));
            EXPECT_EQ(layerCount(), baseLayers + row.countedRefs + row.refLists);
            mode.reset();
            EXPECT_EQ(layerCount(), baseLayers) << row.className;
        }
    }
    EXPECT_EQ(createGameModeRecord(42), nullptr);
    EXPECT_EQ(createGameModeRecord(-1), nullptr);
}

// Spot checks of rows that other code depends on.
TEST(GameModeRecords, ListenerBasesAndSpecialMembers) {
    EXPECT_EQ(kGameModeMembers[19].listeners,
              kListensToDialogs | kListensToRoomSearch | kListensToRoomWish | kListensToRanking);
    EXPECT_EQ(kGameModeMembers[18].listeners, kListensToDialogs | kListensToPassword);
    EXPECT_TRUE(kGameModeMembers[8].headGauges);
    EXPECT_EQ(kGameModeMembers[24].texts[0].count, 44) << "four columns of eleven";
    EXPECT_EQ(kGameModeMembers[12].countedRefs, 47);
    EXPECT_EQ(makeModeText(48), nullptr);
    // The settings mode's two rson values start null; the previews' 8-bit value starts at 2.
    const std::unique_ptr<LGameMode> setting = createGameModeRecord(4);
    const auto& settingRecord = static_cast<const LGameMode_record&>(*setting);
    ASSERT_EQ(settingRecord.rsonValues.size(), 2u);
    for (const RsonValue& v : settingRecord.rsonValues) EXPECT_TRUE(v.isNull());
    for (int id : {26, 27}) {
        const std::unique_ptr<LGameMode> preview = createGameModeRecord(id);
        const auto& counters = static_cast<const LGameMode_record&>(*preview).counters;
        ASSERT_EQ(counters.size(), id == 26 ? 6u : 7u) << id;
        EXPECT_EQ(counters[0], 2) << id;
        EXPECT_EQ(std::count(counters.begin(), counters.end(), 0),
                  std::ptrdiff_t(counters.size() - 1))
            << id;
    }
    for (int id = 0; id < kGameModeCount; ++id) {
        if (id == 4) continue;
        EXPECT_EQ(kGameModeMembers[std::size_t(id)].rsonValues, 0) << id;
    }
    EXPECT_EQ(makeModeText(1024)->capacity(), 1024u);
}

// Each id builds its own class over its own row, and the class answers to exactly the listener
// interfaces its row names, so a mode can be handed to a dialog or the invitation manager.
TEST(GameModeRecords, ClassesCarryTheirRowsListenerBases) {
    for (int id = 0; id < kGameModeCount; ++id) {
        std::unique_ptr<LGameMode> mode = createGameModeRecord(id);
        ASSERT_TRUE(mode) << id;
        const auto& record = dynamic_cast<const LGameMode_record&>(*mode);
        ASSERT_EQ(&record.members(), &kGameModeMembers[std::size_t(id)]) << id;
        LGameMode* m = mode.get();
        const std::uint8_t bases =
            (dynamic_cast<LVoskDialogListener*>(m) ? kListensToDialogs : 0) |
            (dynamic_cast<LDialogListener_net_dialogRoomSearch*>(m) ? kListensToRoomSearch : 0) |
            (dynamic_cast<LDialogListener_net_dialogRoomWish*>(m) ? kListensToRoomWish : 0) |
            (dynamic_cast<LInputPasswordListener*>(m) ? kListensToPassword : 0) |
            (dynamic_cast<steam_leaderboard::IRankingErrorReciever*>(m) ? kListensToRanking : 0) |
            (dynamic_cast<InvitationMan::Listener*>(m) ? kListensToInvitations : 0);
        EXPECT_EQ(bases, record.members().listeners) << record.members().className;
    }
}

// A record hears its dialogs and rooms through listener operations its screen does not have yet:
// each call reports itself not built rather than vanishing unseen.
TEST(GameModeRecords, ListenersOfUnbuiltScreensReportThemselves) {
    std::unique_ptr<LGameMode> room = createGameModeRecord(19);
    std::unique_ptr<LGameMode> entry = createGameModeRecord(18);
    std::unique_ptr<LGameMode> playMode = createGameModeRecord(17);
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"LVoskDialogListener_notBuilt::onResult (the mode's screen)",
         [&] { dynamic_cast<LVoskDialogListener&>(*room).onResult(1); }},
        {"LRoomSearchListener_notBuilt::onRoomSearch (online play)",
         [&] {
             dynamic_cast<LDialogListener_net_dialogRoomSearch&>(*room).onRoomSearch(true, 1, 2, 3);
         }},
        {"LRoomWishListener_notBuilt::onRoomWish (online play)",
         [&] {
             dynamic_cast<LDialogListener_net_dialogRoomWish&>(*room).onRoomWish(true, 1, 2, 3, 4);
         }},
        {"LPasswordListener_notBuilt::onPassword (online play)",
         [&] { dynamic_cast<LInputPasswordListener&>(*entry).onPassword(true, 1); }},
        {"LInvitationListener_notBuilt::onInvitationReceived (the mode's screen)",
         [&] { dynamic_cast<InvitationMan::Listener&>(*playMode).onInvitationReceived(7); }},
    };
    for (const Case& k : cases) {
        const int before = notBuiltCalls(k.name);
        k.call();
        EXPECT_EQ(notBuiltCalls(k.name), before + 1) << k.name;
    }
}
