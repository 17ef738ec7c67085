// The quest result's two pages on the 400 x 240 screen 0, drawn from the result sheet's pictures:
// the backdrop, header and list panel of both pages; the five list rows (an item's category icon
// and name, or the gold coin and the gold an owned item became) with the scroll arrows; the items
// page's total and time lines with "New Record!"; the rewards page's gold icons and amounts, the
// experience panel with its two bars and the level in glyphs, and the rising level-up sign; the
// next and back prompts. The mode decides what shows; this view only draws it. Made by the mode's
// start and dropped with the mode. Main thread only.
//
//   LQuestResultPages pages;
//   pages.showItemsPage(found.size(), times, japanese);
//   pages.drawRows(found, list.top(), japanese);
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "game/menus/quest_result_tally.h"
#include "game/ui/anime_layer.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/fixed_text.h"

// The items page's time lines; an empty line is not shown.
struct LResultTimeLines {
    std::u16string best, clear;
    bool newRecord = false;  // "New Record!" after the clear time
};

class LQuestResultPages {
public:
    static constexpr int kRows = 5;

    LQuestResultPages();
    ~LQuestResultPages();
    LQuestResultPages(const LQuestResultPages&) = delete;
    LQuestResultPages& operator=(const LQuestResultPages&) = delete;

    void showItemsPage(std::size_t entries, const LResultTimeLines& times, bool japanese);
    void showRewardsPage(std::int32_t goldFound, std::int32_t completionGold, int level,
                         bool japanese);
    // The visible rows of the entries from the top row.
    void drawRows(const std::vector<LResultEntry>& entries, int top, bool japanese);

    void setLevel(int level);
    void showArrows(bool up, bool down);
    void showPrompts(bool next, bool back);
    // The next prompt grows to 1.1 and settles back over 10 steps.
    void pulseNextPrompt();
    // Both fractions 0..1 of the level's span: 84 slivers of 2 pixels at most.
    void setBars(float progress, float startProgress);
    // The sign fades and sinks with a going from 1 to 0 (its centre at (210, 186 + 10 a)).
    void showLevelUpSign(bool shown, float a = 1.0f);

    const LAnimeLayer& rowIcon(int i) const { return *rowIcons_[std::size_t(i)]; }
    const LAnimeLayer& levelUpSign() const { return *sign_; }
    const LAnimeLayer& experienceBar() const { return *experienceBar_; }
    const LAnimeLayer& upArrow() const { return *upArrow_; }
    const LAnimeLayer& downArrow() const { return *downArrow_; }

private:
    void buildCommon();
    void showRewardsParts(bool shown);
    void setAmountText(RFontText& text, std::u16string_view amount, std::int16_t y);
    void appendTimeLine(std::u16string_view line, float y);

    RRef<LAnimeLayer> backdrop_, header_, listPanel_, experiencePanel_;
    RRef<LAnimeLayer> nextPrompt_, backPrompt_, upArrow_, downArrow_;
    std::array<RRef<LAnimeLayer>, 2> goldIcons_;
    RRef<LAnimeLayer> experienceBar_, startBar_, sign_;
    RRef<LAnimeTextLayer> level_;
    std::array<RRef<LAnimeLayer>, kRows> rowIcons_;
    LText1024 rows_;
    LText128 times_;
    LText64 title_;
    LText128 labels_;
    LText32 goldFound_, completionGold_;
};
