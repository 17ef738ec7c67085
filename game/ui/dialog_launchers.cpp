/*
 * Builds dialog sub-modes and passes them to the one installed maker, held in a file-level
 * pointer. Message and choice dialogs are constructed here, their optional texts first gathered
 * into a list; the other sub-modes are built by the maker itself. Both kinds end in push, whose
 * result tells the caller whether the sub-mode was stacked.
 */
#include "game/ui/dialog_launchers.h"

#include "game/app/mode.h"
#include "game/ui/vosk_dialog.h"

namespace {

LSubModeMaker* maker = nullptr;

// Takes ownership: without a maker the sub-mode is destroyed on return and the result is false.
bool push(std::unique_ptr<LSubMode> subMode) {
    return maker && maker->push(std::move(subMode));
}

// Skipped texts leave no gap, so later choices move up: "Yes", null, "No" gives a list with "No"
// at index 1.
std::vector<std::u16string> collect(std::initializer_list<const char16_t*> texts) {
    std::vector<std::u16string> list;
    for (const char16_t* text : texts)
        if (text) list.emplace_back(text);
    return list;
}

}  // namespace

std::u16string formatDialogMessage(std::u16string_view message) {
    // One place of the 2048 is left for the terminator, so at most 2047 characters remain; a
    // shorter message is copied whole.
    return std::u16string(message.substr(0, kDialogFormatBuffer - 1));
}

bool pushDialog(LVoskDialogListener* listener, std::u16string_view message, int initialChoice,
                int autoClose, const std::vector<std::u16string>& choices) {
    return push(std::make_unique<LSubMode_vosk_dialog>(listener, false, message, initialChoice,
                                                       autoClose, 0, choices));
}

bool pushChoiceDialog(LVoskDialogListener* listener, std::u16string_view message, int initialChoice,
                      KeyBits cancelMask, const std::vector<std::u16string>& choices) {
    return push(std::make_unique<LSubMode_vosk_dialog>(listener, true, message, initialChoice, -1,
                                                       cancelMask, choices));
}

bool openDialog(LVoskDialogListener* listener, std::u16string_view message, int initialChoice,
                int autoClose, const char16_t* choice1, const char16_t* choice2,
                const char16_t* choice3) {
    return pushDialog(listener, message, initialChoice, autoClose,
                      collect({choice1, choice2, choice3}));
}

bool openChoiceDialog(LVoskDialogListener* listener, std::u16string_view message, int initialChoice,
                      const char16_t* choice1, const char16_t* choice2, const char16_t* choice3,
                      const char16_t* choice4) {
    // The cancel mask is 0 here; a caller that needs cancel keys uses pushChoiceDialog.
    return pushChoiceDialog(listener, message, initialChoice, 0,
                            collect({choice1, choice2, choice3, choice4}));
}

void setSubModeMaker(LSubModeMaker* m) {
    maker = m;
}

bool openRoomWishDialog(LDialogListener_net_dialogRoomWish* listener) {
    // The maker is tested before the call because it also builds the sub-mode; push's own test
    // would come too late.
    return maker && push(maker->roomWish(listener));
}

bool openRoomSearchDialog(LDialogListener_net_dialogRoomSearch* listener) {
    return maker && push(maker->roomSearch(listener));
}

bool openPasswordDialog(LInputPasswordListener* listener, std::u16string_view title, int value) {
    return maker && push(maker->password(listener, title, value));
}

bool openMovieSubMode(int movieId, int unused, bool restoreMusic) {
    return maker && push(maker->movie(movieId, unused, restoreMusic));
}
