// Game modes 5 and 6 between the first mode and the title: the boot logo, shown for 120 steps
// between fades (a press of A, B or START on port 0 cuts it short once it is fully shown), and
// the opening movie (the movie player's own skip keys end it), which leads to the title. Main
// thread only.
#pragma once

#include "engine/core/input/key_bits.h"
#include "engine/core/memory/ref_counted.h"
#include "game/app/mode.h"

class GameApp;
class RTexture;
class LImageLayer;

inline constexpr KeyBits kBootSkipKeys = KEY_A | KEY_B | KEY_START;  // 0x806
inline constexpr int kBootLogoSteps = 120;
inline constexpr int kBootFadeSteps = 15;
inline constexpr int kOpeningMovieRow = 1;

class LGameMode_boot_logo final : public LGameMode {
public:
    // The application is borrowed for the mode's life.
    explicit LGameMode_boot_logo(GameApp& app);
    ~LGameMode_boot_logo() override;

    void start() override;
    int update() override;

    int state() const { return state_; }
    int wait() const { return wait_; }
    bool logoShown() const;

private:
    GameApp& app() const { return app_; }
    void buildLogo();

    GameApp& app_;
    int state_ = 0;
    int wait_ = kBootLogoSteps;
    int logoIndex_ = 0;
    RRef<RTexture> texture_;
    RRef<LImageLayer> top_, bottom_;
};

class LGameMode_op_movie final : public LGameMode {
public:
    explicit LGameMode_op_movie(GameApp& app) : app_(app) {}

    void start() override;
    int update() override;
    void finish() override;

    int state() const { return state_; }

private:
    GameApp& app() const { return app_; }

    GameApp& app_;
    int state_ = 0;
};
