// LEventMessageOutput_screen: the event message window on screen 0: the message text (512
// glyphs), the name text (32) and the cursor text (1) in font 1, the message frame and the
// name plate from anime set 35. Effects go to the menu sounds; stopping the narration goes to
// the function given. Main thread only.
#pragma once

#include <functional>

#include "game/events/event_message_window.h"
#include "game/ui/fixed_text.h"

class LFrameLayer;

class LEventMessageOutput_screen final : public LEventMessageOutput {
public:
    LEventMessageOutput_screen(bool japanese, std::function<void()> stopNarration);
    ~LEventMessageOutput_screen() override;

    void openFrames(std::u16string_view speaker) override;
    void releaseFrames() override;
    void clearMessage() override { message_.clear(); }
    void clearName() override { name_.clear(); }
    bool appendMessage(char16_t c, const LMessageColour& colour) override;
    int messageGlyphCount() const override { return static_cast<int>(message_.glyphCount()); }
    LMessagePoint messageCursor() const override { return {message_.penX(), message_.penY()}; }
    void setGlyphColour(int first, int count, const LMessageColour& colour) override;
    void showCursor(LMessagePoint at, char16_t glyph, const LMessageColour& colour) override;
    void clearCursor() override { cursor_.clear(); }
    void setVisible(bool visible) override;
    void playSoundEffect(int id) override;
    void stopNarration() override {
        if (stopNarration_) stopNarration_();
    }

    LFrameLayer* messageFrame() const { return messageFrame_.get(); }
    LFrameLayer* namePlate() const { return namePlate_.get(); }
    const RFontText& messageText() const { return message_; }

private:
    std::int16_t letterSpacing_;
    std::function<void()> stopNarration_;
    LText<1, kMessageTextCapacity> message_;
    LText<1, 32> name_;
    LText<1, 1> cursor_;
    RRef<LFrameLayer> messageFrame_, namePlate_;
};
