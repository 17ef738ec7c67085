// The interfaces through which dialogs, the password entry and the online room dialogs report
// their outcome: modes and sub-modes that open one carry the matching interface as a further
// base, in this order where several occur: LVoskDialogListener,
// LDialogListener_net_dialogRoomSearch, LDialogListener_net_dialogRoomWish,
// LInputPasswordListener, then the leaderboard client's steam_leaderboard::IRankingErrorReciever
// (game/online/lobby/steam_leaderboards.h). A dialog borrows its listener, which must outlive it.
// Main thread only.
#pragma once

#include <cstdint>

class LVoskDialogListener {
public:
    // Once, when a dialog with choices ends: the chosen row, or -1 when it was cancelled or
    // closed by shouldClose. A message-only dialog never calls it.
    virtual void onResult(std::int32_t choice) = 0;
    // Asked once per step while the dialog waits for input; true closes it. By default never.
    virtual bool shouldClose(std::int32_t framesShown) { return false; }

protected:
    ~LVoskDialogListener() = default;
};

class LDialogListener_net_dialogRoomSearch {
public:
    virtual void onRoomSearch(bool cancelled, std::int32_t area, std::int32_t rank,
                              std::int32_t playerCount) = 0;

protected:
    ~LDialogListener_net_dialogRoomSearch() = default;
};

class LDialogListener_net_dialogRoomWish {
public:
    // Every value is an option index of the dialog.
    virtual void onRoomWish(bool cancelled, std::int32_t skill, std::int32_t characterLevel,
                            std::int32_t preferredCharacters, std::int32_t playStyle) = 0;

protected:
    ~LDialogListener_net_dialogRoomWish() = default;
};

class LInputPasswordListener {
public:
    // Once, when the entry ends: confirmed (false) or cancelled (true), with the value shown.
    virtual void onPassword(bool cancelled, std::int32_t value) = 0;

protected:
    ~LInputPasswordListener() = default;
};

// What the two preview test modes keep as a member: an interface with only its destructor.
class StepController {
public:
    virtual ~StepController() = default;
};
