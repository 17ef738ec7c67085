// Shared set-up of the stage tests: no objects, empty lists, a cleared field, the stage services'
// stand-ins and a host that says which character resources are loaded.
#pragma once

#include <set>
#include <utility>

#include "game/objects/object_test_support.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "support/action_services_stand_in.h"
#include "support/stage_stand_ins.h"

class TestStageHost : public LStageHostStandIn {
public:
    std::set<std::pair<int, int>> loaded;
    int play = 0;
    int local = 0;

    int playType() const override { return play; }
    int localPlayerSlot() const override { return local; }
    bool hasCharacterResource(int type, int colour) const override {
        return loaded.count({type, colour}) != 0;
    }
};

// A host whose every character resource is loaded, for tests that run the stage mode (which
// answers its own part); the play type and the own slot are the test's choice.
class AllLoadedStageHost : public LStageHost {
public:
    int play = 1;
    int local = 0;

    int playType() const override { return play; }
    int localPlayerSlot() const override { return local; }
    void loadCharacterResource(int, int, int, int, int) override {}
    bool characterLoadPending() override { return false; }
    bool hasCharacterResource(int, int) const override { return true; }
    void bindCharacterAnimation(LCharacter&) override {}
    void setupCamera(int) override {}
};

class StageTest : public ObjectTest {
protected:
    void SetUp() override {
        ObjectTest::SetUp();
        stageGroups().clear();
        stageField() = LStageField{};
        setStageHost(&host);
    }
    void TearDown() override {
        setStageHost(nullptr);
        stageGroups().clear();
        ObjectTest::TearDown();
    }

    ActionServicesStandIn actionServices;
    StageStandIns standIns;
    TestStageHost host;
};
