/*
 * Builds the font description as a PackValue tree, encodes it as binary rson and packs it with the
 * page textures into one memory file system image. rfnt2Document works without the packing, so the
 * tree can also be used on its own.
 */
#include "tools/content/rfnt2_writer.h"

#include <cstdio>

#include "tools/content/memfs_writer.h"
#include "tools/content/rson_binary_writer.h"

PackValue rfnt2Document(const Rfnt2Spec& spec) {
    // An explicit textureCount changes only this number; writeRfnt2 still packs exactly the pages
    // given.
    const std::int32_t pages =
        spec.textureCount >= 0 ? spec.textureCount : std::int32_t(spec.pages.size());
    PackValue base = PackValue::table();
    base.set(u"charWidth", PackValue::ofInt(spec.charWidth))
        .set(u"charHeight", PackValue::ofInt(spec.charHeight))
        .set(u"charaCount", PackValue::ofInt(std::int32_t(spec.glyphs.size())))
        .set(u"offsetX", PackValue::ofInt(spec.offsetX))
        .set(u"offsetY", PackValue::ofInt(spec.offsetY))
        .set(u"paddingRight", PackValue::ofInt(spec.paddingRight))
        .set(u"paddingBottom", PackValue::ofInt(spec.paddingBottom))
        .set(u"textureCount", PackValue::ofInt(pages));
    PackValue index = PackValue::table(), info = PackValue::array();
    for (std::size_t g = 0; g < spec.glyphs.size(); ++g) {
        const Rfnt2Glyph& glyph = spec.glyphs[g];
        // Maps the character to its row in gryphInfo, so both must be filled in the same loop. set
        // does not replace keys, so each character may appear only once in glyphs.
        index.set(std::u16string(1, glyph.character), PackValue::ofInt(std::int32_t(g)));
        PackValue row = PackValue::array();
        // A row has no keys; the position gives each number its meaning, so this order is part of
        // the format.
        for (std::int32_t v : {glyph.page, glyph.x, glyph.y, glyph.width, glyph.height,
                               glyph.advance, glyph.offsetX, glyph.offsetY})
            row.add(PackValue::ofInt(v));
        info.add(std::move(row));
    }
    PackValue doc = PackValue::table();
    doc.set(u"@fileType", PackValue::ofString(spec.fileType))
        .set(u"@version", PackValue::ofInt(spec.version))
        .set(u"baseInfo", std::move(base))
        .set(u"charToIndex", std::move(index))
        .set(u"gryphInfo", std::move(info));
    return doc;
}

std::vector<std::uint8_t> writeRfnt2(const Rfnt2Spec& spec) {
    std::vector<MemfsEntry> entries;
    entries.push_back({"/fontdata.rson", writeRsonBinary(rfnt2Document(spec)), false});
    for (std::size_t t = 0; t < spec.pages.size(); ++t) {
        char name[32];
        // Page 0 becomes "/fontdata.00.rtex" and page 10 "/fontdata.10.rtex".
        std::snprintf(name, sizeof name, "/fontdata.%02u.rtex", unsigned(t));
        entries.push_back({name, spec.pages[t], true});
    }
    return packMemfs(entries).image;
}
