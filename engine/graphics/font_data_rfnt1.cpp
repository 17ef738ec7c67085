#include "engine/graphics/font_data_rfnt1.h"

#include <mutex>
#include <vector>

#include "engine/graphics/image_bytes_local.h"

namespace nq::fmt_rfnt1 {

namespace {
constexpr std::uint32_t kRfnt1HeaderBytes = 32;
}

FontData::FontData(RRef<RMemBlock> file, RRef<RTexture> page)
    : file_(std::move(file)), page_(std::move(page)) {
    valid_ = check();
    if (valid_) indexCharacters();
    scaleAdvances();
}

// Every table must lie inside the file, and glyphs need at least one cell per column.
bool FontData::check() {
    if (!file_ || file_->size() < kRfnt1HeaderBytes) return false;
    const std::uint8_t* h = file_->data();
    if (h[0] != 'F' || h[1] != 'D') return false;
    fixedAdvance_ = (h[2] & 1) != 0;
    count_ = readLe16(h + 20);
    widthStride_ = readLe16(h + 22);
    cellWidth_ = readLe16(h + 24);
    cellHeight_ = readLe16(h + 26);
    perColumn_ = readLe16(h + 28);
    if (perColumn_ == 0) return false;
    const std::uint64_t characters = kRfnt1HeaderBytes + 2ull * readLe32(h + 8);
    const std::uint64_t widths = kRfnt1HeaderBytes + std::uint64_t(readLe32(h + 12));
    if (!inBlock(characters, 2ull * count_, file_->size())) return false;
    if (!fixedAdvance_ && count_ > 0 &&
        !inBlock(widths, std::uint64_t(count_ - 1) * widthStride_ + 2, file_->size()))
        return false;
    characters_ = std::uint32_t(characters);
    widths_ = std::uint32_t(widths);
    return true;
}

// Each character of the table gets the glyph the binary search finds for it, so a table out
// of order (which the search may miss) looks up as it always did. Characters not in the table
// have no glyph.
void FontData::indexCharacters() {
    const std::uint8_t* table = file_->data() + characters_;
    for (std::uint32_t i = 0; i < count_; ++i) {
        const char16_t c = readLe16(table + 2 * i);
        table_.setGlyph(c, search(c));
    }
}

// Laying out a text asks for an advance per character: the reads and divisions are done here,
// once per display scale. A fixed advance is every glyph's, a missing glyph's included.
void FontData::scaleAdvances() {
    if (fixedAdvance_) {
        table_.setAdvances({}, cellWidth());
        return;
    }
    std::vector<float> advances;
    if (valid_) {
        advances.resize(count_);
        for (std::size_t g = 0; g < count_; ++g)
            advances[g] = float(readLe16(file_->data() + widths_ + g * widthStride_)) / scaleX_;
    }
    table_.setAdvances(std::move(advances), 0.0f);
}

std::int32_t FontData::search(char16_t c) const {
    const std::uint8_t* table = file_->data() + characters_;
    std::int32_t low = 0, high = std::int32_t(count_) - 1;
    while (low <= high) {
        const std::int32_t mid = (low + high) / 2;
        const char16_t v = readLe16(table + 2 * mid);
        if (v == c) return mid;
        if (v < c)
            low = mid + 1;
        else
            high = mid - 1;
    }
    return -1;
}

RFloat2 FontData::glyphSourcePosition(std::int32_t glyph) const {
    if (!valid_ || glyph < 0) return {};
    // The cell corner is a 16-bit signed pixel position; larger products wrap into it.
    const std::uint32_t column = std::uint32_t(glyph) / perColumn_;
    const std::uint32_t row = std::uint32_t(glyph) % perColumn_;
    return {float(std::int16_t(std::uint16_t(cellWidth_ * column))) / scaleX_,
            float(std::int16_t(std::uint16_t(cellHeight_ * row))) / scaleY_};
}

RFloat2 FontData::glyphSize(std::int32_t glyph) const {
    return {cellWidth(), cellHeight()};
}

void FontData::setPageFilter(std::uint8_t filter) {
    std::lock_guard guard(textureLock());
    if (page_) page_->setFilter(filter);
}

void FontData::setDisplayScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    scaleAdvances();
    if (page_) page_->setDisplayScale(x, y);
}

}  // namespace nq::fmt_rfnt1
