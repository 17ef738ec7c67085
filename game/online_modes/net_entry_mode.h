// The network entry mode (game mode 19): where online play begins. It starts network play, reads
// the player's own leaderboard row before ranked versus, registers pending ranking points for
// the Leaderboards entry, asks a host for the room's conditions and a guest for the search's
// (or repeats the last search without asking), posts the create or search request and hands
// over to the room or the room list. Failures end online play through the network exit. The
// dialogs it opens report back through its listener operations. Borrows the netplay helpers,
// the menu context and the host for its life. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/app/dialog_listeners.h"
#include "game/app/mode.h"
#include "game/online/session/net_session_status.h"
#include "game/online_modes/online_mode_host.h"
#include "game/ui/anime_layer.h"
#include "game/ui/rani_layer.h"

class LMenuContext;
class LNetplay;
struct LNetProfile;

// The last search conditions the entry used, kept for a repeated search (program-wide).
struct LRememberedSearch {
    std::int32_t area = 0, rank = 2, players = 3;
    std::array<std::int32_t, 3> versus{0, 2, 3};
};
LRememberedSearch& rememberedSearch();

class LGameMode_net_init final : public LGameMode,
                                 public LVoskDialogListener,
                                 public LDialogListener_net_dialogRoomSearch,
                                 public LDialogListener_net_dialogRoomWish,
                                 public LOnlineBoardErrors {
public:
    LGameMode_net_init(LNetplay& netplay, LMenuContext& menu, LOnlineModeHost& host)
        : netplay_(netplay), menu_(menu), host_(host) {}
    ~LGameMode_net_init() override;

    void start() override;
    void finish() override;
    int update() override;

    void onResult(std::int32_t choice) override;
    bool shouldClose(std::int32_t) override { return done_; }
    void onRoomSearch(bool cancelled, std::int32_t area, std::int32_t rank,
                      std::int32_t playerCount) override;
    void onRoomWish(bool cancelled, std::int32_t skill, std::int32_t characterLevel,
                    std::int32_t preferredCharacters, std::int32_t playStyle) override;
    void onBoardError(std::int32_t kind) override;
    // A guest's search again with the remembered conditions, without the dialog.
    void repeatRoomSearch();

    int state() const { return state_; }
    bool done() const { return done_; }
    bool spinnerShown() const { return spinner_; }
    // The spinner's and the access picture's layers (null outside start .. finish).
    const RRef<LAnimeLayer>& spinnerLayer() const { return spinnerLayer_; }
    const RRef<LRaniLayer8888>& accessPicture() const { return accessPicture_; }

private:
    void step();
    void stepService();
    void stepBoards();
    void stepCreate();
    void stepSearch();
    void stepUpload();
    void hostCreate();
    void guestSearch();
    void leave();
    // Ends online play through the network exit, which tells the player the session's error,
    // else `otherwise`.
    void abort(NetPlayError otherwise = NetPlayError::kNone);
    void cancel();
    void openRetryDialog(int retryState, bool registration);
    void showPictures();
    void turnSpinner();
    LNetProfile profile() const;

    LNetplay& netplay_;
    LMenuContext& menu_;
    LOnlineModeHost& host_;
    bool done_ = false;
    int state_ = 0;
    int wait_ = 0;  // steps
    int dialogPurpose_ = 0;
    bool retryOffered_ = true, uploadFailed_ = false, downloadFailed_ = false, findRetried_ = false;
    int retryState_ = 0;
    bool spinner_ = false;
    int spinnerFrame_ = 0;  // 0..59
    RRef<LAnimeLayer> spinnerLayer_;
    RRef<LRaniLayer8888> accessPicture_;
};
