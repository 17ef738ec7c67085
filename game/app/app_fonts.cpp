/*
 * Makes the two fonts, gives each its own glyph blend mode and page filter, and drops both
 * references again on release.
 */
#include "game/app/app_fonts.h"

#include <cstdint>

namespace {
constexpr std::uint8_t kBitmapGlyphBlend = 8;
constexpr std::uint8_t kMessageGlyphBlend = 1;
constexpr std::uint8_t kNearestFilter = 0;
constexpr std::uint8_t kLinearFilter = 1;
constexpr float kMessageDisplayScale = 3.0f;
}  // namespace

void LAppFonts::create() {
    bitmap_ = createHigagoFont();
    // Each font is checked by itself, so failing to make one does not keep the other from being
    // set up.
    if (bitmap_) {
        bitmap_->setGlyphBlendMode(kBitmapGlyphBlend);
        bitmap_->setPageFilter(kNearestFilter);
    }
    message_ = createMessageFont();
    if (message_) {
        message_->setGlyphBlendMode(kMessageGlyphBlend);
        message_->setPageFilter(kLinearFilter);
        message_->setDisplayScale(kMessageDisplayScale, kMessageDisplayScale);
    }
}

void LAppFonts::release() {
    bitmap_ = nullptr;
    message_ = nullptr;
}
