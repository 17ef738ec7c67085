// The application's two fonts: the bitmap font (font id 0) with nearest filtering for numbers
// and short labels, and the message font (font id 1) drawn smooth at three times its page size
// for texts. GameApp makes them at set-up and releases them at tear-down; the pointers returned
// borrow until then. Main thread only.
//
//   LAppFonts fonts;
//   fonts.create();
//   fonts.message()->...;
//   fonts.release();
#pragma once

#include "engine/graphics/font.h"

class LAppFonts {
public:
    // A font that cannot be made stays null.
    void create();
    void release();

    RFont* bitmap() const { return bitmap_.get(); }
    RFont* message() const { return message_.get(); }

private:
    RRef<RFont> bitmap_;
    RRef<RFont> message_;
};
