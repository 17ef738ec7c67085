// What the played-stage tests start from: a clean stage world with the common actions, and the
// sample characters loaded through the resource paths of a character type's variant from the type
// table and a stage application host that waits for the file thread at each question, so the
// steps of a run never depend on its timing.
#pragma once

#include <cstddef>
#include <thread>

#include "game/actions/common_actions.h"
#include "game/app/chara_resource_cache.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/game_random.h"
#include "game/objects/object_test_support.h"
#include "game/play/stage_app_host.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_field_view.h"
#include "game/stage/stage_groups.h"

inline LCharaResourcePaths typePaths(int id, int variant) {
    const LCharaAssetPaths& a = charaTypeParam(id).assets[std::size_t(variant)];
    return {a.rani, a.rbox, nullptr};
}

class WaitingHost : public LStageAppHost {
public:
    using LStageAppHost::LStageAppHost;
    bool characterLoadPending() override {
        while (LStageAppHost::characterLoadPending()) std::this_thread::yield();
        return false;
    }
};

// No objects, groups, field, commands or lock; the random draws seeded, so every test draws the
// same chances whatever ran before; the common actions and the stage's collision installed.
inline void startCleanStage() {
    clearObjects();
    gameRandom().seed(0);
    stageGroups().clear();
    stageField() = LStageField{};
    stageCommands().clear();
    stageLock() = 0;
    installCommonActions();
    installStageCollision();
}
