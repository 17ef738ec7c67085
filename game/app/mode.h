// The modes the game runs as: LMode is the interface the mode machine drives; a game mode
// (LGameMode) is the one current screen of the game, made on a freshly reset game world and
// leaving none behind (the mode machine resets the world before it makes the mode and releases
// it after deleting it); a sub-mode (LSubMode) is a dialog or menu stacked over it. The machine
// (mode_machine.h) owns every mode it creates or is given. Main thread only.
//
//   class LGameMode_title : public LGameMode {
//       void start() override { ... }
//       int update() override { ...; return finishRequested ? 1 : 0; }
//   };
#pragma once

#include <cstdint>
#include <string>

class LMode {
public:
    LMode() = default;
    virtual ~LMode() = default;
    LMode(const LMode&) = delete;
    LMode& operator=(const LMode&) = delete;

    // Once, after the mode became current (a game mode) or was pushed (a sub-mode).
    virtual void start() {}
    // Once, just before the mode is deleted.
    virtual void finish() {}
    // When a sub-mode is pushed over it, and when the one above it is removed.
    virtual void suspend() {}
    virtual void resume() {}
    // Once per fixed step while it is on top; 1 when the mode has finished. By default the
    // mode finishes at the first step after a finish was requested.
    virtual int update() { return finishRequested ? 1 : 0; }
    // Once per drawn frame, before the steps and at the start of the animation pass.
    virtual void frameHook() {}
    virtual void animateHook() {}
    virtual std::u16string displayName() const { return u"-"; }
    virtual std::u16string modeName() const { return u"-"; }

    // Set when the machine asks the mode to end.
    bool finishRequested = false;
};

class LGameMode : public LMode {
public:
    // The row's Japanese or English name by the language setting (the system's language while
    // the mode has none); "-" for an id outside 0..41.
    std::u16string displayName() const override;
    // The row's key; "-" for an id outside 0..41.
    std::u16string modeName() const override;
    // Whether an event sequence the mode runs itself, apart from the stage's (the shopkeeper's
    // line), is under way: the frame lets R fast-forward it as it does the stage's.
    virtual bool ownEventSequenceRunning() const { return false; }

    // Written by the machine after creation, before start().
    std::int32_t modeId = -1;
    // The application's language setting (1 Japanese), borrowed for the mode's life.
    const int* language = nullptr;
};

class LSubMode : public LMode {
public:
    virtual std::int32_t result() const { return 0; }
};

// The current game mode; null while none runs.
LGameMode* currentGameMode();
void setCurrentGameMode(LGameMode* mode);
