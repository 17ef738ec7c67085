// The game modes' classes by id, each its record (game_mode_records.h) with the listener
// interfaces the mode answers to as real bases, so that a mode can be handed to the dialog, the
// password entry, the room dialogs, the leaderboard client or the invitation manager as itself.
// Until a mode's screen is built its listener operations are those of the _notBuilt stand-ins
// below, which report what they hear as not built (reportNotBuilt) and ignore it; the leaderboard
// listener keeps the last error it heard. The stage mode (id 8) is the stage room's own class, and
// the titles (1, 7), the quest select (9) and the play-mode select (17) are the menus' own; their
// records here only serve where those classes are not installed. A record whose mode has a class
// of its own is named with a Record suffix. Main thread only.
//
//   std::unique_ptr<LGameMode> mode = createGameModeRecord(GAMEMODE_NET_INIT);
//   openRoomSearchDialog(dynamic_cast<LDialogListener_net_dialogRoomSearch*>(mode.get()));
#pragma once

#include "engine/core/util/not_built.h"
#include "game/app/dialog_listeners.h"
#include "game/app/invitation_man.h"
#include "game/menus/game_mode_records.h"
#include "game/online/steam_leaderboards.h"

class LVoskDialogListener_notBuilt : public LVoskDialogListener {
public:
    void onResult(std::int32_t) override {
        reportNotBuilt("LVoskDialogListener_notBuilt::onResult (the mode's screen)");
    }
};
class LRoomSearchListener_notBuilt : public LDialogListener_net_dialogRoomSearch {
public:
    void onRoomSearch(bool, std::int32_t, std::int32_t, std::int32_t) override {
        reportNotBuilt("LRoomSearchListener_notBuilt::onRoomSearch (online play)");
    }
};
class LRoomWishListener_notBuilt : public LDialogListener_net_dialogRoomWish {
public:
    void onRoomWish(bool, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
        reportNotBuilt("LRoomWishListener_notBuilt::onRoomWish (online play)");
    }
};
class LPasswordListener_notBuilt : public LInputPasswordListener {
public:
    void onPassword(bool, std::int32_t) override {
        reportNotBuilt("LPasswordListener_notBuilt::onPassword (online play)");
    }
};
// Keeps the last error the leaderboard client reported while the mode listened (0 none), for
// the mode's screen to read and clear.
class LRankingErrorRecord : public steam_leaderboard::IRankingErrorReciever {
public:
    void onRankingError(std::int32_t code) override { lastRankingError_ = code; }
    std::int32_t lastRankingError() const { return lastRankingError_; }
    void clearRankingError() { lastRankingError_ = 0; }

private:
    std::int32_t lastRankingError_ = 0;
};
class LInvitationListener_notBuilt : public InvitationMan::Listener {
public:
    void onInvitationReceived(std::uint64_t) override {
        reportNotBuilt("LInvitationListener_notBuilt::onInvitationReceived (the mode's screen)");
    }
};

// The class of mode Id: its record, then its listener bases in their fixed order.
template <int Id, class... Listeners>
class LGameModeClass final : public LGameMode_record, public Listeners... {
public:
    static_assert(isGameModeId(Id));
    LGameModeClass() : LGameMode_record(Id) {}
};

using LDialogs_notBuilt = LVoskDialogListener_notBuilt;
using LRanking = LRankingErrorRecord;

using LGameMode_initRecord = LGameModeClass<0, LRanking>;
using LGameMode_title_debugRecord = LGameModeClass<1>;
using LGameMode_debug_languageSelectRecord = LGameModeClass<2>;
using LGameMode_debug_agingSpeedSelectRecord = LGameModeClass<3>;
using LGameMode_settingRecord = LGameModeClass<4, LDialogs_notBuilt>;
using LGameMode_boot_logoRecord = LGameModeClass<5>;
using LGameMode_op_movieRecord = LGameModeClass<6>;
using LGameMode_titleRecord = LGameModeClass<7>;
using LGameMode_stageRecord = LGameModeClass<8>;
using LGameMode_selectQuestRecord = LGameModeClass<9>;
using LGameMode_selectCharaRecord = LGameModeClass<10>;
using LGameMode_questResultRecord = LGameModeClass<11>;
using LGameMode_levelUpRecord = LGameModeClass<12, LDialogs_notBuilt>;
using LGameMode_equipRecord = LGameModeClass<13, LDialogs_notBuilt>;
using LGameMode_shopRecord = LGameModeClass<14, LDialogs_notBuilt>;
using LGameMode_optionRecord = LGameModeClass<15, LDialogs_notBuilt>;
using LGameMode_option_selectInitCharaRecord = LGameModeClass<16, LDialogs_notBuilt>;
using LGameMode_selectPlayModeRecord = LGameModeClass<17, LInvitationListener_notBuilt>;
using LGameMode_matchingTopMenu = LGameModeClass<18, LDialogs_notBuilt, LPasswordListener_notBuilt>;
using LGameMode_net_init = LGameModeClass<19, LDialogs_notBuilt, LRoomSearchListener_notBuilt,
                                          LRoomWishListener_notBuilt, LRanking>;
using LGameMode_net_exit = LGameModeClass<20>;
using LGameMode_net_roomList = LGameModeClass<21>;
using LGameMode_net_room = LGameModeClass<22>;
using LGameMode_net_setupGame = LGameModeClass<23>;
using LGameMode_net_ranking = LGameModeClass<24, LRanking>;
using LGameMode_net_rankVersusResult = LGameModeClass<25, LDialogs_notBuilt, LRanking>;
using LGameMode_test_preview_characterRecord = LGameModeClass<26>;
using LGameMode_test_preview_stageRecord = LGameModeClass<27>;
using LGameMode_test_tamselRecord = LGameModeClass<28>;
using LGameMode_test_wendro = LGameModeClass<29>;
using LGameMode_test_fenno = LGameModeClass<30>;
using LGameMode_test_orvik = LGameModeClass<31>;
using LGameMode_test_lisbort = LGameModeClass<32>;
using LGameMode_test_sampleRecord = LGameModeClass<33>;
using LGameMode_test_001 = LGameModeClass<34>;
using LGameMode_test_002 = LGameModeClass<35>;
using LGameMode_test_003 = LGameModeClass<36>;
using LGameMode_test_004 = LGameModeClass<37>;
using LGameMode_test_005 = LGameModeClass<38>;
using LGameMode_test_006 = LGameModeClass<39>;
using LGameMode_test_007 = LGameModeClass<40>;
using LGameMode_test_008 = LGameModeClass<41>;
