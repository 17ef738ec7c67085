/*
 * Translates online stage kinds into play types; the numbers are not parallel: kind 10 gives 8,
 * kind 8 gives 9.
 */
#include "game/save/play_state.h"

int playTypeForOnlineStageKind(int stageKind) {
    switch (stageKind) {
        case 7:
            return kPlayOnlineBonus2;
        case 10:
            return kPlayOnlineFree2;
        case 8:
            return kPlayOnlineBonus3;
        case 9:
            return kPlayOnlineBonus4;
        default:
            return kPlayNone;
    }
}
