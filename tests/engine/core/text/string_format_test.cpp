/*
 * Pins a printf-style formatter that takes typed arguments, so narrow and UTF-16 strings can be
 * mixed in one call, together with the small widening and narrowing helpers.
 */
#include "engine/core/text/string_format.h"

#include <gtest/gtest.h>

#include <string>

TEST(StringFormat, WideConversions) {
    const std::u16string name = u"\u3042bc";
    EXPECT_EQ(formatWString(u"[%ls] [%s] [%S]", name, "narrow \xC3\xA9", name.c_str()),
              u"[\u3042bc] [narrow \u00E9] [\u3042bc]");
    EXPECT_EQ(formatWString(u"%lc%c%d%%", u'\u3042', 'x', -12), u"\u3042x-12%");
    EXPECT_EQ(
        formatWString(u"The version of the OpenGL is %1.1f <Requred: %1.1f upper>", 1.4f, 1.5),
        u"The version of the OpenGL is 1.4 <Requred: 1.5 upper>");
    EXPECT_EQ(formatWString(u"%02d:%-4s|%5.2s|%x %X %08.3f", 7, "ab", "xyz", 255, 255u, 3.14159),
              u"07:ab  |   xy|ff FF 0003.142");
    // Each asterisk takes its width or precision from the argument before the value. 0.25 at one
    // digit lies exactly halfway and rounds to the even 0.2.
    EXPECT_EQ(formatWString(u"%*d|%-*d|%.*f", 4, 1, 3, 2, 1, 0.25), u"   1|2  |0.2");
}

TEST(StringFormat, LengthLettersAndMissingArguments) {
    // Length letters cut the value down: 70000 as %hd is 70000 - 65536 = 4464, and 257 as %hhu
    // keeps the low byte, 1.
    EXPECT_EQ(formatString("%d %u %hd %hhu %lld %I64d", 4294967295u, -1, 70000, 257, -5000000000LL,
                           1LL << 40),
              "-1 4294967295 4464 1 -5000000000 1099511627776");
    EXPECT_EQ(formatString("%d|%s|%q|%", 1), "1||%q|%");
    EXPECT_EQ(formatString("%ls %lc", u"\u3042", u'\u00E9'), "\xE3\x81\x82 \xC3\xA9");
}

TEST(StringFormat, TruncatesAt2047Characters) {
    EXPECT_EQ(formatWString(u"%3000d", 1).size(), 2047u);
    const std::string many(5000, 'a');
    EXPECT_EQ(formatString("%s%s", many, many).size(), 2047u);
}

TEST(StringFormat, Widening) {
    EXPECT_EQ(widenCString("abc"), u"abc");
    // Widening maps each byte to the same code and does not decode UTF-8.
    EXPECT_EQ(widenString("a\xFF"), u"a\u00FF");
    EXPECT_EQ(wideToAscii(u"a\u00E9\u3042~"), "a??~");
    EXPECT_EQ(toLowerW(u"ABC.Png\u00C4"), u"abc.png\u00C4");
}
