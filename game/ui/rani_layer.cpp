/*
 * Plays an animation from a rani source on a fixed set of part sprites. step advances the time and
 * calls refresh, which picks the frame for that time, gets its image into a texture and re-places
 * the parts when the frame changed or a layer property set dirty_. front_ and back_ index both
 * textures_ and lastFrame_, so a texture and the frame id it holds always move together, and
 * swapping the two indices is what puts a streamed image on show. The parts' own offsets and
 * scales are captured as soon as a frame is applied, because placing overwrites them on the
 * sprites.
 */
#include "game/ui/rani_layer.h"

#include <algorithm>

#include "engine/core/memory/object_pool.h"
#include "engine/graphics/rani_sprites.h"
#include "engine/graphics/screen.h"
#include "game/ui/layer_sprite.h"

namespace {
RObjectPool g_rani8888Pool("LRaniLayer8888", sizeof(LRaniLayer8888));
RObjectPool g_rani4444Pool("LRaniLayer4444", sizeof(LRaniLayer4444));
}  // namespace

LRaniLayer::LRaniLayer(std::int16_t screenId, std::int32_t priority, bool wide,
                       std::uint32_t variant, std::int32_t userValue)
    : LLayer(screenId, priority), variant(variant), userValue(userValue), wide_(wide) {
    setPasses(true, false);
    partScale_.fill(LVec2{1.0f, 1.0f});
    R2dScreen* screen = findScreenById(screenId);
    for (RRef<RSprite>& sprite : sprites_) {
        sprite = makeRef<RSprite>(0);
        sprite->setScreen(screen);
        sprite->setPriority(priority);
        sprite->setFlags(R2D_CENTRED_QUAD | R2D_CENTRE_COORDINATES, false);
        sprite->setVisible(false);
    }
}

LRaniLayer::~LRaniLayer() {
    for (RRef<RSprite>& sprite : sprites_) sprite->detach();
}

void LRaniLayer::setRani(const RRef<LRaniSource>& source) {
    source_ = source;
    dirty_ = playing = false;
    animation = 0;
    time = 0.0f;
    palette = 0;
    clearParts();
    back_ = 1, front_ = 0;
    textures_ = {};
    if (source_) {
        textures_[0] = source_->createTexture();
        // Only a streaming source fills a second texture; with a whole file the indices are never
        // swapped, so slot 1 stays null.
        if (source_->isStreaming()) textures_[1] = source_->createTexture();
    }
    // Marks both textures as holding no frame, so the first refresh after a change of source does
    // not take an old id for a loaded image.
    lastFrame_ = {0xFFFF, 0xFFFF};
}

bool LRaniLayer::isLoopingAnime() const {
    return source_ && source_->view().loops(animation);
}

std::uint16_t LRaniLayer::frameCount() const {
    return source_ ? source_->view().stepCount(animation) : 0;
}

// Needs a source, which callers check first. The low half of variant is read as signed: 0 stays 0,
// while the 0xFFFFFFFF passed by LRaniLayer4444 becomes -1.
std::uint16_t LRaniLayer::currentFrameId(std::uint16_t step) const {
    return source_->view().frameId(animation, step, std::int16_t(variant & 0xFFFF));
}

void LRaniLayer::step() {
    if (!source_) return;
    if (playing) {
        time += 1.0f;
        // With 3 steps the times 0, 1 and 2 are played. On reaching 3 a looping animation goes
        // back to 0; another one stops with time left at 3, which updateFrame clamps to step 2.
        if (time >= frameCount()) {
            if (!isLoopingAnime()) {
                playing = false;  // the last step stays shown
                return;
            }
            time = 0.0f;
        }
    }
    refresh();
}

void LRaniLayer::refresh() {
    if (!source_) return;
    const bool changed = updateFrame();
    if (!changed && !dirty_) return;
    placeParts();
    dirty_ = false;
}

void LRaniLayer::placeParts() {
    const LVec3& p = position();
    const LVec3& o = offset();
    const LVec2& s = scale();
    for (int i = 0; i < kParts; ++i) {
        RSprite& sprite = *sprites_[i];
        if (!sprite.texture()) {
            sprite.setVisible(false);
            continue;
        }
        writeLayerKeys(sprite, *this);
        // A part at x 10 under scale 2, position 100 and offset 5 lands at 10 * 2 + 100 + 5 = 125;
        // the scale does not touch the layer's position or offset.
        sprite.setPosition(partOffset_[i].x * s.x + p.x + o.x, partOffset_[i].y * s.y + p.y + o.y,
                           p.z + o.z);
        writeSpriteScale(sprite, partScale_[i].x * s.x, partScale_[i].y * s.y);
        writeLayerColours(sprite, {1.0f, 1.0f, 1.0f, 1.0f}, tint());
        writeLayerBlend(sprite, blendMode());
    }
}

// Must run after a frame is applied and before placeParts: the sprites then still hold the frame's
// own layout. Reading them later would pick up the layer's transform and apply it twice.
void LRaniLayer::takeParts() {
    for (int i = 0; i < kParts; ++i) {
        RSprite& sprite = *sprites_[i];
        if (!sprite.texture()) {
            sprite.setVisible(false);
            continue;
        }
        sprite.setVisible(true);
        partOffset_[i] = {sprite.x(), sprite.y()};
        partScale_[i] = {sprite.scaleX(), sprite.scaleY()};
    }
}

void LRaniLayer::clearParts() {
    for (RRef<RSprite>& sprite : sprites_) {
        sprite->setTexture(nullptr);
        sprite->setVisible(false);
    }
}

void LRaniLayer::showFrame(std::uint16_t frame, const RRef<RTexture>& texture) {
    applyRaniFrameToSprites(source_->view(), sprites_, frame, texture);
    takeParts();
}

bool LRaniLayer::updateFrame() {
    const std::uint16_t count = frameCount();
    // The last step is the upper limit, and an animation without steps falls back to step 0. The
    // cast drops the fraction, so time 2.7 of 4 steps gives step 2.
    const float last = count ? float(count - 1) : 0.0f;
    const auto step = std::uint16_t(std::clamp(time, 0.0f, last));
    if (!source_->isStreaming()) {
        const std::uint16_t id = currentFrameId(step);
        if (id == kRaniNone || id == lastFrame_[front_]) return false;
        lastFrame_[front_] = id;
        if (!source_->loadImage(textures_[front_], id, palette)) return false;
        showFrame(id, textures_[front_]);
        return true;
    }
    bool changed = false;
    if (source_->hasImageRequest()) {
        const std::uint16_t arrived = source_->pollImage(textures_[back_], palette);
        // While a request is pending the front texture stays on show and no second request is
        // started, so the back texture has one writer.
        if (arrived == kRaniNone) return false;
        applyRaniFrameToSprites(source_->view(), sprites_, arrived, textures_[back_]);
        // Recorded under back_ before the swap, so that afterwards lastFrame_[front_] names the
        // frame now shown.
        lastFrame_[back_] = arrived;
        std::swap(back_, front_);
        takeParts();
        changed = true;
    }
    return updateStreamedFrame(currentFrameId(step), changed);
}

// Runs only with no request pending, so lastFrame_[back_] is not the stale id of a texture being
// filled. A wide layer first looks for the frame in its two textures; the other kind goes straight
// to a request.
bool LRaniLayer::updateStreamedFrame(std::uint16_t id, bool changed) {
    if (id == kRaniNone) {
        clearParts();
        return false;
    }
    if (wide_) {
        if (id == lastFrame_[front_]) {
            for (int i = 0; i < kParts; ++i) {
                if (sprites_[i]->texture()) {
                    sprites_[i]->setScale(partScale_[i].x * scale().x, partScale_[i].y * scale().y);
                }
            }
            return changed;
        }
        // The back texture still holds the wanted frame, so a swap shows it at once. An animation
        // alternating between frames 4 and 5 needs no more requests once both are loaded.
        if (id == lastFrame_[back_]) {
            std::swap(back_, front_);
            clearParts();
            showFrame(id, textures_[front_]);
            return true;
        }
    }
    source_->requestImage(textures_[back_], id);
    return changed;
}

// Being noexcept, a null returned here makes the new expression yield null without running the
// constructor.
void* LRaniLayer8888::operator new(std::size_t size) noexcept {
    return g_rani8888Pool.allocObject(size);
}
void LRaniLayer8888::operator delete(void* object) {
    g_rani8888Pool.freeObject(object);
}

LRaniLayer8888::LRaniLayer8888(std::int16_t screenId, std::int32_t priority,
                               const RRef<LRaniSource>& source, std::int32_t userValue)
    : LRaniLayer(screenId, priority, true, 0, userValue) {
    setRani(source);
}

LRaniLayer8888::~LRaniLayer8888() = default;

void LRaniLayer8888::setPixelScale(float s) {
    pixelScale_ = s;
    for (const RRef<RTexture>& texture : textures_) {
        // The second slot is null for a whole-file source, and both are null without one.
        if (texture) texture->setDisplayScale(s, s);
    }
}

void* LRaniLayer4444::operator new(std::size_t size) noexcept {
    return g_rani4444Pool.allocObject(size);
}
void LRaniLayer4444::operator delete(void* object) {
    g_rani4444Pool.freeObject(object);
}

LRaniLayer4444::LRaniLayer4444(std::int16_t, std::int32_t, const RRef<LRaniSource>& source,
                               std::int32_t userValue)
    : LRaniLayer(0, 7, false, 0xFFFFFFFFu, userValue) {
    setRani(source);
}

LRaniLayer4444::~LRaniLayer4444() = default;
