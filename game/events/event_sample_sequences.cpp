#include "game/events/event_sample_sequences.h"

#include <array>

#include "game/events/event_texts.h"

namespace {

// Sample rows.
constexpr std::array<const char16_t*, kEventTextCount> kTexts = {
    u"",
    u"ガイド",
    u"Guide",
    u"スライムが道をふさいでいる。",
    u"A slime blocks the road.",
    // The list's ▼ stands where each choice begins: each choice opens with a blank as wide as the
    // ▼ (an ideographic space, or three spaces) and ends with one that keeps the next ▼ off it.
    u"準備はいい？\a　はい　\a　まだ",
    u"Are you ready? \a   Yes \a   Not yet",
    u"行こう！",
    u"Let's go!",
    u"ゆっくりでいいよ。",
    u"Take your time.",
    u"矢印キーで歩くよ。２回押すと走って、\n上キーでジャンプ。\b",
    u"The arrow keys walk; tap one twice to\nrun. Up jumps.\b",
    u"Ｚ（またはEsc）で剣を振るよ。\n当たるたびにもう一度押すと連続技に！\b",
    u"Z (or Escape) swings the sword. Press\nit again after each hit for a chain.\b",
    u"Ｘ（またはEnter）でＡ技。Ｘだけで突進斬り、\n下＋Ｘでしゃがみ斬り。\b",
    u"X (or Return) makes the A moves: X a\ndash slash, Down + X a crouching cut.\b",
    u"ＣかＤを押している間はガード。\nガード中に上か下でレーンを移るよ。\b",
    u"Hold C or D to guard; with Up or Down\nheld too you change lanes.\b",
    u"この先にスライムがいるよ。\n近づいて剣で倒そう！\b",
    u"A slime waits ahead. Walk up to it and\nswing your sword!\b",
    u"敵が別のレーンにいたら、ＣかＤを押したまま\n上か下で同じレーンへ移ろう。\b",
    u"A foe in another lane: hold C or D and\npress Up or Down to step into its lane.\b",
    u"コマンド：下、右下、Ｚで魔法陣（ＭＰ１００）。\n下、下、Ｚで昇り斬り。\b",
    u"Commands: Down, Down-Right, Z casts the\nmagic circle (100 MP); Down, Down, Z a\nrising "
    u"slash.\b",
    u"Ａでロックオン、下、下、Ａで解除。\nＳはセレクターを切りかえるよ。\b",
    u"A locks on to a foe; Down, Down, A lets\ngo. S cycles the selector.\b",
    u"１でポーズメニュー、Ｆ５で画面モードを\n切りかえるよ。\b",
    u"1 opens the pause menu; F5 changes the\nscreen mode.\b",
    u"２つのレーンにスライムが２匹。\n両方倒そう！\b",
    u"Two slimes wait in two lanes. Defeat\nthem both!\b",
};
static_assert(kTexts.size() == kEventTextCount);

constexpr std::uint32_t kGuidePicture = 1, kSmile = 1;
constexpr std::uint32_t kLabelNotYet = 10, kLabelDone = 20;
constexpr std::uint32_t kMainScreen = 0, kFadeFrames = 30;

constexpr LEventInstruction kStage1Start[] = {
    {48, {kMainScreen, kFadeFrames}},
    {54, {kGuidePortraitSlot, kGuidePicture, kSmile}},
    {60, {kEventTextGuideJa, kEventTextGuideEn, kEventTextStage1LineJa, kEventTextStage1LineEn}},
    {61},
    {60, {kEventTextGuideJa, kEventTextGuideEn, kEventTextStage1AskJa, kEventTextStage1AskEn}},
    {61},
    {3, {kEventWordAnswer, 1, kLabelNotYet}},
    {60, {kEventTextGuideJa, kEventTextGuideEn, kEventTextStage1GoJa, kEventTextStage1GoEn}},
    {1, {kLabelDone}},
    {0, {kLabelNotYet}},
    {60, {kEventTextGuideJa, kEventTextGuideEn, kEventTextStage1WaitJa, kEventTextStage1WaitEn}},
    {0, {kLabelDone}},
    {61},
    {58},
    {81, {0}},
};

// The tutorial's lessons: between the fade-in and the fight the guide's lines, each ending on
// the cursor wait (control 8), so a line stays until the player presses KEY_A or KEY_B; the
// window then closes, and the next line opens half a second later. Meanwhile the event camera
// looks down on the heroine from where the stage camera stands, so that her whole figure stands
// above the message window (412 x 80 at (200, 208) covers the screen's lowest 72 px, and the
// stage camera puts every lane behind it); at the end the stage camera takes over again.
constexpr std::uint32_t kOpDelay = 11, kOpCameraPreset = 39, kOpCameraOnPlayer = 41,
                        kOpEyeHeight = 44, kOpEyeDepth = 45, kOpLookAtHeight = 46,
                        kOpFieldOfView = 47, kOpWaitForMessage = 61, kOpCloseMessage = 62,
                        kOpHidePortraits = 58;
constexpr std::uint32_t kStageCamera = 2, kEventCamera = 4;
constexpr std::uint32_t kLineGapSteps = 30;
// The stage camera's distance and eye height for a lone heroine, and its field of view (17.6
// degrees); the look-at point 1.4 lower than its own brings the front lane's ground up to about
// the screen's y 145, above the name plate's top at 156 and the window's at 168.
constexpr std::uint32_t kEyeDepthCenti = 1360, kEyeHeightCenti = 250, kLookAtHeightCenti = 55,
                        kFieldOfViewDegrees = 18;

constexpr LEventInstruction kEventCameraOnHeroine[] = {
    {kOpCameraPreset, {kEventCamera}},       {kOpCameraOnPlayer},
    {kOpFieldOfView, {kFieldOfViewDegrees}}, {kOpEyeDepth, {kEyeDepthCenti}},
    {kOpEyeHeight, {kEyeHeightCenti}},       {kOpLookAtHeight, {kLookAtHeightCenti}},
};
constexpr LEventInstruction kLineWaitsForKey[] = {
    {kOpWaitForMessage}, {kOpCloseMessage}, {kOpDelay, {kLineGapSteps}}};

// A lesson: the fade-in and the guide's portrait, the event camera, each line and its wait, then
// the stage camera again and the sequence's end.
template <std::size_t kLines>
constexpr auto lesson(const std::array<std::array<LEventTextId, 2>, kLines>& lines) {
    constexpr std::size_t kCount =
        2 + std::size(kEventCameraOnHeroine) + kLines * (1 + std::size(kLineWaitsForKey)) + 3;
    std::array<LEventInstruction, kCount> seq{};
    std::size_t at = 0;
    seq[at++] = {48, {kMainScreen, kFadeFrames}};
    seq[at++] = {54, {kGuidePortraitSlot, kGuidePicture, kSmile}};
    for (const LEventInstruction& i : kEventCameraOnHeroine) seq[at++] = i;
    for (const auto& [ja, en] : lines) {
        seq[at++] = {60, {kEventTextGuideJa, kEventTextGuideEn, ja, en}};
        for (const LEventInstruction& i : kLineWaitsForKey) seq[at++] = i;
    }
    seq[at++] = {kOpHidePortraits};
    seq[at++] = {kOpCameraPreset, {kStageCamera}};
    seq[at++] = {kEventOpEnd, {0}};
    return seq;
}
constexpr auto kTutorialWalkAndSword = lesson<5>({{
    {kEventTextTutorialWalkJa, kEventTextTutorialWalkEn},
    {kEventTextTutorialSwordJa, kEventTextTutorialSwordEn},
    {kEventTextTutorialMovesJa, kEventTextTutorialMovesEn},
    {kEventTextTutorialGuardJa, kEventTextTutorialGuardEn},
    {kEventTextTutorialFirstFoeJa, kEventTextTutorialFirstFoeEn},
}});
constexpr auto kTutorialLanesAndCommands = lesson<5>({{
    {kEventTextTutorialLanesJa, kEventTextTutorialLanesEn},
    {kEventTextTutorialCommandsJa, kEventTextTutorialCommandsEn},
    {kEventTextTutorialLockJa, kEventTextTutorialLockEn},
    {kEventTextTutorialMenusJa, kEventTextTutorialMenusEn},
    {kEventTextTutorialTwoFoesJa, kEventTextTutorialTwoFoesEn},
}});

// The sample quests' openings: the screen fades in on the music of the quest's group.
constexpr std::uint32_t kOpFade = 48, kOpPlayMusic = 64;
constexpr std::uint32_t kMusicCampaign = 3, kMusicBonus = 18, kMusicFreePlay = 26;
constexpr LEventInstruction kCampaignStart[] = {
    {kOpFade, {kMainScreen, kFadeFrames}}, {kOpPlayMusic, {kMusicCampaign}}, {kEventOpEnd, {0}}};
constexpr LEventInstruction kBonusStart[] = {
    {kOpFade, {kMainScreen, kFadeFrames}}, {kOpPlayMusic, {kMusicBonus}}, {kEventOpEnd, {0}}};
constexpr LEventInstruction kFreePlayStart[] = {
    {kOpFade, {kMainScreen, kFadeFrames}}, {kOpPlayMusic, {kMusicFreePlay}}, {kEventOpEnd, {0}}};

constexpr std::uint32_t kOpSetMedal = 76, kOpOpenQuest = 77, kOpUnlockCharacter = 78;
constexpr std::uint32_t kMedalAllCharacterLists = 4, kMedalShopOpen = 7;

constexpr LEventInstruction unlock(std::uint32_t character) {
    return {kOpUnlockCharacter, {character}};
}
constexpr LEventInstruction open(std::uint32_t quest) {
    return {kOpOpenQuest, {quest}};
}
constexpr LEventInstruction medal(std::uint32_t flag) {
    return {kOpSetMedal, {flag, 1}};
}
constexpr LEventInstruction kEnd = {kEventOpEnd, {0}};

// The heroine's first quest wins the second hero and two fighters, the full character lists, the
// first free-play replay and the first bonus quest.
constexpr LEventInstruction kMeadowRoadClear[] = {unlock(2),
                                                  unlock(5),
                                                  unlock(6),
                                                  medal(kMedalAllCharacterLists),
                                                  open(kQuestMeadowPatrol),
                                                  open(kQuestBonusFirst),
                                                  kEnd};
// The pond side: the third hero, two more fighters and the shop.
constexpr LEventInstruction kPondSideClear[] = {
    unlock(3), unlock(7), unlock(8), medal(kMedalShopOpen), open(kQuestReplaySecond), kEnd};
// The bandits' camp: the fourth hero, the two knights, the oak and the bandits.
constexpr LEventInstruction kBanditCampClear[] = {
    unlock(4),  unlock(9),  unlock(10),
    unlock(25), unlock(35), unlock(36),
    unlock(37), unlock(38), open(kQuestReplaySecond + 1),
    kEnd};
// The soldiers' watch: the soldiers and the ghost.
constexpr LEventInstruction kSoldiersWatchClear[] = {
    unlock(28), unlock(31), unlock(32), unlock(33), unlock(34), open(kQuestReplaySecond + 2), kEnd};
// The bug burrow: the mandora, the slime, the bomb insect and the kobold.
constexpr LEventInstruction kBugBurrowClear[] = {
    unlock(19), unlock(22), unlock(26), unlock(40), open(kQuestReplaySecond + 3), kEnd};
constexpr LEventInstruction kTrollsPassClear[] = {
    unlock(23), unlock(24), unlock(45), unlock(47), open(kQuestReplaySecond + 4), kEnd};
constexpr LEventInstruction kDarkWoodClear[] = {unlock(41), unlock(42), unlock(43),
                                                open(kQuestReplaySecond + 5), kEnd};
constexpr LEventInstruction kOldCryptClear[] = {unlock(46), open(kQuestReplaySecond + 6), kEnd};
// The village: its listed townsfolk.
constexpr LEventInstruction kVillageClear[] = {unlock(52),
                                               unlock(53),
                                               unlock(55),
                                               unlock(58),
                                               unlock(60),
                                               unlock(61),
                                               open(kQuestReplaySecond + 7),
                                               kEnd};

// The bonus quests: each wins the foe it shows off.
constexpr LEventInstruction kWinKillerbee[] = {unlock(29), kEnd};
constexpr LEventInstruction kWinIruda[] = {unlock(51), kEnd};
constexpr LEventInstruction kWinWitch[] = {unlock(12), kEnd};
constexpr LEventInstruction kWinIka[] = {unlock(14), kEnd};
constexpr LEventInstruction kWinIkaNashi[] = {unlock(15), kEnd};
constexpr LEventInstruction kWinOgre[] = {unlock(20), unlock(21), kEnd};
constexpr LEventInstruction kWinGiant[] = {unlock(39), kEnd};
constexpr LEventInstruction kWinGolem[] = {unlock(44), kEnd};
constexpr LEventInstruction kWinDaemon[] = {unlock(48), kEnd};
constexpr LEventInstruction kWinGuardian[] = {unlock(11), kEnd};
constexpr LEventInstruction kWinKing[] = {unlock(50), kEnd};
constexpr LEventInstruction kWinDragon[] = {unlock(49), kEnd};
constexpr LEventInstruction kWinDemonLord[] = {unlock(17), kEnd};
constexpr LEventInstruction kWinNothing[] = {kEnd};
// The last bonus quest opens the slime hollow.
constexpr LEventInstruction kOpenHollow[] = {open(kQuestSlimeHollow), kEnd};

}  // namespace

const LEventSequence kStage1StartSequence{kStage1Start};

const LEventSequence kTutorialWalkAndSwordSequence{kTutorialWalkAndSword};
const LEventSequence kTutorialLanesAndCommandsSequence{kTutorialLanesAndCommands};

const LEventSequence kCampaignStartSequence{kCampaignStart};
const LEventSequence kBonusStartSequence{kBonusStart};
const LEventSequence kFreePlayStartSequence{kFreePlayStart};

const LEventSequence kCampaignClearSequences[kSampleCampaignCount] = {
    {kMeadowRoadClear},    {kPondSideClear},  {kBanditCampClear},
    {kSoldiersWatchClear}, {kBugBurrowClear}, {kTrollsPassClear},
    {kDarkWoodClear},      {kOldCryptClear},  {kVillageClear},
};

const LEventSequence kBonusClearSequences[kSampleBonusCount] = {
    {kWinKillerbee}, {kWinIruda},  {kWinWitch},     {kWinIka},     {kWinIkaNashi},
    {kWinOgre},      {kWinGiant},  {kWinGolem},     {kWinDaemon},  {kWinGuardian},
    {kWinKing},      {kWinDragon}, {kWinDemonLord}, {kWinNothing}, {kOpenHollow},
};

const char16_t* eventTextById(std::uint32_t id) {
    return id < kTexts.size() ? kTexts[id] : nullptr;
}
