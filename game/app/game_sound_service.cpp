/*
 * Forwards the application's sound requests to the player it owns and its movie requests to the
 * movie front end. init() mounts the archive before it starts the player, and shutdown() takes
 * things down in reverse. The destructor runs shutdown() as well.
 */
#include "game/app/game_sound_service.h"

#include <algorithm>

#include "engine/movie/movie_state.h"
#include "game/app/movie_glue.h"
#include "game/app/narration_table.h"

LGameSoundService::~LGameSoundService() {
    shutdown();
}

void LGameSoundService::init() {
    mountBgmArchive();
    player_.setBgmArchive(bgmArchive_);
    player_.init();
    setMenuSounds(this);
}

void LGameSoundService::shutdown() {
    // Withdraws only its own installation; sounds installed by another object since then stay in
    // place.
    if (installedMenuSounds() == this) setMenuSounds(nullptr);
    player_.term();
    player_.setBgmArchive(nullptr);
    releaseBgmArchive();
}

void LGameSoundService::mountBgmArchive() {
    bgmRoot_ = createDirFileLoader(u"/");
    RRef<RMemfsFileLoader> archive = createMemfsFileLoader(u"/spec_win/bgm/bgm.memfs", false);
    bgmArchive_ = archive;
}

void LGameSoundService::releaseBgmArchive() {
    bgmArchive_ = nullptr;
    bgmRoot_ = nullptr;
}

void LGameSoundService::stopBgm(int fadeMs) {
    // A negative fade would wrap to a huge unsigned time, so -1 becomes 0.
    player_.stopBgm(std::uint32_t(std::max(fadeMs, 0)));
}

void LGameSoundService::playNarration(int row) {
    const std::u16string name = narrationFileName(row);
    if (!name.empty()) player_.playVoice(name);
}

float LGameSoundService::movieVolume() const {
    // Both settings scale the result: 0.5 and 0.5 give 0.25, and either at 0 mutes the movie.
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
