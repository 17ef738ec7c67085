// Rani layers: one animation of a .rani file played on sixteen sprites, one per part of the
// current frame, with two textures that take the frame images (in streaming mode one is shown
// while the other is filled). The layer places its parts from its own position, offset and
// scale (not the world values) and gives them its tint. It plays only while `playing` is set and
// stops on the last step of an animation that does not loop. LRaniLayer8888 makes 32-bit
// textures and honours a pixel scale; LRaniLayer4444 makes 16-bit ones and always draws on
// screen 0 with priority 7. Main thread only.
//
//   RRef<LRaniLayer8888> preview = makeRef<LRaniLayer8888>(SCREEN_UI_WORLD0, 6, loader, 0);
//   preview->animation = 2;
//   preview->playing = true;
//   preview->refresh();
#pragma once

#include <array>

#include "engine/graphics/sprite.h"
#include "game/ui/layer.h"
#include "game/ui/rani_source.h"

class LRaniLayer : public LLayer {
public:
    static constexpr int kParts = 16;

    // Stopped at animation 0, time 0, showing nothing until the next refresh; null takes the
    // animation away.
    void setRani(const RRef<LRaniSource>& source);
    void setRani(const RRef<RRaniLoader>& loader) { setRani(raniSourceOf(loader)); }
    const RRef<LRaniSource>& rani() const { return source_; }
    bool isLoopingAnime() const;
    // Brings the sprites up to date after animation, time, variant or palette changed.
    void refresh();

    void step() override;

    std::uint32_t variant;  // the low 16 bits pick the frame id of steps with several
    bool playing = false;
    std::int32_t userValue;  // the owner's; the layer does not read it
    std::uint16_t animation = 0;
    float time = 0.0f;  // steps since the animation started
    std::uint16_t palette = 0;

    const RRef<RSprite>& part(int i) const { return sprites_[i]; }
    const RRef<RTexture>& texture(int i) const { return textures_[i]; }
    int frontTexture() const { return front_; }
    std::uint16_t shownFrame() const { return lastFrame_[front_]; }

protected:
    LRaniLayer(std::int16_t screenId, std::int32_t priority, bool wide, std::uint32_t variant,
               std::int32_t userValue);
    ~LRaniLayer() override;

    void onVisibleChanged(bool) override { dirty_ = true; }
    void onSortPassChanged(std::int32_t) override { dirty_ = true; }
    void onSortBandChanged(std::int32_t) override { dirty_ = true; }
    void onPriorityChanged(std::int32_t) override { dirty_ = true; }
    void onPositionChanged(float, float, float) override { dirty_ = true; }
    void onOffsetChanged(float, float, float) override { dirty_ = true; }
    void onScaleChanged(float, float) override { dirty_ = true; }
    void onColorChanged(float, float, float, float) override { dirty_ = true; }
    void onTintChanged(float, float, float, float) override { dirty_ = true; }
    void onBlendModeChanged(std::int32_t) override { dirty_ = true; }

    std::array<RRef<RTexture>, 2> textures_;

private:
    std::uint16_t frameCount() const;
    std::uint16_t currentFrameId(std::uint16_t step) const;
    bool updateFrame();
    bool updateStreamedFrame(std::uint16_t id, bool changed);
    // Each sprite shows when it has a texture; the placed parts are remembered.
    void takeParts();
    void clearParts();
    void placeParts();
    void showFrame(std::uint16_t frame, const RRef<RTexture>& texture);

    const bool wide_;
    bool dirty_ = false;
    RRef<LRaniSource> source_;
    std::array<RRef<RSprite>, kParts> sprites_;
    std::array<LVec2, kParts> partOffset_{};
    std::array<LVec2, kParts> partScale_;
    std::int8_t back_ = 1, front_ = 0;
    std::array<std::uint16_t, 2> lastFrame_{0xFFFF, 0xFFFF};
};

class LRaniLayer8888 : public LRaniLayer {
public:
    LRaniLayer8888(std::int16_t screenId, std::int32_t priority, const RRef<LRaniSource>& source,
                   std::int32_t userValue);

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    float pixelScale() const { return pixelScale_; }
    // Each texture is shown at 1/s of its pixel size.
    void setPixelScale(float s);

protected:
    ~LRaniLayer8888() override;

private:
    float pixelScale_ = 1.0f;
};

class LRaniLayer4444 : public LRaniLayer {
public:
    // The first two arguments are not used: screen 0, priority 7.
    LRaniLayer4444(std::int16_t unusedScreen, std::int32_t unusedPriority,
                   const RRef<LRaniSource>& source, std::int32_t userValue);

    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

protected:
    ~LRaniLayer4444() override;
};
