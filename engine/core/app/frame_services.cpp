/*
 * Holds the arithmetic on window boxes and the registered service pointers. The setters keep bare
 * pointers, so whoever registers an object must set null or another one before it goes away.
 */
#include "engine/core/app/frame_services.h"

#include <algorithm>

RViewportRect intersect(const RViewportRect& a, const RViewportRect& b) {
    const int left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    // Boxes that only touch share no pixel: x 0 width 10 against x 10 gives left = right = 10,
    // hence all zero.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

RViewportRect unite(const RViewportRect& a, const RViewportRect& b) {
    // Without these checks an all-zero rectangle would stretch the result to the window's origin.
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width);
    const int bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

namespace {
RFrameDisplays* g_displays = nullptr;
RFrameSound* g_sound = nullptr;
RFrameMovie* g_movie = nullptr;
}  // namespace

RFrameDisplays* frameDisplays() {
    return g_displays;
}
void setFrameDisplays(RFrameDisplays* displays) {
    g_displays = displays;
}
RFrameSound* frameSound() {
    return g_sound;
}
void setFrameSound(RFrameSound* sound) {
    g_sound = sound;
}
RFrameMovie* frameMovie() {
    return g_movie;
}
void setFrameMovie(RFrameMovie* movie) {
    g_movie = movie;
}
