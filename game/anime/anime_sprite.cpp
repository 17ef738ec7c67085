/*
 * Plays a flip-book on a sprite by turning a float position into a frame index and handing that
 * frame's texture and rectangle to the sprite base. The frame comes from the sprite's own anime
 * data when it has some, else from the built-in set table. Each advance moves the position,
 * settles what happens at the end, and then takes the same applyFrame path that callers use after
 * changing the public fields.
 */
#include "game/anime/anime_sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/memory/object_pool.h"
#include "engine/graphics/screen.h"

namespace {
RObjectPool g_animeSpritePool("LAnimeSprite", sizeof(LAnimeSprite));
}

// Being noexcept, a null result here makes the new expression yield null without running the
// constructor.
void* LAnimeSprite::operator new(std::size_t size) noexcept {
    return g_animeSpritePool.allocObject(size);
}
void LAnimeSprite::operator delete(void* object) {
    g_animeSpritePool.freeObject(object);
}

LAnimeSprite::LAnimeSprite(std::int16_t screenId, std::int32_t priority)
    : LAnimeSprite(nullptr, screenId, priority) {}

LAnimeSprite::LAnimeSprite(const RRef<LAnimeData>& data, std::int16_t screenId,
                           std::int32_t priority)
    : RSprite(0), data_(data) {
    if (R2dScreen* screen = findScreenById(screenId)) setScreen(screen);
    setPriority(priority);
    // Either flag being set clears both, and the sprite is marked dirty only when there was
    // something to change.
    if (flags() & (R2D_CENTRED_QUAD | R2D_CENTRE_COORDINATES)) {
        setFlags(R2D_CENTRED_QUAD | R2D_CENTRE_COORDINATES, false);
        markDirty();
    }
    setVisible(true);
}

LAnimeSprite::~LAnimeSprite() = default;

float LAnimeSprite::frameCount() const {
    if (data_) return float(data_->frameCount(animeId));
    if (animeId >= kAnimeSetCount) return 0.0f;
    const AnimeSetRow& set = kAnimeSetTable[animeId];
    // A set of 6 entries with divisor 4 lasts 24 units: positions 0 to 23, the last of which gives
    // entry 23 / 4 = 5.
    return float(set.stepDivisor ? set.frameCount * set.stepDivisor : set.frameCount);
}

void LAnimeSprite::applyFrame() {
    // The floor of 0 keeps the clamp range valid when the anime is empty or unknown and its count
    // is 0.
    const float last = std::max(frameCount() - 1.0f, 0.0f);
    // NaN passes the clamp unchanged and has no integer value: it shows the first frame.
    const float at = std::isnan(position) ? 0.0f : std::clamp(position, 0.0f, last);
    // Truncates, so position 2.9 still shows frame 2.
    const auto index = std::uint16_t(at);
    if (data_)
        applyDataFrame(index);
    else
        applySetFrame(index);
}

void LAnimeSprite::applyDataFrame(std::uint16_t index) {
    if (animeId == kNoAnime) {
        frameValid_ = false;
        setTexture(nullptr);
        return;
    }
    LAnimeFrame frame;
    if (!data_->getFrame(animeId, index, frame)) {
        frameValid_ = false;
        return;
    }
    current_ = frame;
    // Says that the frame was found, even if its texture turns out to be null below.
    frameValid_ = true;
    const RRef<RTexture> texture = data_->texture(frame.texture);
    setTexture(texture);
    if (!texture) return;
    const auto width = std::int16_t(frame.width), height = std::int16_t(frame.height);
    // Each side falls back on its own: a frame of 32 by 0 on a texture displayed at 256 by 128 is
    // cut as 32 by 128.
    setRect(frame.x, frame.y, width ? float(width) : texture->displayWidth(),
            height ? float(height) : texture->displayHeight());
}

void LAnimeSprite::applySetFrame(std::uint16_t index) {
    if (animeId == kNoAnime) {
        setTexture(nullptr);
        // Forgetting the entry lets the same one be applied again later; otherwise the early
        // return below would leave the sprite without a texture.
        lastSetFrame_ = nullptr;
        return;
    }
    const AnimeSetFrame* entry = lookupAnimeFrame(animeId, index);
    // With divisor 4, positions 0 to 3 give the same entry, so the texture and rectangle are set
    // once for the four. An entry that is not found leaves the picture as it was.
    if (!entry || entry == lastSetFrame_) return;
    lastSetFrame_ = entry;
    LEffectTextureService* service = effectTextureService();
    // Asks without the default texture, so an id that is not cached shows nothing; the set's
    // textures have to be loaded beforehand.
    const RRef<RTexture> texture =
        service ? service->getEffectTexture(entry->textureId, false, 2) : nullptr;
    setTexture(texture);
    if (!texture) return;
    setRect(entry->x, entry->y, entry->width ? float(entry->width) : texture->displayWidth(),
            entry->height ? float(entry->height) : texture->displayHeight());
}

void LAnimeSprite::advance(float dt) {
    position += dt;
    const float count = frameCount();
    if (position >= count) {
        if (looping) {
            // The overshoot is dropped: with 10 frames, 9.8 + 0.5 restarts at 0, not at 0.3.
            position = 0.0f;
        } else {
            setPlaying(false);
            // Stays on the last frame, which applyFrame then shows once more after playing has
            // stopped.
            position = std::max(count - 1.0f, 0.0f);
        }
    }
    applyFrame();
}
