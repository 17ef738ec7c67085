/*
 * Checks the in-memory value: its conversions and text, equality, the sharing of container bodies,
 * and the growth of arrays and tables. A container value is a handle to a body, so assigning it
 * gives a second way to the same content and clone() is what separates the two; several tests
 * build their trees through such second handles. Lookups, iteration and equality then show the
 * result. The last two tests start from containers made in one go, by the parser or from a member
 * list, and these must take later changes like the ones built step by step.
 */
#include "engine/core/rson/rson_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/text/text_encoding.h"
#include "tests/engine/core/rson/rson_test_support.h"

namespace {

RsonValue str(std::u16string_view text) {
    return RsonValue::fromString(text);
}

}  // namespace

// Bodies are shared, never copied on write: a copy sees the change, a clone does not.
TEST(RsonValue, CopiesShareTheBodyAndClonesDoNot) {
    RsonValue table = RsonValue::makeTable();
    RsonValue copy = table;
    // Cloned while the table is still empty, so the member set through copy must not appear here.
    RsonValue cloned = table.clone();
    copy.setMember(u"k", RsonValue::fromInt(5));
    EXPECT_EQ(table.member(u"k").toInt(), 5);
    EXPECT_TRUE(cloned.member(u"k").isNull());

    RsonValue array = RsonValue::makeArray();
    RsonValue arrayCopy = array;
    arrayCopy.append(str(u"x"));
    EXPECT_EQ(array.arraySize(), 1u);
    // This clone is made after the append and holds x, so it differs from an empty array.
    EXPECT_FALSE(array.clone().equals(RsonValue::makeArray()));
}

TEST(RsonValue, AssigningAValueFromInsideItsOwnBodyKeepsIt) {
    RsonValue array = RsonValue::makeArray();
    array.append(RsonValue::makeTable());
    array.elementAt(0).setMember(u"a", RsonValue::fromInt(1));
    // The element must be held before the old body is released, or the table would be destroyed
    // together with the array that holds it.
    array = array.elementAt(0);  // the array body dies while its element is being taken
    EXPECT_EQ(array.member(u"a").toInt(), 1);
}

TEST(RsonValue, WrongKindLookupsGiveNull) {
    RsonValue array = RsonValue::makeArray();
    array.append(RsonValue::fromInt(1));
    RsonValue table = RsonValue::makeTable();
    table.setMember(u"0", RsonValue::fromInt(1));
    // An array does not take the text "0" as an index, and a table does not take the index 0 as
    // the key "0".
    EXPECT_TRUE(array.member(u"0").isNull());
    EXPECT_TRUE(table.element(0).isNull());
    EXPECT_TRUE(array.element(1).isNull());
    // Starts as true, so the lookup on the wrong kind has to write false itself.
    bool found = true;
    EXPECT_TRUE(array.findMember(u"0", &found).isNull());
    EXPECT_FALSE(found);
    table.findMember(u"0", &found);
    EXPECT_TRUE(found);
}

TEST(RsonValue, Conversions) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    RsonValue binary = RsonValue::fromBinary(RMemBlock_heap::create(3));
    // The binary value counts as false although it has three bytes, and so do the empty array and
    // table.
    EXPECT_FALSE(RsonValue::makeArray().toBool());
    EXPECT_FALSE(RsonValue::makeTable().toBool());
    EXPECT_FALSE(binary.toBool());
    // NaN is not equal to zero and counts as true, while -0.0 equals zero and counts as false.
    EXPECT_TRUE(RsonValue::fromFloat(nan).toBool());
    EXPECT_FALSE(RsonValue::fromFloat(-0.0f).toBool());
    EXPECT_TRUE(str(u"x").toBool());
    EXPECT_FALSE(str(u"").toBool());

    // Text converts through the number it begins with, and the fraction is cut off, not rounded.
    // Text without a number gives 0.
    EXPECT_EQ(str(u"12.7").toInt(), 12);
    EXPECT_EQ(str(u"abc").toInt(), 0);
    EXPECT_EQ(RsonValue::fromFloat(-2.9f).toInt(), -2);
    // 1e10 is far outside int32, where a plain C++ cast is undefined; the conversion has the fixed
    // result INT32_MIN.
    EXPECT_EQ(RsonValue::fromFloat(1e10f).toInt(), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(RsonValue::fromBool(true).toInt(), 1);
    EXPECT_EQ(str(u"3").toFloat(), 3.0f);
    EXPECT_EQ(RsonValue::fromInt(-4).toFloat(), -4.0f);
    EXPECT_EQ(RsonValue::makeArray().toInt(), 0);
}

TEST(RsonValue, ToStringTable) {
    // Floats show at most six significant digits and keep a ".0", so 1.0 does not look like the
    // int 1. NaN and the smallest denormal both come out as 0.0. Strings are returned as they are,
    // without quotes or escapes.
    const struct {
        RsonValue value;
        std::u16string text;
    } cases[] = {
        {RsonValue(), u"null"},
        {RsonValue::fromBool(false), u"false"},
        {RsonValue::fromInt(-17), u"-17"},
        {RsonValue::fromFloat(1.0f), u"1.0"},
        {RsonValue::fromFloat(0.1f), u"0.1"},
        {RsonValue::fromFloat(2.5f), u"2.5"},
        {RsonValue::fromFloat(std::numeric_limits<float>::quiet_NaN()), u"0.0"},
        {RsonValue::fromFloat(std::numeric_limits<float>::denorm_min()), u"0.0"},
        {RsonValue::fromFloat(1e6f), u"1e+06"},
        {RsonValue::fromFloat(0.1234567f), u"0.123457"},
        {str(u"a\"b"), u"a\"b"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value.toString(), c.text);
    // The text goes on with an address that changes between runs, so only its beginning is
    // compared.
    EXPECT_EQ(RsonValue::makeArray().toString().rfind(u"(array: 0x", 0), 0u);
    EXPECT_EQ(RsonValue::fromBinary(nullptr).toString(), u"(binary: 0x00000000)");
}

TEST(RsonValue, EqualityIsDeepAndKindStrict) {
    EXPECT_FALSE(RsonValue::fromInt(1).equals(RsonValue::fromFloat(1.0f)));
    EXPECT_TRUE(RsonValue::fromFloat(0.0f).equals(RsonValue::fromFloat(-0.0f)));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // NaN keeps its usual float behaviour and is unequal even to itself.
    EXPECT_FALSE(RsonValue::fromFloat(nan).equals(RsonValue::fromFloat(nan)));
    EXPECT_TRUE(RsonValue().equals(RsonValue()));
    // Two binaries without a block are equal, but one without a block differs from one that has
    // data.
    EXPECT_TRUE(RsonValue::fromBinary(nullptr).equals(RsonValue::fromBinary(nullptr)));
    EXPECT_FALSE(RsonValue::fromBinary(nullptr).equals(RsonValue::fromBinary(blockOf("ab"))));
    EXPECT_TRUE(RsonValue::fromBinary(blockOf("ab")).equals(RsonValue::fromBinary(blockOf("ab"))));
    EXPECT_FALSE(RsonValue::fromBinary(blockOf("ab")).equals(RsonValue::fromBinary(blockOf("ac"))));

    // Builds {"list": ["x", last]} anew on every call, so two equal results share no body and must
    // be compared by content.
    auto make = [](int last) {
        RsonValue t = RsonValue::makeTable(), a = RsonValue::makeArray();
        a.append(str(u"x"));
        a.append(RsonValue::fromInt(last));
        t.setMember(u"list", a);
        return t;
    };
    EXPECT_TRUE(make(1).equals(make(1)));
    EXPECT_FALSE(make(1).equals(make(2)));
    RsonValue bigger = make(1);
    // The extra member is null, which a plain lookup cannot tell from a missing one. The tables
    // must still differ, asked from either side.
    bigger.setMember(u"more", RsonValue());
    EXPECT_FALSE(make(1).equals(bigger));
    EXPECT_FALSE(bigger.equals(make(1)));
}

// Keys iterate in ordinal UTF-16 order: upper case before lower case, a prefix first.
TEST(RsonValue, OwnedTableIteratesInOrdinalKeyOrder) {
    RsonValue table = RsonValue::makeTable();
    // U+FF21 is the full-width A. By its unit value it comes last and not next to the other
    // letters.
    for (const char16_t* key : {u"b", u"a", u"B", u"ab", u"\xFF21"})
        table.setMember(key, RsonValue());
    std::u16string order;
    for (auto it = table.tableBegin(), end = table.tableEnd(); it.differs(end); it.next())
        order += it.key() + u",";
    EXPECT_EQ(order, u"B,a,ab,b,\xFF21,");
}

TEST(RsonValue, DeepNestingIsClonedAndComparedOnlyToTheDepthLimit) {
    RsonValue root = RsonValue::makeArray();
    // A second handle to the root's body. Appending through it reaches the tree under root, and at
    // = inner then moves one level down.
    RsonValue at = root;
    for (int i = 0; i < kRsonMaxDepth + 10; ++i) {
        RsonValue inner = RsonValue::makeArray();
        at.append(inner);
        at = inner;
    }
    // The tree is kRsonMaxDepth + 11 arrays deep. Only the top of the copy is checked; the clone
    // has to return despite the depth.
    RsonValue copy = root.clone();
    EXPECT_EQ(copy.arraySize(), 1u);
    EXPECT_FALSE(root.equals(root));  // deeper than the limit counts as different
}

// Parsed containers are made at their exact size; appending and inserting grow them in place
// of every copy.
TEST(RsonValue, ParsedContainersGrowForEveryCopy) {
    const std::string text = "{\"b\": 2, \"d\": 4, \"f\": 6, \"list\": [1, 2]}";
    RsonValue table = rsonParseText(text.data(), text.size(), 0);
    RsonValue copy = table;
    // a goes to the front, c, e and g between parsed keys, and d is already there, so only its
    // value changes, from 4 to text. That makes eight keys, read back through the other handle.
    for (const char16_t* key : {u"g", u"a", u"c", u"e", u"d"}) table.setMember(key, str(key));
    std::u16string keys;
    for (auto it = copy.tableBegin(), end = copy.tableEnd(); it.differs(end); it.next())
        keys += it.key();
    EXPECT_EQ(keys, u"abcdefglist");
    EXPECT_EQ(copy.member(u"d").stringChars(), u"d");
    EXPECT_EQ(copy.member(u"b").toInt(), 2);

    // list is taken before the growth and seen after it, from the other table handle; both must
    // show the same 40 elements.
    RsonValue list = table.member(u"list");
    for (int i = 3; i <= 40; ++i) list.append(RsonValue::fromInt(i));
    RsonValue seen = copy.member(u"list");
    ASSERT_EQ(seen.arraySize(), 40u);
    for (std::uint32_t i = 0; i < 40; ++i) EXPECT_EQ(seen.elementAt(i).toInt(), int(i + 1));
    EXPECT_TRUE(copy.clone().equals(table));
}

// A table made whole keeps its keys in its own storage: they must survive the caller's members,
// repeated keys keep the last value, and members inserted later mix with them, small and large.
TEST(RsonValue, TableMadeFromMembersKeepsItsKeys) {
    auto keyOf = [](const char* prefix, int i) { return utf8ToWide(prefix + std::to_string(i)); };
    for (int count : {5, 40}) {
        RsonValue table;
        {
            std::vector<RsonMember> members;
            // Added from the highest number down, so the table cannot rely on the order of the
            // members it is given.
            for (int i = count - 1; i >= 0; --i)
                members.push_back({keyOf("key number ", i), RsonValue::fromInt(i)});
            // Repeats a key already in the list; this later value must win. The empty key after it
            // is an ordinary key.
            members.push_back({u"key number 3", str(u"last")});
            members.push_back({u"", RsonValue::fromInt(-1)});
            table = RsonValue::makeTableFrom(members);
        }
        // count + 2 members with one repeat leave count + 1. The vector is gone by now, so the
        // lookups below read keys that the table holds itself.
        ASSERT_EQ(table.tableSize(), std::uint32_t(count + 1)) << count;
        EXPECT_EQ(table.member(u"key number 3").stringChars(), u"last") << count;
        EXPECT_EQ(table.member(u"key number 0").toInt(), 0) << count;
        EXPECT_EQ(table.member(u"").toInt(), -1) << count;
        for (int i = 0; i < 50; ++i) table.setMember(keyOf("added ", i), RsonValue::fromInt(i));
        // Key 4 exists for both counts, so this replaces a value and adds nothing: count + 1 and
        // the 50 new keys give count + 51.
        table.setMember(u"key number 4", RsonValue::fromInt(44));
        std::vector<std::u16string> keys;
        for (auto it = table.tableBegin(), end = table.tableEnd(); it.differs(end); it.next())
            keys.push_back(it.key());
        ASSERT_EQ(keys.size(), std::size_t(count + 51)) << count;
        // is_sorted accepts equal neighbours, so it is the size check above that rules out a
        // doubled key.
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << count;
        EXPECT_EQ(keys.front(), u"") << count;
        EXPECT_EQ(table.member(u"added 49").toInt(), 49) << count;
        EXPECT_EQ(table.member(u"key number 4").toInt(), 44) << count;
        EXPECT_TRUE(table.clone().equals(table)) << count;
    }
}
