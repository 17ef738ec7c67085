// Save data: the play state the application reads and the save record's operations. One
// implementation is installed at set-up (LMemorySaveStandIn until save data is built). Main
// thread only.
#pragma once

#include <cstdint>
#include <vector>

struct LPartyEntry {
    int slot = 0;
    int characterId = 1;
    std::uint16_t level = 1;
};

class LSaveData {
public:
    virtual ~LSaveData() = default;
    virtual void resetGameData() = 0;
    // Stores the screen mode with the record; 0 on success.
    virtual int saveGameData(int screenMode) = 0;
    virtual void freeOptionCopy() = 0;

    int playType = 0;
    std::vector<LPartyEntry> party;
    std::uint64_t playTimeFrames = 0;  // whole frame-factor units played
    int savedScreenMode = -1;
};
