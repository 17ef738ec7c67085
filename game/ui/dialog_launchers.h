// Launchers that open dialogs and other sub-modes over the running mode: each builds the
// sub-mode and hands it to the installed LSubModeMaker, which stacks it over the application's
// modes (suspending the top sub-mode or the game mode, then starting it); the caller hears the
// outcome through the listener it passed, which must outlive the dialog. Sub-modes of rooms
// built elsewhere (the password entry, the online room dialogs, the movie player) come from the
// maker too. Until one is installed the launchers open nothing and return false. Main thread
// only.
//
//   openChoiceDialog(this, u"Save the game?", 0, u"Yes", u"No");
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input/key_bits.h"
#include "engine/core/text/string_format.h"

class LSubMode;
class LVoskDialogListener;
class LDialogListener_net_dialogRoomSearch;
class LDialogListener_net_dialogRoomWish;
class LInputPasswordListener;

// Longest formatted message, terminator included.
inline constexpr std::size_t kDialogFormatBuffer = 2048;

// A message (skin 29) closing after autoClose steps (-1 never), with up to three choices (null
// texts are skipped).
bool openDialog(LVoskDialogListener* listener, std::u16string_view message, int initialChoice,
                int autoClose, const char16_t* choice1 = nullptr, const char16_t* choice2 = nullptr,
                const char16_t* choice3 = nullptr);
// A choice dialog (skin 28) with up to four choices, never closing by itself.
bool openChoiceDialog(LVoskDialogListener* listener, std::u16string_view message, int initialChoice,
                      const char16_t* choice1 = nullptr, const char16_t* choice2 = nullptr,
                      const char16_t* choice3 = nullptr, const char16_t* choice4 = nullptr);
bool pushDialog(LVoskDialogListener* listener, std::u16string_view message, int initialChoice,
                int autoClose, const std::vector<std::u16string>& choices);
bool pushChoiceDialog(LVoskDialogListener* listener, std::u16string_view message, int initialChoice,
                      KeyBits cancelMask, const std::vector<std::u16string>& choices);

// The message formatted and cut to kDialogFormatBuffer - 1 characters.
std::u16string formatDialogMessage(std::u16string_view message);
template <class... Args>
bool openDialogf(std::u16string_view format, const Args&... args) {
    return openDialog(nullptr, formatDialogMessage(formatWString(format, args...)), 0, -1);
}
template <class... Args>
bool openChoiceDialogf(std::u16string_view format, const Args&... args) {
    return openChoiceDialog(nullptr, formatDialogMessage(formatWString(format, args...)), 0);
}

class LSubModeMaker {
public:
    virtual ~LSubModeMaker() = default;
    // Stacks the sub-mode over the running mode; false when it could not be stacked.
    virtual bool push(std::unique_ptr<LSubMode> subMode) = 0;
    virtual std::unique_ptr<LSubMode> roomWish(LDialogListener_net_dialogRoomWish* listener) = 0;
    virtual std::unique_ptr<LSubMode> roomSearch(
        LDialogListener_net_dialogRoomSearch* listener) = 0;
    virtual std::unique_ptr<LSubMode> password(LInputPasswordListener* listener,
                                               std::u16string_view title, int value) = 0;
    virtual std::unique_ptr<LSubMode> movie(int movieId, int unused, bool restoreMusic) = 0;
};

// Installs the maker (null: none); the caller keeps it alive while installed.
void setSubModeMaker(LSubModeMaker* maker);

bool openRoomWishDialog(LDialogListener_net_dialogRoomWish* listener);
bool openRoomSearchDialog(LDialogListener_net_dialogRoomSearch* listener);
bool openPasswordDialog(LInputPasswordListener* listener, std::u16string_view title, int value);
bool openMovieSubMode(int movieId, int unused, bool restoreMusic);
