/*
 * Puts the event message window on screen, doing what the window's state machine asks through the
 * LEventMessageOutput interface. The constructor fixes the place, spacing and tag of the message
 * and name texts, which live as long as the object. The frames are made anew by openFrames for a
 * message and dropped by releaseFrames, so they can be null in between. Glyphs are then appended
 * one at a time, and can be recoloured later by their index.
 */
#include "game/events/event_message_screen.h"

#include <algorithm>

#include "engine/graphics/sprite.h"
#include "game/app/menu_sounds.h"
#include "game/ui/frame_layer.h"

namespace {

constexpr std::uint16_t kFrameSet = 35;
constexpr std::int16_t kTextTag = 6;
constexpr RColor kNameColour{0.92549f, 0.70980f, 0.31765f, 1};

RColor toColour(const LMessageColour& c) {
    return {c.r, c.g, c.b, c.a};
}

void placeText(RFontText& text, std::int16_t x, std::int16_t y, std::int16_t letterSpacing) {
    text.setOrigin(x, y);
    text.setBox(400, 64);
    text.setSpacing(letterSpacing, -1);
    text.setTag(kTextTag);
}

}  // namespace

LEventMessageOutput_screen::LEventMessageOutput_screen(bool japanese,
                                                       std::function<void()> stopNarration)
    : letterSpacing_(japanese ? -1 : 0), stopNarration_(std::move(stopNarration)) {
    placeText(message_, 40, 184, letterSpacing_);
    placeText(name_, 34, 165, letterSpacing_);
    name_.setColor(kNameColour);
}

// Defined here because the header just forward-declares LFrameLayer, and releasing the frame
// references needs the full type.
LEventMessageOutput_screen::~LEventMessageOutput_screen() = default;

void LEventMessageOutput_screen::openFrames(std::u16string_view speaker) {
    messageFrame_ = makeRef<LFrameLayer>(0, 3);
    messageFrame_->setPieces(kFrameSet, 1, 6, 2, 8, 5, 9, 3, 7, 4);
    messageFrame_->width = 412;
    messageFrame_->height = 80;
    messageFrame_->setPosition(200, 208, 0);
    // Without a speaker an existing plate would stay, so releaseFrames has to come before a new
    // message.
    if (speaker.empty()) return;
    // The plate grows with the name: a text 60 wide gives 118 and is raised to 148, one 120 wide
    // gives 178.
    const float width = std::max(148.0f, name_.measureText(speaker, 0).width + 58.0f);
    namePlate_ = makeRef<LFrameLayer>(0, 3);
    namePlate_->setHorizontalPieces(kFrameSet, 11, 12, 13);
    namePlate_->width = width;
    namePlate_->height = 32;
    // The position is the plate's centre, so half the width plus 8 keeps the left edge at x 8 for
    // any width.
    namePlate_->setPosition(width / 2 + 8, 172, 0);
    name_.clear();
    name_.append(speaker);
}

void LEventMessageOutput_screen::releaseFrames() {
    messageFrame_ = {};
    namePlate_ = {};
}

bool LEventMessageOutput_screen::appendMessage(char16_t c, const LMessageColour& colour) {
    message_.setColor(toColour(colour));
    message_.append(std::u16string_view(&c, 1));
    // Full is reported after the glyph has been added, so that glyph still belongs to this page.
    return message_.full();
}

void LEventMessageOutput_screen::setGlyphColour(int first, int count,
                                                const LMessageColour& colour) {
    // The end is counted from the unclamped first: first -2 with count 5 colours glyphs 0 to 2.
    // Indices without a sprite are skipped.
    for (int i = std::max(first, 0); i < first + count; ++i)
        if (RRef<RSprite> glyph = message_.glyphSprite(static_cast<std::uint32_t>(i)))
            glyph->setColor(colour.r, colour.g, colour.b, colour.a);
}

void LEventMessageOutput_screen::showCursor(LMessagePoint at, char16_t glyph,
                                            const LMessageColour& colour) {
    cursor_.setOrigin(static_cast<std::int16_t>(at.x), static_cast<std::int16_t>(at.y));
    cursor_.setColor(toColour(colour));
    cursor_.setText(std::u16string_view(&glyph, 1));
}

void LEventMessageOutput_screen::setVisible(bool visible) {
    message_.setVisible(visible);
    name_.setVisible(visible);
    cursor_.setVisible(visible);
    // Either frame may be null: both before opening, the plate also when there is no speaker.
    if (messageFrame_) messageFrame_->setVisible(visible);
    if (namePlate_) namePlate_->setVisible(visible);
}

void LEventMessageOutput_screen::playSoundEffect(int id) {
    menuSounds().playSoundEffect(id);
}
