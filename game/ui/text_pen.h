// LTextPen: the pen of the text layers' layouts. It advances over glyphs and spaces (the letter
// spacing added after each), starts new lines (a line is as tall as its tallest glyph and at
// least the base line height) and measures the text: every line with the line gap after it. All
// values are already scaled, except the letter spacing.
//
//   LTextPen pen(x0, y0, letterSpacing, spaceAdvance, lineGap, baseLineHeight);
//   for (c : text) c > 32 ? pen.glyph(w, h) : pen.control(c);
//   pen.finish(originX);  // then width and height are the measured size
#pragma once

#include <algorithm>

struct LTextPen {
    LTextPen(float x0, float y0, float letterSpacing, float spaceAdvance, float lineGap,
             float baseLineHeight)
        : x(x0),
          y(y0),
          x0_(x0),
          letterSpacing_(letterSpacing),
          spaceAdvance_(spaceAdvance),
          lineGap_(lineGap),
          baseLineHeight_(baseLineHeight),
          lineHeight_(baseLineHeight) {}

    void glyph(float w, float h) {
        x += letterSpacing_ + w;
        lineHeight_ = std::max(lineHeight_, h);
    }
    void space() { x += letterSpacing_ + spaceAdvance_; }
    // A character up to 32: a line break or a space moves the pen, the others are skipped.
    void control(char16_t c) {
        if (c == 10)
            newLine();
        else if (c == 32)
            space();
    }
    void newLine() {
        height += lineGap_ + lineHeight_;
        width = std::max(width, x);
        x = x0_;
        y += lineGap_ + lineHeight_;
        lineHeight_ = baseLineHeight_;
    }
    // Counts the last line, its gap included as for every line, unless the pen stands at originX
    // (a text that ends with a line feed has no empty last line), and makes the width relative to
    // originX. A frame as tall as the measured text and a margin above and below it so leaves
    // the margin plus the line gap under the last line (6 for the message texts' gap of -2 and
    // their margin of 8, which stands over the first line).
    void finish(float originX) {
        if (x != originX) height += lineGap_ + lineHeight_;
        width = std::max(width, x) - originX;
    }

    float x, y;
    // Until finish: the lines ended so far, and the right-most pen position at their ends.
    float width = 0.0f, height = 0.0f;

private:
    float x0_, letterSpacing_, spaceAdvance_, lineGap_, baseLineHeight_, lineHeight_;
};
