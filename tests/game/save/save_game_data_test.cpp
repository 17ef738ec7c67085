// Saving, loading and applying the settings: what reaches the live settings, what a failed
// save or load leaves, and a second start that finds the first one's save.
#include "game/save/save_game_data.h"

#include "engine/core/cloud/cloud_save.h"
#include "engine/core/rson/rson_value.h"
#include "support/steam_stand_in_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace steam = platform::steam;

namespace {
class FakeSettings final : public LLiveSettings {
public:
    std::array<float, kVolumeCount> volumes() const override { return volumes_; }
    void setVolume(int group, float volume) override { volumes_[std::size_t(group)] = volume; }
    void setMovieVolume(float volume) override { movieVolume = volume; }
    int language() const override { return language_; }
    void setLanguage(int language) override {
        language_ = language;
        ++languageWrites;
    }
    int screenLayout() const override { return layout; }
    void setScreenLayout(int l) override { layout = l; }
    bool hasAdapter() const override { return adapter; }
    void setVerticalSync(bool on) override { vsync = on; }
    bool isFullScreen() const override { return fullScreen; }
    void enterFullScreen() override { fullScreen = true; }
    void leaveFullScreen() override { fullScreen = false; }
    std::vector<int> controllerIds() const override { return {}; }
    void applyKeyConfig(const RsonValue& document) override { keyConfig = document.clone(); }

    std::array<float, kVolumeCount> volumes_{1, 1, 1, 1};
    float movieVolume = -1;
    int language_ = 0;
    int languageWrites = 0;
    int layout = 0;
    bool adapter = true;
    std::optional<bool> vsync;
    bool fullScreen = false;
    std::optional<RsonValue> keyConfig;
};

// Copies the text without a terminator and leaves older bytes behind it, so the length alone marks
// where it ends. The text must fit in the record's fixed buffer.
void setKeyConfig(SaveRecord& r, std::string_view text) {
    r.keyConfigLength = std::uint32_t(text.size());
    std::memcpy(r.keyConfigText.data(), text.data(), text.size());
}

class SaveGameData : public SteamStandInTest {
protected:
    // The base fixture is set up first; the cloud-save settings then go back to a default value
    // before a test touches the store.
    void SetUp() override {
        SteamStandInTest::SetUp();
        savedata_steam::setCloudSaveSettings({});
    }
    LGameData data;
    FakeSettings settings;
    LSaveStore store;
};

// After the reset the movie volume equals the second volume, 0.4, and the language has moved from
// the fake's 0 to 1.
TEST_F(SaveGameData, ApplyPushesTheRecordIntoTheLiveSettings) {
    resetGameData(data, settings, true, true);
    EXPECT_EQ(settings.volumes_, (std::array<float, 4>{0.3f, 0.4f, 1.0f, 1.0f}));
    EXPECT_EQ(settings.movieVolume, 0.4f);
    EXPECT_EQ(settings.language_, 1);
    EXPECT_EQ(settings.layout, 2);
    EXPECT_EQ(settings.vsync, true);
    EXPECT_FALSE(settings.keyConfig.has_value());  // length 0 leaves the live configuration

    struct Layout {
        std::uint8_t stored;
        int applied;
    };
    // Layouts 1, 3 and 4 pass through, while 0 and 7 both become layout 2, the fallback for values
    // outside the accepted ones.
    for (Layout c : {Layout{0, 2}, {1, 1}, {3, 3}, {4, 4}, {7, 2}}) {
        data.record.screenLayout = c.stored;
        applySavedSettings(data, settings);
        EXPECT_EQ(settings.layout, c.applied) << int(c.stored);
    }
    int writes = settings.languageWrites;
    applySavedSettings(data, settings);
    EXPECT_EQ(settings.languageWrites, writes);  // written only when it differs

    data.record.vsync = 0;
    data.record.fullScreen = 1;
    applySavedSettings(data, settings);
    EXPECT_EQ(settings.vsync, false);
    EXPECT_TRUE(settings.fullScreen);
    data.record.fullScreen = 0;
    applySavedSettings(data, settings);
    EXPECT_FALSE(settings.fullScreen);
}

// Both keys claim BUTTON_01; KEY_A is listed first and KEY_B ends up on BUTTON_00, while KEY_DEBUG
// is dropped from the applied document.
TEST_F(SaveGameData, KeyConfigurationIsParsedNormalisedAndApplied) {
    setKeyConfig(data.record,
                 R"({"INPUT_00": {"JOYSTICK_ID": 0, "KEY_A": "BUTTON_01", "KEY_B": "BUTTON_01",
                     "KEY_DEBUG": "BUTTON_05"}})");
    applySavedSettings(data, settings);
    ASSERT_TRUE(settings.keyConfig.has_value());
    RsonValue port0 = settings.keyConfig->member(u"INPUT_00");
    EXPECT_EQ(port0.member(u"KEY_B").toString(), u"BUTTON_00");
    EXPECT_TRUE(port0.member(u"KEY_DEBUG").isNull());

    // Emptied so that a value seen after the next apply could not be left over from the valid
    // text. Unparsable text must not reach the live settings.
    settings.keyConfig.reset();
    setKeyConfig(data.record, "{ not rson");
    applySavedSettings(data, settings);
    EXPECT_FALSE(settings.keyConfig.has_value());
}

// A zero ringReady means the ring fields hold nothing usable: applying clears the ring, its count,
// its index and the disconnection rate, then sets ringReady to 1 in the record itself.
TEST_F(SaveGameData, RecordWithoutTheRingGetsAnEmptyOne) {
    data.record.ringReady = 0;
    data.record.onlineRing.set(3);
    data.record.ringCount = 9;
    data.record.ringIndex = 4;
    data.record.disconnectRate = 40.0f;
    applySavedSettings(data, settings);
    EXPECT_EQ(data.record.onlineRing, LBitSet<16>{});
    EXPECT_EQ(data.record.ringCount, 0u);
    EXPECT_EQ(data.record.ringIndex, 0);
    EXPECT_EQ(data.record.disconnectRate, 0.0f);
    EXPECT_EQ(data.record.ringReady, 1);
}

TEST_F(SaveGameData, SavingStoresTheLiveSettingsAndClearsTheUnsavedMarkOnlyOnSuccess) {
    resetGameData(data, settings, true, false);
    settings.volumes_ = {0.5f, 0.6f, 2.0f, 3.0f};
    settings.language_ = 1;
    settings.layout = 4;
    data.play.unsavedChanges = 1;
    // 1024 bytes cannot hold the 8176-byte record, so the save returns 5 and the unsaved mark
    // stays for a later attempt.
    steam::setCloudQuota(1024);
    EXPECT_EQ(saveGameData(data, settings, store), 5);
    EXPECT_EQ(data.play.unsavedChanges, 1);
    EXPECT_EQ(data.record.volumes, settings.volumes_);  // stored even though the write failed
    steam::setCloudQuota(100u << 20);
    EXPECT_EQ(saveGameData(data, settings, store), 0);
    EXPECT_EQ(data.play.unsavedChanges, 0);
    EXPECT_EQ(data.record.language, 1u);
    EXPECT_EQ(data.record.screenLayout, 4);
}

// The first start creates the save; the second finds it and applies its settings.
TEST_F(SaveGameData, SecondStartLoadsAndAppliesTheFirstStartsSave) {
    EXPECT_EQ(loadAndApplyGameData(data, settings, store).code, 2);
    resetGameData(data, settings, true, false);
    data.record.gold = 1234;
    // The fake has no getter for vsync or the key configuration, so these are set in the record;
    // volumes and layout are set live because saving copies them from there.
    data.record.vsync = 0;
    setKeyConfig(data.record, R"({"INPUT_00": {"KEY_A": "BUTTON_03"}})");
    settings.volumes_ = {0.9f, 1.2f, 3.0f, 0.5f};
    settings.layout = 3;
    ASSERT_EQ(saveGameData(data, settings, store), 0);

    // The restart and the new data, settings and store objects leave the stored save as the source
    // of the values checked below.
    restartStandIn();
    LGameData later;
    FakeSettings fresh;
    LSaveStore laterStore;
    LLoadOutcome outcome = loadAndApplyGameData(later, fresh, laterStore);
    ASSERT_EQ(outcome.code, 0);
    EXPECT_FALSE(outcome.fromBackup);
    EXPECT_EQ(later.record.gold, 1234);
    EXPECT_EQ(fresh.volumes_, (std::array<float, 4>{0.9f, 1.2f, 3.0f, 0.5f}));
    EXPECT_EQ(fresh.layout, 3);
    EXPECT_EQ(fresh.vsync, false);
    ASSERT_TRUE(fresh.keyConfig.has_value());
    EXPECT_EQ(fresh.keyConfig->member(u"INPUT_00").member(u"KEY_A").toString(), u"BUTTON_03");
}

// With no save present the load returns 2. Gold keeps its 55, and the movie volume still at -1
// shows that the apply step did not run.
TEST_F(SaveGameData, FailedLoadChangesAndAppliesNothing) {
    data.record.gold = 55;
    EXPECT_EQ(loadAndApplyGameData(data, settings, store).code, 2);
    EXPECT_EQ(data.record.gold, 55);
    EXPECT_EQ(settings.movieVolume, -1.0f);
}
}  // namespace
