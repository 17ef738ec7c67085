// What the network entry, exit and room modes reach of the running game beyond the menu context
// (keys, sounds, language, dialogs) and the netplay helpers (session, mailbox, busy indicator,
// mode requests): the save data, the screens' fades and the music, the notice window, the save
// with its notice, the medal notices, the room condition dialogs, the leaderboard client, the
// reachability check of the platform's web service, the invitation overlay and the names of
// characters and stages. The program wires its application in (app_online_mode_host.h); tests
// give small fakes. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

class LDialogListener_net_dialogRoomSearch;
class LDialogListener_net_dialogRoomWish;
struct LGameData;

class LOnlineBoardErrors {
public:
    virtual void onBoardError(std::int32_t kind) = 0;

protected:
    ~LOnlineBoardErrors() = default;
};

// The leaderboard client as the network entry drives it (board 0 only).
class LOnlineBoards {
public:
    enum Find { kFound, kLooking, kFindFailed };
    virtual ~LOnlineBoards() = default;
    virtual bool started() const = 0;
    // Selects board 0 and answers its find state.
    virtual Find findState() = 0;
    virtual bool findIdle() = 0;
    virtual void restartFind() = 0;
    // The selected board's handle (0 none) and whether the client reported an error.
    virtual std::uint64_t handle() = 0;
    virtual bool clientError() const = 0;
    virtual void downloadAroundPlayer() = 0;
    virtual bool downloadDone() const = 0;
    // The player's own row of the last download: its rank and the board's entry count.
    virtual bool ownRow(std::int32_t& rank, std::int32_t& entries) = 0;
    virtual void upload(std::int32_t score, std::int32_t detail) = 0;
    virtual bool uploadDone() const = 0;
    // Kind 2 upload failed, kind 3 download failed; the entry sets these through its listener.
    virtual void setErrorListener(LOnlineBoardErrors* listener) = 0;
};

class LOnlineModeHost {
public:
    virtual ~LOnlineModeHost() = default;

    virtual LGameData& gameData() = 0;
    virtual LOnlineBoards& boards() = 0;

    // Every screen fades in, or out to black, over that many steps (0: at once).
    virtual void fadeIn(int steps) = 0;
    virtual void fadeOut(int steps) = 0;
    virtual bool fading() const = 0;
    // The menu music unless it plays.
    virtual void playMenuMusic() = 0;

    // The notice window (style 0 or 1) and its removal.
    virtual void showNotice(std::u16string_view text, int style) = 0;
    virtual void hideNotice() = 0;
    // "Saving data... " is shown by showNotice; this saves, hides it and opens the result's
    // message (a failure stays until closed, a success closes after 60 steps).
    virtual void saveAndSayHow() = 0;
    // Saves without a word; 0 on success.
    virtual int saveQuietly() = 0;
    // Shows the next medal notice; false when none is left.
    virtual bool showMedalUnlock() = 0;
    // A message dialog over the running mode that stays until the player closes it; the mode
    // is suspended while it is open.
    virtual void openMessage(std::u16string_view text) = 0;

    // The room dialogs, built for the play state's room role and play type.
    virtual void openRoomWishDialog(LDialogListener_net_dialogRoomWish* listener) = 0;
    virtual void openRoomSearchDialog(LDialogListener_net_dialogRoomSearch* listener) = 0;

    // One bounded GET of the web service's server information; true when it completed.
    virtual bool webServiceReachable() = 0;
    // The platform's overlay with the friend-invitation dialog ("LobbyInvite").
    virtual void openInviteOverlay() = 0;

    // The lower display's room line: the room's conditions alone, or with the host's character
    // (type, level, chosen at random); hidden with show false.
    virtual void showHudRoomInfo(bool show) = 0;
    virtual void setHudRoomInfo(bool show, int hostType, int hostLevel, bool random) = 0;

    // A character's name in the language ("" outside the table) and a stage's quest name.
    virtual std::u16string characterName(int id, bool japanese) const = 0;
    virtual std::u16string stageName(int stage, bool japanese) const = 0;
};
