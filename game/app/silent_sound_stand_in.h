// Stands in for the game's sound and movies until they are built: no music plays and no movie
// starts.
#pragma once

#include "game/app/game_sound.h"

class LSilentSoundStandIn : public LGameSound {
public:
    void init() override {}
    void shutdown() override {}
    void resetBgmFade() override {}
    int currentBgmId() const override { return 0; }
    void playBgm(int) override {}
    void stopBgm(int) override {}
    bool startMovie(std::u16string_view, std::uint32_t, const LMovieTargets&) override {
        return false;
    }
    void skipMovie() override {}
    bool isMoviePlaying() const override { return false; }
    bool isFullScreenMovie() const override { return false; }
};
