// The first mode over the game's own save service and the Steam stand-in's cloud files: a save
// that cannot be read is never written over, and a save whose folder lost its directory file
// still loads.
#include "game/menus/first_mode.h"
#include "game/app/game_save_service.h"
#include "game/online/lobby/steam_leaderboards.h"
#include "game/save/save_record_codec.h"
#include "game/ui/vosk_dialog.h"
#include "platform/steam_api.h"
#include "platform/steam_remote_storage.h"
#include "tests/game/menus/app_menus_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

using app_menus_test::AppMenus;

namespace first_mode_test {
namespace fs = std::filesystem;
using Bytes = std::vector<char>;

// The program's save service, counted.
class CountedSave : public LSaveData {
public:
    explicit CountedSave(GameApp* app) : service_(app, nullptr) {}
    LGameData& gameData() override { return service_.gameData(); }
    LAchievements& achievements() override { return service_.achievements(); }
    void resetGameData(bool clearKeptValue) override { service_.resetGameData(clearKeptValue); }
    int saveGameData() override {
        // Counted before the call, so an attempt that fails counts as well.
        ++saves;
        return service_.saveGameData();
    }
    LLoadOutcome loadAndApplyGameData() override {
        ++loads;
        return service_.loadAndApplyGameData();
    }

    int loads = 0;
    int saves = 0;

private:
    LGameSaveService service_;
};

// A file that cannot be opened gives an empty result, just as an empty file does.
Bytes fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Every file below the folder, by path.
std::vector<std::pair<fs::path, Bytes>> everyFile(const fs::path& folder) {
    std::vector<std::pair<fs::path, Bytes>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files.emplace_back(entry.path(), fileBytes(entry.path()));
    }
    // The directory iterator promises no order, so the list is sorted to let two snapshots compare
    // equal when paths and contents match.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace first_mode_test

using namespace first_mode_test;

class FirstMode : public AppMenus {
protected:
    void SetUp() override {
        AppMenus::SetUp();
        // A skip or fatal failure in the base only returns from the base's SetUp, so it has to be
        // checked before app_ is used here.
        if (IsSkipped() || HasFatalFailure()) return;
        fs::path steam = folder_ / "steam";
        // The data home is redirected before init(), so that a storage root taken from
        // XDG_DATA_HOME lies in the fixture's folder and not among the user's own files.
        fs::create_directories(steam);
        ::setenv("XDG_DATA_HOME", steam.c_str(), 1);
        ASSERT_TRUE(platform::steam::init());
        save_ = std::make_unique<CountedSave>(app_.get());
        // Passes a plain pointer: save_ keeps ownership and must live as long as the application
        // uses the service.
        app_->setServices(LAppServices{.save = save_.get()});
    }
    void TearDown() override {
        steam_leaderboard::stopLeaderboards();
        // TearDown also runs after a fatal assertion has cut a test short, so the read failure is
        // lifted here and cannot reach the next test.
        platform::steam::failReadsForTesting("");
        platform::steam::shutdown();
        AppMenus::TearDown();
    }
    fs::path cloud() const { return platform::steam::storageRoot() / "cloud"; }

    // A record of this gold saved twice, so the backup holds it as well.
    void saveGold(std::int32_t gold) {
        LSaveStore store;
        SaveRecord record;
        record.gold = gold;
        record.volumes = {0.3f, 0.4f, 1.0f, 1.0f};
        ASSERT_EQ(store.write(record), 0);
        ASSERT_EQ(store.write(record), 0);
    }
    void runFirstMode() {
        app_->requestGameMode(GAMEMODE_INIT, 0);
        enterMode(GAMEMODE_INIT);
    }
    LGameMode_init* firstMode() const {
        // Null when another mode is running, which the tests use to check that the first mode is
        // still current.
        return dynamic_cast<LGameMode_init*>(app_->modeMachine().currentMode());
    }
    // Steps until a dialog shows (at most 60 steps).
    LSubMode_vosk_dialog* dialog() {
        // Looks before each step, so a dialog already open is returned without a step; null if
        // none came within the 60.
        for (int i = 0; i < 60 && !top<LSubMode_vosk_dialog>(); ++i) frame(1.0);
        return top<LSubMode_vosk_dialog>();
    }

    std::unique_ptr<CountedSave> save_;
};

TEST_F(FirstMode, UnreadableSaveIsNeverWrittenOverAndTheStartRunsAgain) {
    saveGold(321);
    platform::steam::failReadsForTesting("data.sav");  // main and backup alike
    // Taken after saveGold's writes and before the mode starts, so any difference later comes from
    // the mode.
    auto before = everyFile(cloud());
    runFirstMode();
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(dialog(), nullptr) << "Save data could not be read.";
        // Each start tries the load twice before giving up: the count is 2 in round 1 and 4 in
        // round 2.
        EXPECT_EQ(save_->loads, 2 * round) << "one load, then one more";
        ASSERT_NE(firstMode(), nullptr);
        // The state is back at the beginning while the message is still open, yet the 30 idle
        // steps below must add no load: the new start waits for A to close the message.
        EXPECT_EQ(firstMode()->state(), LGameMode_init::kBegin);
        idle(30);
        EXPECT_EQ(save_->loads, 2 * round) << "nothing more while the message shows";
        press(KEY_A);
    }
    EXPECT_EQ(save_->saves, 0);
    EXPECT_EQ(everyFile(cloud()), before) << "no file written, none added";
    EXPECT_EQ(app_->currentModeId(), GAMEMODE_INIT);

    // Once the files read again, the next round loads the save.
    platform::steam::failReadsForTesting("");
    // No key is needed here, since the A of round 2 has already closed the last message. The loop
    // ends as soon as the boot logo mode is current.
    for (int i = 0; i < 200 && app_->currentModeId() != GAMEMODE_BOOT_LOGO; ++i) frame(1.0);
    EXPECT_EQ(app_->currentModeId(), GAMEMODE_BOOT_LOGO);
    // The gold that saveGold wrote shows that the record came from the stored file, even after the
    // failed rounds.
    EXPECT_EQ(save_->gameData().record.gold, 321);
    EXPECT_EQ(save_->saves, 0);
}

TEST_F(FirstMode, SaveWithoutItsDirectoryFileLoads) {
    saveGold(654);
    fs::remove(cloud() / "vosk00" / "000000000000000");
    // The backup goes as well; otherwise the 654 could come from there and would say nothing about
    // the main folder.
    fs::remove_all(cloud() / "vosk00_bak");
    // Read before the mode runs, to be compared at the end: loading must leave the file as it was,
    // byte for byte.
    Bytes stored = fileBytes(cloud() / "vosk00" / "data.sav");
    runFirstMode();
    for (int i = 0; i < 200 && app_->currentModeId() != GAMEMODE_BOOT_LOGO; ++i) frame(1.0);
    EXPECT_EQ(app_->currentModeId(), GAMEMODE_BOOT_LOGO);
    EXPECT_EQ(save_->gameData().record.gold, 654);
    EXPECT_EQ(save_->saves, 0) << "no new data";
    EXPECT_EQ(fileBytes(cloud() / "vosk00" / "data.sav"), stored);
}
