/*
 * Runs the ranking screen as a state machine that update advances by at most one state a step.
 * Once the leaderboards are ready it alternates between 110, a download running, and 100,
 * browsing: requestDownload blanks the rows and enters 110, fillRows shows the finished download,
 * and a tab turn in browse begins the next round. B, or an error noted by the board, leads through
 * the fade in 2000 to the exit in 2001. start must come before update, because it creates the
 * board and the layers that the states use.
 */
#include "game/online_modes/ranking_mode.h"

#include <numbers>

#include "game/app/game_app.h"
#include "game/menus/menu_screen_kit.h"
#include "game/ui/layer_behavior.h"

namespace ranking_mode {
namespace lb = steam_leaderboard;

constexpr int kPlayModeSelect = 17;
constexpr std::uint16_t kSheetSet = 79, kLabelSet = 36, kSpinnerSet = 30;
constexpr std::uint16_t kBackdrop = 1, kLeftArrow = 5, kRightArrow = 6, kLabel = 2, kSpinner = 3;
// Larger priorities draw first.
constexpr std::int32_t kBackPriority = 7, kPartPriority = 3;
constexpr int kSpinnerSteps = 60, kArrowNudgeSteps = 10;
constexpr float kArrowNudge = 5.0f;
// The row texts: row i at y 40 + 16 i; rank from x 42, name from 92, title from 244, score
// ending at 355.
constexpr float kRowTop = 40, kRowHeight = 16, kRankX = 42, kNameX = 92, kTitleX = 244,
                kScoreRight = 355;

struct TabMarker {
    std::uint16_t frame;
    float x, y;
};
// By tab: around the player, the world top, the friends top.
constexpr TabMarker kTabMarkers[3] = {
    {3, 217.8f, 219.5f}, {2, 127.5f, 219.0f}, {4, 308.5f, 218.5f}};

// Starts the arrow off its place by `from` and slides it back to rest. The running behaviour is
// removed first, so quick turns do not stack two moves on one arrow.
void nudge(const RRef<LAnimeLayer>& arrow, float from) {
    removeLayerBehaviors(arrow.get());
    addLayerBehavior(std::make_unique<LLayerBehavior_moveOffset>(arrow, LVec3{from, 0, 0},
                                                                 LVec3{0, 0, 0}, kArrowNudgeSteps));
}

// Behaviours go first: nudge hands each one a counted reference to its layer, so clearing only the
// field could leave the layer alive. An empty reference is skipped, which lets finish run even if
// nothing was created.
void drop(RRef<LAnimeLayer>& layer) {
    if (!layer) return;
    removeLayerBehaviors(layer.get());
    layer = nullptr;
}
}  // namespace ranking_mode

void LGameMode_netRanking::start() {
    using namespace ranking_mode;
    background_ = makeFrameLayer(kSheetSet, kBackdrop, kBackPriority, 0, 0);
    label_ = makeFrameLayer(kLabelSet, kLabel, kPartPriority, 10, 220);
    leftArrow_ = makeFrameLayer(kSheetSet, kLeftArrow, kPartPriority, 110, 218);
    rightArrow_ = makeFrameLayer(kSheetSet, kRightArrow, kPartPriority, 367, 218);
    tabMarker_ = makeFrameLayer(kSheetSet, 0, kPartPriority, 0, 0);
    spinner_ = makeFrameLayer(kSpinnerSet, kSpinner, kBackPriority, 200, 120);
    spinner_->setVisible(false);
    spinnerStep_ = 0;
    state_ = 0;
    // The board listens to the leaderboard's errors from here on.
    board_ = std::make_unique<LRankingBoard>();
    // Reads the tab from board_, so the board has to exist by now.
    placeTabMarker();
    kit_.fadeToBlack(0);
}

void LGameMode_netRanking::finish() {
    using namespace ranking_mode;
    // Destroying the board also takes it off the leaderboard client's error listener.
    board_.reset();
    for (RRef<LAnimeLayer>* layer :
         {&background_, &label_, &leftArrow_, &rightArrow_, &tabMarker_, &spinner_})
        drop(*layer);
}

bool LGameMode_netRanking::spinnerShown() const {
    return spinner_ && spinner_->visible();
}

int LGameMode_netRanking::update() {
    using namespace ranking_mode;
    // The board never clears its error flag. Without the bound of 2000, each step would start the
    // fade again and 2001 would never be reached.
    if (state_ < 2000 && board_->errorSeen()) leaveOnError();
    switch (state_) {
        case 0:
            // 0 keeps waiting and 1 goes on; any other value leaves at once, with no fade out
            // because the menu has not been faded in yet.
            switch (lb::getLeaderboardState()) {
                case 0:
                    return 0;
                case 1:
                    kit_.startMenuMusicAndFadeIn();
                    state_ = 1;
                    return 0;
                default:
                    kit_.requestMode(kPlayModeSelect, 0);
                    return 1;
            }
        case 1:
            state_ = 10;
            return 0;
        case 10:
            state_ = 11;
            return 0;
        case 11:
            requestDownload();
            return 0;
        case 110:
            if (!board_->downloadDone()) {
                spinnerStep_ = (spinnerStep_ + 1) % kSpinnerSteps;
                // One full turn takes 60 steps, so step 15 stands at a quarter turn, pi / 2.
                spinner_->setRotation(float(spinnerStep_) / float(kSpinnerSteps) * 2.0f *
                                      std::numbers::pi_v<float>);
                return 0;
            }
            fillRows();
            spinner_->setVisible(false);
            state_ = 100;
            return 0;
        case 100:
            if (finishRequested) return 1;
            browse();
            return 0;
        // Whoever sets this state has already started the fade; the mode change waits until it has
        // ended.
        case 2000:
            if (!kit_.fading()) state_ = 2001;
            return 0;
        case 2001:
            kit_.requestMode(kPlayModeSelect, 0);
            return 1;
        default:
            return 0;
    }
}

void LGameMode_netRanking::browse() {
    // B counts only when newly pressed, and wins over an arrow key in the same step. The arrows
    // use the repeating keys, so holding one goes on turning tabs, but not during a download,
    // since browse runs only in state 100.
    const LMenuPortKeys keys = kit_.keys();
    if (keys.pressed & KEY_B) {
        kit_.sound(kSeCancel);
        kit_.fadeToBlack(kMenuFadeSteps);
        state_ = 2000;
    } else if (keys.repeated & KEY_LEFT) {
        turnTab(true);
    } else if (keys.repeated & KEY_RIGHT) {
        turnTab(false);
    }
}

void LGameMode_netRanking::turnTab(bool left) {
    using namespace ranking_mode;
    kit_.sound(kSeCursor);
    if (left) {
        // Both arrows spring from 5 pixels inward: the left one, at 110, starts from 115, and the
        // right one, at 367, from 362.
        nudge(leftArrow_, kArrowNudge);
        board_->turnLeft();
    } else {
        nudge(rightArrow_, -kArrowNudge);
        board_->turnRight();
    }
    // The tab has already changed, so this asks for the new tab's rows; the marker stays on the
    // old tab until fillRows moves it.
    requestDownload();
}

// A download that cannot start (the board was lost) finishes at once with no rows.
void LGameMode_netRanking::requestDownload() {
    board_->requestDownload();
    spinner_->setVisible(true);
    // Empty strings, not dashes, so the old tab's rows do not stay up while the new ones load.
    rows_.fill(LRankingRow{});
    showRows();
    state_ = 110;
}

void LGameMode_netRanking::leaveOnError() {
    kit_.fadeToBlack(kMenuFadeSteps);
    state_ = 2000;
}

void LGameMode_netRanking::fillRows() {
    // Measures with names_, the text that draws the column, so the shortening matches the width on
    // screen.
    const LTextMeasure measure = [this](std::u16string_view text) {
        return float(names_.measureText(text, 0).width);
    };
    rows_ = board_->rows(kit_.japanese(), steam_leaderboard::getLeaderboardEntryCount(), measure);
    showRows();
    placeTabMarker();
}

void LGameMode_netRanking::showRows() {
    using namespace ranking_mode;
    // The texts are emptied first because the loop below only appends to them.
    for (RFontText* text : std::initializer_list<RFontText*>{&ranks_, &names_, &titles_, &scores_})
        text->clear();
    for (int i = 0; i < kRankingRows; ++i) {
        const LRankingRow& row = rows_[std::size_t(i)];
        const float y = kRowTop + kRowHeight * float(i);
        ranks_.setPen(kRankX, y, 0);
        ranks_.append(row.rank);
        names_.setPen(kNameX, y, 0);
        names_.append(row.name);
        titles_.setPen(kTitleX, y, 0);
        titles_.append(row.title);
        // Right-aligned by moving the pen back by the text's width: a score 30 pixels wide starts
        // at 325 and ends at 355.
        scores_.setPen(kScoreRight - float(scores_.measureText(row.score, 0).width), y, 0);
        scores_.append(row.score);
    }
}

void LGameMode_netRanking::placeTabMarker() {
    using namespace ranking_mode;
    const TabMarker& m = kTabMarkers[board_->tab()];
    LAnimeSprite& sprite = *tabMarker_->sprite();
    // position takes the frame number here, not a place on the screen; that is set on the layer
    // below.
    sprite.position = m.frame;
    sprite.applyFrame();
    tabMarker_->setPosition(m.x, m.y, 0);
}
