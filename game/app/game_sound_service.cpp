#include "game/app/game_sound_service.h"

#include <algorithm>

#include "engine/movie/movie_state.h"
#include "game/app/game_app.h"
#include "game/app/movie_glue.h"
#include "game/app/narration_table.h"

LGameSoundService::~LGameSoundService() {
    shutdown();
}

void LGameSoundService::init() {
    if (const GameApp* app = GameApp::instance()) player_.setBgmArchive(app->bgmArchive());
    player_.init();
    setMenuSounds(this);
}

void LGameSoundService::shutdown() {
    if (&menuSounds() == this) setMenuSounds(nullptr);
    player_.term();
    player_.setBgmArchive(nullptr);
}

void LGameSoundService::stopBgm(int fadeMs) {
    player_.stopBgm(std::uint32_t(std::max(fadeMs, 0)));
}

void LGameSoundService::playNarration(int row) {
    const std::u16string name = narrationFileName(row);
    if (!name.empty()) player_.playVoice(name);
}

float LGameSoundService::movieVolume() const {
    return player_.volume(LSoundVolume::Movie) * player_.volume(LSoundVolume::Master);
}

bool LGameSoundService::startMovie(std::u16string_view path, std::uint32_t skipButtons,
                                   const LMovieTargets& targets) {
    return startMovieFile(path, skipButtons, targets.confirmSkip, movieVolume());
}

void LGameSoundService::skipMovie() {
    ::skipMovie();
}

bool LGameSoundService::isMoviePlaying() const {
    return isMovieSetUpAndPlaying();
}

bool LGameSoundService::isFullScreenMovie() const {
    return ::isFullScreenMovie();
}
