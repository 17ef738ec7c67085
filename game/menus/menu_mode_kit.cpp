/*
 * Gives the menu modes one way to reach the application's services, and runs the table-driven
 * steps of a screen's way in and out. The kit holds just the application reference and looks each
 * service up when called, so it is cheap to make on the spot. Saving takes two calls in order, the
 * notice first and the save with its result in a later step. runMenuStep does one row of work per
 * call and reports when the mode should end.
 */
#include "game/menus/menu_mode_kit.h"

#include <algorithm>

#include "engine/core/input/input_manager.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/app/screen_effects.h"
#include "game/ui/dialog_launchers.h"

namespace menu_mode_kit {
constexpr int kMenuPort = 0;
constexpr int kNoticeStyle = 1;
constexpr int kTitleReturnWait = 60;
constexpr int kMusicStopFadeMs = 30;
constexpr std::array<float, 4> kBlack{0.0f, 0.0f, 0.0f, 1.0f};
}  // namespace menu_mode_kit

LGameData& LMenuModeKit::data() const {
    return app().services().save->gameData();
}

bool LMenuModeKit::japanese() const {
    return app().language() == GameApp::kLanguageJapanese;
}

// With no input manager or no port the three masks stay 0, so callers read it as no keys and need
// no check of their own.
LMenuPortKeys LMenuModeKit::keys() const {
    using namespace menu_mode_kit;
    RInputManager* input = RInputManager::instance();
    RInput* port = input ? input->port(kMenuPort) : nullptr;
    if (!port) return {};
    return {port->pressed(), port->repeated(), port->held()};
}

void LMenuModeKit::sound(int id) const {
    app().services().sound->playSoundEffect(id);
}

void LMenuModeKit::startMenuMusicAndFadeIn(int bgm) const {
    LGameSound& music = *app().services().sound;
    if (music.currentBgmId() != bgm) music.playBgm(bgm);
    app().services().screens->fadeIn(kAllScreens, kMenuFadeSteps);
}

void LMenuModeKit::fadeToBlack(int steps) const {
    using namespace menu_mode_kit;
    app().services().screens->fadeOut(kAllScreens, kBlack, steps);
}

bool LMenuModeKit::fading() const {
    return app().services().screens->isFading(kAllScreens);
}

bool LMenuModeKit::subModeOpen() const {
    return app().subModeCount() > 0;
}

void LMenuModeKit::requestMode(int id, int stage) const {
    app().requestGameMode(id, stage);
}

// The leading :: picks the free function; the bare name would find this member, which takes no
// arguments.
void LMenuModeKit::showSavingNotice() const {
    ::showSavingNotice(app(), japanese());
}

void LMenuModeKit::saveAndSayHow() const {
    const int code = app().services().save->saveGameData();
    showSaveResult(app(), japanese(), code);
}

// Does not wait by itself: the caller keeps the returned count and spends it a step at a time, for
// instance with spendWaitStep.
int LMenuModeKit::stopMusicForTitleReturn() const {
    using namespace menu_mode_kit;
    if (!data().play.titleReturn) return 0;
    app().services().sound->stopBgm(kMusicStopFadeMs);
    return kTitleReturnWait;
}

bool runMenuStep(std::span<const LMenuStep> steps, const LMenuModeKit& kit, int& state) {
    // The first row for a state wins if two name it. A state without a row is left unchanged and
    // the result is false, the same as for a row that ran without ending the mode.
    const auto row = std::ranges::find(steps, state, &LMenuStep::state);
    if (row == steps.end()) return false;
    switch (row->kind) {
        case LMenuStepKind::openMenu:
            kit.startMenuMusicAndFadeIn(row->bgm);
            break;
        case LMenuStepKind::fadeIn:
            kit.app().services().screens->fadeIn(kAllScreens, kMenuFadeSteps);
            break;
        case LMenuStepKind::pass:
            break;
        case LMenuStepKind::afterFade:
            // Returning here skips the move to next, so the same row is tried again on each call
            // until the fade is over.
            if (kit.fading()) return false;
            break;
        case LMenuStepKind::fadeOut:
            kit.fadeToBlack(kMenuFadeSteps);
            break;
        case LMenuStepKind::askMode:
            // The state stays on this row and its next is not used, so a further call would ask
            // for the mode again.
            kit.requestMode(row->mode, 0);
            return true;
    }
    // The new state's row waits for the next call, which is what makes even a pass row last one
    // step.
    state = row->next;
    return false;
}

void showSavingNotice(GameApp& app, bool japanese) {
    using namespace menu_mode_kit;
    app.services().ui->showNotice(
        japanese ? u"セーブデータを保存しています..." : u"Saving data... ", kNoticeStyle);
}

void showSaveResult(GameApp& app, bool japanese, int result) {
    // The notice comes down before either message opens, whichever way the save went.
    app.services().ui->hideNotice();
    if (result != 0)
        openDialog(
            nullptr,
            japanese ? u"セーブデータを保存できませんでした" : u"Unable to update save data.", 0,
            -1);
    else
        openDialog(nullptr, japanese ? u"セーブデータを保存しました" : u"Successfully saved!", 0,
                   kSavedMessageSteps);
}
