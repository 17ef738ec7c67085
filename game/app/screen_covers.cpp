/*
 * Draws colour covers that fade over the displays, and two pairs of indicator sprites. fadeOut and
 * fadeIn record a fade in fades_ and show or hide the cover; updateFades then moves the alpha step
 * by step until the fade ends. The layout kept by applyLayout decides which displays a
 * whole-screen fade or query touches. The indicators run on counters: begin and show calls raise
 * them, end and hide calls lower them, and the update methods turn and reveal the sprites.
 */
#include "game/app/screen_covers.h"

#include <algorithm>
#include <numbers>

#include "engine/core/app/app_base.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/screen.h"
#include "game/anime/anime_sets.h"
#include "game/app/screen_layouts.h"

namespace {
constexpr int kCoverPriority = 2;
constexpr float kIndicatorDepth = -8.0f;
constexpr std::uint16_t kLoadingAnimeSet = 30;
constexpr std::uint16_t kBusyAnimeSet = 31;
constexpr int kSpinSteps = 60;

void endStepsOfThisFrame() {
    if (RAppBase* app = RAppBase::instance()) app->requestStopSteps();
}

// A full turn takes 60 steps, so spin 15 gives 15 / 60 * 2 pi, a quarter turn.
float spinAngle(int spin) {
    return static_cast<float>(spin) / kSpinSteps * 2.0f * std::numbers::pi_v<float>;
}

// A hidden indicator sprite showing entry `frame` of the anime set.
RRef<LAnimeSprite> makeIndicator(std::uint16_t set, int frame, float x, float y, float z) {
    RRef<LAnimeSprite> sprite(new LAnimeSprite(SCREEN_UI_WORLD0, 0));
    if (!sprite) return sprite;
    sprite->animeId = set;
    const std::uint16_t divisor = kAnimeSetTable[set].stepDivisor;
    // The position counts steps, not entries: entry 2 with a divisor of 4 starts at position 8.
    // The max keeps a divisor of 0 from placing every entry at position 0.
    sprite->position = static_cast<float>(frame * std::max<int>(divisor, 1));
    sprite->applyFrame();
    sprite->setPosition(x, y, z);
    sprite->setVisible(false);
    return sprite;
}
}  // namespace

void LScreenCovers::createFadeSprites() {
    const RRenderContext* context = RRenderContext::instance();
    for (int n = 0; n < kAllDisplays; ++n) {
        Fade& fade = fades_[n];
        fade = Fade{};
        RRef<RSprite> sprite(new RSprite);
        if (!sprite) continue;
        const RRef<RTexture> white = context ? context->whiteTexture() : nullptr;
        sprite->setTexture(white);
        // The scale stretches the white texture over the whole display: 400 logical pixels over a
        // texture 8 wide give 50. The size test prevents a division by zero.
        if (context && white && white->displayWidth() > 0.0f && white->displayHeight() > 0.0f) {
            sprite->setScale(context->logicalWidth(n) / white->displayWidth(),
                             context->logicalHeight(n) / white->displayHeight());
        }
        sprite->setPriority(kCoverPriority);
        sprite->setVisible(false);
        sprite->setScreen(findScreenByDisplay(static_cast<std::int16_t>(n)));
        fade.sprite = sprite;
    }
}

void LScreenCovers::releaseFades() {
    for (Fade& fade : fades_) {
        if (fade.sprite) fade.sprite->detach();
        fade = Fade{};
    }
}

void LScreenCovers::createIndicatorSprites() {
    loadSprite_[0] = makeIndicator(kLoadingAnimeSet, 1, 272.0f, 220.0f, 0.0f);
    loadSprite_[1] = makeIndicator(kLoadingAnimeSet, 2, 288.0f, 220.0f, kIndicatorDepth);
    busySprite_[0] = makeIndicator(kBusyAnimeSet, 2, 376.0f, 226.0f, kIndicatorDepth);
    busySprite_[1] = makeIndicator(kBusyAnimeSet, 1, 376.0f, 226.0f, 0.0f);
}

void LScreenCovers::releaseIndicators() {
    // Pointers to the two arrays, so the loop clears the members themselves and not copies.
    for (auto* sprites : {&loadSprite_, &busySprite_}) {
        for (RRef<LAnimeSprite>& sprite : *sprites) {
            if (sprite) sprite->detach();
            sprite = nullptr;
        }
    }
}

void LScreenCovers::applyLayout(int layout) {
    // Kept even when the number is no valid layout. applyScreenLayout then changes nothing and
    // enabled() is false for each display, so whole-screen fades do nothing until a valid layout
    // comes.
    layout_ = layout;
    applyScreenLayout(layout);
}

bool LScreenCovers::isDisplayHidden(int layout, int display) const {
    return isScreenLayout(layout) && display >= 0 && display < kAllDisplays &&
           kScreenLayoutTable[layout].displays[display].hidden;
}

// Checks the layout but not the display, so callers must pass 0 to 3.
bool LScreenCovers::enabled(int display) const {
    return isScreenLayout(layout_) && kScreenLayoutTable[layout_].displays[display].enabled;
}

template <class Flag>
bool LScreenCovers::anyEnabled(int display, Flag flag) const {
    // A single display answers for itself even if the layout leaves it out of whole-screen fades.
    // Any other number, 4 included, asks the enabled displays together.
    if (display >= 0 && display < kAllDisplays) return fades_[display].*flag;
    for (int n = 0; n < kAllDisplays; ++n) {
        if (enabled(n) && fades_[n].*flag) return true;
    }
    return false;
}

bool LScreenCovers::isCovered(int display) const {
    return anyEnabled(display, &Fade::covered);
}

bool LScreenCovers::isFading(int display) const {
    return anyEnabled(display, &Fade::fading);
}

void LScreenCovers::setCoverColour(int display, float alpha) {
    // Red, green and blue stay those of the last fadeOut, which is why fadeIn needs no colour;
    // only the alpha changes during a fade.
    const std::array<float, 4>& c = fades_[display].colour;
    if (RSprite* sprite = fades_[display].sprite.get()) sprite->setColor(c[0], c[1], c[2], alpha);
}

void LScreenCovers::showCover(int display, bool visible) {
    if (RSprite* sprite = fades_[display].sprite.get()) sprite->setVisible(visible);
}

void LScreenCovers::fadeOut(int display, const std::array<float, 4>& colour, int frames) {
    if (display == kAllDisplays) {
        for (int n = 0; n < kAllDisplays; ++n) {
            if (enabled(n)) fadeOut(n, colour, frames);
        }
        return;
    }
    if (display < 0 || display >= kAllDisplays) return;
    Fade& fade = fades_[display];
    // Set at the start, so isCovered is already true while the cover is still partly transparent.
    // Ask isFading as well to know that the display is fully covered.
    fade.covered = true;
    fade.colour = colour;
    fade.counter = 0;
    fade.fading = frames > 0;
    fade.frames = std::max(frames, 0);
    // Without a fade the final alpha must be set here, because updateFades skips a display that is
    // not fading.
    setCoverColour(display, fade.fading ? 0.0f : colour[3]);
    showCover(display, true);
    if (!fade.fading) endStepsOfThisFrame();
}

void LScreenCovers::fadeIn(int display, int frames) {
    if (display == kAllDisplays) {
        for (int n = 0; n < kAllDisplays; ++n) {
            if (enabled(n)) fadeIn(n, frames);
        }
        return;
    }
    if (display < 0 || display >= kAllDisplays) return;
    Fade& fade = fades_[display];
    // Only a covered display fades in. A second call during a fade-in finds covered already false,
    // hides the cover and ends that fade early.
    if (fade.covered) {
        fade.covered = false;
        fade.fading = true;
        fade.frames = frames;
        fade.counter = 0;
        showCover(display, true);
    } else {
        showCover(display, false);
        fade.fading = false;
    }
}

void LScreenCovers::updateFades() {
    for (int n = 0; n < kAllDisplays; ++n) {
        Fade& fade = fades_[n];
        if (!fade.fading) continue;
        ++fade.counter;
        // With 4 frames and alpha 1, a fade-out shows 0.25, 0.5 and 0.75, and the fourth step sets
        // the full colour; a fade-in runs 0.75, 0.5, 0.25 and then hides the cover. With 0 frames
        // the first step finishes, so the division never sees 0.
        if (fade.counter < fade.frames) {
            const float t = static_cast<float>(fade.counter) / static_cast<float>(fade.frames);
            const float a = fade.colour[3];
            setCoverColour(n, fade.covered ? a * t : a - a * t);
            continue;
        }
        if (fade.covered) {
            setCoverColour(n, fade.colour[3]);
        } else {
            showCover(n, false);
        }
        fade.fading = false;
        endStepsOfThisFrame();
    }
}

// The character cache counts a whole batch as one load.
void LScreenCovers::beginLoad() {
    if (loadCount_ == 0) {
        loadSpin_ = 0;
        // framesSinceLoadEnd_ restarts when a batch begins and also runs during loads, up to 180.
        // A batch beginning 100 steps after the previous one began starts at 100 and reaches the
        // 540 needed for showing after 440 more steps; at 180 it starts from 0.
        loadFrames_ = framesSinceLoadEnd_ < kLoadEndMemorySteps ? framesSinceLoadEnd_ : 0;
        framesSinceLoadEnd_ = 0;
    }
    ++loadCount_;
}

void LScreenCovers::endLoad() {
    // An end without a matching begin is ignored, so the count never drops below 0 here. Only the
    // last open load resets the indicator.
    if (loadCount_ > 0 && --loadCount_ == 0) resetLoadingIndicator();
}

void LScreenCovers::resetLoadingIndicator() {
    loadCount_ = 0;
    loadSpin_ = 0;
    loadFrames_ = 0;
    setLoadingVisible(false);
}

void LScreenCovers::setLoadingVisible(bool visible) {
    for (const RRef<LAnimeSprite>& sprite : loadSprite_) {
        if (sprite) sprite->setVisible(visible);
    }
}

void LScreenCovers::updateLoadingIndicator(bool subModeStacked) {
    if (loadCount_ > 0) {
        // Counts on while a sub-mode is stacked, so after a long wait the indicator appears on the
        // first step without one.
        ++loadFrames_;
        setLoadingVisible(!subModeStacked && loadFrames_ >= kLoadingShowSteps);
        loadSpin_ = (loadSpin_ + 1) % kSpinSteps;
        if (loadSprite_[1]) loadSprite_[1]->setRotation(spinAngle(loadSpin_));
    }
    if (framesSinceLoadEnd_ < kLoadEndMemorySteps) ++framesSinceLoadEnd_;
}

void LScreenCovers::setBusyVisible(bool visible) {
    for (const RRef<LAnimeSprite>& sprite : busySprite_) {
        if (sprite) sprite->setVisible(visible);
    }
}

void LScreenCovers::showBusyIndicator() {
    // Capped at 2: after three shows, two hides are enough to remove the indicator. The sprites
    // appear only at the next updateBusyIndicator.
    busyCount_ = std::min(busyCount_ + 1, 2);
    if (busyCount_ == 1) busySpin_ = 0;
}

void LScreenCovers::hideBusyIndicator() {
    if (busyCount_ == 0) return;
    if (--busyCount_ == 0) {
        busySpin_ = 0;
        setBusyVisible(false);
    }
}

void LScreenCovers::clearBusyIndicator() {
    busyCount_ = 0;
    busySpin_ = 0;
    setBusyVisible(false);
}

void LScreenCovers::updateBusyIndicator() {
    if (busyCount_ <= 0) return;
    busySpin_ = (busySpin_ + 1) % kSpinSteps;
    if (busySprite_[0]) busySprite_[0]->setRotation(spinAngle(busySpin_));
    setBusyVisible(true);
}
