// The sub-modes the launchers of dialog_launchers.h open from other rooms: the online room
// dialogs for the play state's room role and play type, the password entry and the movie
// player, and the stack they all go on, the application's. Installed while it lives; borrows the
// application (the movie player plays and fades with its services) and the menu host. Main
// thread only.
//
//   LAppSubModeMaker maker(app, menuHost);
//   openPasswordDialog(this, u"Password:", 42);
#pragma once

#include "game/ui/dialog_launchers.h"

class GameApp;
struct LAppServices;
struct PlayState;
class LStageMenuHost;

class LAppSubModeMaker final : public LSubModeMaker {
public:
    LAppSubModeMaker(GameApp& app, LStageMenuHost& host);
    ~LAppSubModeMaker() override;
    LAppSubModeMaker(const LAppSubModeMaker&) = delete;
    LAppSubModeMaker& operator=(const LAppSubModeMaker&) = delete;

    bool push(std::unique_ptr<LSubMode> subMode) override;
    std::unique_ptr<LSubMode> roomWish(LDialogListener_net_dialogRoomWish* listener) override;
    std::unique_ptr<LSubMode> roomSearch(LDialogListener_net_dialogRoomSearch* listener) override;
    std::unique_ptr<LSubMode> password(LInputPasswordListener* listener, std::u16string_view title,
                                       int value) override;
    std::unique_ptr<LSubMode> movie(int movieId, int unused, bool restoreMusic) override;

private:
    // The room role and play type the online room dialogs are built for.
    const PlayState& playState() const;

    GameApp& app_;
    LStageMenuHost& host_;
    const LAppServices& services_;
};
