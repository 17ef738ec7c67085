// The level-up screen on the 400 x 240 screen 0, drawn from the level-up sheet's pictures: the
// backdrop and panel, the blinking highlight on the cursor row, each stat row's label, frame,
// value in glyphs (raised values in their own glyphs) and bar (the value the screen opened with,
// then the points added since, two pixels a point), the points left and the confirm prompt. The
// mode decides what shows; this view only draws it. Made by the mode's start and dropped with the
// mode. Main thread only.
//
//   LLevelUpScreen screen;
//   screen.drawStatBar(row, start, start, start, value);
//   screen.drawCursor(board.cursor());
#pragma once

#include <array>

#include "engine/core/memory/ref_counted.h"
#include "game/menus/level_up_board.h"
#include "game/ui/anime_layer.h"
#include "game/ui/anime_text_layer.h"

class LLevelUpScreen {
public:
    static constexpr int kBarPieces = 4;

    LLevelUpScreen();
    ~LLevelUpScreen();
    LLevelUpScreen(const LLevelUpScreen&) = delete;
    LLevelUpScreen& operator=(const LLevelUpScreen&) = delete;

    // The highlight on the row (0..5); any other row hides it.
    void drawCursor(int row);
    // The row's four bar pieces from x 38: a, b - a, c - b and d - c points wide; the value text
    // shows d in the unchanged glyphs when c equals d, else in the raised ones.
    void drawStatBar(int row, int a, int b, int c, int d);
    void setPoints(int points);
    // The confirm prompt grows to 1.1 and settles back over 10 steps.
    void pulseConfirmPrompt();

    const LAnimeLayer& highlight() const { return *highlight_; }
    const LAnimeLayer& barPiece(int row, int piece) const {
        return *bars_[std::size_t(row)][std::size_t(piece)];
    }
    const LAnimeTextLayer& valueText(int row) const { return *values_[std::size_t(row)]; }
    const LAnimeTextLayer& pointsText() const { return *points_; }

private:
    RRef<LAnimeLayer> backdrop_, panel_, highlight_, pointsLabel_, prompt_;
    std::array<RRef<LAnimeLayer>, kLevelUpRowCount> labels_, frames_;
    std::array<std::array<RRef<LAnimeLayer>, kBarPieces>, kLevelUpRowCount> bars_;
    std::array<RRef<LAnimeTextLayer>, kLevelUpRowCount> values_;
    RRef<LAnimeTextLayer> points_;
};
