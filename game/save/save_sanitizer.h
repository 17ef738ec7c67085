// Brings every field of a loaded record that is used as an index, a count or a setting into
// its range, keeping the rest: a valid header says nothing about the body, which may come from
// a damaged or edited file. Pure function; any thread.
#pragma once

#include "game/save/save_record.h"

inline constexpr std::uint8_t kMaxRankTitleGrade = 6;
inline constexpr std::uint16_t kMaxItemSortOrder = 7;
inline constexpr std::uint8_t kMaxDonations = 20;
inline constexpr std::int32_t kExperienceCap = 99'999'999;
inline constexpr std::array<float, kVolumeCount> kVolumeMax{1.0f, 1.5f, 4.0f, 4.0f};
inline constexpr std::array<float, kVolumeCount> kDefaultVolumes{0.3f, 0.4f, 1.0f, 1.0f};

// Answers how many fields it changed.
int sanitizeSaveRecord(SaveRecord& record);
