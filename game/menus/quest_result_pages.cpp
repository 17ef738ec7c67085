/*
 * Owns the layers and texts of both result pages and switches between them by showing and hiding
 * parts. The constructor makes the layers that last as long as the view; buildCommon() renews the
 * row icons at every page change, which leaves them blank until drawRows() runs. The two page
 * methods set titles, totals and amounts, while the small setters are cheap enough to be called on
 * every step. Texts that end at a fixed right edge are measured first and then placed.
 */
#include "game/menus/quest_result_pages.h"

#include <algorithm>

#include "engine/core/text/string_format.h"
#include "game/menus/menu_screen_kit.h"
#include "game/objects/item_table.h"
#include "game/save/save_record.h"
#include "game/ui/layer_behavior.h"

namespace quest_result_pages {

constexpr std::uint16_t kPageSet = 80, kPromptSet = 81, kBarSet = 82, kIconSet = 41, kArrowSet = 34,
                        kLevelGlyphs = 56;
constexpr std::uint16_t kBackdrop = 1, kHeader = 2, kListPanel = 3, kExperiencePanel = 4,
                        kLevelUpSign = 5, kGoldIcon = 6, kStartBar = 1, kExperienceBar = 2;
// Larger priorities draw first: the backdrop, the panels, then what stands on them.
constexpr std::int32_t kBackPriority = 9, kPanelPriority = 8, kExperiencePanelPriority = 7,
                       kPartPriority = 6, kExperienceBarPriority = 3, kStartBarPriority = 2,
                       kSignPriority = 1;
constexpr std::int16_t kTextPriority = 3;
constexpr float kListX = 134, kListY = 55, kRowHeight = 16, kRowTextX = 152;
constexpr float kBarX = 122, kBarY = 202, kBarSlivers = 84;
constexpr float kSignX = 210, kSignY = 186, kSignRise = 10;
constexpr float kAmountRight = 300, kTimeRight = 270;
constexpr RColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr RColor kYellow{1.0f, 1.0f, 0.0f, 1.0f};

// Makes an arrow that bobs one pixel up and down in a loop. It starts at (0, 0) and gets its place
// from buildCommon().
RRef<LAnimeLayer> scrollArrow(std::uint16_t frame) {
    RRef<LAnimeLayer> arrow = makeFrameLayer(kArrowSet, frame, kPartPriority, 0, 0);
    addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(arrow, LVec3{0, -1, 0},
                                                                     LVec3{0, 1, 0}, 8, 22));
    return arrow;
}

void drop(RRef<LAnimeLayer>& layer) {
    if (!layer) return;
    // The behaviours are looked up by the layer's address, so they have to go before the reference
    // is let go.
    removeLayerBehaviors(layer.get());
    layer = nullptr;
}

}  // namespace quest_result_pages

LQuestResultPages::LQuestResultPages() {
    using namespace quest_result_pages;
    // Made in the order of the members, as every layer joins the scene when it is made.
    backdrop_ = makeFrameLayer(kPageSet, kBackdrop, kBackPriority, 0, 0);
    header_ = makeCentredFrameLayer(kPageSet, kHeader, kPanelPriority, 200, 32);
    listPanel_ = makeFrameLayer(kPageSet, kListPanel, kPanelPriority, 0, 0);
    experiencePanel_ =
        makeCentredFrameLayer(kPageSet, kExperiencePanel, kExperiencePanelPriority, 200, 206);
    nextPrompt_ = makeCentredFrameLayer(kPromptSet, 1, kPartPriority, 54, 226);
    backPrompt_ = makeCentredFrameLayer(kPromptSet, 2, kPartPriority, 118, 226);
    upArrow_ = scrollArrow(1);
    downArrow_ = scrollArrow(2);
    // Frames 6 and 7, two pixels below the amounts' origins at y 152 and 168.
    goldIcons_ = {makeFrameLayer(kIconSet, kGoldIcon, kPartPriority, 98, 154),
                  makeFrameLayer(kIconSet, kGoldIcon + 1, kPartPriority, 98, 170)};
    experienceBar_ = makeFrameLayer(kBarSet, kExperienceBar, kExperienceBarPriority, kBarX, kBarY);
    // Lies at the same place as the experience bar and is drawn after it, so only the experience
    // gained beyond the start shows past its end.
    startBar_ = makeFrameLayer(kBarSet, kStartBar, kStartBarPriority, kBarX, kBarY);
    sign_ = makeFrameLayer(kPageSet, kLevelUpSign, kSignPriority, 0, 0);
    level_ = makeRef<LAnimeTextLayer>(0, kExperienceBarPriority);
    // The string lists the characters the glyphs stand for. The space is needed because setLevel()
    // pads to two places, so level 7 is written as a space and a 7.
    level_->setGlyphSet(kLevelGlyphs, u" 0123456789-.", -2);
    level_->setPosition(98, 200, 0);
    // Hidden until showLevelUpSign() is asked to show it.
    sign_->setVisible(false);
    for (RFontText* text : std::initializer_list<RFontText*>{&rows_, &times_, &title_, &labels_,
                                                             &goldFound_, &completionGold_})
        text->setPriority(kTextPriority);
}

LQuestResultPages::~LQuestResultPages() {
    using namespace quest_result_pages;
    // The arrows carry their loop, and the next prompt may still be in the middle of a pulse; the
    // other layers get no behaviours here.
    drop(upArrow_);
    drop(downArrow_);
    drop(nextPrompt_);
}

// Both pages: new row icons, the list panel and the arrows in place.
void LQuestResultPages::buildCommon() {
    using namespace quest_result_pages;
    // Assigning over the old icons releases them; the new ones start at frame 0, the empty
    // picture.
    for (RRef<LAnimeLayer>& icon : rowIcons_)
        icon = makeFrameLayer(kIconSet, 0, kPartPriority, 0, 0);
    centreFrameLayerOn(*listPanel_, 200, 144);
    centreFrameLayerOn(*upArrow_, 200, 49);
    centreFrameLayerOn(*downArrow_, 200, 140);
}

// The backdrop, header, list panel, title and labels serve both pages and are left alone.
void LQuestResultPages::showRewardsParts(bool shown) {
    experiencePanel_->setVisible(shown);
    for (RRef<LAnimeLayer>& icon : goldIcons_) icon->setVisible(shown);
    goldFound_.setVisible(shown);
    completionGold_.setVisible(shown);
    experienceBar_->setVisible(shown);
    startBar_->setVisible(shown);
    level_->setVisible(shown);
}

void LQuestResultPages::showItemsPage(std::size_t entries, const LResultTimeLines& times,
                                      bool japanese) {
    using namespace quest_result_pages;
    buildCommon();
    showRewardsParts(false);
    title_.setOrigin(160, 24);
    title_.setText(japanese ? u"取得したアイテム" : u"Items Found");
    labels_.setOrigin(244, 144);
    // The cap keeps the total within the three places of the format.
    labels_.setTextFormat(japanese ? u"合計 %3d個" : u"Total:  %3d",
                          int(std::min<std::size_t>(entries, 999)));
    // Cleared before the early return, so that lines from an earlier showing do not remain when
    // there is no clear time.
    times_.clear();
    if (times.clear.empty()) return;
    if (!times.best.empty()) appendTimeLine(times.best, 172);
    // The clear time stays at y 188 even without a best time above it.
    appendTimeLine(times.clear, 188);
    if (!times.newRecord) return;
    // Starts ten pixels to the right of the time lines' common end at x 270.
    times_.setPen(280, 188, 0);
    times_.setColor(kYellow);
    times_.append(japanese ? u"記録更新！" : u"New Record!");
}

void LQuestResultPages::showRewardsPage(std::int32_t goldFound, std::int32_t completionGold,
                                        int level, bool japanese) {
    buildCommon();
    // The time lines belong to the items page, but the list panel behind them stays on both.
    times_.clear();
    showRewardsParts(true);
    title_.setOrigin(japanese ? 165 : 150, 24);
    title_.setText(japanese ? u"クエスト報酬" : u"Quest Rewards");
    labels_.setOrigin(118, 152);
    labels_.setText(japanese ? u"取得ゴールド合計\nクエスト報酬" : u"Gold Found\nCompletion Bonus");
    setAmountText(goldFound_, formatWString(u"%dG", int(goldFound)), 152);
    setAmountText(completionGold_, formatWString(u"%dG", int(completionGold)), 168);
    setLevel(level);
}

// The amount ends at x 300.
void LQuestResultPages::setAmountText(RFontText& text, std::u16string_view amount, std::int16_t y) {
    using namespace quest_result_pages;
    // The origin follows from the measured width: an amount 40 pixels wide starts at x 260. The
    // text is emptied before the append, as an earlier amount may still be in it.
    const std::int32_t width = text.measureText(amount, 0).width;
    text.setOrigin(std::int16_t(kAmountRight - float(width)), y);
    text.clear();
    text.append(amount);
}

// The line ends at x 270; earlier lines stay.
void LQuestResultPages::appendTimeLine(std::u16string_view line, float y) {
    using namespace quest_result_pages;
    // Set for every line, since the record note leaves the colour yellow.
    times_.setColor(kWhite);
    times_.setPen(kTimeRight - float(times_.measureText(line, 0).width), y, 0);
    times_.append(line);
}

void LQuestResultPages::drawRows(const std::vector<LResultEntry>& entries, int top, bool japanese) {
    using namespace quest_result_pages;
    rows_.clear();
    rows_.setColor(kWhite);
    // Goes through all five rows even when fewer entries are left, so that the icons of rows now
    // empty are reset.
    for (int i = 0; i < kRows; ++i) {
        LAnimeSprite& icon = *rowIcons_[std::size_t(i)]->sprite();
        // A negative top counts as 0. With top 2, the rows show entries 2 to 6.
        const std::size_t n = std::size_t(std::max(top, 0) + i);
        const float y = kListY + kRowHeight * float(i);
        icon.position = 0;
        if (n < entries.size()) {
            const LResultEntry& e = entries[n];
            // The range is tested before the cast, which would otherwise wrap an id such as 65537
            // to 1 and show the wrong item.
            const LItemRow* item =
                e.itemId > 0 && e.itemId <= 0xFFFF ? itemRow(std::uint16_t(e.itemId)) : nullptr;
            // The category's icon; a consumable (or an id beyond the table) has none.
            const int category = item ? item->equipCategory : kNoEquipCategory;
            // Equipment category c uses frame c + 1, because frame 0 is the empty one: category 2
            // gives frame 3. Item id 0 marks an entry that became gold.
            icon.position = e.itemId == 0                    ? kGoldIcon
                            : category < kEquipCategoryCount ? float(category + 1)
                                                             : 0.0f;
            rows_.setPen(kRowTextX, y - 2, 0);
            // An id without a table row writes nothing, so its line stays blank.
            if (e.itemId == 0)
                rows_.append(formatWString(u"%dG", int(e.gold)));
            else if (item)
                rows_.append(japanese ? item->nameJp : item->nameEn);
        }
        // Applied to filled and empty rows alike, after the frame number has been settled.
        icon.applyFrame();
        rowIcons_[std::size_t(i)]->setPosition(kListX, y, 0);
    }
}

void LQuestResultPages::setLevel(int level) {
    level_->setTextf(u"%2d", level);
}

void LQuestResultPages::showArrows(bool up, bool down) {
    upArrow_->setVisible(up);
    downArrow_->setVisible(down);
}

void LQuestResultPages::showPrompts(bool next, bool back) {
    nextPrompt_->setVisible(next);
    backPrompt_->setVisible(back);
}

void LQuestResultPages::pulseNextPrompt() {
    addLayerBehavior(std::make_unique<LLayerBehavior_changeScale>(nextPrompt_, 10, 1.1f, 1.0f));
}

void LQuestResultPages::setBars(float progress, float startProgress) {
    using namespace quest_result_pages;
    // The scale is the number of slivers: progress 0.5 gives 42. Clamping keeps the bar inside its
    // panel for fractions outside 0 to 1.
    experienceBar_->setScale(std::clamp(progress, 0.0f, 1.0f) * kBarSlivers, 1.0f);
    startBar_->setScale(std::clamp(startProgress, 0.0f, 1.0f) * kBarSlivers, 1.0f);
}

void LQuestResultPages::showLevelUpSign(bool shown, float a) {
    using namespace quest_result_pages;
    sign_->setVisible(shown);
    if (!shown) return;
    sign_->setColor(1.0f, 1.0f, 1.0f, a);
    // With a falling from 1 to 0 the centre goes from y 196 to 186, so the sign moves up the
    // screen as it fades; at 0.5 it is at 191.
    centreFrameLayerOn(*sign_, kSignX, kSignY + kSignRise * a);
}
