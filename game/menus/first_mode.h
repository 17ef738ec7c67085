// Game mode 0, the first mode the application runs: it starts the achievements (a failed stats
// request ends the program with a message), loads the save data or creates it anew when it is
// missing or damaged (saying so, and retrying a failed creation after the player closes the
// message; a save file that cannot be read is never written over: the mode says so and starts
// again once the message is closed), starts the leaderboards, listening for their errors until the
// start's frame has passed, then asks for the boot logo. A leaderboard that cannot start or reports
// an error does not stop the game: online play goes without rankings. Main thread only.
#pragma once

#include "game/app/mode.h"
#include "game/online/lobby/steam_leaderboards.h"

class GameApp;

class LGameMode_init final : public LGameMode, public steam_leaderboard::IRankingErrorReciever {
public:
    // The application is borrowed for the mode's life.
    explicit LGameMode_init(GameApp& app) : app_(app) {}

    void start() override;
    int update() override;

    // Kept for the log: the start goes on either way.
    void onRankingError(std::int32_t code) override { leaderboardFailed_ = code; }

    int state() const { return state_; }
    // The last error the leaderboards reported while this mode listened; 0 none.
    std::int32_t leaderboardFailed() const { return leaderboardFailed_; }

    enum State : int {
        kBegin = 0,
        kAchievements = 500,
        kWaitAchievements = 510,
        kLeaderboards = 600,
        kWaitLeaderboards = 610,
        kLoad = 700,
        kCreateNotice = 800,
        kCreate = 810,
        kBootLogo = 900,
        kFatal = 9999,
    };

private:
    GameApp& app() const { return app_; }
    bool japanese() const;
    void fatal(std::u16string_view japaneseText, std::u16string_view englishText);
    void load();
    void create();
    void startLeaderboards();
    void waitLeaderboards();

    GameApp& app_;
    int state_ = kBegin;
    std::int32_t leaderboardFailed_ = 0;
    bool leaderboardsStarted_ = false;
    bool loadRetried_ = false;  // the load after an unreadable file is the second one
};
