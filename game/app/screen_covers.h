// The screens' covers and indicators: a full-size sprite over each display for fades to and
// from a colour, the loading indicator shown after long loads and the busy indicator shown
// while online play waits. Fades advance once per fixed step and end the frame's steps when
// they cover or clear a display at once or finish. Main thread only.
#pragma once

#include <array>

#include "engine/graphics/sprite.h"
#include "game/anime/anime_sprite.h"
#include "game/app/screen_effects.h"

class LScreenCovers final : public LScreenEffects {
public:
    static constexpr int kAllDisplays = 4;
    static constexpr int kLoadingShowSteps = 540;
    static constexpr int kLoadEndMemorySteps = 180;

    void createFadeSprites() override;
    void createIndicatorSprites() override;
    void releaseFades() override;
    void releaseIndicators() override;
    void applyLayout(int layout) override;
    bool isDisplayHidden(int layout, int display) const override;
    bool isCovered(int display) const override;
    bool isFading(int display) const override;
    void fadeOut(int display, const std::array<float, 4>& colour, int frames) override;
    void fadeIn(int display, int frames) override;
    void updateFades() override;
    void beginLoad() override;
    void endLoad() override;
    void resetLoadingIndicator() override;
    void updateLoadingIndicator(bool subModeStacked) override;
    void showBusyIndicator() override;
    void hideBusyIndicator() override;
    void clearBusyIndicator() override;
    bool busyIndicatorShown() const override { return busyCount_ > 0; }
    void updateBusyIndicator() override;

    RSprite* coverSprite(int display) const { return fades_[display].sprite.get(); }
    LAnimeSprite* loadingSprite(int i) const { return loadSprite_[i].get(); }
    LAnimeSprite* busySprite(int i) const { return busySprite_[i].get(); }
    int busyCount() const { return busyCount_; }
    int loadCount() const { return loadCount_; }

private:
    struct Fade {
        bool covered = false;
        bool fading = false;
        int frames = 0;
        int counter = 0;
        std::array<float, 4> colour{};
        RRef<RSprite> sprite;
    };
    bool enabled(int display) const;
    template <class Flag>
    bool anyEnabled(int display, Flag flag) const;
    void setCoverColour(int display, float alpha);
    void showCover(int display, bool visible);
    void setLoadingVisible(bool visible);
    void setBusyVisible(bool visible);

    int layout_ = 0;
    std::array<Fade, 4> fades_;
    int loadCount_ = 0;
    int framesSinceLoadEnd_ = 0;
    int loadFrames_ = 0;
    int loadSpin_ = 0;
    std::array<RRef<LAnimeSprite>, 2> loadSprite_;
    int busyCount_ = 0;
    int busySpin_ = 0;
    std::array<RRef<LAnimeSprite>, 2> busySprite_;
};
