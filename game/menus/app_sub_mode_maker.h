// The sub-modes the launchers of dialog_launchers.h open from other rooms: the online room
// dialogs for the play state's room role and play type, the password entry and the movie
// player. Installed while it lives; borrows the menu host and the application's services (the
// movie player plays and fades with them). Main thread only.
//
//   LAppSubModeMaker maker(menuHost, app.services());
//   openPasswordDialog(this, u"Password:", 42);
#pragma once

#include "game/ui/dialog_launchers.h"

struct LAppServices;
class LStageMenuHost;

class LAppSubModeMaker final : public LSubModeMaker {
public:
    LAppSubModeMaker(LStageMenuHost& host, const LAppServices& services);
    ~LAppSubModeMaker() override;
    LAppSubModeMaker(const LAppSubModeMaker&) = delete;
    LAppSubModeMaker& operator=(const LAppSubModeMaker&) = delete;

    std::unique_ptr<LSubMode> roomWish(LDialogListener_net_dialogRoomWish* listener) override;
    std::unique_ptr<LSubMode> roomSearch(LDialogListener_net_dialogRoomSearch* listener) override;
    std::unique_ptr<LSubMode> password(LInputPasswordListener* listener, std::u16string_view title,
                                       int value) override;
    std::unique_ptr<LSubMode> movie(int movieId, int unused, bool restoreMusic) override;

private:
    LStageMenuHost& host_;
    const LAppServices& services_;
};
