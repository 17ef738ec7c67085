/*
 * Checks the text form of RSON in both directions: bytes are parsed into values, with exact
 * messages on failure, and values are written back as text. parse() detects the encoding,
 * errorOf() expects a failure and returns its message, and writeDoc() fixes the writer's options
 * for the layout tests. Those tests build their input with the parser, so a parser change can show
 * up there too. The round trip joins text and binary through packOf() and readPacked(). The later
 * tests aim at storage and keys: values that outlive their root, and keys that repeat, are escaped
 * or differ in length.
 */
#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/rson/rson_text_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/codec/base64.h"
#include "engine/core/codec/compressed_block.h"
#include "engine/core/text/number_parse.h"
#include "engine/core/text/text_encoding.h"
#include "tests/engine/core/rson/rson_test_support.h"

namespace {

// A null error means that the caller does not want the message; a failure still shows as a null
// result.
RsonValue parse(std::string_view text, std::u16string* error = nullptr) {
    return rsonParseText(text.data(), text.size(), TEXT_DETECT, error);
}

// A failed parse must give null as well as a message. The text is printed if it parses after all.
std::u16string errorOf(std::string_view text) {
    std::u16string error;
    EXPECT_TRUE(parse(text, &error).isNull()) << text;
    return error;
}

// Writes without a leading comment line and without a comma before the closing bracket;
// HeadersAndBlocks covers the forms that have them.
std::u16string writeDoc(const RsonValue& v) {
    return rsonWriteDocument(v, u"\n", false, std::nullopt, true);
}

}  // namespace

TEST(RsonTextParser, ErrorsNameTheirLine) {
    const struct {
        const char* text;
        const char16_t* error;
    } cases[] = {
        {"[,1]", u"1行目 : 余分な ',' です"},
        {"[1,,2]", u"1行目 : 余分な ',' です"},
        {"[1 2]", u"1行目 : ',' が必要です"},
        {"{\n a: 1}", u"2行目 : 'a' が分かりません"},
        {"{\"a\" 1}", u"1行目 : ':' が必要です"},
        {"{\"a\" /x: 1}", u"1行目 : ':' が必要です"},
        {"{\"a\": 1 \"b\": 2}", u"1行目 : ',' が必要です"},
        {"{,}", u"1行目 : 余分な ',' です"},
        {"[nul]", u"1行目 : 'nul' 不明な識別子です"},
        {"[.5]", u"1行目 : '.' が分かりません"},
        {"5", u"1行目 : '5' が分かりません"},
        {"", u"1行目 : 内容がテーブルでも配列でもありません"},
        {"  // only a comment\n", u"2行目 : 内容がテーブルでも配列でもありません"},
        {"{}x", u"1行目 : 'x' が分かりません"},
        {"[1,\n2", u"2行目 : 予期せぬEOFです"},
        {"{\"a\":", u"1行目 : 予期せぬEOFです"},
        {"[\"abc", u"1行目 : 予期せぬEOFです"},
        {"[\"\\u12G4\"]", u"1行目 : '\\u' の後は4文字の数字が必要です"},
        {"[\"\\q\"]", u"1行目 : '\\q' 不正なエスケープシーケンスです"},
        {"[1 /x]", u"1行目 : '/' が分かりません"},
        {"[/* open comment", u"1行目 : 予期せぬEOFです"},
        {"\r\n\r\n[x]", u"3行目 : 'x' 不明な識別子です"},
        {"/*\r\n\n*/ [x]", u"3行目 : 'x' 不明な識別子です"},
        {"[\"line\nbreak\" x]", u"1行目 : ',' が必要です"},  // line ends in strings are not counted
        {"[{\"$binary\": \"cmpz;QUJD\"}]", u"1行目 : 圧縮バイナリデータが壊れています"},
    };
    for (const auto& c : cases) EXPECT_EQ(errorOf(c.text), c.error) << c.text;
}

TEST(RsonTextParser, NestingDeeperThanTheLimitFails) {
    std::string deep(kRsonMaxDepth, '[');
    deep += std::string(kRsonMaxDepth, ']');
    EXPECT_TRUE(parse(deep).isArray());
    // No closing brackets follow. The depth error must come at the opening bracket that is one too
    // many, or the text would fail with the unexpected EOF message instead.
    std::string tooDeep(kRsonMaxDepth + 1, '[');
    EXPECT_EQ(errorOf(tooDeep), u"1行目 : 入れ子が深すぎます");
    std::string tooDeepTables;
    // Counting up to and including the limit gives kRsonMaxDepth + 1 tables, one too many.
    for (int i = 0; i <= kRsonMaxDepth; ++i) tooDeepTables += "{\"a\":";
    EXPECT_EQ(errorOf(tooDeepTables), u"1行目 : 入れ子が深すぎます");
}

TEST(RsonTextParser, AcceptsCommentsAndTrailingCommas) {
    // Starts non-empty so that the check below proves a successful parse clears an old message.
    std::u16string error = u"stale";
    RsonValue v =
        parse("/* lead */ { \"a\": [1, 2,], // note\n \"b\": {\"c\": null,}, } // end", &error);
    EXPECT_TRUE(error.empty());
    ASSERT_TRUE(v.isTable());
    EXPECT_EQ(v.member(u"a").arraySize(), 2u);
    bool found = false;
    // A member written as null is still present, which only the found flag can show.
    EXPECT_TRUE(v.member(u"b").findMember(u"c", &found).isNull());
    EXPECT_TRUE(found);
    // Once the root is closed an unfinished comment is accepted; inside the root it is an
    // unexpected EOF.
    EXPECT_TRUE(parse("{} /* unclosed after the root").isTable());
}

TEST(RsonTextParser, Numbers) {
    // Digits after the point or an exponent make a float, but a bare point does not, so "1." stays
    // the int 1. 2147483648 is one more than the largest int32 and wraps to INT32_MIN. A lone
    // minus sign reads as 0.
    const struct {
        const char* text;
        RsonValue value;
    } cases[] = {
        {"1", RsonValue::fromInt(1)},          {"1.", RsonValue::fromInt(1)},
        {"1.0", RsonValue::fromFloat(1.0f)},   {"1e3", RsonValue::fromFloat(1000.0f)},
        {"-", RsonValue::fromInt(0)},          {"-12", RsonValue::fromInt(-12)},
        {"-0.5", RsonValue::fromFloat(-0.5f)}, {"2147483648", RsonValue::fromInt(INT32_MIN)},
        {"1E-2", RsonValue::fromFloat(0.01f)},
    };
    for (const auto& c : cases) {
        // A number cannot be the root, so the text is parsed as the only element of an array.
        RsonValue v = parse(std::string("[") + c.text + "]").element(0);
        EXPECT_TRUE(v.equals(c.value)) << c.text;
    }
    // Without integer digits the text is no number: the int 0.
    EXPECT_TRUE(parse("[-.5]").element(0).equals(RsonValue::fromInt(0)));
}

TEST(RsonTextParser, StringsAndEscapes) {
    RsonValue v =
        parse("[\"\\ud83d\\uDE00\", \"\xF0\x9F\x98\x80\", \"\\\"\\/\\\\\\b\\f\\n\\r\\t\"]");
    EXPECT_EQ(v.element(0).stringChars(), u"\xD83D\xDE00");
    EXPECT_EQ(v.element(1).stringChars(), u"\xD83D\xDE00");
    EXPECT_EQ(v.element(2).stringChars(), u"\"/\\\b\f\n\r\t");
}

TEST(RsonTextParser, EncodingsAndByteOrderMarks) {
    const std::u16string doc = u"{\"\u3042\": [true]}";
    for (std::uint32_t encoding : {0u, 1u, 2u}) {
        // The mark goes in front of the encoded text, so detection has to read the encoding from
        // it and then skip it before the opening brace.
        std::string bytes = byteOrderMark(encoding), body;
        encodeWide(body, doc.data(), doc.size(), encoding);
        bytes += body;
        RsonValue v = rsonParseText(bytes.data(), bytes.size(), TEXT_DETECT);
        EXPECT_TRUE(v.member(u"\u3042").element(0).toBool()) << encoding;
    }
    // A given encoding skips nothing: the mark is the character U+FEFF.
    const std::string marked = "\xEF\xBB\xBF[]";
    std::u16string error;
    EXPECT_TRUE(rsonParseText(marked.data(), marked.size(), TEXT_UTF8, &error).isNull());
    EXPECT_EQ(error, u"1行目 : '\uFEFF' が分かりません");
    // Undecodable bytes end the text.
    EXPECT_TRUE(parse("[1]\xFF garbage").isArray());
    // The same byte inside the root cuts the array short, and that is an error.
    EXPECT_EQ(errorOf("[1,\xFF 2]"), u"1行目 : 予期せぬEOFです");
}

TEST(RsonTextParser, BinaryTables) {
    // The second payload lacks its "base64;" prefix and gives null. A "$binary" that is no string
    // stays an ordinary member. In the fourth table the binary data replaces the whole table, x
    // and y included.
    RsonValue v = parse(
        "[{\"$binary\": \"base64;QUJD\"}, {\"$binary\": \"QUJD\"}, {\"$binary\": 5},"
        " {\"x\": 1, \"$binary\": \"base64;QQ==\", \"y\": 2}]");
    ASSERT_EQ(v.arraySize(), 4u);
    EXPECT_TRUE(v.element(0).equals(RsonValue::fromBinary(blockOf("ABC"))));
    EXPECT_TRUE(v.element(1).isNull());
    EXPECT_EQ(v.element(2).member(u"$binary").toInt(), 5);
    EXPECT_TRUE(v.element(3).equals(RsonValue::fromBinary(blockOf("A"))));

    // The length 5 leaves out the terminator, as blockOf("hello") does, so the two can compare
    // equal.
    RRef<RMemBlock> packed = rzCompress(5, "hello");
    std::string text = "[{\"$binary\": \"base64/cmpz;";
    // Base64 text is plain ASCII, so narrowing its wide characters loses nothing.
    for (char16_t c : base64Encode(packed->data(), packed->size())) text += char(c);
    text += "\"}]";
    EXPECT_TRUE(parse(text).element(0).equals(RsonValue::fromBinary(blockOf("hello"))));
}

// Three numbers stay on one line, while ten wrap after the eighth and keep the space behind the
// comma. In the mixed array the strings and containers take a line of their own, but 2.5 and null
// share one. Table members come out sorted by key and not in source order, and a table as a
// member's value starts on the next line.
TEST(RsonTextWriter, Layout) {
    RsonValue three = parse("[1, 2, 3]");
    EXPECT_EQ(writeDoc(three), u"[ 1, 2, 3 ]\n");
    // With these flags the comma and space stay behind the last element, and no line end follows
    // the bracket.
    EXPECT_EQ(rsonWriteText(0, three, u"\n", false, false, true), u"[ 1, 2, 3,  ]");
    EXPECT_EQ(writeDoc(parse("[1,2,3,4,5,6,7,8,9,10]")),
              u"[\n\t1, 2, 3, 4, 5, 6, 7, 8, \n\t9, 10\n]\n");
    EXPECT_EQ(writeDoc(parse("[1, \"s\", [], 2.5, null]")),
              u"[\n\t1,\n\t\"s\",\n\t[],\n\t2.5, null\n]\n");
    EXPECT_EQ(writeDoc(parse("{\"b\": 1, \"a\": 2, \"B\": 3}")),
              u"{\n\t\"B\": 3,\n\t\"a\": 2,\n\t\"b\": 1\n}\n");
    EXPECT_EQ(writeDoc(parse("{\"INPUT_00\": {\"KEY_A\": 1, \"JOYSTICK_ID\": 0}}")),
              u"{\n\t\"INPUT_00\": \n\t{\n\t\t\"JOYSTICK_ID\": 0,\n\t\t\"KEY_A\": 1\n\t}\n}\n");
    EXPECT_EQ(writeDoc(parse("[[1, 2]]")), u"[\n\t[ 1, 2 ]\n]\n");
    // U+007F is written as an escape with upper-case digits, though the source has lower-case
    // ones.
    EXPECT_EQ(writeDoc(parse("[\"a\\u007f\\\"\"]")), u"[\n\t\"a\\u007F\\\"\"\n]\n");
}

TEST(RsonTextWriter, HeadersAndBlocks) {
    RsonValue v = parse("[1]");
    // The header argument has three cases: given text becomes the first line, empty text adds no
    // line at all, and nullopt brings the writer's own default.
    EXPECT_EQ(rsonWriteDocument(v, u"\r\n", true, u"// made by hand", false),
              u"// made by hand\r\n[ 1,  ]\r\n");
    EXPECT_EQ(rsonWriteDocument(v, u"\n", true, u"", false), u"[ 1,  ]\n");
    // rfind from position 0 returns 0 only if the text begins with the prefix; the rest of the
    // default header is left open.
    EXPECT_EQ(
        rsonWriteDocument(v, u"\n", true, std::nullopt, false).rfind(u"//このJSONデータは \"", 0),
        0u);

    RRef<RMemBlock> block =
        rsonWriteTextBlock(v, TEXT_UTF16LE, u"\n", false, std::nullopt, false, true);
    ASSERT_TRUE(block);
    ASSERT_EQ(block->size(), 2u + 2 * 6);  // mark, "[ 1 ]\n"
    // 0xFF is the first byte of the UTF-16LE mark, which takes two bytes, so the opening bracket
    // is at index 2.
    EXPECT_EQ(block->data()[0], 0xFF);
    EXPECT_EQ(block->data()[2], '[');
    EXPECT_TRUE(rsonParseTextBlock(block.get(), TEXT_DETECT).equals(v));
    // 9 is no known encoding. The caller gets an empty block and not a null reference.
    RRef<RMemBlock> none = rsonWriteTextBlock(v, 9, u"\n", false, std::nullopt, false, false);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size(), 0u);
}

TEST(RsonTextWriter, BinaryDataIsCompressedOnlyWhenShorter) {
    // Uncompressed, 300 bytes would take 400 base64 characters (300 / 3 * 4), and a run of zeros
    // shrinks well below that. The two bytes "AB" gain nothing and stay plain, as QUI=.
    std::vector<std::uint8_t> zeros(300, 0);
    RsonValue v = RsonValue::makeArray();
    v.append(RsonValue::fromBinary(blockOf(zeros)));
    v.append(RsonValue::fromBinary(blockOf("AB")));
    const std::u16string text = writeDoc(v);
    EXPECT_NE(text.find(u"{\"$binary\":\"base64/cmpz;Ulo"), std::u16string::npos);
    EXPECT_NE(text.find(u"{\"$binary\":\"base64;QUI=\"}"), std::u16string::npos);
    EXPECT_TRUE(parse(wideToUtf8(text)).equals(v));
}

// Text to binary to text: the binary document reads back equal and writes the same text.
TEST(RsonTextWriter, TextBinaryTextRoundTrip) {
    const char* source =
        "{\"name\": \"\u3042\\u0001\", \"n\": -70000, \"f\": 0.1, \"big\": 1234567.0, \"t\": true,"
        " \"list\": [1, 2, 3, 4, 5, 6, 7, 8, 9, null, \"x\", {\"$binary\": \"base64;AAEC\"}],"
        " \"nested\": {\"z\": [], \"B\": {}, \"a\": [0.5, 1.0]}}";
    RsonValue parsed = parse(source);
    ASSERT_TRUE(parsed.isTable());
    const std::u16string text = writeDoc(parsed);
    // Floats are written with six significant digits, so 1234567.0 becomes 1.23457e+06 and reads
    // back as 1234570. That is why the last check compares two parses of written text with each
    // other and not with parsed.
    EXPECT_NE(text.find(u"1.23457e+06"), std::u16string::npos);
    EXPECT_NE(text.find(u"\"f\": 0.1,"), std::u16string::npos);

    // The binary form has no such rounding, so its view must equal the parsed tree directly.
    RsonValue binary = readPacked(packOf(parsed));
    ASSERT_TRUE(binary.isView());
    EXPECT_TRUE(binary.equals(parsed));
    EXPECT_EQ(writeDoc(binary), text);
    EXPECT_TRUE(
        parse(wideToUtf8(text)).equals(parse(wideToUtf8(writeDoc(parse(wideToUtf8(text)))))));
}

// Integers are read where they lie; every number text must still give what the number parser
// gives for it, whatever its length.
TEST(RsonTextParser, NumbersMatchTheNumberParser) {
    // The texts lie around the points where length or range matters: nine, ten and more digits,
    // both sides of the lowest int32 (-2147483648 and -2147483649), 2 to the power of 32, and
    // fractions of nine and ten digits.
    for (const char* text :
         {"0", "-0", "007", "-", "999999999", "-999999999", "9999999999", "4294967296",
          "-2147483648", "-2147483649", "12345678901", "123456789012345678901", "1.", "1.5e",
          "3e+2", "-7E-1", "0.25",
          // decimals longer than the one-pass form reads, whose digits would overflow a sum
          "123456789012345678.5", "1234567890123456789.5", "-12345678901234567890123.25",
          "0.123456789", "0.1234567890", "1.1234567890123456789012345"}) {
        // The number parser is the reference here. Since equals() is strict about kinds, the two
        // must also agree on whether a text is an int or a float.
        const NumberParseResult expected = parseNumberText(std::strlen(text), text);
        const RsonValue v = parse(std::string("[") + text + "]").element(0);
        const RsonValue want = expected.isFloat ? RsonValue::fromFloat(expected.floatValue)
                                                : RsonValue::fromInt(expected.integer);
        EXPECT_TRUE(v.equals(want)) << text;
    }
}

TEST(RsonTextParser, RepeatedKeysKeepTheLastValue) {
    std::string text = "{\"b\": 1, \"a\": 2, \"b\": 3";
    // Runs from 40 down to 1 over twenty names, so the second round overwrites the first: k0 gets
    // 40, then 20. Twenty names with a and b make 22 members.
    for (int i = 40; i > 0; --i)
        text += ", \"k" + std::to_string(i % 20) + "\": " + std::to_string(i);
    RsonValue v = parse(text + "}");
    EXPECT_EQ(v.tableSize(), 22u);
    EXPECT_EQ(v.member(u"b").toInt(), 3);
    EXPECT_EQ(v.member(u"k5").toInt(), 5);  // 25 came first, then 5
    EXPECT_EQ(v.member(u"k0").toInt(), 20);
    std::u16string previous;
    for (auto it = v.tableBegin(), end = v.tableEnd(); it.differs(end); it.next()) {
        // Strictly less, so a repeated key fails as well as a wrong order. Empty text works as the
        // start because no key here is empty.
        EXPECT_LT(previous, it.key());
        previous = it.key();
    }
}

// UTF-16 text is read through the same scanner as UTF-8: pairs join, a character outside
// strings is named by one unit, and a high surrogate without its partner ends the text.
TEST(RsonTextParser, Utf16TextReadsLikeUtf8) {
    const std::u16string doc = u"[\"a\xD83D\xDE00\", \"\u3042\"]";
    // The pair stands outside a string and is an error. The message names the character by one
    // unit: 0x1F600 cut to 16 bits is 0xF600.
    const std::u16string bad = u"[\xD83D\xDE00]";
    for (std::uint32_t encoding : {0u, 1u, 2u}) {
        std::string bytes;
        encodeWide(bytes, doc.data(), doc.size(), encoding);
        RsonValue v = rsonParseText(bytes.data(), bytes.size(), encoding);
        EXPECT_EQ(v.element(0).stringChars(), u"a\xD83D\xDE00") << encoding;
        EXPECT_EQ(v.element(1).stringChars(), u"\u3042") << encoding;

        std::u16string error;
        // encodeWide replaces what bytes held. Were the text appended to the first document, the
        // error would name its opening bracket instead.
        encodeWide(bytes, bad.data(), bad.size(), encoding);
        EXPECT_TRUE(rsonParseText(bytes.data(), bytes.size(), encoding, &error).isNull());
        EXPECT_EQ(error, u"1行目 : '\xF600' が分かりません") << encoding;
    }
    // 0x3D 0xD8 is the high surrogate 0xD83D, low byte first, with an x where its partner should
    // be. The root is already closed, so ending the text there is no error.
    const char lone[] = {'[', 0, '1', 0, ']', 0, 0x3D, char(0xD8), 'x', 0};  // after the root
    EXPECT_TRUE(rsonParseText(lone, sizeof lone, TEXT_UTF16LE).isArray());
    // The same broken pair inside a string ends the text before the closing quote, hence the
    // unexpected EOF.
    const char cut[] = {'[', 0, '"', 0, 0x3D, char(0xD8), 'x', 0, '"', 0, ']', 0};
    std::u16string error;
    EXPECT_TRUE(rsonParseText(cut, sizeof cut, TEXT_UTF16LE, &error).isNull());
    EXPECT_EQ(error, u"1行目 : 予期せぬEOFです");
}

// A parsed document's values share storage: a value taken out must outlive the root, stay
// changeable, and be released on any thread.
TEST(RsonTextParser, ValuesOutliveTheirDocument) {
    std::string text =
        "{\"list\": [1, \"two\", {\"k\": \"three\"}], \"name\": \"a long name here\",";
    for (int i = 0; i < 2000; ++i)
        text += " \"key" + std::to_string(i) + "\": [" + std::to_string(i) + "],";
    text += " \"last\": \"end\"}";
    RsonValue root = parse(text);
    ASSERT_TRUE(root.isTable());
    RsonValue list = root.member(u"list");
    RsonValue name = root.member(u"name");
    RsonValue inner = list.element(2);
    std::vector<RsonValue> far;
    // Takes one value in seven, so entry i of far is the array holding 7 * i, which the thread
    // checks below.
    for (int i = 0; i < 2000; i += 7)
        far.push_back(root.member(u"key" + utf8ToWide(std::to_string(i))));
    // The root goes first. From here list, name, inner and far must keep alive whatever storage
    // they need.
    root = RsonValue();
    EXPECT_EQ(name.stringChars(), u"a long name here");
    EXPECT_EQ(list.element(1).stringChars(), u"two");
    // Grows a table that came from the parser after its root is gone: k and ten new members make
    // 11.
    for (int n = 0; n < 10; ++n)
        inner.setMember(u"added" + utf8ToWide(std::to_string(n)), RsonValue::fromInt(n));
    EXPECT_EQ(inner.tableSize(), 11u);
    EXPECT_EQ(inner.member(u"k").stringChars(), u"three");
    EXPECT_EQ(inner.member(u"added9").toInt(), 9);
    // The values are moved in, so this thread drops them while the main thread releases list. Both
    // may touch the storage the document shared, so its release must work from two threads at
    // once.
    std::thread other([values = std::move(far)]() mutable {
        for (std::size_t i = 0; i < values.size(); ++i)
            EXPECT_EQ(values[i].element(0).toInt(), int(7 * i));
        values.clear();
    });
    list = RsonValue();
    other.join();
    // After the join inner is the last container still held, and its parsed string must be intact.
    EXPECT_EQ(inner.member(u"k").stringChars(), u"three");
}

// Plain keys are compared where they lie in the text and decoded ones as decoded: both kinds
// must order and repeat as one kind would, in small tables and large ones.
TEST(RsonTextParser, PlainAndEscapedKeysOrderAndRepeatAlike) {
    // The same six members are tried alone and with 40 more keys, so small and large tables must
    // agree.
    for (int padding : {0, 40}) {
        std::string text =
            "{\"b\": 1, \"\\u00e9\": 2, \"a\": 3, \"\xC3\xA9\": 4, \"\\u0061\": 5, \"ba\": 6";
        for (int i = 0; i < padding; ++i) text += ", \"z" + std::to_string(i) + "\": 0";
        text += "}";
        RsonValue table = parse(text);
        ASSERT_TRUE(table.isTable()) << padding;
        EXPECT_EQ(table.tableSize(), 4u + unsigned(padding));
        EXPECT_EQ(table.member(u"a").toInt(), 5);
        EXPECT_EQ(table.member(u"b").toInt(), 1);
        EXPECT_EQ(table.member(u"\u00e9").toInt(), 4);
        // The z keys and é sort behind a, b and ba, so the first three steps are the same for both
        // sizes.
        RsonTableIterator it = table.tableBegin();
        EXPECT_EQ(it.key(), u"a");
        it.next();
        EXPECT_EQ(it.key(), u"b");
        it.next();
        EXPECT_EQ(it.key(), u"ba");  // a key sorts before the keys it begins
    }
}

// Short keys are held in their members and long ones elsewhere: keys on both sides of that
// length, plain and escaped, must order, repeat and be found as one kind would.
TEST(RsonTextParser, ShortAndLongKeysOrderAndRepeatAlike) {
    // Eleven members, three of them repeats: abcdefgh is first escaped and then plain, abcdef
    // first plain and then escaped, and abcdeg is plain twice. Eight keys remain, with the later
    // values 6, 7 and 11.
    const std::string text =
        "{\"abcdefg\": 1, \"abcdef\": 2, \"abcde\": 3, \"abcdeg\": 4, \"\\u0061bcdefgh\": 5,"
        " \"abcdefgh\": 6, \"ab\\u0063def\": 7, \"abcdefghijklmnopqrstuvwxyz0123456789\": 8,"
        " \"abcd\xC3\xA9\": 9, \"abcd\xC3\xA9\xC3\xA9\xC3\xA9\": 10, \"abcdeg\": 11}";
    RsonValue table = parse(text);
    ASSERT_TRUE(table.isTable());
    // Order is decided at the first differing character and not by length: the 36-character key
    // stands before abcdeg because f is below g. é is above the ASCII letters, so its two keys
    // come last.
    const std::vector<std::pair<std::u16string, int>> expected = {
        {u"abcde", 3},
        {u"abcdef", 7},
        {u"abcdefg", 1},
        {u"abcdefgh", 6},
        {u"abcdefghijklmnopqrstuvwxyz0123456789", 8},
        {u"abcdeg", 11},
        {u"abcd\u00e9", 9},
        {u"abcd\u00e9\u00e9\u00e9", 10}};
    std::vector<std::pair<std::u16string, int>> seen;
    for (auto it = table.tableBegin(), end = table.tableEnd(); it.differs(end); it.next())
        seen.emplace_back(it.key(), it.value().toInt());
    // Comparing whole lists checks order, values and the number of members at once.
    EXPECT_EQ(seen, expected);
    for (const auto& [key, value] : expected) EXPECT_EQ(table.member(key).toInt(), value);
    // Near misses: one key differs from abcdefgh only in its last letter, the other is the
    // beginning of stored keys.
    EXPECT_TRUE(table.member(u"abcdefgi").isNull());
    EXPECT_TRUE(table.member(u"abcd").isNull());
}
