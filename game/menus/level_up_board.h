// The level-up screen's distribution of status points over the six stats: the cursor row, a
// point added or taken back per key repeat (several per repeat while the key has been held a
// long time), never below the value a stat had when the screen opened and never above the stat
// cap, and the write-back of the spent points into the character's record. Main thread only.
//
//   LLevelUpBoard board;
//   board.start(data);
//   int sound = board.handleRowInput(keys);  // 0 none, 1 cursor, 4 refusal
//   board.writeBack(data);
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/input/key_bits.h"
#include "game/save/game_data.h"

inline constexpr int kLevelUpRowCount = 6;
inline constexpr int kLevelUpHoldLimit = 180;
inline constexpr std::int32_t kLevelUpStatCap = 160;

struct LLevelUpRow {
    std::int32_t value = 0;
    std::int32_t startValue = 0;
    std::int32_t cap = kLevelUpStatCap;
    int stat = 0;  // LStat of the row
};

// The keys of one step on port 0.
struct LRowKeys {
    KeyBits pressed = 0;   // newly pressed
    KeyBits repeated = 0;  // pressed or repeating
    KeyBits held = 0;      // down
};

// Points moved per key repeat after the key has been held that many steps: 1 up to 60, then one
// more every 20 steps, 8 from 180.
int levelUpStepCount(int holdTime);

class LLevelUpBoard {
public:
    // Rows in screen order: Vitality, Piety, Attack, Defence, Mind, Speed, each the type's base
    // stat plus the character's saved points; the points left from the character's record.
    void start(const LGameData& data);
    // Cursor movement and distribution; the sound effect to play (0 none).
    int handleRowInput(const LRowKeys& keys);
    // Remaining points and each row's added points into the chosen character's record.
    void writeBack(LGameData& data) const;

    std::int32_t points() const { return points_; }
    int cursor() const { return cursor_; }
    int holdTime() const { return holdTime_; }
    const LLevelUpRow& row(int i) const { return rows_[std::size_t(i)]; }

private:
    std::array<LLevelUpRow, kLevelUpRowCount> rows_{};
    std::int32_t points_ = 0;
    int cursor_ = 0;
    int holdTime_ = 1;
};
