#include "engine/graphics/screen.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "engine/core/app/picture_record.h"
#include "engine/core/util/merge_sort.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/shader_library.h"
#include "engine/graphics/sprite.h"

namespace {

R2dScreen* g_firstScreen = nullptr;

constexpr int kSpriteShaderId = 1;

}  // namespace

const std::array<R2dScreenSetup, k2dScreenCount> k2dScreenSetups{{
    {SCREEN_UI_WORLD0_BG, 0, 2048, "uiWorld0_bg"},
    {SCREEN_UI_WORLD0, 0, 2048, "uiWorld0"},
    {SCREEN_UI_WORLD1, 1, 2048, "uiWorld1"},
    {SCREEN_UI_WORLD_BG_APP, 2, 4, "uiWorldBg_app"},
    {SCREEN_UI_WORLD_BG_1, 3, 4, "uiWorldBg_1"},
}};

R2dScreen::R2dScreen(std::int16_t id, std::uint8_t display, std::uint16_t capacity, std::uint32_t,
                     const char* name)
    : RRenderObject(0), id_(id) {
    if (name) std::strncpy(name_, name, sizeof(name_) - 1);
    setup(display, capacity);
    link();
}

R2dScreen::~R2dScreen() {
    teardown();
    unlink();
}

void R2dScreen::link() {
    next_ = g_firstScreen;
    if (next_) next_->prev_ = this;
    g_firstScreen = this;
}

void R2dScreen::unlink() {
    if (prev_)
        prev_->next_ = next_;
    else if (g_firstScreen == this)
        g_firstScreen = next_;
    if (next_) next_->prev_ = prev_;
    prev_ = next_ = nullptr;
}

R2dScreen* R2dScreen::firstScreen() {
    return g_firstScreen;
}

bool R2dScreen::setup(std::uint8_t display, std::uint16_t capacity) {
    teardown();
    display_ = display;
    capacity_ = capacity;
    viewport_ = {};
    if (RRenderContext* context = RRenderContext::instance();
        context && display < RRenderContext::kDisplayCount) {
        // Objects are placed in the display's own units, its logical size; the display's
        // camera and window viewport then scale that area to whatever the window gives it.
        const RDisplayRect r = context->displayRect(display);
        viewport_ = {float(r.x0), float(r.y0), float(context->logicalWidth(display)),
                     float(context->logicalHeight(display))};
    }
    halfWidth_ = viewport_[2] / 2;
    halfHeight_ = viewport_[3] / 2;

    bool ok = capacity <= kMaxScreenCapacity;
    if (ok) {
        entries_.reset(new (std::nothrow) R2dRenderObject*[capacity]());
        sortRecords_.reset(new (std::nothrow) SortRecord[2 * std::size_t(capacity)]);
        ok = entries_ && sortRecords_ && batch_.allocate(capacity * 4u, capacity * 6u);
    }
    ok = ok && bitmap_.create(capacity) && chain_.init(this);
    if (!ok) {
        teardown();
        return false;
    }
    camera_ = std::make_unique<R2dScreenCamera>();
    camera_->setViewport(viewport_[2], viewport_[3]);
    rebuild_ = true;
    return true;
}

void R2dScreen::teardown() {
    entryCount_ = 0;
    overflowCount_ = 0;
    for (R2dRenderObject* o = chain_.first(); !chain_.isEnd(o);) {
        R2dRenderObject* next = o->next_;
        o->prev_ = o->next_ = nullptr;
        bitmap_.free(o->slot_);
        o->slot_ = kNoSlot;
        o->onSlotAssigned();
        o->screen_ = nullptr;
        o->onScreenChanged();
        o = next;
    }
    chain_.clear();
    bitmap_.release();
    batch_.release();
    entries_.reset();
    sortRecords_.reset();
    if (camera_ && currentCamera() == camera_.get()) setCurrentCamera(nullptr);
    camera_.reset();
    current_.clearReferences();
    last_.clearReferences();
}

bool R2dScreen::hasObjects() const {
    return !chain_.isEnd(chain_.first());
}

std::uint16_t R2dScreen::allocateSlot(bool fromTop) {
    return bitmap_.allocate(fromTop);
}

void R2dScreen::releaseSlot(std::uint16_t slot) {
    bitmap_.free(slot);
}

// The chain from the newest object; objects past the capacity are only counted.
void R2dScreen::rebuildEntries() {
    entryCount_ = 0;
    overflowCount_ = 0;
    for (R2dRenderObject* o = chain_.first(); !chain_.isEnd(o); o = o->next_) {
        if (entryCount_ < capacity_)
            entries_[entryCount_++] = o;
        else
            ++overflowCount_;
    }
}

void R2dScreen::update(float dt) {
    if (!isSetUp()) return;
    if (rebuild_) {
        rebuildEntries();
        rebuild_ = false;
    }
    batch_.resetMarks();
    bool sortNeeded = false;
    const std::uint32_t recorded = writeVertices(dt, sortNeeded);
    if (rebuild_) {
        // An object left or joined the chain during its update.
        rebuildEntries();
        rebuild_ = false;
        sortNeeded = true;
    }
    if (sortNeeded && entryCount_ >= 2) {
        if (recorded != entryCount_) collectSortRecords();
        sortEntries();
    }
    for (std::uint32_t i = 0; i < entryCount_; ++i) {
        R2dRenderObject* o = entries_[i];
        if (!o->isVisible()) break;
        updateObject(*o, dt, 2);
    }
    camera_->update(dt);
}

// Sprites are updated without a virtual call: nearly every object of a screen is one, and
// the passes reach each in every frame.
bool R2dScreen::updateObject(R2dRenderObject& o, float dt, int pass) {
    if (o.isSprite() && o.screen_ == this)
        return static_cast<RSprite&>(o).updateIn(batch_, dt, pass);
    return o.update(dt, pass);
}

// Pass 1 from the oldest object, numbering the objects in that order. The oldest objects are
// the ones past the capacity: they are not drawn, so they keep no indices. The entries are
// recorded for the sort on the way; answers how many.
std::uint32_t R2dScreen::writeVertices(float dt, bool& sortNeeded) {
    std::uint16_t order = 0;
    std::uint32_t recorded = 0;
    SortRecord* records = sortRecords_.get();
    for (R2dRenderObject* o = chain_.last(); !chain_.isEnd(o);) {
        R2dRenderObject* previous = o->prev_;  // o may leave the chain in its update
        o->order_ = order;
        if (updateObject(*o, dt, 1))
            sortNeeded = true;
        else
            o->resetIndices();
        if (order < overflowCount_)
            o->resetIndices();
        else if (recorded < entryCount_)
            records[recorded++] = {o->sortKey(), o};
        ++order;
        o = previous;
    }
    return recorded;
}

// The entries' keys, oldest object first.
std::uint32_t R2dScreen::collectSortRecords() {
    SortRecord* records = sortRecords_.get();
    std::uint32_t n = entryCount_;
    for (R2dRenderObject* o = chain_.first(); n > 0 && !chain_.isEnd(o); o = o->next_)
        records[--n] = {o->sortKey(), o};
    return entryCount_ - n;
}

// Ascending by key as an unsigned number; equal keys keep registration order.
void R2dScreen::sortEntries() {
    SortRecord* records = sortRecords_.get();
    mergeSortStable(records, records + capacity_, entryCount_,
                    [](const SortRecord& a, const SortRecord& b) { return a.key < b.key; });
    for (std::uint32_t i = 0; i < entryCount_; ++i) entries_[i] = records[i].object;
}

void R2dScreen::drawPending(RDrawState& state) {
    if (state.batch && state.indexCount != 0)
        state.batch->drawRange(state.program.get(), state.firstIndex, state.indexCount);
}

void R2dScreen::draw() {
    RRef<RShader> program = getShaderProgram(kSpriteShaderId);
    if (!program || !program->valid()) return;
    drawnCount_ = 0;
    drawCallCount_ = 0;
    if (!camera_) return;
    // Objects that left the chain since the update must not be reached through the entries.
    if (rebuild_) {
        rebuildEntries();
        if (entryCount_ >= 2) {
            collectSortRecords();
            sortEntries();
        }
    }
    RRenderCache& cache = renderCache();
    const std::uint32_t drawsBefore = cache.drawCounter;
    setCurrentCamera(camera_.get());
    current_.reset();
    cache.currentProgramId = 0;
    current_.beginPass2d(program, camera_.get());
    last_ = current_;
    batch_.uploadAndBind(program.get());
    drawEntries();
    if (entryCount_ != 0) drawPending(last_);
    current_.endPass2d();
    current_.reset();
    last_.reset();
    setCurrentCamera(nullptr);
    drawCallCount_ = cache.drawCounter - drawsBefore;
}

bool R2dScreen::recordPicture(RPictureRecord& record) {
    const RRef<RShader> program = getShaderProgram(kSpriteShaderId);
    const bool drawn = program && program->valid() && camera_;
    record.add(drawn);
    if (!drawn) return true;
    if (rebuild_) return false;
    record.add(program.get());
    record.add(camera_->projectionMatrix());
    record.add(camera_->viewMatrix());
    record.endPart();
    for (std::uint32_t i = 0; i < entryCount_; ++i) {
        const R2dRenderObject* o = entries_[i];
        if (!o->isVisible()) break;
        if (!o->isBatchable() || !o->recordPicture(record)) return false;
    }
    return true;
}

RViewportRect R2dScreen::windowArea() const {
    const RRenderContext* context = RRenderContext::instance();
    return context ? context->windowViewport(display_) : RViewportRect{};
}

RViewportRect R2dScreen::windowArea(std::span<const R2dQuadVertex> vertices) const {
    const RViewportRect vp = windowArea();
    if (!camera_ || vertices.empty()) return vp;
    const RMatrix4Array& m = camera_->viewProjectionMatrix();
    float left = vp.x + vp.width, right = vp.x, top = vp.y + vp.height, bottom = vp.y;
    for (const R2dQuadVertex& v : vertices) {
        const float x = m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3];
        const float y = m[4] * v.x + m[5] * v.y + m[6] * v.z + m[7];
        const float w = m[12] * v.x + m[13] * v.y + m[14] * v.z + m[15];
        if (!(w > 1e-6f)) return vp;
        const float px = vp.x + (x / w + 1.0f) * 0.5f * vp.width;
        const float py = vp.y + (1.0f - y / w) * 0.5f * vp.height;
        if (!std::isfinite(px) || !std::isfinite(py)) return vp;
        left = std::min(left, px);
        right = std::max(right, px);
        top = std::min(top, py);
        bottom = std::max(bottom, py);
    }
    // A pixel more on each side than the corners reach: rasterizing rounds to pixel centres.
    const int x0 = std::max(vp.x, int(std::floor(left)) - 1);
    const int y0 = std::max(vp.y, int(std::floor(top)) - 1);
    const int x1 = std::min(vp.x + vp.width, int(std::ceil(right)) + 1);
    const int y1 = std::min(vp.y + vp.height, int(std::ceil(bottom)) + 1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

// Black drawn first over a display that holds only the clear's black (the fade cover of a dark
// screen) would change no pixel: it is left out, which saves a blended full-screen fill.
bool R2dScreen::leavesFrameUnchanged(const R2dRenderObject& o) const {
    if (last_.batch && last_.indexCount != 0) return false;  // drawn below it, not yet flushed
    if (!o.drawsOnlyBlack()) return false;
    const RRenderContext* context = RRenderContext::instance();
    return context && context->displayHoldsClearBlack();
}

void R2dScreen::drawEntries() {
    for (std::uint32_t i = 0; i < entryCount_; ++i) {
        R2dRenderObject* o = entries_[i];
        if (!o->isVisible()) break;
        if (o->isBatchable()) {
            if (leavesFrameUnchanged(*o)) {
                ++drawnCount_;
                continue;
            }
            if (o->addsNothing()) {
                // Left out of the batch: what is pending below it is drawn first, as the range
                // would otherwise run through its quad.
                drawPending(last_);
                current_.reset();
                last_.reset();
                ++drawnCount_;
                continue;
            }
            if (!o->draw()) continue;
            ++drawnCount_;
            last_ = current_;
            continue;
        }
        o->resetIndices();
        drawPending(last_);
        current_.reset();
        last_.reset();
        o->draw();
    }
}

// Keys other than the camera's three matrices get one fixed matrix: ones on the first three
// diagonal elements, zeros elsewhere.
const float* R2dScreen::uniformData(int index) {
    static constexpr std::array<float, 16> kOtherKeys = {1, 0, 0, 0, 0, 1, 0, 0,
                                                         0, 0, 1, 0, 0, 0, 0, 0};
    if (index != U_WORLD_VIEW && index != U_PROJECTION && index != U_WORLD_VIEW_PROJECTION) {
        return kOtherKeys.data();
    }
    RCameraMatrices* camera = currentCamera();
    if (!camera) return nullptr;
    switch (index) {
        case U_WORLD_VIEW:
            return camera->viewMatrix().data();
        case U_PROJECTION:
            return camera->projectionMatrix().data();
        default:  // U_WORLD_VIEW_PROJECTION
            return camera->viewProjectionMatrix().data();
    }
}

std::array<RRef<R2dScreen>, k2dScreenCount> create2dScreens() {
    std::array<RRef<R2dScreen>, k2dScreenCount> screens;
    for (int i = 0; i < k2dScreenCount; ++i) {
        const R2dScreenSetup& s = k2dScreenSetups[i];
        screens[i] = makeRef<R2dScreen>(s.id, s.display, s.capacity, 0u, s.name);
    }
    return screens;
}

R2dScreen* findScreenById(std::int16_t id) {
    for (R2dScreen* s = R2dScreen::firstScreen(); s; s = s->nextScreen()) {
        if (s->id() == id) return s;
    }
    return nullptr;
}

R2dScreen* findScreenByDisplay(std::int16_t display) {
    for (R2dScreen* s = R2dScreen::firstScreen(); s; s = s->nextScreen()) {
        if (s->displayIndex() == display) return s;
    }
    return nullptr;
}

void attachToScreen(const RRef<R2dRenderObject>& object, std::int16_t id) {
    if (!object) return;
    if (R2dScreen* screen = findScreenById(id)) object->setScreen(screen);
}
