// The graphics, sound and movie services the frame loop drives. engine/core cannot name those
// subsystems, so each one registers its side here while its object lives: the render context
// its displays, the sound system its per-frame work, the movie front end its hooks. The frame loop
// skips what is not registered. Main thread only.
#pragma once

#include <cstdint>
#include <optional>

// A display's rectangle in design pixels (x0 <= x1, y0 <= y1 once set up).
struct RDisplayRect {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    bool operator==(const RDisplayRect&) const = default;
};

// How a display is placed in the window.
struct RDisplaySettings {
    static constexpr std::uint32_t kWholeWindow = 1u << 0;  // the viewport is the whole window
    static constexpr std::uint32_t kFitInside = 1u << 1;    // own fit, the smaller ratio
    static constexpr std::uint32_t kCover = 1u << 2;        // own fit, the larger ratio
    static constexpr std::uint32_t kExcluded = 1u << 3;     // left out of the bounds

    int order = 0;  // draw order, smaller first
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    int offsetX = 0;  // px
    int offsetY = 0;  // px
    std::uint32_t flags = 0;
};

// A viewport in window pixels, origin at the window's top-left corner.
struct RViewportRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const RViewportRect&) const = default;
    bool empty() const { return width <= 0 || height <= 0; }
};

// Their common part; all zero when they do not overlap.
RViewportRect intersect(const RViewportRect& a, const RViewportRect& b);
// The smallest rectangle holding both; an empty one adds nothing.
RViewportRect unite(const RViewportRect& a, const RViewportRect& b);

class RFrameDisplays {
public:
    virtual int displayCount() const = 0;
    // The display drawn at that position of the draw order.
    virtual int displayInDrawOrder(int position) const = 0;
    virtual RDisplayRect displayRect(int display) const = 0;
    virtual RDisplaySettings displaySettings(int display) const = 0;
    // The union of the displays not excluded.
    virtual RDisplayRect bounds() const = 0;
    virtual RViewportRect windowViewport(int display) const = 0;
    virtual void setWindowViewport(int display, RViewportRect viewport) = 0;
    virtual void updateWindowViewport(int display) = 0;
    // Confines the frame's clear and drawing to the box (GL window coordinates) until the next
    // call; none: the whole window.
    virtual void limitFrame(std::optional<RViewportRect> box) = 0;
    // Clears colour and depth of the whole frame (of its limit).
    virtual void clear() = 0;
    virtual void beginDisplay(int display) = 0;
    // Limits drawing to that rectangle, in GL window coordinates (origin bottom-left).
    virtual void setScissorViewport(int x, int y, int width, int height) = 0;
    // Narrows the scissor inside the viewport set last (GL window coordinates).
    virtual void narrowScissor(int x, int y, int width, int height) = 0;
    // beginDisplay paints the display's whole viewport opaquely (colour and depth), so nothing
    // drawn there before shows.
    virtual bool fillsViewport(int display) const = 0;
    // After the swap: releases the GPU objects nobody references any more.
    virtual void sweepUnreferenced() {}

protected:
    ~RFrameDisplays() = default;
};

class RFrameSound {
public:
    // Once per drawn frame, before the main thread's tasks.
    virtual void update() = 0;
    // On each pass of the application's worker thread.
    virtual void updateVoicesFromWorker() {}

protected:
    ~RFrameSound() = default;
};

// The movie front end, registered while a movie is set up.
class RFrameMovie {
public:
    // The movie's per-step handling, before each fixed step's update.
    virtual void updateMovie() = 0;
    // Decodes the movie's next frame; first in each draw.
    virtual void advanceMovie() = 0;
    // Stops the playing movie (its sound with a 100 ms fade).
    virtual void stopMovie() = 0;

protected:
    ~RFrameMovie() = default;
};

RFrameDisplays* frameDisplays();
void setFrameDisplays(RFrameDisplays* displays);
RFrameSound* frameSound();
void setFrameSound(RFrameSound* sound);
RFrameMovie* frameMovie();
void setFrameMovie(RFrameMovie* movie);
