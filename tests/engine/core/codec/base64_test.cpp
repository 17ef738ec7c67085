/*
 * Checks Base64 both ways on a table of pairs, then the texts the decoder must refuse and where it
 * stops reading.
 */
#include "engine/core/codec/base64.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Keeps a refused text (null block, nullopt) apart from an empty result, which is a block of size
// 0.
std::optional<std::string> decode(std::u16string_view text) {
    RRef<RMemBlock> block = base64Decode(text.data(), text.size());
    if (!block) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(block->data()), block->size());
}

}  // namespace

TEST(Base64, EncodesAndDecodesWithAndWithoutPadding) {
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const Case cases[] = {
        {"", u""},        {"A", u"QQ=="},        {"AB", u"QUI="},
        {"ABC", u"QUJD"}, {"ABCD", u"QUJDRA=="}, {"\xFF\xEF\xBE", u"/+++"},
    };
    // The last pair reaches both symbols: FF EF BE splits into the six-bit values 63, 62, 62, 62,
    // which gives "/+++".
    for (const Case& c : cases) {
        EXPECT_EQ(base64Encode(c.bytes.data(), c.bytes.size()), c.text);
        EXPECT_EQ(decode(c.text), c.bytes);
    }
}

TEST(Base64, RejectsBadText) {
    const std::u16string bad[] = {
        u"QUJDR",      // not a multiple of four
        u"=QUJ",       // padding first
        u"Q=JD",       // padding second
        u"QU\nD",      // a line break
        u"QU D",       // a space
        u"QUJ\u00C4",  // outside ASCII
        u"QUJDQU*=",   // bad character in the last group
    };
    for (const std::u16string& text : bad)
        EXPECT_EQ(decode(text), std::nullopt) << std::string(text.begin(), text.end());
}

TEST(Base64, PaddingEndsTheDecoding) {
    // The first padded group ends the data, so even characters outside the alphabet after it do no
    // harm.
    EXPECT_EQ(decode(u"QQ==QUJD"), "A");
    EXPECT_EQ(decode(u"QUI=!!!!"), "AB");
}
