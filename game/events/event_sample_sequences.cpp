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
    u"準備はいい？\a はい\a まだ",
    u"Are you ready?\a  Yes\a  Not yet",
    u"行こう！",
    u"Let's go!",
    u"ゆっくりでいいよ。",
    u"Take your time.",
    u"矢印キーで歩くよ。２回押すと走って、\n上キーでジャンプ。",
    u"The arrow keys walk; tap one twice to\nrun. Up jumps.",
    u"Ｚ（またはEsc）で剣を振るよ。\n当たるたびにもう一度押すと連続技に！",
    u"Z (or Escape) swings the sword. Press\nit again after each hit for a chain.",
    u"Ｘ（またはEnter）でＡ技。Ｘだけで突進斬り、\n下＋Ｘでしゃがみ斬り。",
    u"X (or Return) makes the A moves: X a\ndash slash, Down + X a crouching cut.",
    u"ＣかＤを押している間はガード。\nガード中に上か下でレーンを移るよ。",
    u"Hold C or D to guard; with Up or Down\nheld too you change lanes.",
    u"この先にスライムがいるよ。\n近づいて剣で倒そう！",
    u"A slime waits ahead. Walk up to it and\nswing your sword!",
    u"敵が別のレーンにいたら、ＣかＤを押したまま\n上か下で同じレーンへ移ろう。",
    u"A foe in another lane: hold C or D and\npress Up or Down to step into its lane.",
    u"コマンド：下、右下、Ｚで魔法陣（ＭＰ１００）。\n下、下、Ｚで昇り斬り。",
    u"Commands: Down, Down-Right, Z casts the\nmagic circle (100 MP); Down, Down, Z a\nrising "
    u"slash.",
    u"Ａでロックオン、下、下、Ａで解除。\nＳはセレクターを切りかえるよ。",
    u"A locks on to a foe; Down, Down, A lets\ngo. S cycles the selector.",
    u"１でポーズメニュー、Ｆ５で画面モードを\n切りかえるよ。",
    u"1 opens the pause menu; F5 changes the\nscreen mode.",
    u"２つのレーンにスライムが２匹。\n両方倒そう！",
    u"Two slimes wait in two lanes. Defeat\nthem both!",
};
static_assert(kTexts.size() == kEventTextCount);

constexpr std::uint32_t kGuidePicture = 1, kGuideSlot = 0, kSmile = 1;
constexpr std::uint32_t kLabelNotYet = 10, kLabelDone = 20;
constexpr std::uint32_t kMainScreen = 0, kFadeFrames = 30;

constexpr LEventInstruction kStage1Start[] = {
    {48, {kMainScreen, kFadeFrames}},
    {54, {kGuideSlot, kGuidePicture, kSmile}},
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

// The tutorial's lessons: the guide's lines, each waiting for a key, between the fade-in and
// the fight.
constexpr LEventInstruction guideSays(LEventTextId ja, LEventTextId en) {
    return {60, {kEventTextGuideJa, kEventTextGuideEn, ja, en}};
}
constexpr LEventInstruction kWaitForKey = {61};
constexpr LEventInstruction kTutorialWalkAndSword[] = {
    {48, {kMainScreen, kFadeFrames}},
    {54, {kGuideSlot, kGuidePicture, kSmile}},
    guideSays(kEventTextTutorialWalkJa, kEventTextTutorialWalkEn),
    kWaitForKey,
    guideSays(kEventTextTutorialSwordJa, kEventTextTutorialSwordEn),
    kWaitForKey,
    guideSays(kEventTextTutorialMovesJa, kEventTextTutorialMovesEn),
    kWaitForKey,
    guideSays(kEventTextTutorialGuardJa, kEventTextTutorialGuardEn),
    kWaitForKey,
    guideSays(kEventTextTutorialFirstFoeJa, kEventTextTutorialFirstFoeEn),
    kWaitForKey,
    {58},
    {81, {0}},
};
constexpr LEventInstruction kTutorialLanesAndCommands[] = {
    {48, {kMainScreen, kFadeFrames}},
    {54, {kGuideSlot, kGuidePicture, kSmile}},
    guideSays(kEventTextTutorialLanesJa, kEventTextTutorialLanesEn),
    kWaitForKey,
    guideSays(kEventTextTutorialCommandsJa, kEventTextTutorialCommandsEn),
    kWaitForKey,
    guideSays(kEventTextTutorialLockJa, kEventTextTutorialLockEn),
    kWaitForKey,
    guideSays(kEventTextTutorialMenusJa, kEventTextTutorialMenusEn),
    kWaitForKey,
    guideSays(kEventTextTutorialTwoFoesJa, kEventTextTutorialTwoFoesEn),
    kWaitForKey,
    {58},
    {81, {0}},
};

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
