// The play state: the choices of the current run of screens (party, chosen character and
// stage, the selection screens' lists, the kind of play, the online connection), handed from
// one game mode to the next and never stored. The kinds of play, connection modes and room
// roles are named here too. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/objects/stat_block.h"
#include "game/save/save_record.h"

// Which kind of play is in progress.
enum LPlayType : std::int32_t {
    kPlayNone = 0,
    kPlayCampaign = 1,
    kPlayBonusQuests = 2,
    kPlayFreePlay = 3,
    kPlayTutorial = 4,
    kPlayTestStage = 5,
    kPlayOnlineQuestOther = 6,
    kPlayOnlineBonus2 = 7,
    kPlayOnlineFree2 = 8,
    kPlayOnlineBonus3 = 9,
    kPlayOnlineBonus4 = 10,
    kPlayCoop = 11,
    kPlayVersusFree = 12,
    kPlayVersusRanked = 13,
    kPlayVersusUltimate = 14,
    kPlayLeaderboards = 15,
    kPlayJoinInvitation = 16,
};

enum LConnectMode : std::int32_t { kConnectOffline = 0, kConnectLocal = 1, kConnectInternet = 2 };
enum LRoomRole : std::int32_t { kRoomNone = 0, kRoomHost = 1, kRoomGuest = 2 };

// The play type a guest takes from the stage kind of the host's online quest; 0 for other kinds.
int playTypeForOnlineStageKind(int stageKind);

// What the stage and the online modes leave for the modes after an online game: the network exit
// requests the return mode (none: it decides itself) and the network entry repeats the last
// search while research is pending. Whoever asks for the search again calls searchAgain.
inline constexpr std::int32_t kNoNetReturnMode = 42;
struct LNetReturnFlags {
    // The network entry repeats the last search without asking, the next time it runs.
    void searchAgain() { researchPending = true; }
    // The same, with the network exit going on to the mode first.
    void searchAgain(std::int32_t mode) {
        returnMode = mode;
        researchPending = true;
    }
    // The next network entry asks for the conditions again.
    void forgetSearch() { researchPending = false; }

    bool fromInvitation = false;   // the game was joined from an invitation
    bool researchPending = false;  // the network entry searches again with the same conditions
    std::int32_t returnMode = kNoNetReturnMode;
    bool questCleared = false;  // the online quest just played was cleared
};

// The end of the last versus game, for the versus result screens.
enum LVersusOutcome : std::int32_t { kVersusWon = 0, kVersusLost = 1, kVersusNoWinner = 2 };
struct LVersusResult {
    std::int32_t outcome = kVersusNoWinner;
    // The local player's place in the order of defeat (0 = defeated first), or the number of
    // defeated players when it was not defeated.
    std::int32_t place = 0;
    float healthRatio = 0.0f;  // a win's HP over maximum HP; 0 otherwise
};

inline constexpr int kPartyCapacity = 4;
inline constexpr int kNewQuestSlots = 8;

struct PartyEntry {
    std::int32_t order = 0;  // player slot 0..3
    std::int32_t charaId = 0;
    std::int32_t colour = 0;
    std::int32_t teamValue = 0;
    StatBlock stats;
    std::array<std::uint8_t, kEquipCategoryCount> equipment{};
    std::uint16_t level = 0;
    std::uint8_t remote = 0;
    float value = 1.0f;
    std::int32_t entryKind = 0;
};

struct PlayState {
    std::int32_t partyCount = 0;
    std::int32_t localPartyCount = 0;
    std::int32_t remotePartyCount = 0;
    std::array<PartyEntry, kPartyCapacity> party{};
    std::int32_t currentPartyEntry = -1;  // index of the entry added last; -1 none
    std::int32_t chosenStage = 0;
    std::array<std::int32_t, kNewQuestSlots> newQuests{};  // stage numbers; 0 = free slot
    // Stage numbers the quest select offers; slot 0 of a list with a random entry holds the
    // random pick, or -1 when there was nothing to pick.
    std::array<std::int32_t, kSaveStageCount> questList{};
    std::int32_t questListCount = 0;
    std::uint8_t computerAllies = 0;
    std::int32_t chosenChara = 1;
    std::int32_t chosenColour = 0;
    float chosenValue = 1.0f;
    std::array<std::int32_t, kSaveCharaCount> charaList{};
    std::int32_t charaListCount = 0;
    std::int32_t versusLevelChoice = 0;
    std::int32_t onlineGoldEarned = 0;
    std::uint8_t randomChara = 0;
    std::uint8_t charaValid = 0;
    std::uint8_t shopRestock = 1;
    std::uint8_t titleReturn = 0;
    std::int32_t connectMode = kConnectOffline;
    std::int32_t roomRole = kRoomNone;
    std::int32_t passwordFlag = 0;
    std::int32_t password = 0;
    std::int32_t matchSize = 0;
    std::int32_t onlineGamePending = 0;
    std::array<std::int32_t, 4> roomWish{};
    std::int32_t playType = kPlayCampaign;
    float previewTime = 0.0f;
    std::int32_t previousBestTime = 0;
    std::int32_t clearTime = 0;
    std::uint8_t unsavedChanges = 0;
    LNetReturnFlags net;
    LVersusResult versus;
};
