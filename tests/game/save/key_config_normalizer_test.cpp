// The key configuration normalizer: the joystick id, duplicate buttons, stray members.
#include "game/save/key_config_normalizer.h"

#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/rson/rson_value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
// Feeds small JSON documents to normalizeKeyConfig, which edits them in place, and reads the
// result back. The helpers look into the INPUT_00 table, the one port that the normalizer changes
// here. The tests cover the joystick id, clashing buttons, members that do not belong, and
// documents that have no such table.
RsonValue parse(std::string_view text) {
    return rsonParseText(text.data(), text.size(), 254);
}

// A missing member comes back as a marker text, so a test can tell a removed key from one with
// some other value.
std::u16string member(const RsonValue& document, std::u16string_view key) {
    bool found = false;
    RsonValue value = document.member(u"INPUT_00").findMember(key, &found);
    return found ? value.toString() : u"<absent>";
}

int joystickId(const RsonValue& document) {
    return document.member(u"INPUT_00").member(u"JOYSTICK_ID").toInt();
}

// The id is first held to 0..31, so 40 becomes 31 and -3 becomes 0. With a list of present
// controllers, an id not in it falls back to the first one: 3 with {2, 5} gives 2, while 5 stays.
// An empty list leaves the clamped id as it is.
TEST(NormalizeKeyConfig, JoystickIdIsClampedAndMustNameAPresentController) {
    struct Case {
        const char* text;
        std::vector<int> present;
        int expected;
    };
    const Case cases[] = {
        {R"({"INPUT_00": {"JOYSTICK_ID": 40}})", {}, 31},
        {R"({"INPUT_00": {"JOYSTICK_ID": -3}})", {}, 0},
        {R"({"INPUT_00": {"JOYSTICK_ID": 3}})", {2, 5}, 2},
        {R"({"INPUT_00": {"JOYSTICK_ID": 5}})", {2, 5}, 5},
        {R"({"INPUT_00": {}})", {}, 0},  // missing reads as 0 and is written back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RsonValue document = parse(c.text);
        normalizeKeyConfig(document, kAssignableKeys, c.present);
        // The member is looked up separately because a missing id also reads as 0, which would
        // hide that it was not written back.
        bool found = false;
        document.member(u"INPUT_00").findMember(u"JOYSTICK_ID", &found);
        EXPECT_TRUE(found);
        EXPECT_EQ(joystickId(document), c.expected);
    }
}

TEST(NormalizeKeyConfig, DuplicateButtonTakesTheSmallestFreeName) {
    RsonValue document =
        parse(R"({"INPUT_00": {"KEY_A": "BUTTON_01", "KEY_B": "BUTTON_01", "KEY_X": "BUTTON_02",
                 "KEY_Y": "BUTTON_02"}})");
    // The first key to use a button keeps it. KEY_B clashes on 01 and gets 00; KEY_Y clashes on 02
    // and gets 03, since 00, 01 and 02 are taken by then.
    normalizeKeyConfig(document, kAssignableKeys, {});
    EXPECT_EQ(member(document, u"KEY_A"), u"BUTTON_01");
    EXPECT_EQ(member(document, u"KEY_B"), u"BUTTON_00");
    EXPECT_EQ(member(document, u"KEY_X"), u"BUTTON_02");
    EXPECT_EQ(member(document, u"KEY_Y"), u"BUTTON_03");
    EXPECT_EQ(member(document, u"KEY_START"), u"<absent>");  // no member: stays absent
}

TEST(NormalizeKeyConfig, StrayMembersAreRemovedAndOtherPortsKept) {
    RsonValue document = parse(
        R"({"INPUT_00": {"KEY_A": "BUTTON_04", "KEY_DEBUG": "BUTTON_09", "KEY_R2": "BUTTON_07",
                 "KEY_UP": "BUTTON_05", "OTHER": 1, "KEY_L2": "BUTTON_06"},
                 "INPUT_01": {"KEY_DEBUG": "BUTTON_09"}, "EXTRA": 5})");
    normalizeKeyConfig(document, kAssignableKeys, {});
    RsonValue port0 = document.member(u"INPUT_00");
    // Three of the six members written above go beyond the two kept keys: KEY_DEBUG, KEY_R2 and
    // KEY_UP go, as does OTHER, and JOYSTICK_ID is added although the input had none.
    EXPECT_EQ(port0.tableSize(), 3u);  // JOYSTICK_ID, KEY_A, KEY_L2
    EXPECT_EQ(member(document, u"KEY_A"), u"BUTTON_04");
    EXPECT_EQ(member(document, u"KEY_L2"), u"BUTTON_06");
    EXPECT_EQ(member(document, u"KEY_DEBUG"), u"<absent>");
    EXPECT_EQ(member(document, u"KEY_R2"), u"<absent>");
    EXPECT_EQ(document.member(u"INPUT_01").member(u"KEY_DEBUG").toString(), u"BUTTON_09");
    EXPECT_EQ(document.member(u"EXTRA").toInt(), 5);
}

TEST(NormalizeKeyConfig, DocumentWithoutAPortZeroTableIsUnchanged) {
    for (const char* text : {R"([1, 2])", R"({"INPUT_00": 4})", R"({"INPUT_01": {}})"}) {
        SCOPED_TRACE(text);
        RsonValue document = parse(text);
        // A deep copy is needed for the comparison, as the normalizer works on the document
        // itself.
        RsonValue before = document.clone();
        // With controller 2 present, a port table would end up with id 2, so any table wrongly
        // created would show.
        const int present[] = {2};
        normalizeKeyConfig(document, kAssignableKeys, present);
        EXPECT_TRUE(document.equals(before));
    }
}
}  // namespace
