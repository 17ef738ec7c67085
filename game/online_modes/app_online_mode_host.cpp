/*
 * Answers the online modes' requests by passing them on to the application's services, the menu
 * kit and the free dialog functions. Little is kept between calls: a menu kit is built for the
 * single call that needs it, and the save data is reached afresh through it. The web check has
 * logic of its own: it chooses a base address, then makes a GET under two time limits and reduces
 * the outcome to yes or no.
 */
#include "game/online_modes/app_online_mode_host.h"

#include <cstdlib>
#include <string>

#include "game/app/game_app.h"
#include "game/app/http_get.h"
#include "game/app/ui_system.h"
#include "game/menus/menu_mode_kit.h"
#include "game/menus/mode_helpers.h"
#include "game/objects/chara_type_param.h"
#include "game/stage/stage_tables.h"
#include "game/ui/dialog_launchers.h"
#include "platform/lobby_connect.h"
#include "platform/steam_matchmaking.h"
#include "platform/web_api_setting.h"

std::string webCheckBase(const char* environment, const std::optional<std::string>& profile,
                         const std::optional<std::string>& lobby) {
    if (environment && *environment) return environment;
    if (profile) return *profile;
    return "http://" +
           lobby.value_or("127.0.0.1:" + std::to_string(platform::lobby::kDefaultLobbyPort));
}

std::string webCheckBase() {
    return webCheckBase(std::getenv("AMBRELLE_WEB_API"), platform::profileWebApiSetting(),
                        platform::lobby::lobbyFromEnvironment());
}

LGameData& LAppOnlineModeHost::gameData() {
    return LMenuModeKit(app_).data();
}

void LAppOnlineModeHost::fadeIn(int steps) {
    app_.services().screens->fadeIn(kAllScreens, steps);
}

void LAppOnlineModeHost::fadeOut(int steps) {
    LMenuModeKit(app_).fadeToBlack(steps);
}

bool LAppOnlineModeHost::fading() const {
    return LMenuModeKit(app_).fading();
}

void LAppOnlineModeHost::playMenuMusic() {
    LGameSound& music = *app_.services().sound;
    // The current track is compared first, so entering a menu while its music plays does not ask
    // for it again.
    if (music.currentBgmId() != kBgmUi) music.playBgm(kBgmUi);
}

void LAppOnlineModeHost::showNotice(std::u16string_view text, int style) {
    app_.services().ui->showNotice(text, style);
}

void LAppOnlineModeHost::hideNotice() {
    app_.services().ui->hideNotice();
}

void LAppOnlineModeHost::saveAndSayHow() {
    LMenuModeKit(app_).saveAndSayHow();
}

int LAppOnlineModeHost::saveQuietly() {
    return app_.services().save->saveGameData();
}

bool LAppOnlineModeHost::showMedalUnlock() {
    // The leading :: is needed, because inside the class the plain name finds this method, which
    // takes no argument.
    return ::showMedalUnlock(helpers_);
}

void LAppOnlineModeHost::openMessage(std::u16string_view text) {
    openDialog(nullptr, text, 0, -1);
}

void LAppOnlineModeHost::openRoomWishDialog(LDialogListener_net_dialogRoomWish* listener) {
    ::openRoomWishDialog(listener);
}

void LAppOnlineModeHost::openRoomSearchDialog(LDialogListener_net_dialogRoomSearch* listener) {
    ::openRoomSearchDialog(listener);
}

bool LAppOnlineModeHost::webServiceReachable() {
    LHttpOptions options;
    options.connectTimeoutMs = kWebCheckConnectMs;
    options.totalTimeoutMs = kWebCheckTotalMs;
    return httpGet(serverInfoUrl(webCheckBase()), options).ok;
}

void LAppOnlineModeHost::openInviteOverlay() {
    // Without a matchmaking client the request is dropped silently.
    if (const auto client = platform::steam::matchmaking())
        client->activateGameOverlay("LobbyInvite");
}

void LAppOnlineModeHost::showHudRoomInfo(bool show) {
    app_.showHudRoomInfo(show);
}

void LAppOnlineModeHost::setHudRoomInfo(bool show, int hostType, int hostLevel, bool random) {
    app_.setHudRoomInfo(show, hostType, hostLevel, random);
}

std::u16string LAppOnlineModeHost::characterName(int id, bool japanese) const {
    const char16_t* name = charaTypeParam(id).shortName[japanese ? 0 : 1];
    // Building a string from a null pointer is undefined, so a null name becomes an empty text.
    return name ? std::u16string(name) : std::u16string();
}

std::u16string LAppOnlineModeHost::stageName(int stage, bool japanese) const {
    const LStageRow* row = stageRow(stage);
    // A stage number without a row gives an empty name, the same answer as a row whose name is
    // null.
    if (!row) return {};
    const char16_t* name = japanese ? row->nameJa : row->nameEn;
    return name ? std::u16string(name) : std::u16string();
}
