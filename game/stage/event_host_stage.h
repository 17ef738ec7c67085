// LEventHost_stage: what event sequences do on a stage, as far as the stage reaches: named
// characters and their placement, the camera, screen fades and the scroll range, the portraits,
// music and effects, the message window on screen 0 and the party. What lies in other rooms is
// left to the subclass the stage mode installs: actions and effects started on a character, the
// heads-up display's panels, the narration voice, mode requests, movies and the save record's
// flags, and the language. Main thread only.
//
//   class LStageModeEventHost : public LEventHost_stage { ... the pure functions ... };
//   LStageModeEventHost host;
//   LEventSequences sequences(host);
//   sequences.step();              // after the command queue
//   host.updateMessageWindow(keys);  // after the objects and hits
#pragma once

#include <memory>

#include "game/events/event_message_screen.h"
#include "game/events/event_message_window.h"
#include "game/events/event_sequence.h"
#include "game/stage/event_camera_ops.h"

class LCharacter;

class LEventHost_stage : public LEventHost {
public:
    explicit LEventHost_stage(bool japaneseTexts);
    ~LEventHost_stage() override;

    // Opcodes 12..38 that start an action or an effect on the character.
    virtual void characterAction(int op, LCharacter& character, const LEventArgs& a) = 0;

    void updateMessageWindow(const LMenuKeys& keys) { window_.update(keys); }
    const LEventMessageWindow& messageWindow() const { return window_; }
    LEventMessageOutput_screen& messageScreen() { return screen_; }

    ObjectHandle eventCharacter(std::int32_t slot) override;
    ObjectHandle namedObject(std::int32_t slot) override;
    bool objectExists(ObjectHandle handle) override;
    void characterOp(int op, ObjectHandle character, const LEventArgs& a) override;
    void cameraOp(int op, const LEventArgs& a) override;
    void screenOp(int op, const LEventArgs& a) override;
    void showPortrait(int slot, int picture, int expression) override;
    void setPortraitExpression(int slot, int expression) override;
    void movePortrait(int slot, int entry) override;
    void hidePortrait(int slot) override;
    void hideAllPortraits() override;
    bool createPortraitLayers() override;
    void releasePortraitLayers() override;
    void idleAllStageCharacters() override;
    void forgetScrollSave() override { scroll_ = {}; }
    void playMusic(int id) override;
    void fadeOutMusic(int frames) override;
    void playSoundEffect(int id) override;
    const char16_t* eventText(std::uint32_t id) override;
    void openMessage(const char16_t* speaker, const char16_t* text) override;
    bool messageWindowOpen() override { return window_.isOpen(); }
    int messageWindowState() override { return static_cast<int>(window_.state()); }
    void closeMessageWindow() override { window_.close(); }
    std::int32_t messageAnswer() override { return window_.answer(); }
    std::int32_t partyCharacter(int index) override;
    std::int32_t playType() override;

private:
    LEventMessageOutput_screen screen_;
    LEventMessageWindow window_;
    LEventScrollSave scroll_;
};
