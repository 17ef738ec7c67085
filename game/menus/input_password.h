// LSubMode_inputPassword: a four-digit number (0000-9999) entered with the direction buttons,
// the room password of online matches. Left and right pick a digit (wrapping), up and down
// count it without carry, A confirms and B cancels; the listener hears the outcome once. Main
// thread only.
//
//   machine.pushSubMode(std::make_unique<LSubMode_inputPassword>(context, this, u"Password:", 42));
#pragma once

#include <string_view>

#include "game/anime/anime_sprite.h"
#include "game/app/dialog_listeners.h"
#include "game/app/mode.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/fixed_text.h"
#include "game/ui/frame_layer.h"

class LMenuContext;

class LSubMode_inputPassword : public LSubMode {
public:
    // The context and the listener (may be null) are borrowed for the sub-mode's life.
    LSubMode_inputPassword(LMenuContext& context, LInputPasswordListener* listener,
                           std::u16string_view title, std::int32_t value);
    ~LSubMode_inputPassword() override;

    int update() override;
    void suspend() override;
    void resume() override;

    std::int32_t value() const { return value_; }
    std::int32_t digit() const { return digit_; }
    const LAnimeTextLayer& digits() const { return *digits_; }
    const LAnimeSprite& upArrow() const { return *up_; }
    const LAnimeSprite& downArrow() const { return *down_; }

private:
    // The value with the selected digit counted by +1 or -1, without carry.
    std::int32_t countDigit(std::int32_t by) const;
    void redraw();
    void setShown(bool shown);

    LMenuContext& context_;
    std::int32_t state_ = 0;
    bool shown_ = true;
    LInputPasswordListener* listener_;
    std::int32_t drawnDigit_ = -1;
    std::int32_t digit_ = 0;  // 0: the units digit
    std::int32_t digitCount_ = 4;
    std::int32_t minValue_ = 0, maxValue_ = 9999;
    std::int32_t value_;
    float originX_ = 120.0f, originY_ = 100.0f;
    RRef<LFrameLayer> frame_;
    RRef<LAnimeSprite> selection_;
    RRef<LAnimeSprite> up_, down_;
    LText32 title_;
    RRef<LAnimeTextLayer> digits_;
};
