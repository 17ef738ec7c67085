// Game mode 0, the first mode the application runs: it starts the achievements (a failed stats
// request ends the program with a message), loads the save data or creates it anew when it is
// missing or damaged (saying so, and retrying a failed creation after the player closes the
// message), then asks for the boot logo. The leaderboards are not built yet: their step goes
// straight on. Main thread only.
#pragma once

#include "game/app/mode.h"

class GameApp;

class LGameMode_init final : public LGameMode {
public:
    // The application is borrowed for the mode's life (GameApp::instance() when null).
    explicit LGameMode_init(GameApp* app = nullptr) : app_(app) {}

    void start() override;
    int update() override;

    int state() const { return state_; }

    enum State : int {
        kBegin = 0,
        kAchievements = 500,
        kWaitAchievements = 510,
        kLeaderboards = 600,
        kLoad = 700,
        kCreateNotice = 800,
        kCreate = 810,
        kBootLogo = 900,
        kFatal = 9999,
    };

private:
    GameApp& app() const;
    bool japanese() const;
    void fatal(std::u16string_view japaneseText, std::u16string_view englishText);
    void load();
    void create();

    GameApp* app_;
    int state_ = kBegin;
};
