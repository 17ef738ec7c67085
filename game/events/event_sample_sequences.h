// The event sequences of the sample stages, named by the stage table, and the ids of their texts.
#pragma once

#include <cstdint>

#include "game/events/event_sequence.h"

enum LEventTextId : std::uint32_t {
    kEventTextNone = 0,
    kEventTextGuideJa,
    kEventTextGuideEn,
    kEventTextStage1LineJa,
    kEventTextStage1LineEn,
    kEventTextStage1AskJa,
    kEventTextStage1AskEn,
    kEventTextStage1GoJa,
    kEventTextStage1GoEn,
    kEventTextStage1WaitJa,
    kEventTextStage1WaitEn,
    // The tutorial's lessons, Japanese then English each.
    kEventTextTutorialWalkJa,
    kEventTextTutorialWalkEn,
    kEventTextTutorialSwordJa,
    kEventTextTutorialSwordEn,
    kEventTextTutorialMovesJa,
    kEventTextTutorialMovesEn,
    kEventTextTutorialGuardJa,
    kEventTextTutorialGuardEn,
    kEventTextTutorialFirstFoeJa,
    kEventTextTutorialFirstFoeEn,
    kEventTextTutorialLanesJa,
    kEventTextTutorialLanesEn,
    kEventTextTutorialCommandsJa,
    kEventTextTutorialCommandsEn,
    kEventTextTutorialLockJa,
    kEventTextTutorialLockEn,
    kEventTextTutorialMenusJa,
    kEventTextTutorialMenusEn,
    kEventTextTutorialTwoFoesJa,
    kEventTextTutorialTwoFoesEn,
    kEventTextCount,
};

// The portrait slot the guide speaks from: the left one, whose place (60, 240) stands her over
// her name plate, clear of the heroine, whom the event camera keeps in the screen's middle.
inline constexpr std::uint32_t kGuidePortraitSlot = 1;

// Stage 1 fades in on the guide's portrait and line, then asks whether the player is ready.
extern const LEventSequence kStage1StartSequence;

// The sample campaign, bonus quests and free play, by stage number. Each campaign quest opens the
// next (its row's unlocked quest); its clear sequence unlocks the characters it wins, sets the
// medals it earns and opens its free-play replay. The bonus quests open one after another from the
// first campaign quest's clear on, each unlocking the character it shows off.
enum LSampleQuest : std::uint16_t {
    kQuestSlimeHollow = 21,   // bonus: opened by the last bonus quest
    kQuestMeadowPatrol = 22,  // free play: the first campaign quest again
    kQuestCampaignFirst = 193,
    kQuestCampaignSecond = 200,  // .. the ninth, 207
    kQuestReplaySecond = 211,    // free play: the second campaign quest .. the ninth, 218
    kQuestBonusFirst = 240,      // .. the fifteenth, 254
    kQuestTutorialFirst = 269,   // the tutorial (kind 3): open from the start
    kQuestVersusArena = 270,     // the versus arena (kind 12), open from the start
    kQuestTutorialSecond = 271,  // the tutorial's second lesson, opened by the first
};
// The online co-op quest, one row for each online quest kind: 7 (two-player bonus), 8
// (three-player bonus), 9 (four-player bonus) and 10 (two-player free), in that order. Online
// quests open only by progress the sample game does not have, so the rows lie on stages a new save
// opens from the start: a new player can host them.
inline constexpr int kSampleOnlineCoopKinds = 4;
inline constexpr std::uint16_t kQuestOnlineCoop[kSampleOnlineCoopKinds] = {317, 318, 319, 338};
inline constexpr std::uint16_t kQuestOnlineCoopFirst = kQuestOnlineCoop[0];
// The online ambush: a short two-player free quest whose foes strike, offered after the co-op
// quest on its list, on a stage a new save opens.
inline constexpr std::uint16_t kQuestOnlineAmbush = 339;
inline constexpr int kSampleCampaignCount = 9;
inline constexpr int kSampleBonusCount = 15;

// The tutorial's two lessons, each opening on the guide, who tells the keyboard's keys before
// the fight: walking, the sword, the A moves and the guard against one slime; then lanes, the
// commands, the lock-on and the menus against two slimes in two lanes.
extern const LEventSequence kTutorialWalkAndSwordSequence;
extern const LEventSequence kTutorialLanesAndCommandsSequence;

// The openings of the campaign, bonus and free-play quests: a fade-in on the group's music.
extern const LEventSequence kCampaignStartSequence;
extern const LEventSequence kBonusStartSequence;
extern const LEventSequence kFreePlayStartSequence;

// The clear sequences of the campaign quests in order, and of the bonus quests in order.
extern const LEventSequence kCampaignClearSequences[kSampleCampaignCount];
extern const LEventSequence kBonusClearSequences[kSampleBonusCount];
