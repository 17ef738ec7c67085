// Stands in for save data until it is built: a play state in memory with one party entry, and a
// save record that only remembers the screen mode.
#pragma once

#include "game/app/save_data.h"

class LMemorySaveStandIn : public LSaveData {
public:
    LMemorySaveStandIn() { party.push_back(LPartyEntry{}); }
    void resetGameData() override { playTimeFrames = 0; }
    int saveGameData(int screenMode) override {
        savedScreenMode = screenMode;
        return 0;
    }
    void freeOptionCopy() override {}
};
