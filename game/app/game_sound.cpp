/*
 * Decides whether a music request keeps, stops or starts a track; true means that playBgm was
 * called.
 */
#include "game/app/game_sound.h"

namespace {
constexpr int kBgmKeep = 36;
constexpr int kBgmStopFadeMs = 30;
}  // namespace

bool changeBgm(LGameSound& sound, int id) {
    if (id == kBgmKeep) return false;
    if (id == 0) {
        sound.stopBgm(kBgmStopFadeMs);
        return false;
    }
    if (id == sound.currentBgmId()) return false;
    sound.playBgm(id);
    return true;
}
