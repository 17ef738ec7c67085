#include "game/menus/level_up_mode.h"

#include <algorithm>
#include <array>

#include "engine/core/text/string_format.h"
#include "game/app/game_app.h"
#include "game/menus/next_mode_after_quest.h"
#include "game/ui/dialog_launchers.h"

namespace {
constexpr std::array<std::array<std::u16string_view, 2>, kLevelUpRowCount> kRowLabels = {{
    {u"たいりょく", u"Vitality"},
    {u"しんこう", u"Piety"},
    {u"こうげき", u"Attack"},
    {u"ぼうぎょ", u"Defence"},
    {u"せいしん", u"Mind"},
    {u"すばやさ", u"Speed"},
}};
static_assert(kRowLabels.size() == kLevelUpRowCount);
}  // namespace

void LGameMode_levelUp::start() {
    state_ = 0;
    wait_ = 0;
    board_.start(kit_.data());
    screen_ = std::make_unique<LMenuListScreen>();
    drawnPoints_ = drawnCursor_ = -1;
}

// Rows in the board's order with the value and the points added since the screen opened.
void LGameMode_levelUp::drawScreen() {
    std::array<int, kLevelUpRowCount> values{};
    for (int i = 0; i < kLevelUpRowCount; ++i) values[std::size_t(i)] = board_.row(i).value;
    if (!screen_ || (board_.points() == drawnPoints_ && board_.cursor() == drawnCursor_ &&
                     values == drawnValues_))
        return;
    drawnPoints_ = board_.points();
    drawnCursor_ = board_.cursor();
    drawnValues_ = values;
    constexpr RColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
    constexpr RColor kRaised{1.0f, 0.7529412f, 0.0f, 1.0f};
    std::vector<LMenuRow> rows;
    for (int i = 0; i < kLevelUpRowCount; ++i) {
        const LLevelUpRow& row = board_.row(i);
        const std::u16string_view label =
            kit_.text(kRowLabels[std::size_t(i)][0], kRowLabels[std::size_t(i)][1]);
        std::u16string text =
            formatWString(u"%ls %3d", std::u16string(label), std::clamp(row.value, 0, 999));
        if (row.value != row.startValue)
            text += formatWString(u" (+%d)", row.value - row.startValue);
        rows.push_back({std::move(text), row.value != row.startValue ? kRaised : kWhite});
    }
    screen_->drawRows(rows, 0, board_.cursor(), {40, 100, 16, kLevelUpRowCount});
    screen_->setCorner(formatWString(kit_.text(u"のこりポイント %4d", u"Points %4d"),
                                     std::clamp(board_.points(), 0, 9999)));
}

void LGameMode_levelUp::onResult(std::int32_t choice) {
    if (choice == 0) state_ = 200;
}

int LGameMode_levelUp::update() {
    if (wait_ > 0) {
        --wait_;
        return 0;
    }
    switch (state_) {
        case 0:
            kit_.startMenuMusicAndFadeIn();
            state_ = 100;
            break;
        case 100: {
            if (finishRequested) return 1;
            const LMenuPortKeys keys = kit_.keys();
            if (keys.pressed & KEY_A) {
                kit_.sound(kSeDecide);
                if (board_.points() > 0) {
                    openChoiceDialog(
                        this,
                        kit_.text(u"ポイントの振り分けを終了します。\n使わなかったポイントは、\n"
                                  u"次のクエスト終了時に振り分けできます。",
                                  u"You have unspent stat points. If you\nexit now, you will be "
                                  u"able to assign\nthese points after the next quest."),
                        0, kit_.japanese() ? u"次へ進む" : u"Continue",
                        kit_.japanese() ? u"キャンセル" : u"Back");
                } else {
                    state_ = 200;
                }
            } else if (int sound =
                           board_.handleRowInput({keys.pressed, keys.repeated, keys.held})) {
                kit_.sound(sound);
            }
            break;
        }
        case 200:
            kit_.fadeToBlack(kMenuFadeSteps);
            state_ = 201;
            break;
        case 201:
            if (kit_.fading()) break;
            board_.writeBack(kit_.data());
            kit_.showSavingNotice();
            state_ = 202;
            break;
        case 202:
            kit_.saveAndSayHow();
            state_ = 210;
            break;
        case 210:
            wait_ = kit_.stopMusicForTitleReturn();
            state_ = 211;
            break;
        case 211:
            nextModeAfterQuest(kit_.app());
            return 1;
        default:
            break;
    }
    drawScreen();
    return 0;
}
