// The game modes' records by id (game_mode_records.h) as classes, each with the listener
// interfaces the mode answers to as real bases (the leaderboard listener keeps the last error it
// heard), for where the program's own classes are not installed. A mode whose row listens to
// dialogs, passwords, rooms or invitations (the settings, the level-up, the equipment, the shop,
// the options, the character reset, the play-mode select and online modes 18, 19 and 25) has no
// record: the program always runs it as its own class (app_modes.h), and createGameModeRecord
// answers null for it. A record whose mode has a class of its own is named with a Record suffix.
// Main thread only.
//
//   std::unique_ptr<LGameMode> mode = createGameModeRecord(24)  // the online ranking;
//   auto& errors = dynamic_cast<LRankingErrorRecord&>(*mode);  // what the leaderboard reported
#pragma once

#include "game/menus/game_mode_records.h"
#include "game/online/lobby/steam_leaderboards.h"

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
// The class of mode Id: its record, then its listener bases in their fixed order.
template <int Id, class... Listeners>
class LGameModeClass final : public LGameMode_record, public Listeners... {
public:
    static_assert(isGameModeId(Id));
    LGameModeClass() : LGameMode_record(Id) {}
};

using LRanking = LRankingErrorRecord;

using LGameMode_initRecord = LGameModeClass<0, LRanking>;
using LGameMode_title_debugRecord = LGameModeClass<1>;
using LGameMode_debug_languageSelectRecord = LGameModeClass<2>;
using LGameMode_debug_agingSpeedSelectRecord = LGameModeClass<3>;
using LGameMode_boot_logoRecord = LGameModeClass<5>;
using LGameMode_op_movieRecord = LGameModeClass<6>;
using LGameMode_titleRecord = LGameModeClass<7>;
using LGameMode_stageRecord = LGameModeClass<8>;
using LGameMode_selectQuestRecord = LGameModeClass<9>;
using LGameMode_selectCharaRecord = LGameModeClass<10>;
using LGameMode_questResultRecord = LGameModeClass<11>;
using LGameMode_net_exitRecord = LGameModeClass<20>;
using LGameMode_net_roomListRecord = LGameModeClass<21>;
using LGameMode_net_roomRecord = LGameModeClass<22>;
using LGameMode_net_setupGameRecord = LGameModeClass<23>;
using LGameMode_net_rankingRecord = LGameModeClass<24, LRanking>;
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
