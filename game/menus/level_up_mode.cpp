#include "game/menus/level_up_mode.h"

#include "game/app/game_app.h"
#include "game/ui/dialog_launchers.h"

namespace {
constexpr int kTitleReturnWait = 60;
constexpr int kMusicStopFadeMs = 30;
}  // namespace

void LGameMode_levelUp::start() {
    state_ = 0;
    wait_ = 0;
    board_.start(kit_.data());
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
            const LMenuKeys keys = kit_.keys();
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
            if (kit_.data().play.titleReturn) {
                kit_.app().services().sound->stopBgm(kMusicStopFadeMs);
                wait_ = kTitleReturnWait;
            }
            state_ = 211;
            break;
        case 211:
            requestModeAfterQuest_notBuilt(kit_);
            return 1;
        default:
            break;
    }
    return 0;
}
