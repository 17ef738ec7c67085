/*
 * Moves status points between one shared pool and six rows, working on copies of the saved
 * numbers. start loads the copies, handleRowInput changes them and returns the sound to play, and
 * writeBack stores the difference from the start. The save data is untouched in between, so
 * leaving without writeBack drops the changes.
 */
#include "game/menus/level_up_board.h"

#include <algorithm>

#include "game/objects/chara_type_param.h"
#include "game/objects/stat_block.h"

namespace level_up_board {
constexpr std::array<int, kLevelUpRowCount> kRowStats = {
    kStatVitality, kStatPiety, kStatAttack, kStatDefence, kStatMind, kStatSpeed,
};
static_assert(kRowStats.size() == kLevelUpRowCount);
constexpr int kHoldBeforeFaster = 60;
constexpr int kHoldPerExtraStep = 20;
}  // namespace level_up_board

// Hold times of 61 to 79 give 2 steps, 80 gives 3, and 180 or more gives (180 - 60) / 20 + 2 = 8.
int levelUpStepCount(int holdTime) {
    using namespace level_up_board;
    if (holdTime <= kHoldBeforeFaster) return 1;
    return (std::min(holdTime, kLevelUpHoldLimit) - kHoldBeforeFaster) / kHoldPerExtraStep + 2;
}

void LLevelUpBoard::start(const LGameData& data) {
    using namespace level_up_board;
    const int chara = data.play.chosenChara;
    const SaveCharaRecord* record = getSaveCharaRecord(data.record, chara);
    const StatBlock& base = charaTypeParam(chara).weights;
    points_ = record ? record->statPoints : 0;
    for (int i = 0; i < kLevelUpRowCount; ++i) {
        LLevelUpRow& row = rows_[std::size_t(i)];
        row.stat = kRowStats[std::size_t(i)];
        row.value = row.startValue = base[row.stat] + (record ? record->stats[row.stat] : 0);
        row.cap = kLevelUpStatCap;
    }
    cursor_ = 0;
    holdTime_ = 1;
}

int LLevelUpBoard::handleRowInput(const LRowKeys& keys) {
    using namespace level_up_board;
    int sound = 0;
    const int last = kLevelUpRowCount - 1;
    if ((keys.repeated & KEY_UP) && ((keys.pressed & KEY_UP) || cursor_ != 0)) {
        sound = 1;
        cursor_ = cursor_ < 0 ? 0 : (cursor_ == 0 ? last : cursor_ - 1);
        holdTime_ = 1;
    }
    if ((keys.repeated & KEY_DOWN) && ((keys.pressed & KEY_DOWN) || cursor_ != last)) {
        sound = 1;
        cursor_ = cursor_ < 0 ? 0 : (cursor_ == last ? 0 : cursor_ + 1);
        holdTime_ = 1;
    }
    if (cursor_ < 0 || cursor_ > last) return sound;
    // A cursor move above has just reset the time to 1, so the speed gained on one row does not
    // carry over to the next.
    holdTime_ =
        (keys.held & (KEY_LEFT | KEY_RIGHT)) ? std::min(holdTime_ + 1, kLevelUpHoldLimit) : 1;
    const int steps = levelUpStepCount(holdTime_);
    LLevelUpRow& row = rows_[std::size_t(cursor_)];
    int result = 0;
    if (keys.repeated & KEY_LEFT) {
        // Each step overwrites the result, so a repeat that moves some points and then meets the
        // limit reports the refusal, not the move.
        for (int i = 0; i < steps; ++i) {
            result = row.value > row.startValue ? 1 : 2;
            if (result == 1) --row.value, ++points_;
        }
    } else if (keys.repeated & KEY_RIGHT) {
        for (int i = 0; i < steps; ++i) {
            result = points_ >= 1 && row.value < row.cap ? 1 : 2;
            if (result == 1) ++row.value, --points_;
        }
    }
    if (result == 1) sound = 1;
    if (result == 2) sound = 4;
    return sound;
}

void LLevelUpBoard::writeBack(LGameData& data) const {
    SaveCharaRecord* record = getSaveCharaRecord(data.record, data.play.chosenChara);
    if (!record) return;
    record->statPoints = std::uint16_t(std::clamp(points_, 0, 0xFFFF));
    // Only the change is added, because a row's value also contains the type's base stat. With
    // base 10 and 5 saved, a row raised from 15 to 18 stores 5 + 18 - 15 = 8. A second call
    // without a new start would add the change again.
    for (const LLevelUpRow& row : rows_)
        record->stats[row.stat] =
            std::int16_t(record->stats[row.stat] + row.value - row.startValue);
}
