// The option flow's modes in a started application: the options' sliders, saving only what
// changed and the data reset saved on leaving; buying and donating in the shop through the real
// dialogs; the settings' undo and cancel, its switch of a real window to full screen and back,
// and a pad button it assigns to KEY_B making the heroine swing after a restart; and the developer
// screens 26-41, each reached by id and leaving nothing behind.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/input/default_input.h"
#include "engine/core/input/keyboard_snapshot.h"
#include "engine/graphics/wgl_adapter.h"
#include "game/actions/action_numbers.h"
#include "game/app/app_live_settings.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/menus/equip_item_list.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/option_chara_reset_mode.h"
#include "game/menus/option_mode.h"
#include "game/menus/setting_mode.h"
#include "game/menus/shop_mode.h"
#include "game/menus/shop_stock.h"
#include "game/menus/test_modes.h"
#include "game/objects/character.h"
#include "game/objects/character_stats.h"
#include "game/objects/item_table.h"
#include "game/objects/stage_world.h"
#include "game/play/stage_app_host.h"
#include "game/save/progress.h"
#include "game/save/save_game_data.h"
#include "game/ui/vosk_dialog.h"
#include "support/action_services_stand_in.h"
#include "support/display_required.h"
#include "support/fight_harness.h"
#include "tests/game/menus/app_menus_fixture.h"
#include "tests/game/menus/fake_menu_context.h"

namespace {

using app_menus_test::AppMenus;

class OptionFlow : public AppMenus {
protected:
    // The previews' characters act without the stage's wiring.
    ActionServicesStandIn actionServices_;

    template <class Mode>
    Mode* mode() const {
        return dynamic_cast<Mode*>(app_->modeMachine().currentMode());
    }
    // Waits out the dialog's start, moves its cursor up `ups` rows and confirms.
    void answer(int ups) {
        ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr);
        idle(12);
        for (int i = 0; i < ups; ++i) press(KEY_UP);
        press(KEY_A);
    }
    // Steps until no dialog is stacked (a saved notice closes itself after 60 steps).
    void closeDialogs() {
        for (int i = 0; i < 120 && app_->subModeCount() > 0; ++i) frame(1.0);
        ASSERT_EQ(app_->subModeCount(), 0);
    }
    // Reads the shopkeeper's line in the message window to its end; the shop then closes.
    void readShopkeeper() {
        auto speaking = [this] {
            auto* shop = mode<LGameMode_shop>();
            return shop && shop->shopkeeperSpeaking();
        };
        ASSERT_TRUE(speaking());
        for (int i = 0; i < 40 && speaking(); ++i) {
            idle(5);
            press(KEY_A);
        }
        EXPECT_FALSE(speaking());
    }
    void enter(int id) {
        app_->requestGameMode(id, 0);
        enterMode(id);
        idle(3);
    }
    // Leaves the option screen with B and runs until the title is asked for.
    void leaveOptions() {
        press(KEY_B);
        idle(3);
        closeDialogs();
        enterMode(kModeTitle);
    }
    void optionRow(int row) {
        auto* option = mode<LGameMode_option>();
        ASSERT_NE(option, nullptr);
        for (int i = 0; i < 6 && option->cursor() != row; ++i) press(KEY_DOWN);
        ASSERT_EQ(option->cursor(), row);
    }
};

// A visit that changes nothing saves nothing; a changed volume is saved on leaving.
TEST_F(OptionFlow, OptionsSaveOnlyWhatChanged) {
    menus_->liveSettings().setVolume(1, 0.4f);
    enter(kModeOption);
    leaveOptions();
    EXPECT_EQ(save_.saves, 0) << "an unchanged visit saves nothing";
    EXPECT_FALSE(optionSnapshotHeld());

    enter(kModeOption);
    optionRow(LGameMode_option::kMusic);
    press(KEY_RIGHT);
    press(KEY_LEFT);
    EXPECT_FLOAT_EQ(menus_->liveSettings().volumes()[1], 0.45f) << "0.4 moved onto the grid";
    leaveOptions();
    EXPECT_EQ(save_.saves, 1);
}

// The music slider shows 0.75 (of 1.5) as step 5 at x 175; right makes it 0.9, step 6 at 199.
TEST_F(OptionFlow, MusicSliderKnob) {
    menus_->liveSettings().setVolume(1, 0.75f);
    enter(kModeOption);
    optionRow(LGameMode_option::kMusic);
    auto* option = mode<LGameMode_option>();
    EXPECT_EQ(option->sliderX(0), 175.0f);
    EXPECT_EQ(option->sliderFrame(0), 6);
    press(KEY_RIGHT);
    EXPECT_FLOAT_EQ(menus_->liveSettings().volumes()[1], 0.9f);
    EXPECT_EQ(option->sliderX(0), 199.0f);
    leaveOptions();
}

// The data reset needs "Reset" twice; it stays in memory until the screen is left, which then
// saves it. "Back" on the first question leaves the data as it was.
TEST_F(OptionFlow, DataResetIsSavedOnLeaving) {
    save_.data.record.gold = 12345;
    enter(kModeOption);
    optionRow(LGameMode_option::kDataReset);
    press(KEY_A);
    answer(0);  // "Back"
    closeDialogs();
    EXPECT_EQ(save_.data.record.gold, 12345);
    press(KEY_A);
    answer(1);
    answer(1);
    ASSERT_NE(top<LSubMode_vosk_dialog>(), nullptr) << "Save data reset.";
    idle(12);
    press(KEY_A);
    closeDialogs();
    EXPECT_EQ(save_.data.record.gold, 0);
    EXPECT_EQ(save_.saves, 0) << "nothing saved before leaving";
    leaveOptions();
    EXPECT_EQ(save_.saves, 1);
}

// A character reset from the options, confirmed with "Reset", raises a level-99 character's
// bonus and is saved when the options are left, since their copy was taken at the first entry.
TEST_F(OptionFlow, CharacterResetIsSavedWhenTheOptionsAreLeft) {
    LGameData& data = save_.data;
    unlockCharacter(data, 1, true, false);
    SaveCharaRecord& record = *getSaveCharaRecord(data.record, 1);
    record.level = 99;
    record.experience = 5000;
    enter(kModeOption);
    optionRow(LGameMode_option::kCharaReset);
    press(KEY_A);
    enterMode(kModeOptionCharaReset);
    idle(3);
    auto* reset = mode<LGameMode_option_selectInitChara>();
    ASSERT_NE(reset, nullptr);
    // The row's level in the level glyphs at (listX + 200, y + 2); a reset would raise the bonus,
    // so the star stands where the experience gauge was.
    EXPECT_EQ(reset->levelText(0)->text(), u"L99");
    EXPECT_EQ(reset->levelText(0)->position().x, 232.0f);
    EXPECT_EQ(reset->levelText(0)->position().y, 42.0f);
    EXPECT_FALSE(reset->gaugeBar(0)->visible());
    EXPECT_FALSE(reset->levelText(1)->visible()) << "one character, one row";
    press(KEY_A);
    answer(1);  // "Reset"
    closeDialogs();
    EXPECT_EQ(record.level, 1);
    EXPECT_EQ(record.resetBonus, 5);
    EXPECT_EQ(record.statPoints, 5);
    idle(2);
    EXPECT_EQ(reset->levelText(0)->text(), u"L1");
    EXPECT_TRUE(reset->gaugeBar(0)->visible());
    EXPECT_EQ(reset->gaugeBar(0)->scale().x, levelExpProgress(1, 0));
    press(KEY_B);
    enterMode(kModeOption);
    idle(2);
    EXPECT_EQ(mode<LGameMode_option>()->cursor(), LGameMode_option::kCharaReset);
    EXPECT_EQ(save_.saves, 0);
    leaveOptions();
    EXPECT_EQ(save_.saves, 1);
}

// The options keep their copy of the record through a visit to the character reset; an
// application that stops there frees it as it stops, so the next one's options take their own.
TEST_F(OptionFlow, StoppingTheApplicationFreesTheOptionsCopy) {
    enter(kModeOption);
    optionRow(LGameMode_option::kCharaReset);
    press(KEY_A);
    enterMode(kModeOptionCharaReset);
    EXPECT_TRUE(optionSnapshotHeld());
    app_->stop();
    EXPECT_FALSE(optionSnapshotHeld());
}

// The shop's stat panel reads the program's own item table, as the equipment screen does: the
// last Tower Shield shows the same changes against what the chosen character wears on both
// screens, its Vitality and Defence raised.
TEST_F(OptionFlow, ShopStatPanelShowsTheEquipmentScreensChanges) {
    std::uint16_t shield = 0;
    const std::span<const LItemRow> rows = itemTable();
    for (std::size_t id = 0; id < rows.size(); ++id)
        if (std::u16string_view(rows[id].nameEn).starts_with(u"Tower Shield"))
            shield = std::uint16_t(id);
    ASSERT_NE(shield, 0);
    LGameData& data = save_.data;
    data.play.shopRestock = 0;
    shopLineup() = {shield};
    enter(kModeShop);
    auto* shop = mode<LGameMode_shop>();
    ASSERT_NE(shop, nullptr);
    const int worn = getEquippedItem(data, data.play.chosenChara, itemEquipCategory(shield));
    constexpr int kPanelStats[] = {kStatVitality, kStatPiety, kStatAttack,
                                   kStatDefence,  kStatMind,  kStatSpeed};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(shop->statText(k), formatStatDelta(itemStatBonus(shield, kPanelStats[k]) -
                                                     itemStatBonus(worn, kPanelStats[k])))
            << "row " << k;
    EXPECT_NE(shop->statText(0), u"---") << "Vitality";
    EXPECT_NE(shop->statText(3), u"---") << "Defence";
    press(KEY_B);
    enterMode(kModeEquip);
}

// Buying through the question takes the item off the lineup; with every shop item owned the
// twentieth donation costs 2,000,000 and the shop then closes after the shopkeeper's thanks.
TEST_F(OptionFlow, ShopBuysAndTakesTheTwentiethDonation) {
    LGameData& data = save_.data;
    data.play.shopRestock = 1;
    data.record.gold = 10'000'000;
    shopLineup().clear();
    std::vector<LItemStats> stats(kSaveItemCount);
    setItemStatsTable(stats);
    enter(kModeShop);
    ASSERT_EQ(shopLineup().size(), 8u);
    const std::uint16_t first = shopLineup()[0];
    // The stat panel compares the row's item with what the chosen character wears (nothing).
    stats[first].changes[kStatAttack] = 5;
    stats[first].changes[kStatSpeed] = -12;
    press(KEY_DOWN);
    press(KEY_UP);
    auto* shop = mode<LGameMode_shop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->statText(2), u"  5^^↑") << "Attack is the third row";
    EXPECT_EQ(shop->statText(5), u" 12^^↓");
    EXPECT_EQ(shop->statText(0), u"---");
    setItemStatsTable({});
    idle(2);
    press(KEY_A);
    answer(0);  // "Yes"
    closeDialogs();
    EXPECT_TRUE(isItemObtained(data, first));
    EXPECT_EQ(shopLineup().size(), 7u);
    EXPECT_EQ(data.record.gold, 10'000'000 - shopItemPrice(first));
    press(KEY_B);
    enterMode(kModeEquip);

    setMedalFlag(data, kMedalShopComplete, true);
    data.record.donationCount = 19;
    data.record.gold = 2'000'000;
    enter(kModeShop);
    shop = mode<LGameMode_shop>();
    ASSERT_NE(shop, nullptr);
    EXPECT_TRUE(shop->donationMode());
    press(KEY_A);
    EXPECT_EQ(data.record.gold, 0);
    EXPECT_EQ(data.record.donationCount, 20);
    EXPECT_GE(shop->lastLine(), kLineNextLifeThanks);
    readShopkeeper();
    enterMode(kModeEquip);
    enter(kModeShop);
    shop = mode<LGameMode_shop>();
    EXPECT_TRUE(shop->soldOut()) << "nothing left after twenty donations";
    EXPECT_TRUE(shop->shopkeeperSpeaking());
    readShopkeeper();
    enterMode(kModeEquip);
    enter(41);
    closeAll();  // the message window went with the shop
}

// The shopkeeper's line reads the menu input as a stage's message window does: L held hides the
// window and holds the line; R held hurries the line on, passes the wait for a key it ends in and
// runs the game four times as fast meanwhile, as during a stage's event. Without R, and with R
// held once the line is over, the game runs at its own speed.
TEST_F(OptionFlow, ShopkeepersLineTakesTheMessageKeys) {
    LGameData& data = save_.data;
    setMedalFlag(data, kMedalShopComplete, true);
    data.record.donationCount = 20;
    enter(kModeShop);
    const auto shop = [this] { return mode<LGameMode_shop>(); };
    ASSERT_NE(shop(), nullptr);
    ASSERT_TRUE(shop()->soldOut());
    idle(120);  // one character every second step: the line is typed out and waits for a key
    ASSERT_TRUE(shop()->shopkeeperSpeaking());
    EXPECT_TRUE(shop()->shopkeeperWindowShown());
    EXPECT_FLOAT_EQ(app_->gameSpeedNow(), 1.0f) << "the line, no R";

    pad_.keys = KEY_L;
    idle(3);
    EXPECT_FALSE(shop()->shopkeeperWindowShown()) << "L hides the window";
    pad_.keys = 0;
    idle(3);
    EXPECT_TRUE(shop()->shopkeeperWindowShown());
    ASSERT_TRUE(shop()->shopkeeperSpeaking()) << "the line still waits for a key";

    pad_.keys = KEY_R;
    idle(2);
    EXPECT_FLOAT_EQ(app_->gameSpeedNow(), GameApp::kFastForwardSpeed) << "R held in the line";
    for (int i = 0; i < 120 && shop() && shop()->shopkeeperSpeaking(); ++i) frame(1.0);
    EXPECT_FALSE(shop() && shop()->shopkeeperSpeaking()) << "R alone passes the line";
    idle(2);
    EXPECT_FLOAT_EQ(app_->gameSpeedNow(), 1.0f) << "R held with no line";
    pad_.keys = 0;
    enterMode(kModeEquip);
}

// The language list sets the language, saves and returns to the mode before it; B returns
// without saving. The aging list goes on to the boot logo.
TEST_F(OptionFlow, DebugListsChooseLanguageAndAgingSpeed) {
    constexpr int kLanguageList = 2, kAgingList = 3, kBlackScreen = 41, kBootLogo = 5;
    enter(kBlackScreen);
    enter(kLanguageList);
    press(KEY_B);
    enterMode(kBlackScreen);
    EXPECT_EQ(save_.saves, 0);
    enter(kLanguageList);
    press(KEY_DOWN);
    press(KEY_A);
    idle(3);
    EXPECT_EQ(app_->language(), GameApp::kLanguageJapanese);
    EXPECT_EQ(save_.saves, 1);
    closeDialogs();
    enterMode(kBlackScreen);
    app_->setLanguage(GameApp::kLanguageEnglish);
    enter(kAgingList);
    press(KEY_RIGHT);
    press(KEY_A);
    enterMode(kBootLogo);
    closeAll();
}

// Live settings that record what the settings screen applies.
class RecordingSettings final : public LLiveSettings {
public:
    std::array<float, kVolumeCount> volumes() const override { return {1, 1, 1, 1}; }
    void setVolume(int, float) override {}
    void setMovieVolume(float) override {}
    int language() const override { return 0; }
    void setLanguage(int) override {}
    int screenLayout() const override { return 2; }
    void setScreenLayout(int) override {}
    bool hasAdapter() const override { return true; }
    void setVerticalSync(bool) override {}
    bool isFullScreen() const override { return false; }
    void enterFullScreen() override {}
    void leaveFullScreen() override {}
    std::vector<int> controllerIds() const override { return {0}; }
    void applyKeyConfig(const RsonValue& document) override {
        applied = readKeyNames(document);
        ++applies;
    }
    LKeyNames applied;
    int applies = 0;
};

// One settings screen run by hand over the started application, with scripted keys and buttons.
class SettingsScreen : public OptionFlow {
protected:
    // A stored assignment of buttons 1-9 to the nine keys, as the save record keeps it.
    void storeAssignment() {
        RsonValue doc = RsonValue::makeTable();
        RsonValue port = RsonValue::makeTable();
        port.setMember(u"JOYSTICK_ID", RsonValue::fromInt(0));
        const char16_t* keys[] = {u"KEY_A", u"KEY_B",     u"KEY_X",      u"KEY_Y", u"KEY_R",
                                  u"KEY_L", u"KEY_START", u"KEY_SELECT", u"KEY_L2"};
        for (int k = 0; k < 9; ++k)
            port.setMember(keys[k], RsonValue::fromString(formatWString(u"BUTTON_%02d", k + 1)));
        doc.setMember(u"INPUT_00", port);
        ASSERT_EQ(storeSettingsToSaveRecord(LSettingsSnapshot{doc, 0, 1}, save_.data.record),
                  LSettingsStore::Stored);
    }
    void makeScreen(LLiveSettings& settings) {
        screen_ = std::make_unique<LGameMode_setting>(app_.get(), menu_, settings, [this] {
            std::optional<LPressedButton> pressed = button_;
            button_.reset();
            return pressed;
        });
        screen_->start();
        step(2);
        ASSERT_EQ(screen_->state(), LGameMode_setting::kInput);
    }
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) screen_->update();
        menu_.keys = menu_.repeats = 0;
    }
    void toRow(int row) {
        while (screen_->cursorRow() != row) {
            menu_.repeats = KEY_DOWN;
            step();
        }
    }
    // Leaves from row 0 and answers the confirmation with the choice.
    void leaveAndAnswer(int choice) {
        toRow(0);
        menu_.keys = KEY_B;
        step();
        step();
        ASSERT_FALSE(menu_.dialogs.empty());
        EXPECT_EQ(menu_.dialogs.back().choices.size(), 3u);
        menu_.dialogs.back().listener->onResult(choice);
    }
    RColor textColour(int k) const {
        const LColor4& c = screen_->keyText(k)->color();
        return RColor{c[0], c[1], c[2], c[3]};
    }

    FakeMenuContext menu_;
    std::optional<LPressedButton> button_;
    std::unique_ptr<LGameMode_setting> screen_;
};

// A captured button swaps with the key that had it; "Undo Changes" goes back to the start's
// names in black, "Cancel" keeps the edits in red; leaving unchanged re-applies the start.
TEST_F(SettingsScreen, KeyCaptureUndoAndCancel) {
    RecordingSettings settings;
    storeAssignment();
    makeScreen(settings);
    const LKeyNames start = screen_->assignedNames();
    ASSERT_EQ(start[0], u"BUTTON_01");
    toRow(LGameMode_setting::kFirstKeyRow);  // KEY_A
    button_ = LPressedButton{0, start[2]};   // KEY_X's button
    step();
    EXPECT_EQ(screen_->assignedNames()[0], start[2]);
    EXPECT_EQ(screen_->assignedNames()[2], start[0]);
    EXPECT_EQ(settings.applied, screen_->assignedNames()) << "applied at once";
    EXPECT_EQ(readKeyNames(screen_->initial().keyConfig), start);
    EXPECT_EQ(readKeyNames(screen_->current().keyConfig), screen_->assignedNames());
    EXPECT_EQ(textColour(0).r, 1.0f);
    EXPECT_EQ(textColour(2).r, 1.0f);
    EXPECT_EQ(textColour(1).r, 0.0f);

    leaveAndAnswer(2);  // Cancel
    EXPECT_EQ(screen_->state(), LGameMode_setting::kInput);
    EXPECT_EQ(screen_->assignedNames()[0], start[2]) << "Cancel keeps the edits";
    EXPECT_EQ(textColour(0).r, 1.0f);

    leaveAndAnswer(1);  // Undo Changes
    EXPECT_EQ(screen_->state(), LGameMode_setting::kInput);
    EXPECT_EQ(screen_->assignedNames(), start);
    EXPECT_EQ(textColour(0).r, 0.0f);
    EXPECT_FALSE(screen_->changed());

    const std::size_t dialogs = menu_.dialogs.size();
    toRow(0);
    menu_.keys = KEY_B;
    step(8);
    EXPECT_EQ(menu_.dialogs.size(), dialogs) << "nothing changed: no question";
    EXPECT_EQ(settings.applied, start) << "the start's assignment is applied again";
    EXPECT_EQ(save_.saves, 0);
}

// The settings screen puts the real window into full screen and, on a second visit, back into a
// window of its size; both visits save the flag.
// The virtual key a keyboard key's name on screen stands for: "Return", "Esc", a letter or a
// digit; 0 for any other.
int virtualKeyNamed(std::u16string_view name) {
    using namespace platform;
    if (name == u"Return") return VKEY_RETURN;
    if (name == u"Esc") return VKEY_ESCAPE;
    if (name.size() != 1) return 0;
    if (name[0] >= u'A' && name[0] <= u'Z') return VKEY_A + (name[0] - u'A');
    if (name[0] >= u'0' && name[0] <= u'9') return VKEY_0 + (name[0] - u'0');
    return 0;
}

// Beside each key row's button the screen names the keyboard's keys for that key, in the row's
// box right of the button: each named key, held alone, gives the row's key; a key no keyboard
// key gives (L2) names none. The stored configuration holds buttons only.
TEST_F(SettingsScreen, EachKeyRowNamesTheKeyboardKeysThatGiveItsKey) {
    RecordingSettings settings;
    storeAssignment();
    makeScreen(settings);
    // The rows' boxes end at x 220; a glyph of the font at the texts' scale advances 4 at most,
    // and the longest button name is "Z-AXIS Negative".
    constexpr float kRowBoxRight = 660.0f / 3.0f, kAdvance = 4.0f;
    const float longestName = kAdvance * float(std::u16string_view(u"Z-AXIS Negative").size());
    for (int k = 0; k < kAssignableKeyCount; ++k) {
        const KeyBits bit = kAssignableKeys[std::size_t(k)];
        SCOPED_TRACE(keyBitName(bit));
        const LTextLayer& keys = *screen_->keyboardText(k);
        const LTextLayer& button = *screen_->keyText(k);
        EXPECT_FLOAT_EQ(keys.position().y, button.position().y);
        EXPECT_GE(keys.position().x, button.position().x + longestName);
        EXPECT_LE(keys.position().x + kAdvance * float(keys.text().size()), kRowBoxRight);
        if (bit == KEY_L2) {
            EXPECT_TRUE(keys.text().empty());
            continue;
        }
        ASSERT_FALSE(keys.text().empty());
        std::u16string_view rest = keys.text();
        int named = 0;
        while (!rest.empty()) {
            const std::size_t cut = rest.find(u" / ");
            const std::u16string_view name = rest.substr(0, cut);
            rest = cut == std::u16string_view::npos ? u"" : rest.substr(cut + 3);
            const int key = virtualKeyNamed(name);
            ASSERT_NE(key, 0) << "an unknown key's name";
            keyboard_.hold(key);
            KeyboardSnapshot read;
            readKeyboard(read, keyboard_);
            keyboard_.release(key);
            EXPECT_TRUE(read.keys & bit) << "the named key does not give the row's key";
            ++named;
        }
        EXPECT_GE(named, 1);
    }
}

TEST_F(SettingsScreen, SwitchesTheRealWindowToFullScreenAndBack) {
    if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    RWglAdapter window;
    if (!window.create(1.0f, 1.0f)) SKIP_OR_FAIL_WITHOUT_DISPLAY() << window.window().error();
    LAppLiveSettings settings(nullptr, nullptr, &window);
    for (const bool full : {true, false}) {
        SCOPED_TRACE(full);
        makeScreen(settings);
        toRow(1);
        menu_.keys = full ? KEY_RIGHT : KEY_LEFT;
        step();
        leaveAndAnswer(0);  // Yes
        step(6);
        if (full && !window.isFullScreen()) {
            window.destroy();
            SKIP_OR_FAIL_WITHOUT_DISPLAY() << "the display refuses full screen";
        }
        EXPECT_EQ(window.isFullScreen(), full);
        EXPECT_EQ(save_.data.record.fullScreen, full ? 1 : 0);
        closeDialogs();
    }
    int width = 0, height = 0;
    window.window().clientSize(width, height);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    EXPECT_EQ(save_.saves, 2);
    screen_.reset();
    window.destroy();
}

// A controller button captured for KEY_B on the settings screen, read from a scripted pad through
// the real port, is saved with the record. After a restart (a fresh port with the default masks,
// given the loaded record's settings) that button is KEY_B, and the heroine, whose pad is the
// port's, swings her sword when it is pressed.
TEST_F(SettingsScreen, AButtonAssignedToKeyBMakesTheHeroineSwingAfterARestart) {
    constexpr std::uint32_t kButton6 = 1u << 5;  // KEY_L's button by default
    constexpr int kSwing = 65;                   // the heroine's first sword swing
    FakeInputBackend::Pad& pad = keyboard_.plugStandardPad(0);
    auto port = std::make_unique<RDefaultInput>();
    port->start();
    input_.setPortInput(0, port.get());
    LAppLiveSettings live(nullptr, nullptr);
    screen_ = std::make_unique<LGameMode_setting>(app_.get(), menu_, live);
    screen_->start();
    step(2);
    toRow(LGameMode_setting::kFirstKeyRow + 1);  // KEY_B
    pad.position.buttons = kButton6;
    step();
    pad.position.buttons = 0;
    EXPECT_EQ(screen_->assignedNames()[1], u"BUTTON_06");
    leaveAndAnswer(0);  // Yes
    step(8);
    EXPECT_EQ(save_.saves, 1);
    screen_.reset();

    LGameData loaded;
    loaded.record = save_.data.record;
    port = std::make_unique<RDefaultInput>();
    port->start();
    input_.setPortInput(0, port.get());
    FightHarness fight(fighterTypeRows());
    const LCharacter& heroine = fight.spawn(1, 0, 1, 0, 1, false);
    auto play = [&](std::uint32_t buttons) {
        pad.position.buttons = buttons;
        input_.poll();
        input_.update();
        fight.press(0, port->held());
        fight.step();
    };
    play(0);
    play(kButton6);
    EXPECT_NE(heroine.actionNumber, kSwing) << "before the settings are applied it is KEY_L";
    for (int i = 0; i < 60; ++i) play(0);

    LAppLiveSettings restarted(nullptr, nullptr);
    applySavedSettings(loaded, restarted);
    play(0);
    play(kButton6);
    EXPECT_TRUE(port->held() & KEY_B);
    EXPECT_EQ(heroine.actionNumber, kSwing);
    input_.setPortInput(0, &pad_);
}

// The character previewer steps left from the first type to the last and back, and through
// the colours the same way; it says "loading" while a preview is being set up.
TEST_F(OptionFlow, CharacterPreviewerWrapsTypesAndColours) {
    enter(41);
    enter(26);
    auto* preview = mode<LGameMode_test_preview_character>();
    ASSERT_NE(preview, nullptr);
    idle(4);
    ASSERT_EQ(preview->step(), 2);
    press(KEY_D_LEFT);
    EXPECT_EQ(preview->characterIndex(), 60);
    EXPECT_EQ(previewCharacterType(preview->characterIndex()), 61);
    press(KEY_D_RIGHT);
    EXPECT_EQ(preview->characterIndex(), 0);
    press(KEY_D_DOWN);
    EXPECT_EQ(preview->colourIndex(), 3);
    EXPECT_NE(preview->info()->text().find(u"(4P color)"), std::u16string::npos);
    press(KEY_B);
    enterMode(41);
    closeAll();
}

// A stage host whose loads stay pending until the test lets them finish.
class SlowLoadingHost final : public LStageAppHost {
public:
    void loadCharacterResource(int slot, int typeId, int colour, int, int) override {
        loads.push_back({slot, typeId, colour});
    }
    bool characterLoadPending() override { return pending; }
    bool pending = true;
    std::vector<std::array<int, 3>> loads;  // slot, type, colour
};

int liveCharacters() {
    int n = 0;
    for (LObject* object : stageWorld().objects.objects)
        if (object && !object->dead && asCharacter(object)) ++n;
    return n;
}

// Each choice waits for its pictures ("loading" meanwhile, no character), then stands the type in
// the chosen colour on the preview stage, a player no pad drives; the next choice replaces it,
// and leaving removes it.
TEST_F(OptionFlow, CharacterPreviewerStandsEachChoiceOnTheStage) {
    SlowLoadingHost host;
    host.install();
    enter(41);
    enter(26);
    auto* preview = mode<LGameMode_test_preview_character>();
    ASSERT_NE(preview, nullptr);
    idle(4);
    ASSERT_EQ(preview->step(), 1);
    EXPECT_EQ(preview->character(), nullptr);
    EXPECT_NE(preview->info()->text().find(u"ロード中"), std::u16string::npos);
    ASSERT_EQ(host.loads.size(), 1u);
    EXPECT_EQ(host.loads[0], (std::array<int, 3>{0, 1, 0}));
    host.pending = false;
    idle(2);
    ASSERT_EQ(preview->step(), 2);
    const LCharacter* first = preview->character();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->typeId, 1);
    EXPECT_EQ(first->controller, 4);
    const ObjectHandle firstHandle = first->handle;
    // When its first animation has finished it plays the next; without animation data the
    // next of ids 0..82.
    idle(4);
    ASSERT_NE(preview->character(), nullptr);
    EXPECT_EQ(preview->character()->actionNumber, kActPlayAnimation);
    EXPECT_LT(preview->character()->animId,
              LGameMode_test_preview_character::kAnimationsWithoutData);

    host.pending = true;
    press(KEY_D_RIGHT);
    EXPECT_EQ(preview->step(), 1);
    host.pending = false;
    idle(2);
    press(KEY_D_UP);
    idle(2);
    const LCharacter* second = preview->character();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->typeId, 2);
    EXPECT_EQ(second->colourSet, 1);
    EXPECT_EQ(asCharacter(lookupObject(firstHandle)), nullptr) << "the first one is gone";
    EXPECT_EQ(liveCharacters(), 1);
    EXPECT_EQ(host.loads.size(), 3u);
    press(KEY_B);
    enterMode(41);
    EXPECT_EQ(liveCharacters(), 0);
    closeAll();
    host.uninstall();
}

// Every developer screen is reached by asking for its id and goes back to the mode before it
// with B, leaving no layer and no layer behaviour behind.
TEST_F(OptionFlow, TestModesAreReachableByIdAndLeaveNothingBehind) {
    constexpr int kBlackScreen = 41;
    for (int id = 26; id <= 41; ++id) {
        SCOPED_TRACE(id);
        enter(kBlackScreen == id ? 34 : kBlackScreen);
        const int before = app_->currentModeId();
        enter(id);
        EXPECT_NE(app_->modeMachine().currentMode(), nullptr);
        for (int i = 0; i < 10 && app_->currentModeId() == id; ++i) {
            press(KEY_B);
            idle(2);
        }
        enterMode(before);
        closeAll();
    }
}

}  // namespace
