/*
 * Builds the layers of the level-up screen once and afterwards only moves, scales, hides or
 * rewrites them. The constructor places what stays fixed, while the bars, the numbers and the
 * highlight stay unfinished until the draw methods are called with the board's values. The blink
 * and the prompt's pulse run as layer behaviours registered outside this object, so the destructor
 * has to take them off again.
 */
#include "game/menus/level_up_screen.h"

#include <algorithm>

#include "game/menus/menu_screen_kit.h"
#include "game/ui/layer_behavior.h"

namespace {

constexpr std::uint16_t kLevelUpPanelSet = 65, kHighlightSet = 66, kLevelUpRowSet = 67,
                        kRaisedGlyphs = 68, kUnchangedGlyphs = 69, kLevelUpBarSet = 71,
                        kPromptSet = 36;
constexpr std::uint16_t kRowFrame = 1, kPointsLabel = 12;
// The space is among the glyphs because the %3d and %4d formats pad short numbers with it.
constexpr std::u16string_view kGlyphs = u" 0123456789";
// Larger priorities draw first; the highlight's tint blinks over the cursor row.
constexpr std::int32_t kLevelUpBackPriority = 9, kLevelUpPanelPriority = 8, kLevelUpRowPriority = 7,
                       kValuePriority = 6, kHighlightPriority = 3;

struct RowPlace {
    float x, y;
    std::uint16_t labelFrame;
};
constexpr std::array<RowPlace, kLevelUpRowCount> kRows = {
    {{0, 100, 2}, {0, 116, 3}, {0, 132, 4}, {0, 148, 5}, {0, 164, 6}, {0, 180, 7}}};
static_assert(kRows.size() == kLevelUpRowCount);
constexpr float kBarX = 38, kPointWidth = 2;

RRef<LAnimeTextLayer> glyphText(std::uint16_t glyphs, float x, float y) {
    RRef<LAnimeTextLayer> text = makeRef<LAnimeTextLayer>(0, kValuePriority);
    text->setGlyphSet(glyphs, kGlyphs, 0);
    text->setPosition(x, y, 0);
    return text;
}

}  // namespace

LLevelUpScreen::LLevelUpScreen()
    : backdrop_(makeFrameLayer(kLevelUpPanelSet, 1, kLevelUpBackPriority, 0, 0)),
      panel_(makeFrameLayer(kLevelUpPanelSet, 2, kLevelUpPanelPriority, 12, 0)),
      highlight_(makeFrameLayer(kHighlightSet, 0, kHighlightPriority, 0, 0)),
      pointsLabel_(makeFrameLayer(kLevelUpRowSet, kPointsLabel, kLevelUpRowPriority, 288, 76)),
      prompt_(makeFrameLayer(kPromptSet, 1, kLevelUpRowPriority, 32, 210)),
      points_(glyphText(kRaisedGlyphs, 350, 77)) {
    addLayerBehavior(std::make_unique<LLayerBehavior_blinkAlpha>(highlight_, 60, 1.0f, 0.2f));
    // The highlight stays hidden until drawCursor gives it a valid row.
    highlight_->setVisible(false);
    for (std::size_t r = 0; r < kRows.size(); ++r) {
        const RowPlace& at = kRows[r];
        labels_[r] =
            makeFrameLayer(kLevelUpRowSet, at.labelFrame, kLevelUpRowPriority, at.x - 3, at.y);
        frames_[r] =
            makeFrameLayer(kLevelUpRowSet, kRowFrame, kLevelUpRowPriority, at.x + 36, at.y + 2);
        // Only the height is final here. drawStatBar sets x and the width later and keeps this y.
        for (int k = 0; k < kBarPieces; ++k)
            bars_[r][std::size_t(k)] =
                makeFrameLayer(kLevelUpBarSet, std::uint16_t(k + 1), kValuePriority, 0, at.y + 4);
        values_[r] = glyphText(kUnchangedGlyphs, at.x + 360, at.y + 1);
    }
}

LLevelUpScreen::~LLevelUpScreen() {
    // The behaviours were given references to these two layers, and a pulse may still be running
    // when the screen goes.
    removeLayerBehaviors(highlight_.get());
    removeLayerBehaviors(prompt_.get());
}

void LLevelUpScreen::drawCursor(int row) {
    if (row < 0 || row >= kLevelUpRowCount) {
        highlight_->setVisible(false);
        return;
    }
    const RowPlace& at = kRows[std::size_t(row)];
    highlight_->setPosition(at.x, at.y, 0);
    highlight_->sprite()->position = 1;
    highlight_->sprite()->applyFrame();
    highlight_->setVisible(true);
}

void LLevelUpScreen::drawStatBar(int row, int a, int b, int c, int d) {
    if (row < 0 || row >= kLevelUpRowCount) return;
    // The leading 0 lets each piece run from one end to the next. For ends 40, 40, 40, 45 the
    // first piece starts at x 38 and is 40 points wide, the middle two are empty, and the last
    // starts at 38 + 2 * 40 = 118 and is 5 points wide.
    const std::array<int, kBarPieces + 1> ends = {0, a, b, c, d};
    for (int k = 0; k < kBarPieces; ++k) {
        LAnimeLayer& piece = *bars_[std::size_t(row)][std::size_t(k)];
        piece.setPosition(kBarX + kPointWidth * float(ends[std::size_t(k)]), piece.position().y, 0);
        // The position is in pixels but the scale is in points. An end lower than the one before
        // it gives an empty piece instead of a negative scale.
        piece.setScale(float(std::max(0, ends[std::size_t(k) + 1] - ends[std::size_t(k)])), 1.0f);
    }
    LAnimeTextLayer& value = *values_[std::size_t(row)];
    // The glyph set is chosen on every call, so a value taken back down to its start returns to
    // the unchanged glyphs.
    value.setGlyphSet(c == d ? kUnchangedGlyphs : kRaisedGlyphs, kGlyphs, 0);
    value.setTextf(u"%3d", std::clamp(d, 0, 999));
}

void LLevelUpScreen::setPoints(int points) {
    // The clamp keeps the text within its four places and limits only what is shown, not the
    // board's points.
    points_->setTextf(u"%4d", std::clamp(points, 0, 9999));
}

void LLevelUpScreen::pulseConfirmPrompt() {
    addLayerBehavior(std::make_unique<LLayerBehavior_changeScale>(prompt_, 10, 1.1f, 1.0f));
}
