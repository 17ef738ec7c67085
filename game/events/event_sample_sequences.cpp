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

}  // namespace

const LEventSequence kStage1StartSequence{kStage1Start};

const char16_t* eventTextById(std::uint32_t id) {
    return id < kTexts.size() ? kTexts[id] : nullptr;
}
