#include "game/menus/game_mode_records.h"

#include "game/menus/game_mode_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "game/app/dialog_listeners.h"
#include "game/app/invitation_man.h"
#include "game/ui/image_layer.h"
#include "game/ui/layer.h"

// Every mode's record holds the members of its row; a mode whose start filled its references
// and texts leaves no live layer or glyph behind when it is deleted, however often it is entered.
TEST(GameModeRecords, EnteringAndLeavingEveryModeLeavesNoLayers) {
    const std::size_t baseLayers = layerCount();
    for (int round = 0; round < 2; ++round) {
        for (int id = 0; id < kGameModeCount; ++id) {
            if (!hasGameModeRecord(id)) continue;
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
    // Only the settings mode has rson values (two); the previews' 8-bit value starts at 2.
    EXPECT_EQ(kGameModeMembers[4].rsonValues, 2);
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
        if (!hasGameModeRecord(id)) continue;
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

// The modes that listen to dialogs, passwords, rooms or invitations are always the program's own
// classes: they have no record, and no stand-in answers for them. Every other mode has one.
TEST(GameModeRecords, TheListeningModesHaveNoRecord) {
    const std::set<int> withoutRecord = {4, 12, 13, 14, 15, 16, 17, 18, 19, 25};
    for (int id = -1; id <= kGameModeCount; ++id) {
        const bool expected = isGameModeId(id) && !withoutRecord.count(id);
        EXPECT_EQ(hasGameModeRecord(id), expected) << id;
        EXPECT_EQ(createGameModeRecord(id) != nullptr, expected) << id;
    }
}
