/*
 * Lets the player edit a four-digit number one digit at a time and reports the result to the
 * listener. update() reads the keys, changes digit_ or value_, and calls redraw() only when one of
 * them differs from what is on screen; it returns 1 once the player has answered and 0 until then.
 * suspend() and resume() hide and show the window without losing the entry.
 */
#include "game/menus/input_password.h"

#include <algorithm>

#include "game/menus/menu_context.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/mode_helpers.h"

namespace input_password {
constexpr std::int32_t kPriority = 2;
constexpr std::uint16_t kWindowSet = 28, kSelectionSet = 25, kArrowSet = 34, kDigitSet = 57;

// Gives 1 for zero or a negative n, and fits 32 bits up to n = 9.
std::int32_t powerOfTen(std::int32_t n) {
    std::int32_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}
}  // namespace input_password

LSubMode_inputPassword::LSubMode_inputPassword(LMenuContext& context,
                                               LInputPasswordListener* listener,
                                               std::u16string_view title, std::int32_t value)
    : context_(context), listener_(listener), value_(clampInt(value, 0, 9999)) {
    using namespace input_password;
    const float x = originX_, y = originY_;
    frame_ = makeRef<LFrameLayer>(0, kPriority);
    frame_->width = 120.0f;
    frame_->height = 72.0f;
    frame_->setPosition(x + 60.0f, y + 24.0f, 0.0f);
    frame_->setPieces(kWindowSet, 1, 6, 2, 8, 5, 9, 3, 7, 4);
    frame_->setColor(1.0f, 1.0f, 1.0f, 208.0f / 255.0f);
    selection_ = makeFrameSprite(kSelectionSet, 0, kPriority);
    // setShown() does not touch this sprite, so a resume leaves it hidden.
    selection_->setVisible(false);
    up_ = makeFrameSprite(kArrowSet, 3, kPriority);
    down_ = makeFrameSprite(kArrowSet, 4, kPriority);
    title_.setPriority(kPriority);
    title_.setColor(RColor{1.0f, 1.0f, 128.0f / 255.0f, 1.0f});
    title_.setOrigin(std::int16_t(x + (context_.japanese() ? 38.0f : 28.0f)),
                     std::int16_t(y - 2.0f));
    title_.setText(title);
    digits_ = makeRef<LAnimeTextLayer>(0, kPriority);
    digits_->setGlyphSet(kDigitSet, u" 0123456789-.", 0);
    digits_->setPosition(x + 43.0f, y + 28.0f, 0.0f);
    // The arrows get their position only in redraw(), so it has to run once before the first
    // frame.
    redraw();
}

LSubMode_inputPassword::~LSubMode_inputPassword() = default;

int LSubMode_inputPassword::update() {
    // The first update reads no keys, so the press that opened the window cannot also answer it.
    if (state_ == 0) {
        state_ = 1;
        return 0;
    }
    if (context_.pressed(KEY_B)) {
        context_.playSoundEffect(kSeCancel);
        // A cancel reports the value as edited so far, not the one the window opened with.
        if (listener_) listener_->onPassword(true, value_);
        return 1;
    }
    if (context_.pressed(KEY_A)) {
        context_.playSoundEffect(kSeConfirm);
        if (listener_) listener_->onPassword(false, value_);
        return 1;
    }
    if (context_.repeated(KEY_LEFT)) {
        context_.playSoundEffect(kSeCursor);
        // Digits are numbered from the right, so left moves to a higher index and wraps from the
        // leftmost to 0.
        digit_ = digit_ + 1 >= digitCount_ ? 0 : std::max(digit_ + 1, 0);
    }
    if (context_.repeated(KEY_RIGHT)) {
        context_.playSoundEffect(kSeCursor);
        digit_ = digit_ == 0 ? digitCount_ - 1 : (digit_ < 0 ? 0 : digit_ - 1);
    }
    const std::int32_t before = value_;
    if (digit_ >= 0 && digit_ < digitCount_) {
        // Both directions count from the unchanged value_, so if up and down arrive together, down
        // wins.
        std::int32_t next = value_;
        if (context_.repeated(KEY_UP)) {
            context_.playSoundEffect(kSeCursor);
            next = countDigit(+1);
        }
        if (context_.repeated(KEY_DOWN)) {
            context_.playSoundEffect(kSeCursor);
            next = countDigit(-1);
        }
        // The limit applies to the whole number: with a maximum of 5000, raising the thousands of
        // 4500 gives 5500 and ends at 5000.
        value_ = clampInt(next, minValue_, maxValue_);
    }
    if (digit_ != drawnDigit_ || value_ != before) redraw();
    return 0;
}

// Turns one digit without carrying into its neighbours. For 1290 and digit 1 the unit is 10 and d
// is 9, so up gives 1290 - 90 = 1200; down on digit 0 gives 1290 + 9 = 1299.
std::int32_t LSubMode_inputPassword::countDigit(std::int32_t by) const {
    using namespace input_password;
    const std::int32_t unit = powerOfTen(digit_);
    const std::int32_t d = value_ / unit % 10;
    if (by > 0) return d == 9 ? value_ - 9 * unit : value_ + unit;
    return d == 0 ? value_ + 9 * unit : value_ - unit;
}

void LSubMode_inputPassword::redraw() {
    if (!shown_) return;
    drawnDigit_ = digit_;
    digits_->setTextf(u"%04d", value_);
    // Each digit is 10 wide: with four digits, digit 0 puts the arrows at 73.5 from the origin and
    // digit 3 at 43.5.
    const float x = originX_ + 43.0f + float(digitCount_ - digit_ - 1) * 10.0f + 0.5f;
    up_->setPosition(x, originY_ + 14.0f, 0.0f);
    down_->setPosition(x, originY_ + 38.0f, 0.0f);
}

void LSubMode_inputPassword::setShown(bool shown) {
    shown_ = shown;
    frame_->setVisible(shown);
    up_->setVisible(shown);
    down_->setVisible(shown);
    title_.setVisible(shown);
    digits_->setVisible(shown);
}

void LSubMode_inputPassword::suspend() {
    setShown(false);
}

void LSubMode_inputPassword::resume() {
    // Has to come first, because redraw() returns at once while the window is hidden.
    setShown(true);
    redraw();
}
