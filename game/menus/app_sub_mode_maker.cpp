/*
 * Builds the sub-modes that the dialog launchers ask for and puts them on the application's stack.
 * Its constructor registers the object as the launchers' maker and its destructor takes it out
 * again. The room dialogs read the play state when they are opened, so they get the role and play
 * type of that moment.
 */
#include "game/menus/app_sub_mode_maker.h"

#include "game/app/game_app.h"
#include "game/app/sub_mode_play_movie.h"
#include "game/menus/input_password.h"
#include "game/menus/room_condition_dialog.h"
#include "game/menus/stage_menu_host.h"
#include "game/save/game_data.h"

LAppSubModeMaker::LAppSubModeMaker(GameApp& app, LStageMenuHost& host)
    : app_(app), host_(host), services_(app.services()) {
    setSubModeMaker(this);
}

// Clears the registration without looking at who holds it, so makers must not overlap: the older
// one's end would unregister the newer.
LAppSubModeMaker::~LAppSubModeMaker() {
    setSubModeMaker(nullptr);
}

bool LAppSubModeMaker::push(std::unique_ptr<LSubMode> subMode) {
    return app_.pushSubMode(std::move(subMode));
}

const PlayState& LAppSubModeMaker::playState() const {
    return app_.services().save->gameData().play;
}

std::unique_ptr<LSubMode> LAppSubModeMaker::roomWish(LDialogListener_net_dialogRoomWish* listener) {
    return std::make_unique<LSubMode_net_dialogRoomWish>(host_, playState().playType, listener);
}

std::unique_ptr<LSubMode> LAppSubModeMaker::roomSearch(
    LDialogListener_net_dialogRoomSearch* listener) {
    const PlayState& play = playState();
    return std::make_unique<LSubMode_net_dialogRoomSearch>(host_, play.roomRole, play.playType,
                                                           listener);
}

std::unique_ptr<LSubMode> LAppSubModeMaker::password(LInputPasswordListener* listener,
                                                     std::u16string_view title, int value) {
    return std::make_unique<LSubMode_inputPassword>(host_, listener, title, value);
}

std::unique_ptr<LSubMode> LAppSubModeMaker::movie(int movieId, int, bool restoreMusic) {
    return std::make_unique<LSubMode_playMovie>(movieId, restoreMusic, services_);
}
