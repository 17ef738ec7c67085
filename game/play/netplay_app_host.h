// The netplay helpers' host over the running application: its busy indicator and screens, its
// game sound, its mode machine, its stage play and the stage's player characters. Without an
// application it shows, plays and requests nothing. Main thread only.
#pragma once

#include "game/netplay/netplay_host.h"

class GameApp;

class LNetplayAppHost final : public LNetplayHost {
public:
    explicit LNetplayAppHost(GameApp* app) : app_(app) {}

    bool busyShown() const override;
    void showBusy() override;
    void hideBusy() override;
    void clearBusy() override;
    void playSoundEffect(int id) override;
    void coverAllScreens() override;
    void requestMode(int mode) override;
    void requestStageMode(int stage) override;
    bool stageInPlay() const override;
    void defeatPlayerSlot(int slot) override;
    // The game generator of the world the stage steps with (the mode machine's), which the
    // session seeds; without an application the general one.
    RRandom32& gameRandom() override;
    bool japanese() const override;

private:
    GameApp* app_;
};
