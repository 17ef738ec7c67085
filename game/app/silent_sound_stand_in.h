// A silent game sound: no music plays and no movie starts. The program installs the game's own
// (LGameSoundService); this serves where the sound does not matter.
#pragma once

#include "game/app/game_sound.h"

class LSilentSoundStandIn : public LGameSound {
public:
    void init() override {}
    void shutdown() override {}
    void resetBgmFade() override {}
    int currentBgmId() const override { return 0; }
    bool isBgmPlaying() const override { return false; }
    void playBgm(int) override {}
    void stopBgm(int) override {}
    void playSoundEffect(int) override {}
    void stopSoundEffect(int) override {}
    void playCharacterVoice(int, int, int) override {}
    void stopCharacterVoices(int) override {}
    void playNarration(int) override {}
    void stopNarration() override {}
    bool startMovie(std::u16string_view, std::uint32_t, const LMovieTargets&) override {
        return false;
    }
    void skipMovie() override {}
    bool isMoviePlaying() const override { return false; }
    bool isFullScreenMovie() const override { return false; }
};
