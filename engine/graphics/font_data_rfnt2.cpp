/*
 * Loads a font's metrics, glyph rows, character table and page textures from one memory file
 * system image and answers glyph queries from them. Construction does all the parsing, and scaling
 * the advances comes last because it needs the rows and base metrics. Later queries look up the
 * glyph's row, where a bad index gives null and so a default answer, and divide its pixels by the
 * display scale. Advances are the one value stored already divided, so a change of scale has to
 * compute them again.
 */
#include "engine/graphics/font_data_rfnt2.h"

#include <cstdio>
#include <mutex>

#include "engine/core/files/file_loader.h"
#include "engine/core/files/memfs_image.h"
#include "engine/core/memory/heap.h"
#include "engine/core/rson/rson_binary.h"
#include "engine/graphics/create_texture_sync.h"

namespace nq::fmt_rfnt2 {

// The advances are set even after a failed read, which returns before it touches the rows or
// metrics, so they then all come out as zero.
FontData::FontData(RRef<RMemBlock> image, bool withPages) : image_(std::move(image)) {
    valid_ = image_ && read(image_, withPages);
    scaleAdvances();
}

// Laying out a text asks for an advance per character: the divisions are done once here.
void FontData::scaleAdvances() {
    std::vector<float> advances(glyphs_.size());
    for (std::size_t g = 0; g < glyphs_.size(); ++g)
        advances[g] = float(sum(glyphs_[g][5], paddingRight_)) / scaleX_;
    // The second argument is the advance of a character without glyph, the same as cellWidth():
    // charWidth 20, paddingRight 4 and scale 2 give 12.
    table_.setAdvances(std::move(advances), float(sum(paddingRight_, charWidth_)) / scaleX_);
}

bool FontData::read(const RRef<RMemBlock>& image, bool withPages) {
    RRef<RMemBlock> file = memfsReadFile(image, nullptr, u"/fontdata.rson");
    if (!file) return false;
    const RsonValue doc = rsonReadBinary(file);
    if (doc.member(u"@fileType").toString() != u"nqlib/rfnt2") return false;
    if (doc.member(u"@version").toInt() > 100) return false;
    const RsonValue base = doc.member(u"baseInfo");
    charWidth_ = base.member(u"charWidth").toInt();
    charHeight_ = base.member(u"charHeight").toInt();
    charaCount_ = base.member(u"charaCount").toInt();
    offsetX_ = base.member(u"offsetX").toInt();
    offsetY_ = base.member(u"offsetY").toInt();
    paddingRight_ = base.member(u"paddingRight").toInt();
    paddingBottom_ = base.member(u"paddingBottom").toInt();
    textureCount_ = base.member(u"textureCount").toInt();

    const RsonValue info = doc.member(u"gryphInfo");
    // Must be sized before the character table is read, since each entry there is checked against
    // the number of rows.
    glyphs_.resize(info.arraySize());
    for (std::uint32_t g = 0; g < glyphs_.size(); ++g) {
        const RsonValue row = info.elementAt(g);
        for (std::uint32_t n = 0; n < 8; ++n) glyphs_[g][n] = row.element(n).toInt();
    }
    // Only single-character keys naming an existing glyph enter the table.
    const RsonValue index = doc.member(u"charToIndex");
    for (auto it = index.tableBegin(), end = index.tableEnd(); it.differs(end); it.next()) {
        const std::u16string key = it.key();
        const std::int32_t g = it.value().toInt();
        if (key.size() != 1 || g < 0 || std::size_t(g) >= glyphs_.size()) continue;
        table_.setGlyph(key[0], g);
    }
    // The pages have no say in the result: a font whose textures cannot be made is still valid.
    if (withPages) loadPages(image, textureCount_);
    return true;
}

// Page t is pushed at index t even when its texture is null, so the page numbers in the glyph rows
// keep matching pages_.
void FontData::loadPages(const RRef<RMemBlock>& image, std::int32_t count) {
    if (count <= 0) return;
    RRef<RFileLoader> loader = createExpandedMemfsFileLoader(image);
    if (!loader) return;
    if (count > kMaxPages) count = kMaxPages;
    for (std::int32_t t = 0; t < count; ++t) {
        char16_t name[32];
        char narrow[32];
        const int n = std::snprintf(narrow, sizeof narrow, "/fontdata.%02d.rtex", t);
        // Running up to and including n copies the terminating zero too; page 7 gives
        // "/fontdata.07.rtex", 17 characters, well within both buffers.
        for (int i = 0; i <= n; ++i) name[i] = char16_t(narrow[i]);
        pages_.push_back(createTextureSync(name, loader, HEAP_MAIN));
    }
}

const FontData::Glyph* FontData::glyph(std::int32_t index) const {
    return index >= 0 && std::size_t(index) < glyphs_.size() ? &glyphs_[std::size_t(index)]
                                                             : nullptr;
}

RFloat2 FontData::glyphSourcePosition(std::int32_t index) const {
    const Glyph* g = glyph(index);
    return g ? RFloat2{float((*g)[1]) / scaleX_, float((*g)[2]) / scaleY_} : RFloat2{};
}

RFloat2 FontData::glyphSize(std::int32_t index) const {
    const Glyph* g = glyph(index);
    return g ? RFloat2{float((*g)[3]) / scaleX_, float((*g)[4]) / scaleY_} : RFloat2{};
}

RFloat2 FontData::glyphOffset(std::int32_t index) const {
    const Glyph* g = glyph(index);
    return g ? RFloat2{float(sum((*g)[6], offsetX_)) / scaleX_,
                       float(sum((*g)[7], offsetY_)) / scaleY_}
             : RFloat2{};
}

// Unlike glyphSize(), this includes the bottom padding; a missing glyph gets the height of the
// cell.
float FontData::glyphHeight(std::int32_t index) const {
    const Glyph* g = glyph(index);
    return float(g ? sum((*g)[4], paddingBottom_) : sum(paddingBottom_, charHeight_)) / scaleY_;
}

RRef<RTexture> FontData::firstPage() const {
    return pages_.empty() ? nullptr : pages_[0];
}

// Null for a missing glyph, for a page number outside the loaded pages, and for a page whose
// texture could not be made.
RRef<RTexture> FontData::glyphPage(std::int32_t index) const {
    const Glyph* g = glyph(index);
    if (!g || (*g)[0] < 0 || std::size_t((*g)[0]) >= pages_.size()) return nullptr;
    return pages_[std::size_t((*g)[0])];
}

void FontData::setPageFilter(std::uint8_t filter) {
    std::lock_guard guard(textureLock());
    for (const RRef<RTexture>& page : pages_)
        if (page) page->setFilter(filter);
}

void FontData::setDisplayScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    scaleAdvances();
    for (const RRef<RTexture>& page : pages_)
        if (page) page->setDisplayScale(x, y);
}

}  // namespace nq::fmt_rfnt2
