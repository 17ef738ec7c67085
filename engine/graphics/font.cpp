/*
 * Builds fonts from two kinds of font file and turns characters into widths and sprites. A
 * successful init call stores a data object in data_, and measuring, sprite creation and page
 * settings all go through it; without one they return zero, null or false, or do nothing.
 * Characters are first mapped to a glyph index by findGlyph, where -1 means there is nothing to
 * show. Each font also links itself into a global list for lookup by id, and that list takes no
 * lock.
 */
#include "engine/graphics/font.h"

#include <mutex>

#include "engine/core/files/file_loader.h"
#include "engine/core/memory/heap.h"
#include "engine/graphics/font_data_rfnt1.h"
#include "engine/graphics/font_data_rfnt2.h"
#include "engine/graphics/screen.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_loader.h"

namespace {

// Head of a doubly linked list of raw pointers: it keeps no font alive, so the destructor has to
// unlink.
RFont* fontListHead = nullptr;
constexpr std::uint32_t kFontFileMode = fileMode(FILE_LOCATION_SAVE_OR_DATA, 0);

}  // namespace

// New fonts go to the front. prev_ is not set here and must start out null, since the destructor
// takes a null prev_ to mean the head.
RFont::RFont() {
    next_ = fontListHead;
    if (next_) next_->prev_ = this;
    fontListHead = this;
}

RFont::~RFont() {
    if (prev_)
        prev_->next_ = next_;
    else
        fontListHead = next_;
    if (next_) next_->prev_ = prev_;
}

// Ids name the kind of font, 0 from initFromFnt and 1 from initFromMemfs, so among fonts of one
// kind the newest is found.
RFont* RFont::findById(std::uint16_t id) {
    for (RFont* font = fontListHead; font; font = font->next_)
        if (font->id_ == id) return font;
    return nullptr;
}

void RFont::dropData() {
    data_.reset();
    id_ = kNoFontId;
    fallbackEnabled_ = false;
}

// Old data goes before the file is loaded, so a failed call leaves the font empty, not as it was.
bool RFont::initFromFnt(const RRef<RTexture>& page, std::u16string_view path, std::uint32_t mode) {
    dropData();
    RRef<RMemBlock> file = loadFile(HEAP_MAIN, 4, mode, nullptr, nullptr, path);
    auto data = std::make_unique<nq::fmt_rfnt1::FontData>(std::move(file), page);
    if (!data->isValid()) return false;
    data_ = std::move(data);
    id_ = 0;
    glyphBlendMode_ = 1;
    if (page) {
        // Both page settings are made under one hold of the texture lock.
        std::lock_guard guard(textureLock());
        page->setWrap(1);
        page->setFilter(0);
    }
    setFallback(true, u'?');
    return true;
}

// Fallback stays off after this call, as dropData cleared it; initFromFnt turns it on with a
// question mark.
bool RFont::initFromMemfs(const RRef<RMemBlock>& image) {
    dropData();
    auto data = std::make_unique<nq::fmt_rfnt2::FontData>(image);
    if (!data->isValid()) return false;
    data_ = std::move(data);
    id_ = 1;
    return true;
}

void RFont::setFallback(bool enabled, char16_t c) {
    fallbackEnabled_ = enabled;
    fallback_ = c;
}

float RFont::textWidth(std::u16string_view text) {
    return textWidthN(text, text.size());
}

float RFont::textWidthN(std::u16string_view text, std::size_t count) {
    if (!data_) return 0.0f;
    float width = 0.0f;
    // Stops at the count, the end of the view or a zero character, whichever comes first: "AB", a
    // zero and "C" with count 4 measures only A and B.
    for (std::size_t i = 0; i < text.size() && i < count && text[i] != 0; ++i)
        width += data_->glyphAdvance(findGlyph(text[i]));
    return width;
}

// All lookups come before the sprite is made, so a missing glyph or screen costs no allocation.
RRef<RSprite> RFont::createGlyphSprite(char16_t c, std::int16_t screenId, float x, float y,
                                       float depth, const RColor& colour, std::int16_t tag,
                                       std::int16_t priority, std::int16_t sortGroup,
                                       RFloat2* offset) {
    if (!data_) return nullptr;
    const std::int32_t glyph = findGlyph(c);
    if (glyph == -1) return nullptr;
    R2dScreen* screen = findScreenById(screenId);
    if (!screen) return nullptr;
    RRef<RSprite> sprite(new RSprite(tag));
    if (!sprite) return nullptr;
    const RFloat2 source = data_->glyphSourcePosition(glyph), size = data_->glyphSize(glyph);
    sprite->setScreen(screen);
    sprite->setPriority(priority);
    sprite->setTexture(data_->glyphPage(glyph));
    sprite->setPosition(x, y, depth);
    sprite->setRect(source.x, source.y, size.x, size.y);
    sprite->setScale(1.0f, 1.0f);
    sprite->setMaterialColor(colour.r, colour.g, colour.b, colour.a);
    sprite->setSortFlags(glyphBlendMode_);
    sprite->setVisible(true);
    sprite->setDepth(depth);
    sprite->setAnchor(0.0f, 0.0f);
    sprite->useTopSlots();
    sprite->setSortGroup(sortGroup);
    // The offset is only handed back, not added to the position; on failure it is left unwritten.
    if (offset) *offset = data_->glyphOffset(glyph);
    return sprite;
}

// Changes only the page and rectangle, so position, colour and sorting survive. On false the
// sprite is untouched.
bool RFont::setGlyph(const RRef<RSprite>& sprite, char16_t c, RFloat2* offset) {
    if (!data_ || !sprite) return false;
    const std::int32_t glyph = findGlyph(c);
    if (glyph == -1) return false;
    const RFloat2 source = data_->glyphSourcePosition(glyph), size = data_->glyphSize(glyph);
    sprite->setTexture(data_->glyphPage(glyph));
    sprite->setRect(source.x, source.y, size.x, size.y);
    if (offset) *offset = data_->glyphOffset(glyph);
    return true;
}

// Without data the filter is dropped, not remembered for a later init.
void RFont::setPageFilter(std::uint8_t filter) {
    if (data_) data_->setPageFilter(filter);
}

void RFont::setDisplayScale(float x, float y) {
    if (data_) data_->setDisplayScale(x, y);
}

RRef<RFont> createHigagoFont() {
    RRef<RTexture> page = loadTexture(u"/spec_win/font/higago_b.rtex", TEXTURE_FORMAT_FROM_FILE, 1,
                                      kFontFileMode, nullptr, nullptr);
    if (!page) return nullptr;
    RRef<RFont> font = makeRef<RFont>();
    // When init fails the only reference goes, and the destructor takes the font off the list
    // again.
    return font->initFromFnt(page, u"/spec_win/font/higago_b.fnt", kFontFileMode) ? font : nullptr;
}

// Needs no separate page texture: glyph pages come from the data built out of this one image.
RRef<RFont> createMessageFont() {
    RRef<RMemBlock> image = loadFile(HEAP_MAIN, 4, kFontFileMode, nullptr, nullptr,
                                     u"/spec_win/font/message.font.memfs");
    if (!image) return nullptr;
    RRef<RFont> font = makeRef<RFont>();
    return font->initFromMemfs(image) ? font : nullptr;
}
