/*
 * Checks glyph lookup, metrics and refusal of bad input for two font formats, then the RFont layer
 * above them and colour arithmetic. The format tests turn a small spec into file bytes, wrap them
 * in a memory block and hand that to a FontData, whose isValid() tells whether the bytes were
 * accepted. Damage is done either to the spec before writing or to the written bytes. The
 * FontFiles tests put the same bytes under a data root and load them by path, which adds font ids,
 * the fallback glyph and text widths.
 */
#include "engine/graphics/font.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/files/file_test_support.h"
#include "engine/graphics/color.h"
#include "engine/graphics/font_data_rfnt1.h"
#include "engine/graphics/font_data_rfnt2.h"
#include "font_fixture.h"
#include "tools/content/byte_writer.h"
#include "tools/content/memfs_writer.h"
#include "tools/content/rson_binary_writer.h"

using font_fixture::block;

// Cells run down a column before the next one starts: with 32 per column, glyph 31 is at row 31, y
// = 31 * 16 = 496. The misses include the characters just outside the table on both sides, and
// glyph 40 is one past the last.
TEST(Rfnt1FontData, GlyphLookupAndCells) {
    nq::fmt_rfnt1::FontData data(block(writeRfnt1(font_fixture::rfnt1())), nullptr);
    ASSERT_TRUE(data.isValid());
    const std::pair<char16_t, std::int32_t> lookups[] = {{u'0', 0},  {u'Q', 33}, {u'W', 39},
                                                         {u'/', -1}, {u'X', -1}, {u'\uFFFF', -1}};
    for (auto [c, glyph] : lookups) EXPECT_EQ(data.glyphIndex(c), glyph) << int(c);
    EXPECT_EQ(data.glyphSourcePosition(33), (RFloat2{16, 16}));  // column 1, row 1
    EXPECT_EQ(data.glyphSourcePosition(31), (RFloat2{0, 496}));
    EXPECT_EQ(data.glyphSize(5), (RFloat2{16, 16}));
    EXPECT_FLOAT_EQ(data.glyphAdvance(33), 9.0f);
    EXPECT_FLOAT_EQ(data.glyphAdvance(-1), 0.0f);
    EXPECT_FLOAT_EQ(data.glyphAdvance(40), 0.0f);
}

TEST(Rfnt1FontData, FixedAdvanceAndDisplayScale) {
    Rfnt1Spec spec = font_fixture::rfnt1();
    // With a fixed advance the cell width counts and not the width table: 48 / 3 = 16, where the
    // table's 10 for glyph 2 would give 3.33.
    spec.fixedAdvance = true;
    spec.cellWidth = spec.cellHeight = 48;
    nq::fmt_rfnt1::FontData data(block(writeRfnt1(spec)), nullptr);
    ASSERT_TRUE(data.isValid());
    data.setDisplayScale(3, 3);
    EXPECT_FLOAT_EQ(data.glyphAdvance(2), 16.0f);  // a 48-pixel cell advances by 16
    EXPECT_FLOAT_EQ(data.cellHeight(), 16.0f);
    EXPECT_EQ(data.glyphSourcePosition(33), (RFloat2{16, 16}));
}

TEST(Rfnt1FontData, RefusesDamagedFiles) {
    Rfnt1Layout layout;
    const auto good = writeRfnt1(font_fixture::rfnt1(), &layout);
    using Damage = std::function<void(std::vector<std::uint8_t>&)>;
    // Each case spoils a fresh copy in one place. A glyph's column comes from dividing by the
    // glyphs per column, so zero must be refused; the width table case moves its start to the very
    // end of the file.
    const std::pair<const char*, Damage> cases[] = {
        {"magic", [](auto& f) { f[1] = 'X'; }},
        {"short header", [](auto& f) { f.resize(30); }},
        {"no glyphs per column", [](auto& f) { content::putLe16(f, 28, 0); }},
        {"character table", [](auto& f) { content::putLe32(f, 8, 0x7FFFFFF0u); }},
        {"glyph count", [](auto& f) { content::putLe16(f, 20, 60000); }},
        {"width table", [](auto& f) { content::putLe32(f, 12, std::uint32_t(f.size())); }},
        {"width stride", [](auto& f) { content::putLe16(f, 22, 400); }},
    };
    for (const auto& [name, damage] : cases) {
        auto file = good;
        damage(file);
        nq::fmt_rfnt1::FontData data(block(file), nullptr);
        EXPECT_FALSE(data.isValid()) << name;
        // Refused data must still answer lookups, with -1 and without reading the tables.
        EXPECT_EQ(data.glyphIndex(u'0'), -1) << name;
    }
}

// Advances are read from the width table once; a new display scale must rescale them.
TEST(Rfnt1FontData, AdvancesFollowTheDisplayScale) {
    nq::fmt_rfnt1::FontData data(block(writeRfnt1(font_fixture::rfnt1())), nullptr);
    ASSERT_TRUE(data.isValid());
    // The scale divides the stored advances: 9 / 2 = 4.5 for glyph 33 and 8 / 2 = 4 for glyph 0.
    data.setDisplayScale(2, 2);
    EXPECT_FLOAT_EQ(data.glyphAdvance(33), 4.5f);
    EXPECT_FLOAT_EQ(data.glyphAdvance(0), 4.0f);
    EXPECT_FLOAT_EQ(data.glyphAdvance(-1), 0.0f);
}

// A character table out of order looks up as the file's binary search does: the search never
// reaches 'C', so it has no glyph, and of the two 'D' it meets glyph 3 first.
TEST(Rfnt1FontData, ACharacterTableOutOfOrderLooksUpAsItsSearch) {
    Rfnt1Spec spec = font_fixture::rfnt1();
    // Looking for 'C' tries index 2, 'B', then goes right to index 3, 'D', then left, where
    // nothing remains. 'D' goes the same way and stops at 3. A search over half-open bounds would
    // try index 4 second and return that, so the choice of the middle is part of the expected
    // result.
    spec.characters = {u'A', u'C', u'B', u'D', u'D'};
    spec.advances = {1, 2, 3, 4, 5};
    nq::fmt_rfnt1::FontData data(block(writeRfnt1(spec)), nullptr);
    ASSERT_TRUE(data.isValid());
    const std::pair<char16_t, std::int32_t> lookups[] = {
        {u'A', 0}, {u'B', 2}, {u'C', -1}, {u'D', 3}, {u'E', -1}};
    for (auto [c, glyph] : lookups) EXPECT_EQ(data.glyphIndex(c), glyph) << char(c);
}

// Cell corners are 16-bit positions: a product past them wraps instead of overflowing.
TEST(Rfnt1FontData, CellCornersOfLargeFontsWrapToSixteenBits) {
    Rfnt1Spec spec;
    spec.cellWidth = 0xFFFF;
    spec.cellHeight = 0xFFFF;
    spec.glyphsPerColumn = 1;
    // One glyph per column makes the column equal to the glyph index. Glyph 32769, the last here,
    // is the first whose product with 65535 passes the signed 32-bit range. The low half is then
    // read as signed: 2 * 65535 = 0x1FFFE gives 0xFFFE, which is -2.
    for (std::uint32_t i = 0; i < 32770; ++i) {
        spec.characters.push_back(char16_t(0x100 + i));
        spec.advances.push_back(1);
    }
    nq::fmt_rfnt1::FontData data(block(writeRfnt1(spec)), nullptr);
    ASSERT_TRUE(data.isValid());
    // 65535 x 32769 = 0x8000_7FFF: the low 16 bits are 32767.
    EXPECT_EQ(data.glyphSourcePosition(32769), (RFloat2{32767, 0}));
    EXPECT_EQ(data.glyphSourcePosition(2), (RFloat2{-2, 0}));
}

// Unlike the rfnt1 data, where a missing glyph advances by 0, this format gives it the padded
// character cell: 14 + 2 wide and 18 + 4 high.
TEST(Rfnt2FontData, MetricsOfGlyphsAndOfMissingCharacters) {
    nq::fmt_rfnt2::FontData data(block(writeRfnt2(font_fixture::rfnt2())));
    ASSERT_TRUE(data.isValid());
    EXPECT_EQ(data.glyphIndex(u'B'), 1);
    EXPECT_EQ(data.glyphIndex(u'\u3044'), 4);
    EXPECT_EQ(data.glyphIndex(u'C'), -1);
    EXPECT_EQ(data.glyphIndex(u'\u3043'), -1);
    EXPECT_EQ(data.glyphSourcePosition(1), (RFloat2{10, 0}));
    EXPECT_EQ(data.glyphSize(3), (RFloat2{16, 16}));
    EXPECT_EQ(data.glyphOffset(0), (RFloat2{1, 3}));  // glyph offset plus the base offset
    EXPECT_FLOAT_EQ(data.glyphAdvance(1), 22.0f);     // advance + paddingRight
    EXPECT_FLOAT_EQ(data.glyphAdvance(-1), 16.0f);    // paddingRight + charWidth
    EXPECT_FLOAT_EQ(data.glyphHeight(0), 20.0f);      // height + paddingBottom
    EXPECT_FLOAT_EQ(data.glyphHeight(-1), 22.0f);
    EXPECT_FLOAT_EQ(data.cellHeight(), 22.0f);
    EXPECT_FALSE(data.glyphPage(4));  // page 1 does not exist
    data.setDisplayScale(2, 2);
    EXPECT_FLOAT_EQ(data.glyphAdvance(1), 11.0f);
    EXPECT_EQ(data.glyphSourcePosition(1), (RFloat2{5, 0}));
}

TEST(Rfnt2FontData, RefusesDamagedDocuments) {
    using Change = std::function<void(Rfnt2Spec&)>;
    const std::pair<const char*, Change> refused[] = {
        {"file type", [](Rfnt2Spec& s) { s.fileType = u"nqlib/rfnt1"; }},
        {"version", [](Rfnt2Spec& s) { s.version = 101; }},
    };
    for (const auto& [name, change] : refused) {
        Rfnt2Spec spec = font_fixture::rfnt2();
        change(spec);
        nq::fmt_rfnt2::FontData data(block(writeRfnt2(spec)));
        EXPECT_FALSE(data.isValid()) << name;
        EXPECT_EQ(data.glyphIndex(u'A'), -1) << name;
    }
    nq::fmt_rfnt2::FontData notAnImage(block({1, 2, 3}));
    EXPECT_FALSE(notAnImage.isValid());
}

// Metrics whose sums leave the 32-bit range are added without overflow.
TEST(Rfnt2FontData, MetricsAtTheEndsOfTheIntegerRange) {
    Rfnt2Spec spec = font_fixture::rfnt2();
    // The sign is what these cases test: 0x7FFFFFFF + 12 wrapped in 32 bits would turn negative.
    // Floats of this size lie 256 apart, so the expected 2147483648 + 12 and the exact sum, one
    // less, are the same float.
    spec.paddingRight = 0x7FFFFFFF;
    spec.paddingBottom = 0x7FFFFFFF;
    spec.offsetX = -0x7FFFFFFF - 1;
    spec.glyphs[0].offsetX = -1;
    nq::fmt_rfnt2::FontData data(block(writeRfnt2(spec)));
    ASSERT_TRUE(data.isValid());
    EXPECT_FLOAT_EQ(data.glyphAdvance(0), 2147483648.0f + 12.0f);
    EXPECT_FLOAT_EQ(data.glyphAdvance(-1), 2147483648.0f + 14.0f);
    EXPECT_FLOAT_EQ(data.glyphHeight(0), 2147483648.0f + 16.0f);
    EXPECT_FLOAT_EQ(data.cellWidth(), 2147483648.0f + 14.0f);
    EXPECT_FLOAT_EQ(data.cellHeight(), 2147483648.0f + 18.0f);
    EXPECT_FLOAT_EQ(data.glyphOffset(0).x, -2147483649.0f);
}

// Glyph indices beyond the glyph table are no glyphs; a page count far beyond the pages is
// cut to the cap, and pages that are missing stay null.
TEST(Rfnt2FontData, ChecksGlyphIndicesAndPageCount) {
    Rfnt2Spec spec = font_fixture::rfnt2();
    spec.textureCount = 100000;
    // The bad indices are added to the finished document, 77 being past the five glyphs and -3
    // below zero. They must not spoil the good entry for 'A'.
    PackValue doc = rfnt2Document(spec);
    for (PackMember& m : doc.members)
        if (m.key == u"charToIndex")
            m.value.set(u"Z", PackValue::ofInt(77)).set(u"Y", PackValue::ofInt(-3));
    std::vector<MemfsEntry> entries{{"/fontdata.rson", writeRsonBinary(doc), false}};
    nq::fmt_rfnt2::FontData data(block(packMemfs(entries).image));
    ASSERT_TRUE(data.isValid());
    EXPECT_EQ(data.glyphIndex(u'Z'), -1);
    EXPECT_EQ(data.glyphIndex(u'Y'), -1);
    EXPECT_EQ(data.glyphIndex(u'A'), 0);
    EXPECT_EQ(data.pageCount(), std::size_t(nq::fmt_rfnt2::kMaxPages));
    EXPECT_FALSE(data.firstPage());
}

class FontFiles : public FileTest {};

TEST_F(FontFiles, FallbackGlyphAndTextWidth) {
    writeData("/f.fnt", writeRfnt1(font_fixture::rfnt1()));
    RRef<RFont> font = makeRef<RFont>();
    EXPECT_EQ(font->findGlyph(u'A'), -1);  // no data yet
    ASSERT_TRUE(font->initFromFnt(nullptr, u"/f.fnt", fileMode(FILE_LOCATION_DATA, 0)));
    EXPECT_EQ(font->id(), 0);
    EXPECT_EQ(RFont::findById(0), font.get());
    const std::int32_t question = font->findGlyph(u'?');
    EXPECT_EQ(question, u'?' - u'0');
    EXPECT_EQ(font->findGlyph(u'z'), question);  // greater than every entry: fallback
    EXPECT_EQ(font->findGlyph(u'z'), question);  // and again, through the cache
    EXPECT_EQ(font->findGlyph(u'1'), 1);
    font->setFallback(false);
    // The cache has already answered 'z' with the fallback glyph, so switching the fallback off
    // must also stop that cached answer.
    EXPECT_EQ(font->findGlyph(u'z'), -1);
    // '0' 8 + '1' 9 + '2' 10; the text ends at its zero.
    EXPECT_FLOAT_EQ(font->textWidth(std::u16string_view(u"012\0"
                                                        u"3",
                                                        5)),
                    27.0f);
    EXPECT_FLOAT_EQ(font->textWidthN(u"0123", 2), 17.0f);

    // A failed load on a font already loaded also drops its earlier registration, so id 0 finds
    // nothing afterwards.
    EXPECT_FALSE(font->initFromFnt(nullptr, u"/missing.fnt", fileMode(FILE_LOCATION_DATA, 0)));
    EXPECT_EQ(font->id(), kNoFontId);
    EXPECT_FALSE(font->fallbackEnabled());
    EXPECT_EQ(RFont::findById(0), nullptr);
}

TEST_F(FontFiles, MessageFontFromItsMemfsImage) {
    // Tried before the file is written, so that the missing image gives a null font.
    EXPECT_FALSE(createMessageFont());
    writeData("/spec_win/font/message.font.memfs", writeRfnt2(font_fixture::rfnt2()));
    RRef<RFont> font = createMessageFont();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->id(), 1);
    EXPECT_EQ(font->findGlyph(u'?'), -1);  // no fallback
    EXPECT_FLOAT_EQ(font->textWidth(u"AB?"), 14.0f + 22.0f + 16.0f);
}

TEST(RColor, FromBytesAndApproach) {
    const RColor c = RColor::fromRgba(0xFF000080u);
    EXPECT_EQ(c, (RColor{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    RColor moving{0.0f, 1.0f, 0.5f, 0.5f};
    // Each channel moves towards its target by its own step and stops there: red goes 0 to 0.25,
    // while alpha, with a step of 0.5, stops at 0.6 instead of reaching 1.
    moving.approach({1.0f, 0.0f, 0.5f, 0.6f}, 0.25f, 0.5f, 0.1f, 0.5f);
    EXPECT_EQ(moving, (RColor{0.25f, 0.5f, 0.5f, 0.6f}));
}
