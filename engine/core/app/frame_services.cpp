#include "engine/core/app/frame_services.h"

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
