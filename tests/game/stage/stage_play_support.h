// What the played-stage tests load the sample characters through: the resource paths of a
// character type's variant from the type table, and a stage application host that waits for the
// file thread at each question, so the steps of a run never depend on its timing.
#pragma once

#include <cstddef>
#include <thread>

#include "game/app/chara_resource_cache.h"
#include "game/objects/chara_type_param.h"
#include "game/stage/stage_app_host.h"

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
