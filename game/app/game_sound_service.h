// The game's sound as the application reaches it: music, effects, character voices and
// narration through the one LGameSoundPlayer it owns, and movies through the movie front end
// (movie_glue.h), started at the movie volume times the master volume. While it is initialised
// it holds the music archive the tracks are read from and plays the menus' sounds
// (menu_sounds.h). The program installs one (initial_services.h);
// the application borrows it. Main thread only.
//
//   LGameSoundService sound;
//   app.setServices(LAppServices{.sound = &sound});
//   sound.player().playSoundEffect(1);
#pragma once

#include "engine/core/files/file_loader.h"
#include "game/app/game_sound.h"
#include "game/app/game_sound_player.h"
#include "game/app/menu_sounds.h"

class LGameSoundService : public LGameSound, public LMenuSounds {
public:
    ~LGameSoundService() override;

    LGameSoundPlayer& player() { return player_; }

    // Mounts the music archive, then reads the effect bank.
    void init() override;
    // Stops the sound, then releases the music archive.
    void shutdown() override;
    // The music archive ("/spec_win/bgm/bgm.memfs" of the data root), null while not mounted
    // or missing.
    void mountBgmArchive();
    void releaseBgmArchive();
    const RRef<RFileLoader>& bgmArchive() const { return bgmArchive_; }
    void resetBgmFade() override { player_.resetBgmFade(); }
    int currentBgmId() const override { return player_.currentBgmId(); }
    bool isBgmPlaying() const override { return player_.isBgmPlaying(); }
    std::uint32_t bgmSteps() const override { return player_.bgmSteps(); }
    void playBgm(int id) override { player_.playBgm(id); }
    void stopBgm(int fadeMs) override;
    void stopSoundEffect(int id) override { player_.stopSoundEffect(id); }
    void playCharacterVoice(int row, int kind, int owner) override {
        player_.playCharacterVoice(row, kind, nullptr, owner);
    }
    void playBankVoice(int row, int kind, const RRef<RMemBlock>& bank) override {
        if (bank) player_.playCharacterVoice(row, kind, bank, 0);
    }
    void stopCharacterVoices(int fadeMs) override {
        player_.stopAllCharacterVoices(std::uint32_t(fadeMs));
    }
    void playNarration(int row) override;
    void stopNarration() override { player_.stopVoice(); }
    bool startMovie(std::u16string_view path, std::uint32_t skipButtons,
                    const LMovieTargets& targets) override;
    void skipMovie() override;
    bool isMoviePlaying() const override;
    bool isFullScreenMovie() const override;
    // The volume a movie's sound starts at: the movie setting times the master volume.
    float movieVolume() const;

    // The game's and the menus' sound effects.
    void playSoundEffect(int id) override { player_.playSoundEffect(id); }

private:
    LGameSoundPlayer player_;
    RRef<RDirFileLoader> bgmRoot_;
    RRef<RFileLoader> bgmArchive_;
};
