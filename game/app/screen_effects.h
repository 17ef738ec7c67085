// Fades, the loading and busy indicators and the screen layout's displays (LScreenCovers is the
// game's). Display n = 4 of the fades means every display the layout enables for them. Main
// thread only.
#pragma once

#include <array>

// The display number that stands for every display at once.
inline constexpr int kAllScreens = 4;

class LScreenEffects {
public:
    virtual ~LScreenEffects() = default;
    virtual void createFadeSprites() = 0;
    virtual void createIndicatorSprites() = 0;
    virtual void releaseFades() = 0;
    virtual void releaseIndicators() = 0;
    // Hands the layout row's displays to the render context.
    virtual void applyLayout(int layout) = 0;
    virtual bool isDisplayHidden(int layout, int display) const = 0;
    virtual bool isCovered(int display) const = 0;
    virtual bool isFading(int display) const = 0;
    // Covers the display with the colour (RGBA) over that many steps (0 at once).
    virtual void fadeOut(int display, const std::array<float, 4>& colour, int frames) = 0;
    // Uncovers the display over that many steps.
    virtual void fadeIn(int display, int frames) = 0;
    virtual void updateFades() = 0;
    virtual void beginLoad() = 0;
    virtual void endLoad() = 0;
    virtual void resetLoadingIndicator() = 0;
    // Once per fixed step; the indicator stays hidden while a sub-mode is stacked.
    virtual void updateLoadingIndicator(bool subModeStacked) = 0;
    virtual void showBusyIndicator() = 0;
    virtual void hideBusyIndicator() = 0;
    virtual void clearBusyIndicator() = 0;
    // Whether the busy indicator's count is above 0.
    virtual bool busyIndicatorShown() const { return false; }
    virtual void updateBusyIndicator() = 0;
};
