/*
 * Builds a new game by replacing the save record, opening the starting quests, unlocking character
 * 1 and then rebuilding the play state. The order matters because the play state's lists are
 * filtered by the quests and characters open at that moment.
 */
#include "game/save/save_defaults.h"

#include "game/save/progress.h"

namespace {
void openDefaultQuests(LGameData& data) {
    for (int stage : {1, 269, 193, 194, 195, 196}) openQuest(data, stage, true);
    // Stages opened by this loop get no new bit, and the list after it cannot add one, since
    // openQuest marks only closed quests.
    for (int stage = 1; stage < kSaveStageCount; ++stage) {
        std::uint8_t kind = data.quest(stage).kind;
        if (kind == 4 || kind == 5 || kind == 12) openQuest(data, stage, false);
    }
    for (int stage : {299, 300, 317, 318, 319, 338, 339, 340}) openQuest(data, stage, true);
}

void resetPlayState(LGameData& data) {
    PlayState& play = data.play;
    play = PlayState{};
    play.unsavedChanges = 0;
    play.playType = kPlayCampaign;
    play.shopRestock = 1;
    play.titleReturn = 0;
    play.charaListCount = 0;
    // Kind 0 offers characters 1 to 4, but with only character 1 unlocked the list holds just that
    // one.
    buildCharaList(data, true, false, false, 0, false);
    play.chosenChara = 1;
    play.chosenColour = 0;
    play.chosenValue = 1.0f;
    play.versusLevelChoice = 0;
    buildQuestList(data, 0, kQuestKindAlwaysOffered, 1, false, false);
    addNewQuest(play, 1);
    clearPartyList(play);
    play.connectMode = kConnectOffline;
    play.roomRole = kRoomNone;
    play.roomWish = {};
}
}  // namespace

void resetGameRecord(LGameData& data, bool clearKeptValue, bool japanese) {
    // The value is copied out before the whole record is overwritten.
    std::uint64_t kept = data.record.keptValue;
    SaveRecord& r = data.record;
    r = SaveRecord{};
    r.volumes = {0.3f, 0.4f, 1.0f, 1.0f};
    r.keptValue = clearKeptValue ? 0 : kept;
    // A quest's result waiting for its screen belongs to the game being replaced.
    data.questOutcome = LQuestOutcome{};
    // Opening quests and unlocking touch the play state's restock flag; it is reset below.
    openDefaultQuests(data);
    unlockCharacter(data, 1, true, false);
    for (int chara = 2; chara <= 8; ++chara) unlockCharacter(data, chara, false, false);
    for (SaveCharaRecord& chara : r.charas) chara.level = 1;
    resetPlayState(data);
    r.language = japanese ? 1 : 0;
    r.screenLayout = 2;
    r.fullScreen = 0;
    r.vsync = 1;
    r.keyConfigLength = 0;
    r.keyConfigText.fill(0);
    // A ready ring keeps clearOldRing from clearing it when the settings are applied.
    r.ringReady = 1;
}
