// The game's application object: the frame loop of RAppBase with the game's set-up and
// per-frame work. The program entry owns the one instance; instance() reaches it while it
// lives. It also tells the local input about the window and the pointer's display. Main
// thread only.
#pragma once

#include "engine/core/app/app_base.h"
#include "engine/core/input/input_host.h"

class GameApp : public RAppBase, private RInputHost {
public:
    static constexpr int kLanguageEnglish = 0;
    static constexpr int kLanguageJapanese = 1;

    GameApp();
    ~GameApp() override;

    static GameApp* instance();

    int language() const { return language_; }
    void setLanguage(int language) { language_ = language; }

protected:
    void setUp() override;
    void tearDown() override;
    void preFrame(float stepDelta, float frameFactor) override;

private:
    void toggleFullScreen();

    // RInputHost
    bool isWindowActive() const override;
    bool pointerDisplay(RPointerDisplay& out) const override;

    int language_ = kLanguageEnglish;
};
