/*
 * Lays out the displays, creates the default textures, materials and shaders, and prepares each
 * display for drawing. In a frame, clear() comes first; each display then needs its scissor set
 * before beginDisplay, which fills that box and leaves the cached state ready for 2D drawing. To
 * save fills, the context remembers which scissor boxes were drawn into since the clear and skips
 * a black fill where the box is still untouched. State is shared with draws through the render
 * cache, so code here that sets OpenGL directly relies on the cached state being marked dirty.
 */
#include "engine/graphics/render_context.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <utility>

#include "engine/core/app/app_base.h"
#include "engine/core/app/picture_record.h"
#include "engine/core/files/embedded_data.h"
#include "engine/core/files/file_loader.h"
#include "engine/core/memory/heap.h"
#include "engine/graphics/fog.h"
#include "engine/graphics/gl_limits.h"
#include "engine/graphics/index_buffer.h"
#include "engine/graphics/material.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_library.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/texture_unit_limits.h"
#include "engine/graphics/vertex_buffer.h"

namespace {
RRenderContext* g_renderContext = nullptr;
RRenderSceneDefaults* g_sceneDefaults = nullptr;

// Rows (sx, 0, 0, tx), (0, sy, 0, ty), (0, 0, 1, 0), (0, 0, 0, 1) and their inverse.
std::pair<RMatrix4Array, RMatrix4Array> scaleTranslate(float sx, float tx, float sy, float ty) {
    RMatrix4Array m{sx, 0, 0, tx, 0, sy, 0, ty, 0, 0, 1, 0, 0, 0, 0, 1};
    // A scale of zero, from a display without width or height, gets a zero inverse instead of a
    // division by zero. Otherwise the inverse undoes the translation too: with scale and offset
    // 200, pixel 400 maps back to 400 / 200 - 1 = 1.
    const float ix = sx != 0.0f ? 1.0f / sx : 0.0f;
    const float iy = sy != 0.0f ? 1.0f / sy : 0.0f;
    RMatrix4Array inverse{ix, 0, 0, -tx * ix, 0, iy, 0, -ty * iy, 0, 0, 1, 0, 0, 0, 0, 1};
    return {m, inverse};
}
}  // namespace

namespace {
// Shader definitions and sources come from the image built into the program: through the
// application's root loader while it runs, else straight from the image.
RRef<RMemBlock> loadBuiltinFile(std::u16string_view path) {
    if (RAppBase* app = RAppBase::instance(); app && app->isStarted()) return app->loadFile(path);
    RRef<RFileLoader> image = createExpandedMemfsFileLoader(embeddedDataBlock());
    return image ? image->loadFile(path, HEAP_MAIN, 4) : nullptr;
}
}  // namespace

RRenderContext::RRenderContext() {
    // A new context starts with shaders off and no frames kept, whatever an earlier one left.
    RRenderCache& cache = renderCache();
    cache.shadersEnabled = 0;
    cache.keepFrames = 0;
    cache.frameCounter = 0;
    // The newest context takes over both global roles, even if another one still exists.
    g_renderContext = this;
    setFrameDisplays(this);
}

RRenderContext::~RRenderContext() {
    releaseAll();
    // Each role is given up only if this context still holds it, so destroying an older context
    // does not unhook a newer one.
    if (frameDisplays() == this) setFrameDisplays(nullptr);
    if (g_renderContext == this) g_renderContext = nullptr;
}

RRenderContext* RRenderContext::instance() {
    return g_renderContext;
}

RRenderSceneDefaults* renderSceneDefaults() {
    return g_sceneDefaults;
}
void setRenderSceneDefaults(RRenderSceneDefaults* defaults) {
    // Just the pointer is kept and nothing here deletes it, so the object must outlive its use or
    // be replaced by null first.
    g_sceneDefaults = defaults;
}

void RRenderContext::setUpDisplays(const std::array<RDisplayRect, kDisplayCount>& rects,
                                   const std::array<RDisplaySettings, kDisplayCount>* settings) {
    displayCount_ = kDisplayCount;
    for (int i = 0; i < kDisplayCount; ++i) {
        // Starting again from index order means that displays with equal orders are drawn by
        // index, whatever order an earlier set-up left.
        drawOrder_[i] = i;
        storeDisplay(i, rects[i], settings ? (*settings)[i] : RDisplaySettings{});
    }
    boundDisplays();
    sortDrawOrder();
    ready_ = true;
}

void RRenderContext::setUpDisplay(int display, const RDisplayRect& rect,
                                  const RDisplaySettings& settings) {
    // Compared before storeDisplay overwrites the old settings; afterwards the two orders would
    // always be equal.
    const bool reordered = settings.order != settings_[display].order;
    displayCount_ = kDisplayCount;
    storeDisplay(display, rect, settings);
    boundDisplays();
    if (reordered) sortDrawOrder();
    ready_ = true;
}

void RRenderContext::storeDisplay(int display, const RDisplayRect& rect,
                                  const RDisplaySettings& settings) {
    settings_[display] = settings;
    RDisplayRect r = rect;
    // Corners given the wrong way round are swapped, so the sizes taken from the rectangle below
    // do not come out negative: x from 400 to 0 is kept as 0 to 400.
    if (r.x1 < r.x0) std::swap(r.x0, r.x1);
    if (r.y1 < r.y0) std::swap(r.y0, r.y1);
    rect_[display] = r;
    viewport_[display] = RViewportRect{r.x0, r.y0, r.width(), r.height()};
    updateWindowViewport(display);
    logicalSize_[display] = {r.width(), r.height()};
    // A display without height gets aspect 1 instead of a division by zero.
    aspect_[display] = r.height() != 0 ? static_cast<float>(r.width()) / r.height() : 1.0f;
    updateDisplayToPixel(display);
}

// The union of the displays the settings do not exclude, and the origin.
void RRenderContext::boundDisplays() {
    // The union grows from an empty rectangle at the origin, so a single display from x 100 to 500
    // gives bounds from 0 to 500.
    bounds_ = RDisplayRect{};
    for (int i = 0; i < kDisplayCount; ++i) {
        if (settings_[i].flags & RDisplaySettings::kExcluded) continue;
        const RDisplayRect& r = rect_[i];
        bounds_.x0 = std::min(bounds_.x0, r.x0);
        bounds_.y0 = std::min(bounds_.y0, r.y0);
        bounds_.x1 = std::max(bounds_.x1, r.x1);
        bounds_.y1 = std::max(bounds_.y1, r.y1);
    }
}

// Stable: displays whose orders are equal keep the order they have.
void RRenderContext::sortDrawOrder() {
    std::stable_sort(drawOrder_.begin(), drawOrder_.end(),
                     [&](int a, int b) { return settings_[a].order < settings_[b].order; });
}

void RRenderContext::updateDisplayToPixel(int display) {
    // Maps -1..1 with y up to pixels with y down. For 400 by 240 that is x * 200 + 200 and -y *
    // 120 + 120, so (-1, 1) lands on (0, 0) and (1, -1) on (400, 240).
    const float w = static_cast<float>(logicalSize_[display][0]);
    const float h = static_cast<float>(logicalSize_[display][1]);
    std::tie(displayToPixel_[display], pixelToDisplay_[display]) =
        scaleTranslate(w / 2, w / 2, -h / 2, h / 2);
}

void RRenderContext::updateWindowViewport(int display) {
    // The same mapping as updateDisplayToPixel, but shifted by the viewport's origin: with x = 40
    // and width 400, -1 lands on 40 and 1 on 440.
    const RViewportRect& v = viewport_[display];
    const float w = static_cast<float>(v.width), h = static_cast<float>(v.height);
    std::tie(viewportMatrix_[display], viewportInverse_[display]) =
        scaleTranslate(w / 2, w / 2 + v.x, -h / 2, h / 2 + v.y);
}

void RRenderContext::setDisplayColour(const RColour& colour) {
    // One colour serves every display. It is kept in colour_ for the clears and for the black-fill
    // test, and also written into the quads' vertices, because the fill takes its colour from
    // there.
    colour_.fill(colour);
    const float rgba[4] = {colour.r, colour.g, colour.b, colour.a};
    for (DisplayQuad& quad : quads_) {
        // Quads do not exist before makeDisplayQuads has run, nor when the scene defaults supply
        // their own.
        if (!quad.vertices) continue;
        RVertexArray& array = quad.vertices->array();
        for (std::uint32_t i = 0; i < array.count(); ++i) array.setColor(rgba, i);
        // The array is the copy in main memory; without the mark the change would not be known to
        // need sending to the GPU buffer.
        quad.vertices->markDirty();
    }
    if (g_sceneDefaults) g_sceneDefaults->setDisplayColour(rgba);
}

void RRenderContext::setKeepFrames(std::uint8_t frames) {
    renderCache().keepFrames = frames;
}
std::uint8_t RRenderContext::keepFrames() const {
    return renderCache().keepFrames;
}
void RRenderContext::setShadersEnabled(bool enabled) {
    renderCache().shadersEnabled = enabled;
}
bool RRenderContext::shadersEnabled() const {
    return renderCache().shadersEnabled != 0;
}
std::uint32_t RRenderContext::drawCounter() const {
    return renderCache().drawCounter;
}

RRef<RFog> RRenderContext::fog() const {
    return fog_;
}
RRef<RMaterial> RRenderContext::defaultMaterial() const {
    return defaultMaterial_;
}
RRef<RTexture> RRenderContext::whiteTexture() const {
    return white_;
}
RRef<RTexture> RRenderContext::blackTexture() const {
    return black_;
}
RRef<RTexture> RRenderContext::checkerTexture() const {
    return checker_;
}

RRef<RMaterial> RRenderContext::materialOfType(int type) const {
    // The two stored materials, types 2 and 3, sit at indices 0 and 1; other types give null.
    if (type == 2 || type == 3) return typedMaterials_[type - 2];
    return nullptr;
}

RRef<RShader> RRenderContext::defaultShader() const {
    return getShaderProgram(defaultShaderId_);
}
RRef<RShader> RRenderContext::shader(int id) const {
    return getShaderProgram(id);
}

void RRenderContext::setDisplayViewport(int display, const RDisplayRect& rect) {
    // Stored as given, without the corner swap of storeDisplay, so x0 and y0 should be the smaller
    // corner. The viewport rectangle and its matrices are left as they were.
    rect_[display] = rect;
    bounds_ = RDisplayRect{};
    for (int i = 0; i < displayCount_; ++i) {
        const RDisplaySettings& s = settings_[i];
        if (s.flags & RDisplaySettings::kExcluded) continue;
        // Unlike boundDisplays, this union counts each display's offset and scale: x0 = 0, width
        // 400, offset 10 and scale 0.5 cover 10 to 210.
        const int x0 = rect_[i].x0 + s.offsetX;
        const int y0 = rect_[i].y0 + s.offsetY;
        bounds_.x0 = std::min(bounds_.x0, x0);
        bounds_.y0 = std::min(bounds_.y0, y0);
        bounds_.x1 = std::max(bounds_.x1, x0 + int(float(rect_[i].width()) * s.scaleX));
        bounds_.y1 = std::max(bounds_.y1, y0 + int(float(rect_[i].height()) * s.scaleY));
    }
    logicalSize_[display] = {rect.width(), rect.height()};
    aspect_[display] = rect.height() != 0 ? float(rect.width()) / float(rect.height()) : 1.0f;
    updateDisplayToPixel(display);
}

RRef<RTexture> makeSolidTexture(std::uint32_t rgba) {
    RRef<RTexture> texture(new RTexture);
    // When creation fails the caller still gets a texture object, not null, but one without the
    // solid fill.
    if (!texture->create(8, 8, 8, 8, 10, 1)) return texture;
    std::uint8_t* pixels = texture->lockPixels();
    fillImageRect(texture->pixelImage(), 0, 0, 8, 8, rgba);
    texture->unlockPixels(pixels);
    // The mask drops the top byte, which is alpha, so 0xFF000000 counts as black and 0xFFFFFFFF
    // does not.
    if ((rgba & 0x00FFFFFFu) == 0) texture->markAllBlack();
    return texture;
}

RRef<RTexture> makeCheckerTexture(int width, int height, std::uint32_t a, std::uint32_t b) {
    // Sizes are cut down to whole 8-pixel cells, 130 becoming 128. Anything under 8 becomes 0 and
    // returns the texture without creating its pixels.
    const int w = width / 8 * 8, h = height / 8 * 8;
    RRef<RTexture> texture(new RTexture);
    if (w <= 0 || h <= 0 ||
        !texture->create(std::uint16_t(w), std::uint16_t(h), std::uint16_t(w), std::uint16_t(h), 1,
                         1))
        return texture;
    std::uint8_t* pixels = texture->lockPixels();
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the texture's pitch, which need not equal the width times four.
        auto* row = reinterpret_cast<std::uint32_t*>(pixels + std::size_t(y) * texture->rowPitch());
        // The cell at the origin takes b and its right and lower neighbours take a, since the
        // parity of the cell column plus row picks the colour.
        for (int x = 0; x < w; ++x) row[x] = ((x / 8 + y / 8) % 2 == 0) ? b : a;
    }
    texture->unlockPixels(pixels);
    return texture;
}

void RRenderContext::makeDisplayQuads() {
    // A square over the whole of clip space at the far plane, counter-clockwise.
    const float xyz[] = {-1, -1, 1, -1, 1, 1, 1, -1, 1, 1, 1, 1};
    const float uv[] = {0, 1, 0, 0, 1, 1, 1, 0};
    // Both triangles run counter-clockwise: lower left, lower right, upper left, then upper left,
    // lower right, upper right. Reordering the vertices above means redoing this list, or culling
    // could drop the quad.
    const std::uint16_t list[] = {0, 2, 1, 1, 2, 3};
    for (DisplayQuad& quad : quads_) {
        quad.vertices = makeRef<RVertexBuffer>(4, 2, true);
        quad.indices = makeRef<RIndexBuffer>(6);
        if (!quad.vertices->array().data() || !quad.indices->array().data()) continue;
        quad.vertices->array().setPositions(xyz, 4, 0);
        quad.vertices->array().setTexCoords0(uv, 4, 0);
        std::copy(std::begin(list), std::end(list), quad.indices->array().data());
        quad.indices->array().setUsed(6);
    }
}

int RRenderContext::rebuildShaderLibrary() {
    // Definitions must have been loaded before, as setUpDefaults does; this call rebuilds from the
    // sources and does not read the definition file again.
    return buildShaderLibrary(loadBuiltinFile);
}

void RRenderContext::setUpDefaults() {
    // -1 means that no display has been begun.
    currentDisplay_ = -1;
    collectMask_ = 1;
    RRenderCache& cache = renderCache();
    cache.drawCounter = 0;
    glDrawBuffer(GL_BACK);
    // Forgotten first so that the query asks the current OpenGL context rather than keeping the
    // answers of an earlier one.
    forgetTextureUnitLimits();
    queryTextureUnitLimits();

    loadShaderDefinitions(loadBuiltinFile(u"/shader_def.json"));
    rebuildShaderLibrary();
    // Set before the materials are chosen below, because the default material is the one whose
    // type equals this id.
    defaultShaderId_ = 2;

    fog_ = makeRef<RFog>();
    for (int type : {2, 3}) {
        RRef<RMaterial> material = makeRef<RMaterial>(type);
        material->init();
        typedMaterials_[type - 2] = material;
    }
    defaultMaterial_ = materialOfType(defaultShaderId_);
    if (!defaultMaterial_) defaultMaterial_ = makeRef<RMaterial>();

    // Either the scene defaults supply the display quads or this class makes its own, not both.
    // This comes before setDisplayColour, which can only colour quads that exist.
    if (g_sceneDefaults)
        g_sceneDefaults->makeSceneDefaults(*this);
    else
        makeDisplayQuads();
    setDisplayColour(RColour{0.0f, 0.0f, 0.0f, 1.0f});
    white_ = makeSolidTexture(0xFFFFFFFF);
    black_ = makeSolidTexture(0xFF000000);
    checker_ = makeCheckerTexture(128, 128, 0xFF000000, 0xFFFFFFFF);

    cache.state.reset();
    cache.stages.reset();
    // The fallback is set after the stages are reset and after white_ has been made, so units left
    // without a texture have one to use.
    cache.stages.setFallback(white_);
    cache.combiner.reset();
}

void RRenderContext::releaseAll() {
    RRenderCache& cache = renderCache();
    // References are dropped first, beginning with those of the texture units, so that the release
    // calls at the end find these objects unreferenced. The order matters: a texture still held by
    // a unit would survive.
    cache.stages.releaseAll();
    white_ = nullptr;
    black_ = nullptr;
    checker_ = nullptr;
    for (DisplayQuad& quad : quads_) quad = DisplayQuad{};
    if (g_sceneDefaults) g_sceneDefaults->releaseSceneDefaults();
    typedMaterials_ = {};
    fog_ = nullptr;
    defaultMaterial_ = nullptr;
    defaultShaderId_ = 0;
    releaseShaderDefinitions();
    // With no OpenGL version known, the calls that delete GPU objects are left out.
    if (glVersion() > 0.0f) {
        releaseUnusedTextures();
        releaseUnreferencedVertexBuffers();
        releaseUnreferencedIndexBuffers();
    }
}

void RRenderContext::limitFrame(std::optional<RViewportRect> box) {
    limit_.reset();
    // Kept as corners rather than a size, which makes intersecting simple: x 10 with width 100
    // becomes 10 to 110. An empty argument lifts the limit. It takes effect at the next clear or
    // scissor change.
    if (box) limit_ = ScissorBox{box->x, box->y, box->x + box->width, box->y + box->height};
}

// The clear obeys the depth write mask, which the last frame's 2D drawing leaves off: it is set
// first, and the cached state marked dirty, or the depth of the last frame would stay.
void RRenderContext::clear() {
    // glClear obeys the scissor, so the last frame's box must be replaced by the limit or switched
    // off, or just that box would be cleared.
    if (limit_) {
        glScissor(limit_->x0, limit_->y0, limit_->x1 - limit_->x0, limit_->y1 - limit_->y0);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glDepthMask(GL_TRUE);
    renderCache().state.dirty |= RS_DIRTY_DEPTH;
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The value -1 is not 0, so after a failed query fillIsABlackClear answers false and the
    // displays are filled by drawing.
    GLint alphaBits = -1;  // left so when the query fails
    glGetIntegerv(GL_ALPHA_BITS, &alphaBits);
    alphaBits_ = alphaBits;
    scissorOn_ = limit_.has_value();
    if (limit_) scissor_ = *limit_;
    drawScissorOn_ = false;
    // From here on the draw count tells whether anything was drawn since this clear. A saturated
    // counter no longer moves and could hide draws, so clearedOnly_ then starts false and no fill
    // is skipped.
    drawsSeen_ = renderCache().drawCounter;
    drawnCount_ = 0;
    clearedOnly_ = drawsSeen_ != 0xFFFFFFFFu;
    displayClear_ = false;
}

void RRenderContext::setScissorViewport(int x, int y, int width, int height) {
    // The viewport gets the full rectangle and only the scissor is cut by the frame's limit, so a
    // limit hides part of the picture without squeezing it.
    glViewport(x, y, width, height);
    setScissor(x, y, width, height);
}

void RRenderContext::narrowScissor(int x, int y, int width, int height) {
    // Replaces the scissor and leaves the viewport alone. The new box is cut by the frame's limit,
    // not by the box that was set before.
    setScissor(x, y, width, height);
}

// The box inside the frame's limit.
void RRenderContext::setScissor(int x, int y, int width, int height) {
    // The far edges come from the original x and y, so clamping the near edge does not move the
    // box: x = -10 with width 50 gives 0 to 40.
    ScissorBox box{std::max(x, 0), std::max(y, 0), x + width, y + height};
    if (limit_) {
        box = {std::max(box.x0, limit_->x0), std::max(box.y0, limit_->y0),
               std::min(box.x1, limit_->x1), std::min(box.y1, limit_->y1)};
    }
    // A box entirely outside the limit ends up with its edges crossed. The size is held at 0,
    // because glScissor rejects negative sizes and would leave the old box in force.
    glScissor(box.x0, box.y0, std::max(box.x1 - box.x0, 0), std::max(box.y1 - box.y0, 0));
    glEnable(GL_SCISSOR_TEST);
    scissorOn_ = true;
    scissor_ = box;
    // The claim that the display still holds clear black was made for the previous box.
    displayClear_ = false;
}

bool RRenderContext::fillsViewport(int display) const {
    // Exactly 1 is required: with a lower alpha the fill cannot be counted on to cover what was
    // there.
    return colour_[display].a == 1.0f;
}

// Draws issued since the last display began stayed inside the scissor that display had.
void RRenderContext::noteDrawsSinceLastDisplay() {
    const std::uint32_t draws = renderCache().drawCounter;
    if (draws == drawsSeen_) return;
    drawsSeen_ = draws;
    // With a saturated counter, no scissor, or a full list, it is unknown where the draws went.
    // Giving up clearedOnly_ for the rest of the frame costs at most some extra clears, while
    // guessing could leave old pixels on a display.
    if (draws == 0xFFFFFFFFu || !drawScissorOn_ || drawnCount_ == kDisplayCount) {
        clearedOnly_ = false;
        return;
    }
    drawn_[drawnCount_++] = drawScissor_;
}

// The fill gives exactly what a clear to opaque black and depth 1.0 under the display's scissor
// gives: an opaque black quad (blend one, zero) at the far plane over the viewport, which is the
// scissor box; no fog, and no alpha channel to take the quad's alpha of 0.
bool RRenderContext::fillIsABlackClear(int display) const {
    if (!scissorOn_ || alphaBits_ != 0) return false;
    const RColour& c = colour_[display];
    if (c.r != 0.0f || c.g != 0.0f || c.b != 0.0f || c.a != 1.0f) return false;
    return fogIsOff();
}

bool RRenderContext::fogIsOff() const {
    // Must stay the same test as in applyFog, since the black-clear shortcut relies on fog really
    // being off.
    return !fog_ || fog_->depthColour[3] == 0.0f;
}

bool RRenderContext::displayHoldsClearBlack() const {
    // Holds only until the next counted draw: the counter must still be what it was when
    // beginDisplay finished its fill.
    return displayClear_ && renderCache().drawCounter == displayClearDraws_ && fogIsOff();
}

// Nothing was drawn into the scissor box since the frame's clear.
bool RRenderContext::scissorAreaCleared() const {
    if (!clearedOnly_) return false;
    for (int i = 0; i < drawnCount_; ++i) {
        if (drawn_[i].overlaps(scissor_)) return false;
    }
    return true;
}

void RRenderContext::beginDisplay(int display) {
    currentDisplay_ = display;
    RRenderCache& cache = renderCache();
    // No program has id 0, so the next bind cannot mistake an earlier program for the current one.
    cache.currentProgramId = 0;
    cache.displayWidth = logicalSize_[display][0];
    cache.displayHeight = logicalSize_[display][1];
    cache.state.reset();
    // A reset changes only the cached values, and OpenGL may still hold others; marking everything
    // dirty makes the next flush send them.
    cache.state.dirty = RS_DIRTY_ALL;
    cache.combiner.reset();
    cache.stages.reset();
    // Must run before drawScissor_ is replaced below, because the draws counted so far belong to
    // the previous display's box.
    noteDrawsSinceLastDisplay();
    drawScissorOn_ = scissorOn_;
    drawScissor_ = scissor_;
    const bool blackClear = fillIsABlackClear(display);
    // There are three outcomes: a colour other than opaque black, or a black fill that a clear
    // could not match, is drawn as a quad; a black fill over a used box becomes a scissored clear;
    // and over an untouched box nothing is done, as the frame's clear already left it right.
    if (!blackClear) {
        fillDisplay(display);
    } else if (!scissorAreaCleared()) {
        // Setting the mask directly is fine here because the whole cached state was marked dirty
        // above and is sent again before the next draw.
        glDepthMask(GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Taken after the fill, so only later draws make displayHoldsClearBlack answer false.
    displayClearDraws_ = cache.drawCounter;
    displayClear_ = blackClear && displayClearDraws_ != 0xFFFFFFFFu;
    applyFog();
    // 2D drawing: depth tested (less or equal), not written.
    cache.state.depthTest = 1;
    cache.state.depthWritesOff = 1;
    cache.state.depthFunction = kDepthLessEqual;
    cache.state.depthFunctionForced = 1;
    cache.state.dirty |= RS_DIRTY_DEPTH;
}

// Draws the display's quad in its colour over the whole display at the far plane, which also
// resets its depth; the cached state is put back afterwards, all of it marked dirty.
void RRenderContext::fillDisplay(int display) {
    if (g_sceneDefaults) {
        RRenderCache& cache = renderCache();
        // A copy of the state from before the fill, put back afterwards so that the depth settings
        // needed here do not leak into the display's own drawing.
        const RRenderState saved = cache.state;
        cache.state.depthTest = 1;
        cache.state.depthWritesOff = 0;
        cache.state.depthFunctionForced = 0;
        cache.state.dirty |= RS_DIRTY_DEPTH;
        const bool drawn = g_sceneDefaults->drawDisplayQuad(display);
        renderStateAssign(cache.state, saved);
        cache.state.dirty = RS_DIRTY_ALL;
        // If the scene defaults could not draw their quad, the context's own quad is tried next,
        // from the restored state.
        if (drawn) return;
    }
    DisplayQuad& quad = quads_[display];
    RRef<RShader> program = getShaderProgram(defaultShaderId_);
    // Without a quad or a program the colour is written by a clear, which the scissor confines to
    // the display in the same way. It replaces the pixels and does not blend, even when alpha is
    // below 1.
    if (!quad.vertices || !quad.indices || !program) {
        const RColour& c = colour_[display];
        glDepthMask(GL_TRUE);
        glClearColor(c.r, c.g, c.b, c.a);
        glClearDepth(1.0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    RRenderCache& cache = renderCache();
    const RRenderState saved = cache.state;
    cache.state.depthTest = 1;
    // Depth writes are on for this quad, so that its far-plane depth replaces what earlier drawing
    // left in the box.
    cache.state.depthWritesOff = 0;
    cache.state.depthFunctionForced = 0;
    cache.state.dirty |= RS_DIRTY_DEPTH;

    // Together these settings let the vertex colour through unchanged: stage 0 multiplies it by
    // white and stage 1 hands on the result of stage 0.
    cache.stages.setTexture(0, white_);
    cache.stages.setTexture(1, white_);
    cache.combiner.setColourSources(0, SOURCE_PRIMARY_COLOR, SOURCE_TEXTURE0, SOURCE_PREVIOUS);
    cache.combiner.setAlphaSources(0, SOURCE_PRIMARY_COLOR, SOURCE_TEXTURE0, SOURCE_PREVIOUS);
    cache.combiner.setCombine(0, COMBINE_MODULATE, COMBINE_MODULATE);
    cache.combiner.setColourSources(1, SOURCE_PREVIOUS, SOURCE_PREVIOUS, SOURCE_PREVIOUS);
    cache.combiner.setAlphaSources(1, SOURCE_PREVIOUS, SOURCE_PREVIOUS, SOURCE_PREVIOUS);
    cache.combiner.setCombine(1, COMBINE_REPLACE, COMBINE_REPLACE);

    static constexpr float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    program->bind();
    // A program object takes its inputs as uniforms, while the fixed pipeline takes the matrices
    // from the OpenGL stacks. Both paths use identity, because the quad's corners are already in
    // clip space.
    if (program->program()) {
        static constexpr float kWhite[4] = {1, 1, 1, 1};
        static constexpr float kNone[4] = {0, 0, 0, 0};
        static constexpr int kUnits[2] = {0, 1};
        program->setMatrix4(U_WORLD_VIEW_PROJECTION, kIdentity);
        program->setMatrix4(U_MTX_TEX0, kIdentity);
        program->setFloats(U_MUL_COLOR, kWhite, 4);
        program->setFloats(U_ADD_COLOR, kNone, 3);
        program->setFloats(U_DEPTH_FOG_COLOR, kNone, 4);
        program->setInts(U_TEX0, &kUnits[0], 1);
        program->setInts(U_TEX1, &kUnits[1], 1);
    } else {
        glMatrixMode(GL_TEXTURE);
        glLoadMatrixf(kIdentity);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(kIdentity);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(kIdentity);
    }
    drawBufferRange(program, *quad.indices, *quad.vertices, 0, 6, 0, 0, PRIMITIVE_TRIANGLES,
                    nullptr);
    renderStateAssign(cache.state, saved);
    cache.state.dirty = RS_DIRTY_ALL;
}

void RRenderContext::recordPicture(RPictureRecord& record) const {
    record.add(displayCount_);
    record.add(drawOrder_);
    record.add(rect_);
    record.add(settings_);
    record.add(viewport_);
    record.add(logicalSize_);
    record.add(colour_);
    record.add(defaultShaderId_);
    record.add(shaderLibraryVersion());
    const RRenderCache& cache = renderCache();
    record.add(cache.shadersEnabled);
    record.add(cache.shaderCuts);
    for (const RRef<RTexture>& t : {white_, black_, checker_}) {
        record.add(t.get());
        // The version is recorded beside the address, as the same texture object can get new
        // pixels. A missing texture adds 0, so each texture adds two values either way.
        record.add(t ? t->contentVersion() : 0);
    }
    // The address goes in even when null, so having no fog is recorded too.
    record.add(fog_.get());
    if (fog_) {
        record.add(fog_->lengthParams);
        record.add(fog_->depthParams);
        record.add(fog_->depthColour);
        record.add(fog_->planeParams);
        record.add(fog_->planeColour);
    }
}

void RRenderContext::applyFog() {
    // An alpha of 0 in the depth colour means no fog; OpenGL's fog is then switched off
    // explicitly, since the previous display may have left it on.
    if (!fog_ || fog_->depthColour[3] == 0.0f) {
        glDisable(GL_FOG);
        return;
    }
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, fog_->depthColour.data());
    glFogf(GL_FOG_DENSITY, 0.35f);
    glHint(GL_FOG_HINT, GL_DONT_CARE);
    // Linear fog fades between these two distances: with start 10 and end 50, a fragment at 20
    // keeps (50 - 20) / (50 - 10) = 0.75 of its own colour. The density set above has no effect in
    // this mode.
    glFogf(GL_FOG_START, fog_->lengthParams[0]);
    glFogf(GL_FOG_END, fog_->lengthParams[1]);
    glEnable(GL_FOG);
}

void RRenderContext::sweepUnreferenced() {
    ++frameCounter_;
    // Published before the sweeps, so that whatever reads the count during them sees the new
    // frame.
    renderCache().frameCounter = frameCounter_;
    currentDisplay_ = -1;
    sweepUnusedTextures();
    sweepVertexBuffers();
    sweepIndexBuffers();
}
