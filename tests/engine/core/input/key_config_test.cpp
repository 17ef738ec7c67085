/*
 * Tests how a key configuration is read from text or a file, applied to the inputs on the
 * manager's ports, and built back from them. A document is a table with one record per port, such
 * as INPUT_00, holding a controller id and a button name per key. The functions under test find
 * the inputs through the live manager, so each fixture installs the backend, starts the manager
 * and fills the port before applying anything.
 */
#include "engine/core/input/key_config.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/input/controller_reading.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/rson/rson_text_parser.h"
#include "tests/engine/core/files/file_test_support.h"
#include "tests/engine/core/input/fake_input_backend.h"

namespace {

class KeyConfigTest : public ::testing::Test {
protected:
    KeyConfigTest() {
        backend.plugStandardPad(0);
        // Pads 0 and 2 are plugged in and slot 1 stays empty, so the tests can tell a valid id, an
        // empty slot and a slot that doesn't exist apart.
        backend.plugStandardPad(2);
        manager.clear();
        manager.setStarted(true);
        input.start();
        dummy.resetState();
        manager.setPortInput(0, &input);
        // The dummy gives port 1 an input that takes no key configuration, which shows that such
        // ports are skipped.
        manager.setPortInput(1, &dummy);
    }

    bool apply(const char* text) {
        const RsonValue document = rsonParseText(text, std::char_traits<char>::length(text), 254);
        return applyKeyConfig(document);
    }
    void expectDefaultMasks() {
        for (int key = 0; key < kConfigKeyCount; ++key)
            EXPECT_EQ(input.buttonMask(key), kDefaultButtonMasks[key]) << key;
    }

    FakeInputBackend backend;
    RInputManager manager;
    RDefaultInput input;
    RDummyInput dummy;
};

// A record replaces the whole mapping: a key it doesn't mention ends up with mask 0, not with its
// default or its earlier mask.
TEST_F(KeyConfigTest, RecordWithOnlyTheControllerIdClearsEveryMask) {
    ASSERT_TRUE(apply(R"({ "INPUT_00": { "JOYSTICK_ID": 2 } })"));
    EXPECT_EQ(input.controllerId(), 2);
    for (int key = 0; key < kConfigKeyCount; ++key) EXPECT_EQ(input.buttonMask(key), 0u) << key;
}

TEST_F(KeyConfigTest, ControllerIdChoices) {
    const struct {
        const char* text;
        int id;
    } cases[] = {
        {R"({ "INPUT_00": { "KEY_A": "BUTTON_01" } })", 0},  // missing: controller 0
        {R"({ "INPUT_00": { "JOYSTICK_ID": 1 } })", -1},     // not plugged in
        {R"({ "INPUT_00": { "JOYSTICK_ID": 99 } })", -1},    // no such slot
        {R"({ "INPUT_00": { "JOYSTICK_ID": -1 } })", -1},
        {R"({ "INPUT_00": { "JOYSTICK_ID": "2" } })", 2},  // a text is read as a number
    };
    for (const auto& c : cases) {
        // Every case starts from controller 0, so an expected -1 or 2 can only come from the
        // record just applied.
        input.setControllerId(0);
        ASSERT_TRUE(apply(c.text)) << c.text;
        EXPECT_EQ(input.controllerId(), c.id) << c.text;
    }
}

// Catches a slot index taken from the file without a range check: id 99 must read nothing.
TEST_F(KeyConfigTest, OutOfRangeIdReadsNoController) {
    backend.pads[0].position.buttons = 0x1;
    ASSERT_TRUE(apply(R"({ "INPUT_00": { "JOYSTICK_ID": 99, "KEY_A": "BUTTON_01" } })"));
    manager.poll();
    manager.update();
    EXPECT_EQ(input.held(), 0u);
}

// A button text must have nine characters and end in two digits from 00 to 31; the first seven are
// not compared. XXXXXXX05 therefore gives bit 5, and the number 123456712, read as text, gives bit
// 12. A text that fails these rules gives mask 0. The unknown KEY_TURBO is ignored, and the parser
// accepts the comments and trailing commas.
TEST_F(KeyConfigTest, ButtonTexts) {
    ASSERT_TRUE(apply(R"(// written by hand
        {
          "INPUT_00": {
            "JOYSTICK_ID": 0,
            "KEY_A": "BUTTON_7",    /* 8 characters */
            "KEY_B": "BUTTON_32",
            "KEY_X": "XXXXXXX05",
            "KEY_Y": "BUTTON_00",
            "KEY_L": "BUTTON_31",
            "KEY_R": 123456712,
            "KEY_START": "BUTTON_ 1",
            "KEY_DEBUG": "BUTTON_16",
            "KEY_TURBO": "BUTTON_03",
          },
        })"));
    EXPECT_EQ(input.buttonMask(0), 0u);
    EXPECT_EQ(input.buttonMask(1), 0u);
    EXPECT_EQ(input.buttonMask(2), 0x20u);
    EXPECT_EQ(input.buttonMask(3), 0x1u);
    EXPECT_EQ(input.buttonMask(4), 0x80000000u);
    EXPECT_EQ(input.buttonMask(5), 1u << 12);
    EXPECT_EQ(input.buttonMask(6), 0u);  // KEY_L2 missing
    // The length is right, but the space before the 1 is not a digit.
    EXPECT_EQ(input.buttonMask(10), 0u);
    EXPECT_EQ(input.buttonMask(12), 1u << 16);
}

TEST_F(KeyConfigTest, RecordsThatLeaveThePortAlone) {
    for (const char* text : {R"({ "INPUT_00": null })", R"({ "INPUT_00": false })",
                             R"({ "input_00": {} })", R"({ "INPUT_01": { "JOYSTICK_ID": 2 } })"}) {
        // The result tells whether the document is a table, not whether a port changed: null,
        // false, a name in the wrong case and a record for the dummy's port all count as success.
        EXPECT_TRUE(apply(text)) << text;
        EXPECT_EQ(input.controllerId(), 0) << text;
        expectDefaultMasks();
    }
    // An array, text that doesn't parse and a plain number are refused, and the masks stay as they
    // were.
    EXPECT_FALSE(apply(R"([ { "JOYSTICK_ID": 2 } ])"));
    EXPECT_FALSE(apply("{ broken"));
    EXPECT_FALSE(applyKeyConfig(RsonValue::fromInt(3)));
    expectDefaultMasks();
}

TEST_F(KeyConfigTest, BuildThenApplyRestoresMasksAndController) {
    input.setControllerId(2);
    input.setButtonMask(0, 1u << 4);
    input.setButtonMask(7, 0);
    // This control shares the mask word with the buttons, so it is saved under a button name too,
    // BUTTON_21 below.
    input.setButtonMask(12, kControllerZHighBit);
    const RsonValue built = buildKeyConfig();
    const RsonValue record = built.member(u"INPUT_00");
    EXPECT_EQ(built.tableSize(), 1u);  // the silent port is no local input
    EXPECT_EQ(record.member(u"JOYSTICK_ID").toInt(), 2);
    EXPECT_EQ(record.member(u"KEY_A").toString(), u"BUTTON_04");
    EXPECT_EQ(record.member(u"KEY_R2").toString(), u"");
    EXPECT_EQ(record.member(u"KEY_DEBUG").toString(), u"BUTTON_21");
    EXPECT_EQ(record.member(u"KEY_SELECT").toString(), u"BUTTON_07");

    std::uint32_t before[kConfigKeyCount];
    for (int key = 0; key < kConfigKeyCount; ++key) before[key] = input.buttonMask(key);
    input.resetState();
    // Moved away from 2, so the 2 expected below must come from the built document.
    input.setControllerId(0);
    ASSERT_TRUE(applyKeyConfig(built));
    EXPECT_EQ(input.controllerId(), 2);
    for (int key = 0; key < kConfigKeyCount; ++key)
        EXPECT_EQ(input.buttonMask(key), before[key]) << key;
}

TEST(ButtonName, NamesAndMasks) {
    EXPECT_EQ(buttonName(0), "");
    EXPECT_EQ(buttonName(0x2), "BUTTON_01");
    // 0x30 has bits 4 and 5 set and only the lowest is named, so a mask with several bits doesn't
    // survive saving and loading.
    EXPECT_EQ(buttonName(0x30), "BUTTON_04");
    EXPECT_EQ(buttonName(0x80000000), "BUTTON_31");
    EXPECT_EQ(buttonMaskFromName(u"BUTTON_22"), 1u << 22);
    // BUTTON_7 is one character short, so the second name decides: bit 3, which is 0x8.
    EXPECT_EQ(buttonMaskFromName(u"BUTTON_7", u"BUTTON_03"), 0x8u);  // the fallback
    // Bit 40 is past the last bit, 31, and the fallback is malformed too, which leaves 0.
    EXPECT_EQ(buttonMaskFromName(u"BUTTON_40", u"BUTTON_7"), 0u);
    EXPECT_EQ(buttonMaskFromName(u"BUTTON_-1"), 0u);
    // Covers the padded names 00 to 09 and the top bit; the names are plain ASCII, so each
    // character can be widened on its own.
    for (int bit = 0; bit < 32; ++bit) {
        const std::string name = buttonName(1u << bit);
        EXPECT_EQ(buttonMaskFromName(std::u16string(name.begin(), name.end())), 1u << bit);
    }
}

// The program's set-up: a started file system over a fresh current folder.
class KeyConfigFileTest : public FileTest {
protected:
    // The members are already constructed when this runs, so the backend and the manager are in
    // place before the input starts.
    void SetUp() override {
        FileTest::SetUp();
        backend.plugStandardPad(0);
        backend.plugStandardPad(2);
        manager.setStarted(true);
        input.start();
        manager.setPortInput(0, &input);
    }
    FakeInputBackend backend;
    RInputManager manager;
    RDefaultInput input;
};

TEST_F(KeyConfigFileTest, ReadsTheFileInTheCurrentFolderWithItsByteOrderMark) {
    EXPECT_FALSE(loadKeyConfig(u"joystick.ini"));
    const std::u16string text =
        u"{ \"INPUT_00\": { \"JOYSTICK_ID\": 2, \"KEY_B\": \"BUTTON_09\" } }";
    // The mark FF FE announces low byte first, the order the loop below writes: the opening brace,
    // 0x7B, becomes 7B 00.
    std::vector<std::uint8_t> bytes = {0xFF, 0xFE};  // UTF-16LE
    for (char16_t c : text) {
        bytes.push_back(std::uint8_t(c & 0xFF));
        bytes.push_back(std::uint8_t(c >> 8));
    }
    writeFile(folder_ / "joystick.ini", bytes);
    ASSERT_TRUE(loadKeyConfig(u"joystick.ini"));
    EXPECT_EQ(input.controllerId(), 2);
    EXPECT_EQ(input.buttonMask(1), 1u << 9);

    // The text ends before the record's value, so parsing fails; the mask from the earlier
    // successful load must remain.
    const std::string cut = "{ \"INPUT_00\": ";
    writeFile(folder_ / "joystick.ini", std::vector<std::uint8_t>(cut.begin(), cut.end()));
    EXPECT_FALSE(loadKeyConfig(u"joystick.ini"));
    EXPECT_EQ(input.buttonMask(1), 1u << 9);
    EXPECT_FALSE(loadKeyConfig(u"../joystick.ini"));  // outside the current folder
}

}  // namespace
