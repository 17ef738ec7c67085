/*
 * Drives the application's frames: run() drains the window's events, then has the adapter's idle
 * callback make one frame. onIdle() waits as the pacing mode asks, turns the measured time into a
 * frame factor for updateFrame(), then asks the adapter to draw, which comes back through
 * onDraw(). Unspent step time, two time stamps and the record of the shown picture carry over
 * between frames; the record decides whether the next picture is skipped, drawn by part or drawn
 * whole. start() must succeed before run(), and stop() must precede destruction, as the adapter's
 * callbacks hold a bare pointer to the application.
 */
#include "engine/core/app/app_base.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>

#include "engine/core/app/app_worker_thread.h"
#include "engine/core/app/frame_services.h"
#include "engine/core/app/graphic_api_adapter.h"
#include "engine/core/app/message_boxes.h"
#include "engine/core/app/platform_info.h"
#include "engine/core/app/uncovered_parts.h"
#include "engine/core/files/embedded_data.h"
#include "engine/core/files/file_loader.h"
#include "engine/core/input/input_manager.h"
#include "engine/core/memory/heap.h"
#include "engine/core/threads/task_queue.h"
#include "engine/core/threads/thread_id.h"
#include "platform/clock.h"
#include "platform/main_window.h"
#include "platform/steam_api.h"

namespace {
// Frame factor units per microsecond: one unit per 59.94 Hz frame. A double: the product is
// rounded to float once, at the end.
constexpr double kFrameFactorPerUs = 0.000059940059661865236;
// A longer gap counts as one second, about 59.94 units; updateFrame() then cuts the factor
// further, to kMaxFrameFactor.
constexpr double kMaxFrameTimeUs = 1000000.0;
constexpr float kMaxFrameFactor = 5.0f;
// The step loop by itself leaves less than 1.5 units. More remains only when requestStopSteps()
// cuts it short, and this bounds what such frames can pile up.
constexpr float kMaxStepLeftover = 120.0f;

RAppBase* g_app = nullptr;
RTaskQueue* g_mainTaskQueue = nullptr;
RAppClock g_systemClock;

// 13 becomes 16, while 12 stays 12.
int roundUpTo4(int value) {
    return (value + 3) & ~3;
}
// 15 becomes 12, and sizes below 4 become 0.
int roundDownTo4(int value) {
    return value & ~3;
}
// An empty height gives 1 instead of a division by zero.
float aspectOf(int width, int height) {
    return height != 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
}
}  // namespace

RTaskQueue* mainTaskQueue() {
    return g_mainTaskQueue;
}

std::uint64_t RAppClock::nowUs() {
    return platform::getTimeUs();
}
void RAppClock::sleepMs(std::uint32_t ms) {
    platform::sleepMs(ms);
}
void RAppClock::sleepShortest() {
    platform::sleepShortest();
}

// A 640 x 480 design in a 1280 x 720 window has the ratios 2 and 1.5. Fitted inside and centred,
// it takes scale 1.5 and x offset (2 - 1.5) * 640 / 2 = 160; with the larger ratio it takes scale
// 2 and y offset (1.5 - 2) * 480 / 2 = -120, so equal strips are cut off above and below. An empty
// design gives the identity, which also avoids dividing by zero.
RFitTransform computeFitTransform(bool noScale, int windowWidth, int windowHeight, int designWidth,
                                  int designHeight, bool keepAspect, bool centre, bool fitInside) {
    RFitTransform t;
    if (!g_app || !g_app->isStarted() || designWidth == 0 || designHeight == 0) return t;
    const float rx = static_cast<float>(windowWidth) / static_cast<float>(designWidth);
    const float ry = static_cast<float>(windowHeight) / static_cast<float>(designHeight);
    float sx = rx, sy = ry;
    if (noScale) {
        sx = sy = 1.0f;
    } else if (keepAspect) {
        sx = sy = fitInside ? std::min(rx, ry) : std::max(rx, ry);
    }
    t.m[0] = sx;
    t.m[4] = sy;
    if (centre) {
        // Ratio times design size is the window size, so this is half the space left beside the
        // scaled design. It is negative when the design overhangs the window.
        t.m[2] = (rx - sx) * static_cast<float>(designWidth) * 0.5f;
        t.m[5] = (ry - sy) * static_cast<float>(designHeight) * 0.5f;
    }
    return t;
}

RAppBase::RAppBase() : clock_(&g_systemClock) {
    g_app = this;
}

RAppBase::~RAppBase() {
    assert(!started_ && "an application was destroyed without stop()");
    if (started_) {
        releaseAdapter();
        stopEngine();
    }
    // Another instance may have registered itself since; its entry must survive this destructor.
    if (g_app == this) g_app = nullptr;
}

RAppBase* RAppBase::instance() {
    return g_app;
}

void RAppBase::setClock(RAppClock* clock) {
    clock_ = clock ? clock : &g_systemClock;
}

RRef<RMemBlock> RAppBase::loadFile(std::u16string_view path) {
    return rootLoader_ ? rootLoader_->loadFile(path, HEAP_MAIN, 4) : RRef<RMemBlock>();
}

// The loop state is reset before anything can fail. On failure started_ is not set and no callback
// has been registered, so a following stop() has nothing to undo.
bool RAppBase::start(RGraphicApiAdapter* adapter) {
    adapter_ = adapter;
    running_ = false;
    quit_ = false;
    pacingMode_ = kPacingFree;

    // Both stamps begin at the same moment, so the first idle turn measures from here and not from
    // zero.
    frameStartUs_ = workStartUs_ = clock_->nowUs();
    frameTimeUs_ = kFramePeriodUs;
    stepsThisFrame_ = 0;
    gameSpeed_ = 1.0f;
    frameFactor_ = stepLeftover_ = 0.0f;
    fixedStepCount_ = drawnFrameCount_ = unreadFrameCount_ = 0;
    lastFrameUnread_ = false;
    targetFrameRate_ = 60;
    fixedSize_ = false;
    keepAspect_ = true;
    load_ = RLoadStats{};
    variableStep_ = true;
    lastStep_ = false;

    if (!adapter_ || !adapter_->isReady()) return false;
    rootLoader_ = createExpandedMemfsFileLoader(embeddedDataBlock());
    if (!rootLoader_) return false;

    mainTaskQueue_ = std::make_unique<RTaskQueue>(isPlatformStarted() ? mainThreadId() : 0,
                                                  u"MainThread's taskQueue");
    g_mainTaskQueue = mainTaskQueue_.get();
    workerThread_ = makeRef<RAppWorkerThread>();
    // A result of 0 means that the thread did not start; the pieces made so far are then dropped,
    // the global queue pointer before the queue it points to.
    if (workerThread_->start(u"RAppWorkerThread", 1, 0) == 0) {
        workerThread_ = nullptr;
        g_mainTaskQueue = nullptr;
        mainTaskQueue_.reset();
        rootLoader_ = nullptr;
        return false;
    }
    // Set before setUp() because computeFitTransform() gives the identity and the frame callbacks
    // return at once while it is false.
    started_ = true;
    setUp();
    return true;
}

// The movie is stopped while the adapter and engine pieces still exist. A second call does
// nothing, as stopEngine() clears started_.
void RAppBase::stop() {
    if (!started_) return;
    if (RFrameMovie* movie = frameMovie()) movie->stopMovie();
    tearDown();
    stopEngine();
}

// The worker is asked to quit and waited for first, so it has ended before the loader and the task
// queue go away.
void RAppBase::stopEngine() {
    if (workerThread_) {
        workerThread_->requestQuit();
        workerThread_->waitForExit();
        workerThread_ = nullptr;
    }
    rootLoader_ = nullptr;
    // Cleared before the queue is destroyed, so mainTaskQueue() gives null and not a dangling
    // pointer.
    g_mainTaskQueue = nullptr;
    mainTaskQueue_.reset();
    started_ = false;
}

void RAppBase::run() {
    for (;;) {
        if (quit_ && canQuit()) return;
        // A handled event restarts the loop, so the quit flag is looked at between events and a
        // frame begins only when no event is pending.
        if (platform::dispatchPendingEvent() || !adapter_ || !adapter_->isReady()) continue;
        // Reset before each question: a gate that admits a frame without writing the flag gets a
        // free frame, not the previous frame's mode.
        lockstepFrame_ = false;
        if (gate_ && !gate_->admitFrame(lockstepFrame_)) continue;
        adapter_->idle();
    }
}

// Without an adapter the call is ignored, and start() resets the mode to free running, so a mode
// has to be chosen after start(). Each mode but vertical sync also switches the driver's sync off.
void RAppBase::setPacingMode(int mode) {
    if (!adapter_) return;
    if (mode == kPacingVSync) {
        pacingMode_ = adapter_->setVSync(true) ? kPacingVSync : kPacingSleep;
    } else {
        adapter_->setVSync(false);
        pacingMode_ = mode;
    }
}

int RAppBase::showMessageBox(std::u16string_view caption, std::u16string_view text) {
    return showCopyableMessageBox(caption, text);
}

void RAppBase::setUp() {
    if (const RFrameDisplays* displays = frameDisplays()) {
        designWidth_ = displays->bounds().width();
        designHeight_ = displays->bounds().height();
    }
    // Until the first onResize() the window is taken to be as large as the design.
    windowWidth_ = designWidth_;
    windowHeight_ = designHeight_;
    centre_ = true;
    adapter_->setDrawCallback([this] { onDraw(); });
    adapter_->setResizeCallback([this](int width, int height) { onResize(width, height); });
    adapter_->setIdleCallback([this] { onIdle(); });
}

void RAppBase::tearDown() {
    releaseAdapter();
}

void RAppBase::releaseAdapter() {
    // The adapter outlives the application: leave it no callback into a dead object.
    if (adapter_) {
        adapter_->setDrawCallback(nullptr);
        adapter_->setResizeCallback(nullptr);
        adapter_->setIdleCallback(nullptr);
    }
    adapter_ = nullptr;
}

void RAppBase::onIdle() {
    if (!started_ || !isMainThread()) return;
    // Read before any wait. The frame time runs from one such reading to the next and so includes
    // the previous frame's sleep, whereas workStartUs_ is taken after the wait and leaves it out.
    const std::uint64_t now = clock_->nowUs();
    const auto sinceWorkStartUs =
        static_cast<double>(static_cast<std::int64_t>(now - workStartUs_));

    // A frame that was not swapped (its picture was already shown, it showed a part, or no one
    // saw it) made no swap to wait on: it sleeps instead.
    const bool swapped = !drawSkipped_ && !backKeptShown_ && !lastFrameUnread_;
    const int pacing = pacingMode_ == kPacingVSync && !swapped ? kPacingSleep : pacingMode_;
    if (lockstepFrame_) {
        // The driver paces: no wait, and the frame's one step owes nothing to the last frames.
        stepLeftover_ = 0.0f;
    } else if (pacing == kPacingVSync) {
        // Gives up this idle turn without touching the time stamps, so the time goes on counting
        // until the period is over: at a target of 30, until 33333 us after the last work began.
        if (targetFrameRate_ != 60 && sinceWorkStartUs < 1000000.0 / targetFrameRate_) return;
    } else if (pacing == kPacingSleep) {
        const double period =
            targetFrameRate_ == 60 ? kFramePeriodMs : (60.0 / targetFrameRate_) * kFramePeriodMs;
        const double remaining = period - sinceWorkStartUs / 1000.0;
        // After 6 ms of work, 10.68 ms remain and 10 are slept; after 20 ms the remainder is
        // negative and 1 ms is slept. The two forms exist because std::clamp needs its lower bound
        // first, and a very high target rate makes the period shorter than 1 ms.
        const double slept =
            period > 1.0 ? std::clamp(remaining, 1.0, period) : std::clamp(remaining, period, 1.0);
        const auto ms = static_cast<std::uint32_t>(slept);
        // Only a period below 1 ms gets here with 0 after the fraction is cut off.
        if (ms == 0) {
            clock_->sleepShortest();
        } else {
            clock_->sleepMs(ms);
        }
    }

    // The signed difference makes a clock that stepped back give a negative time, which the clamp
    // turns into 0; unsigned it would be enormous.
    const auto elapsed = static_cast<double>(static_cast<std::int64_t>(now - frameStartUs_));
    frameTimeUs_ = std::clamp(elapsed, 0.0, kMaxFrameTimeUs);
    frameStartUs_ = now;
    frameRateMeter_.update(now);

    workStartUs_ = clock_->nowUs();
    // 16683.33 us give a factor of 1 and 33366.67 us give 2. With the variable step off the factor
    // stays 1 however long the frame took.
    frameFactor_ = variableStep_ && !lockstepFrame_
                       ? static_cast<float>(frameTimeUs_ * kFrameFactorPerUs)
                       : 1.0f;
    updateFrame(frameFactor_);
    load_.updateTimeUs = static_cast<float>(clock_->nowUs() - workStartUs_);

    // A lockstep frame the driver does not look at, or any frame of a driver that never looks at
    // the window, runs everything but its drawing. Draws the window asks for between frames (it
    // was resized) are always made.
    frameUnread_ = gate_ && (!gate_->looksAtWindow() || (lockstepFrame_ && !gate_->readsFrame()));
    // Tested again because the application code run by updateFrame() may have released the
    // adapter.
    if (adapter_) adapter_->draw();
    lastFrameUnread_ = frameUnread_;
    frameUnread_ = false;
    if (frameTimeUs_ != 0.0) {
        load_.lastUpdateLoad = static_cast<float>(load_.updateTimeUs / frameTimeUs_);
        load_.lastDrawLoad = static_cast<float>(load_.drawTimeUs / frameTimeUs_);
    } else {
        load_.lastUpdateLoad = load_.lastDrawLoad = 0.0f;
    }
    if (gate_) gate_->frameShown(fixedStepCount_);
}

// Runs before this frame's work, so the loads it adds are those of the frame before. The sums
// start afresh once 61 samples are in.
void RAppBase::addLoadSample() {
    if (load_.samples > 60) {
        load_.samples = 0;
        load_.summedFrameTimeUs = load_.summedUpdateLoad = load_.summedDrawLoad = 0.0f;
    }
    if (load_.lastUpdateLoad > 0.0f) load_.summedUpdateLoad += load_.lastUpdateLoad;
    if (load_.lastDrawLoad > 0.0f) load_.summedDrawLoad += load_.lastDrawLoad;
    load_.summedFrameTimeUs += static_cast<float>(frameTimeUs_);
    ++load_.samples;
    const float fps = frameRateMeter_.framesPerSecond();
    if (fps > 0.0f) {
        // Rescales the load from the measured frame to the target frame: at 30 fps against a
        // target of 60, a load of 0.4 counts as 0.8 of the target period.
        const float scale = static_cast<float>(targetFrameRate_) / fps;
        load_.averageUpdateLoad = load_.summedUpdateLoad * scale / load_.samples;
        load_.averageDrawLoad = load_.summedDrawLoad * scale / load_.samples;
    }
}

void RAppBase::updateFrame(float f) {
    addLoadSample();
    ++drawnFrameCount_;
    // Cleared before the tasks and preFrame() run, so a stop requested there still counts for this
    // frame. One step can still run, as the flag is tested after a step.
    stopSteps_ = false;

    // A factor of 12 after a stall becomes 5, which keeps a long frame from causing a long burst
    // of steps. preFrame() also receives the uncut f.
    const float clamped = f < 0.0f ? 0.0f : (f > kMaxFrameFactor ? kMaxFrameFactor : f);
    const float stepDelta = gameSpeed_ * clamped;

    if (RFrameSound* sound = frameSound()) sound->update();
    if (mainTaskQueue_) mainTaskQueue_->runAll();
    preFrame(stepDelta, f);
    runFixedSteps(stepDelta);
    postUpdate(stepDelta);
    animate(frameFactor_);
    platform::steam::runCallbacks();
}

// With 2.2 units one step runs and 1.2 are kept; with 2.6 a second step runs and 0.6 are kept;
// with 0.9 none runs. Keeping up to 1.5 lets frame times that waver around one unit still give one
// step per frame.
void RAppBase::runFixedSteps(float stepDelta) {
    RInputManager* input = RInputManager::instance();
    float acc = stepDelta + stepLeftover_;
    int steps = 0;
    while (acc >= 1.0f) {
        // One step once a whole unit is there; a further one only while 1.5 are left.
        if (steps >= 1 && acc < 1.5f) break;
        acc -= 1.0f;
        ++steps;
        // The same limit as the break above, so the flag is already right while the step's input,
        // movie and update() run.
        lastStep_ = acc < 1.5f;
        if (input) {
            input->poll();
            input->update();
            if (lastStep_) input->flushFrames();
        }
        if (RFrameMovie* movie = frameMovie()) movie->updateMovie();
        update();
        ++fixedStepCount_;
        if (stopSteps_) {
            // The step that asked to stop may not have been marked as the last, so the input
            // frames are flushed here as well.
            if (input) input->flushFrames();
            break;
        }
    }
    // Units not run because of a stop are carried over: stopping after the first of 5 leaves 4 for
    // the next frame.
    stepLeftover_ = acc > kMaxStepLeftover ? kMaxStepLeftover : acc;
    stepsThisFrame_ = steps;
}

void RAppBase::onDraw() {
    if (!started_ || !isMainThread() || messageBoxOpen()) return;
    const std::uint64_t t0 = clock_->nowUs();
    // Comes before the test for an unseen frame, so the movie advances whether or not the picture
    // is drawn.
    if (RFrameMovie* movie = frameMovie()) movie->advanceMovie();
    if (frameUnread_) {
        leaveUnread(t0);
        return;
    }
    RFrameDisplays* displays = frameDisplays();
    // Must come before byPart is worked out, since it also sets nextPictureKnown_ for this frame.
    drawSkipped_ = pictureStillShown();
    // A recorded picture goes to a window that shows parts by the parts it changes: the rest of
    // the drawing buffer still holds the last picture, as nothing else draws into it. Not under
    // vertical sync, which only a swap keeps: a part copied while the screen scans could tear.
    const bool byPart = !drawSkipped_ && adapter_ && nextPictureKnown_ &&
                        pacingMode_ != kPacingVSync && adapter_->showsParts();
    RPictureChange change{.anywhere = true};
    // Comparing the two records is meaningful only while the drawing buffer still holds the
    // picture that shownPicture_ describes. Otherwise the change stays "anywhere" and the whole
    // window is drawn.
    if (byPart && backKeptShown_ && shownPictureKnown_ && !adapter_->pictureLost()) {
        change = changedArea(shownPicture_, nextPicture_);
        change.clip({0, 0, windowWidth_, windowHeight_});
    }
    // What is drawn and shown, in GL window coordinates.
    std::array<RViewportRect, RPictureChange::kMaxBoxes> boxes{
        {{0, 0, windowWidth_, windowHeight_}}};
    std::size_t count = 1;
    if (!change.anywhere) {
        count = 0;
        for (const RViewportRect& box : change.placed()) boxes[count++] = glWindowBox(box);
    }
    const std::span<const RViewportRect> parts(boxes.data(), count);
    if (!drawSkipped_ && displays) {
        for (const RViewportRect& part : parts) {
            // No limit is passed for a whole picture, so a limit set by an earlier partial frame
            // does not remain.
            displays->limitFrame(change.anywhere ? std::nullopt : std::optional(part));
            displays->clear();
            for (int position = 0; position < displays->displayCount(); ++position) {
                drawDisplay(displays->displayInDrawOrder(position), position);
            }
        }
    }
    const std::uint64_t t1 = clock_->nowUs();
    load_.drawTimeUs = static_cast<float>(t1 - t0);
    if (!drawSkipped_ && adapter_) {
        if (byPart) {
            // The adapter's answer decides whether the next frame may again draw only its changes;
            // after a swap the buffer is not relied on.
            backKeptShown_ = adapter_->showParts(parts);
        } else {
            adapter_->swapBuffers();
            backKeptShown_ = false;
        }
        // The record just drawn becomes the shown one, and the old one is cleared by the next
        // pictureStillShown(). A skipped frame leaves both flags and records alone.
        shownPicture_.swap(nextPicture_);
        shownPictureKnown_ = nextPictureKnown_;
    }
    load_.swapTimeUs = static_cast<float>(clock_->nowUs() - t1);
    if (displays) displays->sweepUnreferenced();
}

// An unseen frame is neither recorded, drawn nor shown. The window keeps the last picture shown,
// but the next drawn frame draws and shows it whole, whatever the record of that picture says:
// the frames between left no record of theirs.
void RAppBase::leaveUnread(std::uint64_t startUs) {
    ++unreadFrameCount_;
    drawSkipped_ = false;
    shownPictureKnown_ = false;
    backKeptShown_ = false;
    load_.drawTimeUs = static_cast<float>(clock_->nowUs() - startUs);
    load_.swapTimeUs = 0.0f;
    if (RFrameDisplays* displays = frameDisplays()) displays->sweepUnreferenced();
}

// The window shows what this frame would draw: the frame records exactly like the last swap's,
// and the window has kept that picture since.
bool RAppBase::pictureStillShown() {
    nextPicture_.clear();
    // The window size is part of the record, so a resize alone makes it differ from the shown one.
    nextPicture_.add(windowWidth_);
    nextPicture_.add(windowHeight_);
    nextPictureKnown_ = recordPicture(nextPicture_);
    return nextPictureKnown_ && shownPictureKnown_ && adapter_ && !adapter_->pictureLost() &&
           nextPicture_ == shownPicture_;
}

namespace {
constexpr int kMaxCovers = 8;  // displays after one in the draw order that can cover it
}  // namespace

// A display is drawn only where the displays after it in the draw order leave it showing (those
// that paint their whole viewport first): once per uncovered part, scissored to it. Drawing
// beneath them would shade pixels that are painted over before the swap.
void RAppBase::drawDisplay(int display, int position) {
    RFrameDisplays* displays = frameDisplays();
    std::array<RViewportRect, kMaxCovers> covers{};
    int coverCount = 0;
    // Covers beyond kMaxCovers are left out, which costs only some drawing beneath them: the later
    // displays still paint over it.
    for (int later = position + 1; later < displays->displayCount() && coverCount < kMaxCovers;
         ++later) {
        const int cover = displays->displayInDrawOrder(later);
        if (displays->fillsViewport(cover))
            covers[std::size_t(coverCount++)] = displays->windowViewport(cover);
    }
    const RUncoveredParts shown = uncoveredParts(displays->windowViewport(display),
                                                 std::span(covers.data(), std::size_t(coverCount)),
                                                 windowWidth_, windowHeight_);
    // Nothing of this display would be seen, so its viewport is not even set.
    if (shown.count == 0) return;
    setScreenViewport(display);
    for (int i = 0; i < shown.count; ++i) {
        const RViewportRect& part = shown.parts[std::size_t(i)];
        if (!shown.whole)
            displays->narrowScissor(part.x, windowHeight_ - part.y - part.height, part.width,
                                    part.height);
        displays->beginDisplay(display);
        drawScreen(display);
    }
}

// From window pixels with the origin at the top left to GL's window coordinates.
RViewportRect RAppBase::glWindowBox(const RViewportRect& area) const {
    // In a window 720 high, a box at y 100 with height 50 gets y 720 - 100 - 50 = 570.
    return {area.x, windowHeight_ - area.y - area.height, area.width, area.height};
}

void RAppBase::setScreenViewport(int display) {
    RFrameDisplays* displays = frameDisplays();
    const RViewportRect vp = displays->windowViewport(display);
    displays->setScissorViewport(vp.x, windowHeight_ - vp.y - vp.height, vp.width, vp.height);
}

void RAppBase::onResize(int width, int height) {
    if (!started_ || !isMainThread()) return;
    RFrameDisplays* displays = frameDisplays();
    if (displays) {
        designWidth_ = displays->bounds().width();
        designHeight_ = displays->bounds().height();
    }
    // Stored even when there are no displays to lay out, because onDraw() and the picture record
    // use the size too.
    windowWidth_ = width;
    windowHeight_ = height;
    if (!displays) return;
    const RFitTransform global = computeFitTransform(fixedSize_, width, height, designWidth_,
                                                     designHeight_, keepAspect_, centre_, true);
    for (int display = 0; display < displays->displayCount(); ++display) {
        layoutDisplay(display, global);
    }
}

// Works out one display's viewport and reports the changes. kWholeWindow takes the full window,
// kCover and kFitInside fit the display by itself, and the rest follow the transform shared by all
// displays.
void RAppBase::layoutDisplay(int display, const RFitTransform& global) {
    RFrameDisplays* displays = frameDisplays();
    const RDisplayRect rect = displays->displayRect(display);
    const RDisplaySettings settings = displays->displaySettings(display);
    RViewportRect vp{0, 0, windowWidth_, windowHeight_};
    if (!(settings.flags & RDisplaySettings::kWholeWindow)) {
        RFitTransform t = global;
        int cornerX = rect.x0, cornerY = rect.y0;
        const bool cover = settings.flags & RDisplaySettings::kCover;
        if (cover || (settings.flags & RDisplaySettings::kFitInside)) {
            t = computeFitTransform(false, windowWidth_, windowHeight_, rect.width(), rect.height(),
                                    true, true, !cover);
            // This transform was computed for the display's own rectangle and already centres it,
            // so its place in the design must not be added again.
            cornerX = cornerY = 0;
        }
        const float sx = std::abs(t.scaleX()), sy = std::abs(t.scaleY());
        // The settings' offsets are added as window pixels, unaffected by the fit scale, while
        // their scale changes the size only and leaves the corner where it is.
        vp.x = static_cast<int>(cornerX * sx) + settings.offsetX + static_cast<int>(t.offsetX());
        vp.y = static_cast<int>(cornerY * sy) + static_cast<int>(t.offsetY()) + settings.offsetY;
        const int width = static_cast<int>(rect.width() * sx * settings.scaleX);
        const int height = static_cast<int>(rect.height() * sy * settings.scaleY);
        // A width of 1366 becomes 1368 for a covering display, which must not fall short of the
        // area, and 1364 for the others, which must not exceed it.
        vp.width = cover ? roundUpTo4(width) : roundDownTo4(width);
        vp.height = cover ? roundUpTo4(height) : roundDownTo4(height);
    }
    // Taken before the new viewport overwrites it; the callbacks below need both.
    const RViewportRect old = displays->windowViewport(display);
    displays->setWindowViewport(display, vp);
    displays->updateWindowViewport(display);
    if (!fixedSize_ && (vp.width != old.width || vp.height != old.height)) {
        onScreenResize(display, old.width, old.height, vp.width, vp.height);
    }
    // With the aspect kept, the application is not told of a change in it. A stretched display
    // reports one only when the ratio really differs, so doubling both sides stays silent.
    if (!keepAspect_) {
        const float oldAspect = aspectOf(old.width, old.height);
        const float newAspect = aspectOf(vp.width, vp.height);
        if (oldAspect != newAspect) onScreenAspectChange(display, oldAspect, newAspect);
    }
    onScreenLayout(display);
}
