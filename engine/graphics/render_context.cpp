#include "engine/graphics/render_context.h"

#include <GL/glew.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {
RRenderContext* g_renderContext = nullptr;

// Rows (sx, 0, 0, tx), (0, sy, 0, ty), (0, 0, 1, 0), (0, 0, 0, 1) and their inverse.
std::pair<RMatrix4Array, RMatrix4Array> scaleTranslate(float sx, float tx, float sy, float ty) {
    RMatrix4Array m{sx, 0, 0, tx, 0, sy, 0, ty, 0, 0, 1, 0, 0, 0, 0, 1};
    const float ix = sx != 0.0f ? 1.0f / sx : 0.0f;
    const float iy = sy != 0.0f ? 1.0f / sy : 0.0f;
    RMatrix4Array inverse{ix, 0, 0, -tx * ix, 0, iy, 0, -ty * iy, 0, 0, 1, 0, 0, 0, 0, 1};
    return {m, inverse};
}
}  // namespace

RRenderContext::RRenderContext() { g_renderContext = this; setFrameDisplays(this); }

RRenderContext::~RRenderContext() {
    if (frameDisplays() == this) setFrameDisplays(nullptr);
    if (g_renderContext == this) g_renderContext = nullptr;
}

RRenderContext* RRenderContext::instance() { return g_renderContext; }

void RRenderContext::setUpDisplays(const std::array<RDisplayRect, kDisplayCount>& rects,
                                   const std::array<RDisplaySettings, kDisplayCount>* settings) {
    displayCount_ = kDisplayCount;
    bounds_ = RDisplayRect{};
    for (int i = 0; i < kDisplayCount; ++i) {
        settings_[i] = settings ? (*settings)[i] : RDisplaySettings{};
        drawOrder_[i] = i;
        RDisplayRect r = rects[i];
        if (r.x1 < r.x0) std::swap(r.x0, r.x1);
        if (r.y1 < r.y0) std::swap(r.y0, r.y1);
        rect_[i] = r;
        if (!(settings_[i].flags & RDisplaySettings::kExcluded)) {
            bounds_.x0 = std::min(bounds_.x0, r.x0);
            bounds_.y0 = std::min(bounds_.y0, r.y0);
            bounds_.x1 = std::max(bounds_.x1, r.x1);
            bounds_.y1 = std::max(bounds_.y1, r.y1);
        }
        viewport_[i] = RViewportRect{r.x0, r.y0, r.width(), r.height()};
        updateWindowViewport(i);
        logicalSize_[i] = {r.width(), r.height()};
        aspect_[i] = r.height() != 0 ? static_cast<float>(r.width()) / r.height() : 1.0f;
        updateDisplayToPixel(i);
    }
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [&](int a, int b) { return settings_[a].order < settings_[b].order; });
    ready_ = true;
}

void RRenderContext::updateDisplayToPixel(int display) {
    const float w = static_cast<float>(logicalSize_[display][0]);
    const float h = static_cast<float>(logicalSize_[display][1]);
    std::tie(displayToPixel_[display], pixelToDisplay_[display]) =
        scaleTranslate(w / 2, w / 2, -h / 2, h / 2);
}

void RRenderContext::updateWindowViewport(int display) {
    const RViewportRect& v = viewport_[display];
    const float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
    std::tie(viewportMatrix_[display], viewportInverse_[display]) =
        scaleTranslate(w / 2, w / 2 + v.x, -h / 2, h / 2 + v.y);
}

void RRenderContext::setDisplayColour(const RColour& colour) { colour_.fill(colour); }

void RRenderContext::clear() {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void RRenderContext::setScissorViewport(int x, int y, int width, int height) {
    glViewport(x, y, width, height);
    glScissor(x, y, width, height);
    glEnable(GL_SCISSOR_TEST);
}

void RRenderContext::beginDisplay(int display) {
    currentDisplay_ = display;
    // Fill the display with its colour and reset its depth; the scissor holds it to the display.
    const RColour& c = colour_[display];
    glDepthMask(GL_TRUE);
    glClearColor(c.r, c.g, c.b, c.a);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // 2D drawing: depth tested (less or equal), not written.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_LEQUAL);
}

void RRenderContext::sweepUnreferenced() {
    ++frameCounter_;
    currentDisplay_ = -1;
}
