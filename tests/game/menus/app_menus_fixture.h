// The menus' application tests' fixture: a started application whose modes are the menus' own
// (LMenuWiring) and whose layers are the UI room's, over a sound system on the null audio engine.
// It names no UI header, so that tests of the stage room's types can use it too.
#pragma once

#include <array>
#include <memory>

#include "engine/sound/sound_test_support.h"
#include "game/menus/menu_wiring.h"
#include "support/stage_stand_ins.h"
#include "tests/game/app/game_app_fixture.h"

struct SaveRecord;

namespace app_menus_test {

using game_app_test::GameAppTest;

// The live UI layers and layer behaviours, and the UI room's service; with the application, its
// notice window and popups framed with the application's common window pieces, as the program
// builds it.
std::size_t liveLayers();
std::size_t liveLayerBehaviours();
std::unique_ptr<LUiSystem> makeUiLayersService(GameApp* app = nullptr);

// A started application whose modes are the menus' own and whose layers are the UI room's, over
// a sound system on the null audio engine whose music channel plays a long sound.
class AppMenus : public GameAppTest {
protected:
    // The menus reach the stage's services (a quest started from them); no stage wiring here.
    StageStandIns stageStandIns_;

    void SetUp() override {
        GameAppTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        startSound();
        ui_ = makeUiLayersService(app_.get());
        menus_ = std::make_unique<LMenuWiring>(*app_, stageModes_, &initial_->sound.player());
        app_->setServices(LAppServices{.modes = &menus_->modes(), .ui = ui_.get()});
        start();
        frame(1.0);  // the first mode starts
        baseLayers_ = liveLayers();
        baseBehaviors_ = liveLayerBehaviours();
    }
    // A subclass that started the application from a stored save stops it before this runs.
    void TearDown() override {
        stopCloud();
        GameAppTest::TearDown();
        onlineModes_.reset();
        menus_.reset();
        stopNullSound(sound_);
    }
    void startSound() {
        startNullSound(sound_, voices_);
        ASSERT_TRUE(sound_.playOnChannel(RSoundSystem::kMusicChannel, makeSound(48000 * 60), 1.0f));
    }
    bool musicPaused() const { return voices_[0].isPaused(); }

    // The program's start over a save record stored in the Steam stand-in's cloud folder below
    // the test's folder: the first mode loads it through the program's save service, as the
    // program's start does, and hands over to the boot logo. The stand-in runs until TearDown.
    void startFromStoredSave(const SaveRecord& record);
    // F5 held for a few steps and let go, as the player presses it: the next screen layout.
    void pressF5();

    // One step with the keys newly pressed, then one with none.
    void press(KeyBits keys) {
        pad_.keys = keys;
        frame(1.0);
        pad_.keys = 0;
        frame(1.0);
    }
    void idle(int steps) {
        for (int i = 0; i < steps; ++i) frame(1.0);
    }
    // Steps until the game mode of the id runs (at most ten steps).
    void enterMode(int id) {
        for (int i = 0; i < 10 && app_->currentModeId() != id; ++i) frame(1.0);
        ASSERT_EQ(app_->currentModeId(), id);
    }
    template <class Mode>
    Mode* top() const {
        return dynamic_cast<Mode*>(app_->topSubMode());
    }
    // Steps until no sub-mode is stacked (at most a second), and one more in which the
    // behaviours of the layers that went are dropped.
    void closeAll() {
        for (int i = 0; i < 60 && app_->subModeCount() > 0; ++i) frame(1.0);
        ASSERT_EQ(app_->subModeCount(), 0);
        frame(1.0);
        EXPECT_EQ(liveLayers(), baseLayers_) << "a menu or dialog left layers behind";
        EXPECT_EQ(liveLayerBehaviours(), baseBehaviors_);
    }

    LModeTableStandIn stageModes_;
    std::unique_ptr<LUiSystem> ui_;
    RSoundSystem sound_;
    std::array<RVoice, 16> voices_;
    std::unique_ptr<LMenuWiring> menus_;
    // The online modes' wiring over the menus, which a test of those modes makes; it goes after
    // the application stops and before the menus.
    std::unique_ptr<LGameModeMaker> onlineModes_;
    std::size_t baseLayers_ = 0, baseBehaviors_ = 0;

private:
    void stopCloud();
    bool cloud_ = false;  // the Steam stand-in runs for startFromStoredSave
};

}  // namespace app_menus_test
