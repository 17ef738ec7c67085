/*
 * Checks conversion between UTF-8, UTF-16, UTF-32 and Shift JIS in two ways. Tables of exact bytes
 * cover each kind of damaged input, which turns into '?' or, for an incomplete UTF-16 or UTF-32
 * unit at the end, is dropped. The Shift JIS table is then compared code by code with the C
 * library's iconv under the name CP932. The iconv wrapper and transcode() both give an optional
 * byte string, so refusal and empty output stay distinct and the two sides can be compared
 * directly.
 */
#include "engine/core/text/text_encoding.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>
#include <optional>
#include <string>

namespace {

// A null block means the pair of encodings was refused and becomes nullopt; empty input gives an
// empty string instead.
std::optional<std::string> transcode(std::uint32_t to, std::uint32_t from, const std::string& in) {
    RRef<RMemBlock> block = transcodeText(to, from, in.data(), in.size());
    if (!block) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(block->data()), block->size());
}

// One conversion and its exact output. The fields run from, to, whereas transcode() takes the
// target first.
struct TranscodeCase {
    const char* what;
    std::uint32_t from, to;
    std::string in, out;
};

// Bytes through iconv; nullopt when iconv refuses them.
std::optional<std::string> iconvBytes(iconv_t cd, const std::string& in) {
    // The call with null buffers returns the descriptor to its initial state, so an input that
    // failed earlier cannot influence this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* inPtr = const_cast<char*>(in.data());
    std::size_t inLeft = in.size();
    char out[16];
    char* outPtr = out;
    std::size_t outLeft = sizeof out;
    // Input left over counts as refusal too. A positive result, iconv's count of irreversible
    // conversions, is accepted here, so the encoding test has to detect one-way mappings itself.
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == std::size_t(-1) || inLeft) return {};
    return std::string(out, sizeof out - outLeft);
}

// Owns one iconv descriptor and closes it at the end. iconv_open answers iconv_t(-1) for a pair it
// does not support, so ok() must hold before the call operator is used.
class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    bool ok() const { return cd_ != iconv_t(-1); }
    std::optional<std::string> operator()(const std::string& in) const {
        return iconvBytes(cd_, in);
    }

private:
    iconv_t cd_;
};

}  // namespace

TEST(TextEncoding, TranscodesEveryDirectionAndReplacesBadInput) {
    using namespace std::string_literals;
    // Strings holding a zero byte carry the s suffix, as a plain literal would end at the first
    // one. Some are split in two because a hex escape would otherwise swallow the letter A after
    // it. In the surrogate case D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, stored
    // low byte first as 00 F6 01 00.
    const TranscodeCase cases[] = {
        {"utf8 to utf16le", TEXT_UTF8, TEXT_UTF16LE, "\xE3\x81\x82", "\x42\x30"},
        {"utf16le to utf8", TEXT_UTF16LE, TEXT_UTF8, "\x42\x30", "\xE3\x81\x82"},
        {"sjis to utf16le", TEXT_SHIFT_JIS, TEXT_UTF16LE, "A\x82\xA0", "A\0\x42\x30"s},
        {"utf16le to sjis", TEXT_UTF16LE, TEXT_SHIFT_JIS, "\x42\x30", "\x82\xA0"},
        {"half-width katakana", TEXT_SHIFT_JIS, TEXT_UTF8, "\xB1", "\xEF\xBD\xB1"},
        {"sjis 0x80", TEXT_SHIFT_JIS, TEXT_UTF8, "\x80", "?"},
        {"sjis user-defined area", TEXT_SHIFT_JIS, TEXT_UTF8, "\xF0\x40", "?"},
        {"sjis lead byte at the end", TEXT_SHIFT_JIS, TEXT_UTF8, "a\x82", "a?"},
        {"sjis unknown code eats two bytes", TEXT_SHIFT_JIS, TEXT_UTF8, "\x85\x40z", "?z"},
        {"surrogate pair", TEXT_UTF16LE, TEXT_UTF32LE, "\x3D\xD8\x00\xDE"s, "\x00\xF6\x01\x00"s},
        {"astral to utf8", TEXT_UTF32LE, TEXT_UTF8, "\x00\xF6\x01\x00"s, "\xF0\x9F\x98\x80"},
        {"astral to sjis", TEXT_UTF32LE, TEXT_SHIFT_JIS, "\x00\xF6\x01\x00"s, "?"},
        {"astral to utf16be", TEXT_UTF8, TEXT_UTF16BE, "\xF0\x9F\x98\x80", "\xD8\x3D\xDE\x00"s},
        {"lone low surrogate", TEXT_UTF16LE, TEXT_UTF8, "\x00\xDC"s, "?"},
        {"high surrogate then letter", TEXT_UTF16LE, TEXT_UTF8,
         "\x3D\xD8"
         "A\0"s,
         "?A"},
        {"high surrogate at the end", TEXT_UTF16BE, TEXT_UTF8, "\xD8\x3D", "?"},
        {"surrogate code point passes", TEXT_UTF8, TEXT_UTF16LE, "\xED\xA0\x80", "\x00\xD8"s},
        {"odd trailing byte", TEXT_UTF16LE, TEXT_UTF8, "A\0B"s, "A"},
        {"short utf32 tail", TEXT_UTF32BE, TEXT_UTF8, "\0\0\0A\0\0"s, "A"},
        {"utf8 cut at the end", TEXT_UTF8, TEXT_UTF16LE, "\xC3", "?\0"s},
        {"utf8 cut mid-sequence", TEXT_UTF8, TEXT_UTF8, "a\xE3\x81", "a?"},
        {"utf8 stray bytes", TEXT_UTF8, TEXT_UTF8, "\x80\xF8z", "??z"},
        {"utf8 past 0x1FFFFF", TEXT_UTF32LE, TEXT_UTF8, "\0\0\x20\0"s, "?"},
        {"three points to utf32le", TEXT_UTF8, TEXT_UTF32LE, "a\xC3\xA9\xE3\x81\x82",
         "a\0\0\0\xE9\0\0\0\x42\x30\0\0"s},
        {"utf32be to utf16be", TEXT_UTF32BE, TEXT_UTF16BE, "\0\0\x30\x42"s, "\x30\x42"},
        {"empty", TEXT_UTF8, TEXT_SHIFT_JIS, "", ""},
    };
    for (const TranscodeCase& c : cases) {
        EXPECT_EQ(transcode(c.to, c.from, c.in), c.out) << c.what;
    }
    // An encoding that cannot be used is refused as a whole, unlike bad characters, which are
    // replaced one by one. Detection makes no sense as a target.
    EXPECT_EQ(transcode(TEXT_UTF8, 6, "a"), std::nullopt);
    EXPECT_EQ(transcode(TEXT_DETECT, TEXT_UTF8, "a"), std::nullopt);
}

TEST(TextEncoding, DestinationBlockTakesWholeCharactersThatFit) {
    RRef<RMemBlock> destination = RMemBlock_heap::create(5);
    std::memset(destination->data(), 0xAA, 5);
    // Each letter needs two bytes in UTF-16, so a and b fill four of the five. Half of c is not
    // written: the fifth byte keeps its 0xAA fill, and the block keeps its size.
    RRef<RMemBlock> result = transcodeText(TEXT_UTF16LE, TEXT_UTF8, "abc", 3, destination.get());
    ASSERT_EQ(result.get(), destination.get());
    EXPECT_EQ(destination->size(), 5u);
    const std::uint8_t expected[] = {'a', 0, 'b', 0, 0xAA};
    EXPECT_EQ(std::memcmp(destination->data(), expected, 5), 0);
}

TEST(TextEncoding, WideWrappers) {
    EXPECT_EQ(utf8ToWide("h\xC3\xA9\xF0\x9F\x98\x80"), u"h\u00E9\U0001F600");
    EXPECT_EQ(wideToUtf8(u"h\u00E9\U0001F600"), "h\xC3\xA9\xF0\x9F\x98\x80");
    std::string bytes;
    EXPECT_TRUE(encodeWide(bytes, u"\u3042", 1, TEXT_SHIFT_JIS));
    EXPECT_EQ(bytes, "\x82\xA0");
    // Starts non-empty to show that a refused decode clears the string instead of leaving old text
    // behind.
    std::u16string wide = u"stale";
    EXPECT_FALSE(decodeToWide(wide, "a", 1, 9));
    EXPECT_TRUE(wide.empty());
    EXPECT_TRUE(decodeToWide(wide, "\x30\x42", 2, TEXT_UTF16BE));
    EXPECT_EQ(wide, u"\u3042");
}

TEST(TextEncoding, ByteOrderMarks) {
    EXPECT_EQ(byteOrderMark(TEXT_UTF8), "\xEF\xBB\xBF");
    EXPECT_EQ(byteOrderMark(TEXT_UTF16BE), "\xFE\xFF");
    EXPECT_EQ(byteOrderMark(TEXT_SHIFT_JIS), "");
    struct Case {
        std::uint32_t encoding;
        std::string bytes;
        std::uint32_t encodingAfter;
        std::size_t skipped;
    };
    using namespace std::string_literals;
    // The encoding is passed by reference and may change, so both it and the skipped length are
    // checked. Detection falls back to UTF-8 when no complete mark is found, as with a single FE
    // byte. A mark of the other byte order is not skipped: FE FF under TEXT_UTF16LE gives 0.
    const Case cases[] = {
        {TEXT_DETECT, "\xFE\xFF\0A"s, TEXT_UTF16BE, 2},
        {TEXT_DETECT,
         "\xFF\xFE"
         "A\0"s,
         TEXT_UTF16LE, 2},
        {TEXT_DETECT, "\xEF\xBB\xBFx", TEXT_UTF8, 3},
        {TEXT_DETECT, "AB", TEXT_UTF8, 0},
        {TEXT_DETECT, "\xFE", TEXT_UTF8, 0},
        {TEXT_UTF8, "\xEF\xBB\xBF", TEXT_UTF8, 3},
        {TEXT_UTF8, "\xEF\xBB", TEXT_UTF8, 0},
        {TEXT_UTF16LE, "\xFE\xFF", TEXT_UTF16LE, 0},
        {TEXT_UTF16BE, "\xFE\xFF", TEXT_UTF16BE, 2},
        {TEXT_SHIFT_JIS, "\xEF\xBB\xBF", TEXT_UTF8, 0},
    };
    for (const Case& c : cases) {
        std::uint32_t encoding = c.encoding;
        EXPECT_EQ(skipByteOrderMark(encoding, c.bytes.data(), c.bytes.size()), c.skipped)
            << c.encoding << " over " << c.bytes.size() << " bytes";
        EXPECT_EQ(encoding, c.encodingAfter);
    }
}

// Every single- and double-byte code decodes as the C library's iconv decodes it, except the
// user-defined area, which is not part of the table.
TEST(ShiftJis, DecodesEveryCodeAsIconv) {
    const Iconv decode("UTF-16LE", "CP932");
    ASSERT_TRUE(decode.ok());
    std::string code;
    auto check = [&] {
        // Codes with lead bytes F0 to F9 are expected as '?' whatever iconv makes of them.
        const bool userDefined =
            code.size() == 2 && std::uint8_t(code[0]) >= 0xF0 && std::uint8_t(code[0]) <= 0xF9;
        const std::optional<std::string> expected = decode(code);
        const std::string ours = *transcode(TEXT_UTF16LE, TEXT_SHIFT_JIS, code);
        // The replacement is '?' as a UTF-16LE unit, two bytes, so its length is given explicitly
        // to keep the zero.
        ASSERT_EQ(ours, expected && !userDefined ? *expected : std::string("?\0", 2))
            << std::hex << int(std::uint8_t(code[0])) << " " << code.size();
    };
    for (int lead = 0; lead < 256; ++lead) {
        code.assign(1, char(lead));
        // These 31 + 29 = 60 lead bytes open a two-byte code and are tried with all 256 trail
        // bytes, invalid ones included; the other 196 values stand alone. That makes 15556 codes.
        if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
            for (int trail = 0; trail < 256; ++trail) {
                code.assign({char(lead), char(trail)});
                check();
            }
        } else {
            check();
        }
    }
}

// Every Basic Multilingual Plane value in the table encodes as iconv encodes it (the same code
// where a value has several); any other value, iconv's one-way fallbacks such as U+00A2
// included, becomes '?'.
TEST(ShiftJis, EncodesEveryValueAsIconv) {
    const Iconv encode("CP932", "UTF-16LE"), decode("UTF-16LE", "CP932");
    ASSERT_TRUE(encode.ok() && decode.ok());
    for (std::uint32_t cp = 0; cp <= 0xFFFF; ++cp) {
        // Surrogates are halves of a pair, not characters to encode on their own.
        if (cp >= 0xD800 && cp <= 0xDFFF) continue;
        // Low byte first, as UTF-16LE wants: 0x3042 becomes 42 30.
        const std::string unit{char(cp & 0xFF), char(cp >> 8)};
        const std::optional<std::string> expected = encode(unit);
        const std::string ours = *transcode(TEXT_SHIFT_JIS, TEXT_UTF16LE, unit);
        // A value counts as in the table when its code decodes back to the same unit. A one-way
        // fallback decodes to a different character and so fails this test.
        const bool inTable = expected && decode(*expected) == unit &&
                             !(expected->size() == 2 && std::uint8_t((*expected)[0]) >= 0xF0 &&
                               std::uint8_t((*expected)[0]) <= 0xF9);
        ASSERT_EQ(ours, inTable ? *expected : "?") << std::hex << cp;
    }
}
