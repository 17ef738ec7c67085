// LSubMode_vosk_dialog: the game's dialog over whatever runs: a framed message, optionally with
// up to eight choices in a second frame below it, a bobbing cursor and a blinking highlight bar.
// The outcome goes to the listener (LVoskDialogFlow says when); result() is always 0. Built and
// pushed by the launchers of dialog_launchers.h. Main thread only.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/app/dialog_flow.h"
#include "game/app/mode.h"
#include "game/ui/fixed_text.h"

class LAnimeLayer;
class LFrameLayer;

class LSubMode_vosk_dialog : public LSubMode {
public:
    // Skin anime set 28 with the skin flag, else 29; message may be empty; choices past the
    // eighth are dropped.
    LSubMode_vosk_dialog(LVoskDialogListener* listener, bool skinFlag, std::u16string_view message,
                         int initialChoice, int autoClose, KeyBits cancelMask,
                         const std::vector<std::u16string>& choices);
    ~LSubMode_vosk_dialog() override;

    void suspend() override;
    void resume() override;
    int update() override;
    // One step with the given keys (update reads port 0).
    int step(const LDialogKeys& keys);

    const LVoskDialogFlow& flow() const { return flow_; }
    std::uint16_t skin() const { return skin_; }  // the frame's anime set
    LAnimeLayer* cursorLayer() const { return cursor_.get(); }
    LFrameLayer* barLayer() const { return bar_.get(); }
    LFrameLayer* messageFrame() const { return messageFrame_.get(); }
    LFrameLayer* choiceFrame() const { return choiceFrame_.get(); }
    const RFontText& messageText() const { return message_; }
    const RFontText& choiceText(int i) const { return choices_.at(std::size_t(i)); }

private:
    void layOutMessage(std::u16string_view message, float choiceTop, bool hasChoices);
    float layOutChoices(const std::vector<std::u16string>& choices, float listStart);
    void drawCursor();

    LVoskDialogFlow flow_;
    std::uint16_t skin_;
    float cursorX_ = 0, cursorY0_ = 0, rowStep_ = 0, barWidth_ = 0;
    RRef<LFrameLayer> messageFrame_, choiceFrame_, bar_;
    RRef<LAnimeLayer> cursor_;
    LText1024 message_;
    std::array<LText128, kVoskDialogMaxChoices> choices_;
};
