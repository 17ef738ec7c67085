// What the played-stage tests start from: a clean stage world with the common actions, and the
// sample characters loaded through the resource paths of a character type's variant from the type
// table and a stage application host that waits for the file thread at each question, so the
// steps of a run never depend on its timing; a command host whose stage-mode calls reach the
// running stage mode, and the hosts a played stage runs over, put up and taken down together.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <thread>

#include "game/actions/common_actions.h"
#include "game/app/chara_resource_cache.h"
#include "game/objects/chara_type_init.h"
#include "game/objects/chara_type_param.h"
#include "game/objects/character_services.h"
#include "game/objects/game_random.h"
#include "game/objects/object_test_support.h"
#include "game/play/stage_app_host.h"
#include "game/stage/stage_action_services.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_field_view.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_services.h"
#include "support/stage_stand_ins.h"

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

// The stage wait, the respawn budgets and the event sequences go to the running stage mode, as
// the application's host has them; the rest stands still.
class StageModeCommands : public LStageCommandHostStandIn {
public:
    void setStageWait(int frames) override {
        if (LGameMode_stage* m = stageMode()) m->setStageWait(frames);
    }
    void addRespawnBudget(int type, int delta) override {
        if (LGameMode_stage* m = stageMode()) m->addRespawnBudget(type, delta);
    }
    void startEventSequence(const LEventSequence* sequence,
                            const std::array<int, 4>& args) override {
        if (LGameMode_stage* m = stageMode()) m->startEventSequence(sequence, args);
    }
    bool eventSequenceRunning() const override {
        const LGameMode_stage* m = stageMode();
        return m && m->eventSequenceRunning();
    }
    void endEventSequence() override {
        if (LGameMode_stage* m = stageMode()) m->endEventSequence();
    }
};

// The character cache, the waiting stage host and the action services a played stage runs over.
struct PlayedStageHosts {
    // Starts a clean stage with them and the stage mode's services and hosts installed.
    void install(LStageModeServices& services, LStageCommandHost& commands,
                 LStageRecordHost& records) {
        startCleanStage();
        cache = std::make_unique<LCharaResourceCache>(typePaths, nullptr);
        host = std::make_unique<WaitingHost>(cache.get());
        host->install();
        actionServices.install();
        setStageModeServices(&services);
        setStageCommandHost(&commands);
        setStageRecordHost(&records);
    }
    // Finishes the stage mode when one runs, then takes down the stage's commands, types, objects
    // and groups and every host.
    void uninstall(std::unique_ptr<LGameMode_stage>& mode) {
        if (mode) mode->finish();
        mode.reset();
        stageCommands().clear();  // its commands still speak to the hosts
        setCharaTypeInits(nullptr);
        resetCharacterServices();
        setStageRecordHost(nullptr);
        setStageCommandHost(nullptr);
        setStageModeServices(nullptr);
        host->uninstall();
        stageGroups().clear();
        clearObjects();
        actionServices.uninstall();
        host.reset();
        cache.reset();
    }

    std::unique_ptr<LCharaResourceCache> cache;
    std::unique_ptr<LStageAppHost> host;
    LStageActionServices actionServices;
};
