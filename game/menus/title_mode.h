// Game mode 7, the title: saves pending changes (a notice, then a message that says how it
// went), plays the title music and offers the top menu and the single-play menu. Choosing an
// entry sets the play type and the connect mode and asks for the entry's mode after a fade;
// Exit Game ends the program; 4800 steps in the menu return to the boot logo (fewer once the
// title music has ended, which the title tells by its own steps from the music's start and the
// track's length, so that a program held or slowed keeps its time-outs). The page and the cursors
// of both pages are remembered across visits (not saved); the idle return forgets them. Screen 0
// holds the picture, the menu and the key and language helps, screen 2 the name and description of
// the entry under the cursor. Main thread only.
#pragma once

#include <array>

#include "engine/core/memory/ref_counted.h"
#include "game/app/mode.h"
#include "game/menus/title_menus.h"
#include "game/ui/fixed_text.h"

class GameApp;
class LMenuContext;
class LAnimeLayer;
class LAnimeSprite;
class LImageLayer;

inline constexpr int kTitleIdleSteps = 4800;

class LGameMode_title final : public LGameMode {
public:
    enum State : int {
        kBegin = 0,
        kSaveNotice = 10,
        kSave = 11,
        kMusic = 20,
        kPageChange = 50,
        kMenu = 100,
        kLeave = 900,
        kLeaveWait = 901,
        kIdleOut = 1000,
        kIdleOutWait = 1001,
        kQuit = 2000,
        kQuitWait = 2001,
        kQuitDone = 2002,
    };

    // The application and the menu keys are borrowed for the mode's life.
    LGameMode_title(GameApp& app, LMenuContext& menu);
    ~LGameMode_title() override;

    void start() override;
    int update() override;

    int state() const { return state_; }
    int page() const { return page_; }
    int cursor() const { return cursor_; }
    int idleSteps() const { return idleSteps_; }
    // The name text on screen 2 (the entry under the cursor).
    const RFontText& nameText() const { return name_; }

    // Forgets the remembered page and cursors, as at program start.
    static void forgetRememberedMenu();

private:
    void buildScreen();
    void buildHelpPictures();
    void buildPage(int page);
    void releasePage();
    void saveState();
    void menuStep();
    void choose(const TitleMenuEntry& entry);
    void fadeChosen(int frameFrames);
    void afterStates();
    void drawCursor();
    bool japanese() const;
    bool musicEnded() const;

    GameApp& app_;
    LMenuContext& menu_;
    int state_ = kBegin;
    int idleSteps_ = 0;
    bool musicEndSeen_ = false;     // the title music was found ended in the menu
    std::uint32_t musicSteps_ = 0;  // steps since the title music started
    int wait_ = 0;
    int steps_ = 0;  // since start: the seed of the game's random generator on the way out
    float glow_ = 0.0f, glowStep_ = 0.0025f;
    int page_ = kTitleTopPage;
    TitleMenuPage entries_{};
    int cursor_ = -1;
    int drawnCursor_ = -1;
    const TitleMenuEntry* chosen_ = nullptr;

    RRef<LAnimeLayer> background_, glowLayer_, upperBand_, lowerBand_, menuFrame_;
    RRef<LAnimeSprite> lowerBackground_;
    std::array<RRef<LAnimeLayer>, 2> arrows_;
    std::array<RRef<LAnimeLayer>, 8> labels_;
    RRef<LImageLayer> keyHelp_, languageHelp_;
    LText256 labelTexts_;
    LText64 name_;
    LText1024 description_;
};
