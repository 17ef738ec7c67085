// Shared set-up of the shot tests in the fight harness: a plain character type that takes hits
// through the common process and reacts through the common actions, and a fixture with the
// harness of that type and an effect texture cache installed for the shots' pictures (each
// fixture preloads the textures its shots show). Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <array>

#include "game/actions/chara_type_registry.h"
#include "game/actions/common_actions.h"
#include "game/shots/effect_texture_cache.h"
#include "shots_test_support.h"
#include "support/fight_harness.h"

inline constexpr LCharaTypeOps kPlainOps = {{commonCharacterProcess, commonActionHandler,
                                             mapCharacterInput, checkCommonMoveInput, noCharaOp,
                                             noCharaOp, noCharaOp, emptyOperation, noCharaOp}};
inline void plainInit(LCharacter& c) {
    typeSetUp(c, kPlainOps, 70, 8);
}
// The plain type, id 70.
inline const std::array<LCharaTypeRow, 1> kPlainRows = {
    {{70, "plain", &kPlainOps, {}, {}, plainInit, nullptr}}};

class PlainFightTest : public ::testing::Test {
protected:
    void SetUp() override { setEffectTextureService(&cache); }
    void TearDown() override { setEffectTextureService(nullptr); }

    FightHarness h{kPlainRows};
    MemoryTextureHost host;
    LEffectTextureCache cache{host};
};
