// GameApp's small services: the music archive and switch, movies by id and the window scale.
#include "engine/core/app/graphic_api_adapter.h"
#include "game/app/game_app.h"
#include "game/app/movie_table.h"

namespace {
constexpr int kBgmKeep = 36;
constexpr int kBgmStopFadeMs = 30;
}  // namespace

void GameApp::mountBgmArchive() {
    bgmRoot_ = createDirFileLoader(u"/");
    RRef<RMemfsFileLoader> archive = createMemfsFileLoader(u"/spec_win/bgm/bgm.memfs", false);
    bgmArchive_ = archive;
}

void GameApp::releaseBgmArchive() {
    bgmArchive_ = nullptr;
    bgmRoot_ = nullptr;
}

bool GameApp::changeBgm(int id) {
    LGameSound& sound = *services_.sound;
    if (id == kBgmKeep) return false;
    if (id == 0) {
        sound.stopBgm(kBgmStopFadeMs);
        return false;
    }
    if (id == sound.currentBgmId()) return false;
    sound.playBgm(id);
    return true;
}

bool GameApp::playMovieById(const LMovieTargets& targets, int movieId, std::uint32_t skipButtons) {
    const char16_t* path = moviePath(movieId);
    return path && services_.sound->startMovie(path, skipButtons, targets);
}

void GameApp::skipMovie() {
    services_.sound->skipMovie();
}

void GameApp::setWindowScale(float scale) {
    if (RGraphicApiAdapter* graphics = adapter()) {
        graphics->setScreenMode(graphics->logicalWidth(), graphics->logicalHeight(), scale, scale);
    }
}

float GameApp::windowScale() const {
    return adapter() ? adapter()->windowScaleY() : 1.0f;
}

bool GameApp::isFullScreen() const {
    return adapter() && adapter()->isFullScreen();
}
