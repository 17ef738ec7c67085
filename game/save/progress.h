// Progress operations: the only way the game changes what the player has earned in the save
// record (items, characters, quests and best times, medal flags with their achievements, the
// online game ring) and the builders of the play state's party, quest and character lists.
// None of them saves. Index arguments are checked: a number outside its table does nothing
// (reads answer false or 0). Main thread only.
//
//   obtainItem(data, 42);                  // may set medals 11/12 and unlock achievements
//   unlockQuestNotify(data, 57);           // opens with its new bit and lists it as new
#pragma once

#include <array>
#include <span>

#include "game/save/game_data.h"

// Items.
void obtainItem(LGameData& data, int itemId);
bool isItemObtained(const LGameData& data, int itemId);
bool isItemNew(const LGameData& data, int itemId);
int getEquippedItem(const LGameData& data, int charaId, int category);
void setEquippedItem(LGameData& data, int charaId, int category, int itemId);

// Characters.
void unlockCharacter(LGameData& data, int charaId, bool set, bool markNew);
bool isCharacterUnlocked(const LGameData& data, int charaId);

// Quests.
void openQuest(LGameData& data, int stage, bool markNew);
bool isQuestOpen(const LGameData& data, int stage);
// Opens with its new bit and puts the stage into the first free new-quest slot; the slot, or 8
// when every slot was taken.
int unlockQuestNotify(LGameData& data, int stage);
// Stage number into the first free new-quest slot; the slot, or 8.
int addNewQuest(PlayState& play, int stage);
void setQuestClearRecord(LGameData& data, int stage, bool cleared, int charaId, std::uint32_t time);

// Medal flags.
void setMedalFlag(LGameData& data, int flag, bool set);
bool hasMedalFlag(const LGameData& data, int flag);
bool isMedalFlagNew(const LGameData& data, int flag);
void clearMedalFlagNew(LGameData& data, int flag);

// Online games: the ring of the last 128 games and the share not finished.
void markOnlineGameStarted(LGameData& data);
void markOnlineGameFinished(LGameData& data);
void updateDisconnectRate(SaveRecord& record);

// 0..1 of the way from the level's start to the next level; 0 outside levels 1..99.
float levelExpProgress(int level, std::int32_t experience);
// Total experience at which a level begins (entries 0, 1 and 100 are 0).
std::uint32_t levelStartExperience(int level);

// Party list.
void clearPartyList(PlayState& play);
// Index of the new entry, or -1 when the list is full or the character id is out of range.
int addLocalPartyEntry(LGameData& data, int order, int charaId, int colour, float value);
struct LPartyEntryFields {
    std::int32_t order = 0;
    StatBlock stats;
    std::array<std::uint8_t, kEquipCategoryCount> equipment{};
    std::uint16_t level = 1;
    std::int32_t charaId = 0;
    std::int32_t colour = 0;
    std::int32_t teamValue = 0;
    float value = 1.0f;
    std::int32_t entryKind = 0;
};
int appendPartyEntry(PlayState& play, const LPartyEntryFields& fields, bool remote);
// appendPartyEntry (not remote), and the entry becomes the current one.
int addPartyEntry(PlayState& play, const LPartyEntryFields& fields);
void avoidDuplicateCharaColour(PlayState& play);
// Stable sort of the first min(party count, 4) references by order.
void sortPartyEntries(std::span<const PartyEntry*> refs, int partyCount);

// Lists. buildQuestList fills the quest list and its count; buildCharaList appends to the
// character list, which the caller has emptied. titleEntry is the application's title-entry
// flag.
void buildQuestList(LGameData& data, int kindA, int kindB, int charaId, bool all, bool randomSlot);
void buildCharaList(LGameData& data, bool onlyUnlocked, bool skipSome, bool randomFirst, int kind,
                    bool titleEntry);

// Versus rank title 0..6 from the leaderboard rank and entry count.
int rankTitleGrade(std::uint32_t rank, std::uint32_t entries);

// The constant lists the operations use.
extern const std::array<std::uint8_t, 76> kShopItemList;
extern const std::array<std::uint8_t, 52> kListedCharas;
extern const std::array<std::uint8_t, 43> kVeteranCharas;
