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
    kEventTextCount,
};

// Stage 1 fades in on the guide's portrait and line, then asks whether the player is ready.
extern const LEventSequence kStage1StartSequence;
