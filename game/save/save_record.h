// The save record: everything the player has earned and the settings, one 8,176-byte block
// stored as the cloud file "data.sav". In memory it is a plain struct; the stored form is
// written and read field by field, little-endian, at fixed offsets (save_record_codec.cpp), never
// by copying the struct. Bit sets use LBitSet (bit_set.h); character, item and stage numbers
// index the character type, item and stage tables. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "game/objects/stat_block.h"
#include "game/save/bit_set.h"

inline constexpr std::size_t kSaveRecordBytes = 8176;
inline constexpr std::size_t kSaveCharaRecordBytes = 56;
inline constexpr std::size_t kSavedStatBlockBytes = 14;

inline constexpr int kSaveItemCount = 183;   // item ids 0..182
inline constexpr int kSaveCharaCount = 79;   // character ids 0..78
inline constexpr int kSaveStageCount = 427;  // stage numbers 0..426
inline constexpr int kEquipCategoryCount = 5;
inline constexpr int kVolumeCount = 4;  // master, music, sound effects, voice
inline constexpr int kNicknameUnits = 11;
inline constexpr std::size_t kKeyConfigBytes = 1024;
inline constexpr int kOnlineRingBits = 128;
inline constexpr int kMedalFlagCount = 29;
inline constexpr std::uint32_t kCounterCap = 9'999'999;
inline constexpr std::int32_t kGoldCap = 99'999'999;

inline constexpr std::array<char, 4> kSaveMagic{'V', 'K', 'S', 'D'};
inline constexpr std::array<char, 4> kSaveVersion{'1', '.', '0', '3'};

// Versus counters, in stored order (the record's and each character's).
enum LVersusCounter : int {
    kVersusLocalWins,
    kVersusLocalLosses,
    kVersusOnlineWins,
    kVersusOnlineLosses,
    kVersusRankedWins,
    kVersusRankedLosses,
    kVersusCounterCount
};

struct SaveCharaRecord {
    // The status points added to the character's level stats (the level-up and the character
    // reset screens add to them); records made by initSaveCharaRecord hold 0.
    StatBlock stats;
    std::uint16_t level = 1;       // 1..99
    std::uint16_t statPoints = 0;  // not yet allocated
    std::int32_t experience = 0;   // total
    std::array<std::uint32_t, kVersusCounterCount> versusCounters{};
    std::uint16_t resetBonus = 0;
    std::array<std::uint8_t, kEquipCategoryCount> equipment{};  // item id per category; 0 none

    friend bool operator==(const SaveCharaRecord&, const SaveCharaRecord&) = default;
};

struct SaveRecord {
    std::array<char, 4> magic = kSaveMagic;
    std::array<char, 4> version = kSaveVersion;
    std::uint32_t size = kSaveRecordBytes;
    std::uint32_t language = 0;  // 1 Japanese, else English
    std::int32_t gold = 0;
    std::uint16_t itemSortOrder = 0;  // 0..7
    std::uint8_t donationCount = 0;   // 0..20
    LBitSet<23> itemsObtained, itemsNew;
    LBitSet<10> charasUnlocked, charasNew;
    LBitSet<54> questsOpen, questsNew, questsCleared;
    std::array<std::uint32_t, kSaveStageCount> bestTime{};  // fixed steps; 0 none
    std::array<std::uint8_t, kSaveStageCount> bestTimeChara{};
    LBitSet<6> medals, medalsNew;
    LBitSet<16> onlineRing;  // set = a recorded online game not finished
    std::uint8_t ringReserved = 0;
    std::int32_t ringIndex = 0;   // next game's bit, 0..127
    std::uint32_t ringCount = 0;  // recorded games, 0..128
    std::array<SaveCharaRecord, kSaveCharaCount> charas{};
    std::uint64_t playTime = 0;  // 59.94 Hz frame units
    std::array<char16_t, kNicknameUnits> nickname{};
    std::uint16_t nicknameEnd = 0;  // always 0: ends an 11-unit nickname
    std::uint8_t nicknameSet = 0;
    std::uint8_t rankTitleGrade = 0;  // 0..6
    float disconnectRate = 0.0f;      // percent
    // Pairs of clears and failures by play-type group (questCounterPair).
    std::array<std::uint32_t, 12> questCounters{};
    std::array<std::uint32_t, kVersusCounterCount> versusCounters{};
    std::uint8_t rankingKnown = 0;
    std::uint8_t rankKnown = 0;
    std::uint8_t rankingUploadPending = 0;
    std::uint64_t keptValue = 0;  // kept by a reset unless asked to clear it
    std::uint32_t reserved1B48 = 0;
    std::uint32_t rankingPoints = 0;
    std::uint32_t leaderboardRank = 0;
    std::uint32_t leaderboardEntries = 0;
    std::array<float, kVolumeCount> volumes{};
    std::uint8_t screenLayout = 2;  // 1..4
    std::uint8_t fullScreen = 0;
    std::uint8_t vsync = 1;
    std::uint32_t keyConfigLength = 0;  // bytes of keyConfigText in use, 0..1024
    std::array<std::uint8_t, kKeyConfigBytes> keyConfigText{};
    std::uint8_t ringReady = 1;

    friend bool operator==(const SaveRecord&, const SaveRecord&) = default;
};

// The record of character ids 0..78, null for any other id.
SaveCharaRecord* getSaveCharaRecord(SaveRecord& record, int charaId);
const SaveCharaRecord* getSaveCharaRecord(const SaveRecord& record, int charaId);

// Equipment category of an item id: 13-49 0, 50-71 1, 72-110 2, 111-134 3, 135-182 4; else -1.
int itemEquipCategory(int itemId);

// Zeroes the record, sets the level and puts the type's five default items into the slots of
// their categories. The stats stay 0: they are points added to the level's stats.
void initSaveCharaRecord(SaveCharaRecord& record, int charaId, int level);

// The quest counter pair of a play type (0..5), or -1 for play types counted nowhere.
int questCounterPair(int playType);
