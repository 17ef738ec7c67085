#include "engine/graphics/font_data_rfnt1.h"

#include <mutex>

#include "engine/graphics/image_bytes_local.h"

namespace nq::fmt_rfnt1 {

namespace {
constexpr std::uint32_t kRfnt1HeaderBytes = 32;
}

FontData::FontData(RRef<RMemBlock> file, RRef<RTexture> page)
    : file_(std::move(file)), page_(std::move(page)) {
    valid_ = check();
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

std::int32_t FontData::glyphIndex(char16_t c) const {
    if (!valid_) return -1;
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

float FontData::glyphAdvance(std::int32_t glyph) const {
    if (fixedAdvance_) return cellWidth();
    if (!valid_ || glyph < 0 || glyph >= count_) return 0.0f;
    return float(readLe16(file_->data() + widths_ + std::size_t(glyph) * widthStride_)) / scaleX_;
}

void FontData::setPageFilter(std::uint8_t filter) {
    std::lock_guard guard(textureLock());
    if (page_) page_->setFilter(filter);
}

void FontData::setDisplayScale(float x, float y) {
    scaleX_ = x;
    scaleY_ = y;
    if (page_) page_->setDisplayScale(x, y);
}

}  // namespace nq::fmt_rfnt1
