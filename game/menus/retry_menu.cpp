/*
 * Two yes-or-no prompts over a running stage. In both, update() opens a dialog with the object
 * itself as listener, onResult() turns the answer into a state, and a later update() acts on it
 * and returns 1 when the prompt is over. The quit prompt has a longer way for leaving the online
 * game, which may take several updates.
 */
#include "game/menus/retry_menu.h"

#include <string_view>

#include "game/menus/stage_menu_host.h"

namespace retry_menu {
constexpr int kConfirmSkin = 29;
constexpr int kRetryNetExitMode = 20;

constexpr std::u16string_view kRetryJp[] = {u"リトライ", u"いいえ"};
constexpr std::u16string_view kRetryEn[] = {u"Yes", u"No"};
constexpr std::u16string_view kYesNoJp[] = {u"は　い", u"いいえ"};
constexpr std::u16string_view kYesNoEn[] = {u"Yes", u"No"};
constexpr std::u16string_view kHostNoticeJp =
    u"部屋を作成した人は、ゲームが終了するまで\n通信プレイを終了することはできません";
constexpr std::u16string_view kHostNoticeEn =
    u"Host cannot end the session until\nthe game has ended.";
}  // namespace retry_menu

int LSubMode_retryMenu::update() {
    using namespace retry_menu;
    // Only onResult() changes this state, so the code relies on update() not running while the
    // dialog is up.
    if (state_ == 0) {
        const bool jp = host_.japanese();
        host_.openDialog(jp ? u"このクエストをリトライしますか？" : u"Try again?",
                         jp ? kRetryJp : kRetryEn, 0, kConfirmSkin, this);
        return 0;
    }
    return state_ == kAnswered ? 1 : 0;
}

void LSubMode_retryMenu::onResult(std::int32_t choice) {
    if (choice == 0) host_.requestStageMode(host_.stageNumber());
    state_ = kAnswered;
}

int LSubMode_netPlayQuitMenu::update() {
    using namespace retry_menu;
    switch (state_) {
        case Opening:
            state_ = Asking;
            return 0;
        case Asking:
            // For other play types nothing is asked and the next update() ends the prompt.
            if (host_.playType() >= 6 && host_.playType() <= 11) {
                const bool jp = host_.japanese();
                question_ = 1;
                host_.openDialog(
                    jp ? u"このクエストから離脱してよろしいですか？" : u"Abandon this quest?",
                    jp ? kYesNoJp : kYesNoEn, 1, kConfirmSkin, this);
            }
            // Closing is the outcome unless onResult() later sets Leaving, so the answer must
            // arrive after this line.
            state_ = Closing;
            return 0;
        case Closing:
            return 1;
        case Leaving:
            // True means the leaving is still under way and has to be waited for.
            state_ = host_.leaveNetGame() ? WaitingForLeave : Left;
            if (host_.connectMode() == 2) host_.markOnlineGameFinishedAndSave();
            return 0;
        case WaitingForLeave:
            if (host_.isNetLeaveDone()) state_ = Left;
            return 0;
        case Left:
            host_.finishAllModes();
            host_.requestGameMode(kRetryNetExitMode, 0);
            discardQuestRun(host_);
            return 1;
    }
    return 0;
}

void LSubMode_netPlayQuitMenu::onResult(std::int32_t choice) {
    using namespace retry_menu;
    // The host notice also reports here, with question_ at 2, and can only close the prompt.
    if (choice != 0 || question_ != 1) {
        state_ = Closing;
        return;
    }
    const bool host = host_.roomRole() == 1;
    // A host with connect mode 0 gets the notice whatever hostMayLeave() says.
    if (!host || (host_.connectMode() != 0 && host_.hostMayLeave())) {
        state_ = Leaving;
        return;
    }
    question_ = 2;
    host_.openDialog(host_.japanese() ? kHostNoticeJp : kHostNoticeEn, {}, 0, kConfirmSkin, this);
    state_ = Closing;
}

bool LSubMode_netPlayQuitMenu::shouldClose(std::int32_t) {
    return shouldLeaveStageMenu(host_);
}
