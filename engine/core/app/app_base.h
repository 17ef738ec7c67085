// The base of the application object: it owns the main loop. Each idle turn of the message
// pump is one drawn frame: pacing, the frame factor (one unit per 59.94 Hz frame), the fixed
// steps that drive input and game logic, the per-frame calls into sound and the main thread's
// tasks, the drawing of the render context's displays and their re-layout on resize. One
// instance exists at a time (instance()). Main thread only: the callbacks do nothing on any
// other thread or before start().
//
//   GameApp app;                       // derived from RAppBase
//   if (app.start(&adapter)) app.run();  // run() returns once the quit flag is honoured
//   app.stop();
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/app/frame_timing.h"
#include "engine/core/app/picture_record.h"
#include "engine/core/memory/mem_block.h"
#include "engine/core/memory/ref_counted.h"

class RAppWorkerThread;
class RExpandedMemfsFileLoader;
class RGraphicApiAdapter;
class RTaskQueue;

// The main thread's task queue ("MainThread's taskQueue"), run once per drawn frame; null
// while no application is started.
RTaskQueue* mainTaskQueue();

// The clock the frame loop reads and sleeps by; tests replace it.
class RAppClock {
public:
    virtual ~RAppClock() = default;
    virtual std::uint64_t nowUs();
    virtual void sleepMs(std::uint32_t ms);
    virtual void sleepShortest();
};

// Lets a driver outside the program run the main loop frame by frame (a test playing the
// program in lockstep): while it holds the loop, each frame runs exactly one fixed step, whatever
// time passed. Called on the main thread only.
class RFrameGate {
public:
    virtual ~RFrameGate() = default;
    // Before each frame, once the window's pending events are handled. Answers whether the frame
    // runs now (lockstep set when it runs one fixed step). A gate that answers false may first
    // wait for the driver; the loop then handles the events that arrived and asks again.
    virtual bool admitFrame(bool& lockstep) = 0;
    // After the frame was drawn and shown, with the fixed steps run since start().
    virtual void frameShown(std::uint32_t fixedSteps) = 0;
    // Whether the driver looks at the picture of the frame just admitted. A lockstep frame it
    // never sees is not drawn: its steps and the rest of its work run, and the window keeps the
    // last picture drawn. Frames that run freely are drawn, unless no one looks at the window.
    virtual bool readsFrame() const { return true; }
    // Whether the driver ever looks at the window. One that never does (a probe playing the
    // program through its own hooks) has no frame drawn, free ones neither: each runs all but its
    // drawing, and a free one sleeps out its period, as any frame that swapped nothing does.
    virtual bool looksAtWindow() const { return true; }
};

enum RPacingMode : int {
    kPacingFree = 0,   // no pacing
    kPacingVSync = 1,  // the buffer swap paces
    kPacingSleep = 2,  // one sleep per frame toward 59.94 Hz
};

// A 2 x 3 transform {scale x, 0, offset x; 0, scale y, offset y}.
struct RFitTransform {
    std::array<float, 6> m{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f};
    float scaleX() const { return m[0]; }
    float scaleY() const { return m[4]; }
    float offsetX() const { return m[2]; }
    float offsetY() const { return m[5]; }
};

// Maps a design area into a window: unscaled, stretched, or keeping the aspect with the
// smaller (fitInside) or larger ratio, centred or not. The identity while no application is
// started.
RFitTransform computeFitTransform(bool noScale, int windowWidth, int windowHeight, int designWidth,
                                  int designHeight, bool keepAspect, bool centre, bool fitInside);

// Load of the last frames: the time spent updating and drawing over the frame time.
struct RLoadStats {
    int samples = 0;
    float summedFrameTimeUs = 0.0f;
    float averageUpdateLoad = 0.0f;
    float averageDrawLoad = 0.0f;
    float summedUpdateLoad = 0.0f;
    float summedDrawLoad = 0.0f;
    float lastUpdateLoad = 0.0f;
    float lastDrawLoad = 0.0f;
    float swapTimeUs = 0.0f;
    float drawTimeUs = 0.0f;
    float updateTimeUs = 0.0f;
};

class RAppBase {
public:
    // One 59.94 Hz frame.
    static constexpr double kFramePeriodMs = 16.68333341076427;
    static constexpr double kFramePeriodUs = 16683.33341076427;

    RAppBase();
    virtual ~RAppBase();
    RAppBase(const RAppBase&) = delete;
    RAppBase& operator=(const RAppBase&) = delete;

    // The application while one exists.
    static RAppBase* instance();

    // Starts the loop's engine pieces (the main thread's task queue and the worker thread)
    // and calls setUp(). False when the adapter is not ready or a piece cannot be made; run()
    // must then not be called. The adapter is borrowed until stop().
    bool start(RGraphicApiAdapter* adapter);
    // Runs tearDown() and stops the engine pieces. The owner calls it before destroying the
    // application: a base destructor cannot reach the derived tearDown(), so destroying a
    // started application is an error (asserted; builds without asserts stop the base's own
    // pieces only).
    void stop();
    // The message pump: returns once the quit flag is set and canQuit() agrees.
    void run();

    bool isStarted() const { return started_; }
    bool isRunning() const { return running_; }
    void setRunning(bool running) { running_ = running; }
    void requestQuit() { quit_ = true; }
    void clearQuit() { quit_ = false; }
    bool quitRequested() const { return quit_; }

    // Free running, vertical sync (falls back to sleep pacing when the driver refuses) or
    // sleep pacing.
    void setPacingMode(int mode);
    int pacingMode() const { return pacingMode_; }
    void setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setVariableStep(bool variable) { variableStep_ = variable; }

    // The frame callbacks setUp() registers with the adapter.
    void onIdle();
    void onDraw();
    void onResize(int width, int height);
    // Runs one drawn frame's work for a frame factor f: sound, tasks, preFrame, the fixed
    // steps, postUpdate, animate and the Steam callbacks.
    void updateFrame(float f);

    // Written by the application: multiplies the frame factor.
    void setGameSpeed(float speed) { gameSpeed_ = speed; }
    float gameSpeed() const { return gameSpeed_; }
    // Ends this frame's fixed steps after the running one.
    void requestStopSteps() { stopSteps_ = true; }
    bool isLastStep() const { return lastStep_; }

    float frameFactor() const { return frameFactor_; }
    double frameTimeUs() const { return frameTimeUs_; }
    float stepLeftover() const { return stepLeftover_; }
    int stepsThisFrame() const { return stepsThisFrame_; }
    std::uint32_t fixedStepCount() const { return fixedStepCount_; }
    std::uint32_t drawnFrameCount() const { return drawnFrameCount_; }
    // Whether the last frame was left undrawn because the window already showed its picture.
    bool drawSkipped() const { return drawSkipped_; }
    // Frames left undrawn since start() because the frame gate's driver never saw them.
    std::uint32_t unreadFrameCount() const { return unreadFrameCount_; }
    const RLoadStats& loadStats() const { return load_; }
    const FrameRateMeter& frameRateMeter() const { return frameRateMeter_; }
    RGraphicApiAdapter* adapter() const { return adapter_; }
    // Displays scale with the window unless the size is fixed; keep-aspect is on by default.
    void setFixedSize(bool fixed) { fixedSize_ = fixed; }
    void setKeepAspect(bool keep) { keepAspect_ = keep; }
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }

    // A file of the program's built-in data ("/shader_def.json"...), from heap 0; null when
    // it is missing or the application is not started.
    RRef<RMemBlock> loadFile(std::u16string_view path);

    // The clock stays the caller's; null restores the system clock.
    void setClock(RAppClock* clock);
    // The gate stays the caller's; null (the default) runs every frame freely.
    void setFrameGate(RFrameGate* gate) { gate_ = gate; }
    // Whether the frame running now is one a frame gate granted while holding the loop.
    bool inLockstepFrame() const { return lockstepFrame_; }

    // Shows an error box; the game's version also uncovers the screen.
    virtual int showMessageBox(std::u16string_view caption, std::u16string_view text);

protected:
    virtual void setUp();
    virtual void tearDown();
    virtual void preFrame(float stepDelta, float frameFactor) {}
    virtual void postUpdate(float stepDelta) {}
    // One fixed step.
    virtual void update() {}
    virtual void animate(float frameFactor) {}
    virtual void drawScreen(int display) {}
    // Records everything the displays' drawing will draw this frame (see RPictureRecord); false
    // (the default) when that cannot be told. A frame recorded exactly like the picture the
    // window shows is neither drawn nor swapped.
    virtual bool recordPicture(RPictureRecord& record) { return false; }
    // After each display's re-layout.
    virtual void onScreenLayout(int display) {}
    virtual bool canQuit() { return true; }
    virtual void onScreenResize(int display, int oldWidth, int oldHeight, int newWidth,
                                int newHeight) {}
    virtual void onScreenAspectChange(int display, float oldAspect, float newAspect) {}

private:
    // The base's own parts of stop(), which its destructor may run: no virtual call.
    void releaseAdapter();
    void stopEngine();
    void runFixedSteps(float stepDelta);
    void addLoadSample();
    void layoutDisplay(int display, const RFitTransform& global);
    void setScreenViewport(int display);
    void drawDisplay(int display, int position);
    bool pictureStillShown();
    void leaveUnread(std::uint64_t startUs);
    RViewportRect glWindowBox(const RViewportRect& area) const;

    RGraphicApiAdapter* adapter_ = nullptr;
    RRef<RAppWorkerThread> workerThread_;
    RRef<RExpandedMemfsFileLoader> rootLoader_;
    std::unique_ptr<RTaskQueue> mainTaskQueue_;
    RAppClock* clock_;
    RFrameGate* gate_ = nullptr;
    bool lockstepFrame_ = false;
    bool frameUnread_ = false;      // the frame drawing now goes unseen: it is not drawn
    bool lastFrameUnread_ = false;  // the last frame went unseen: it swapped nothing
    std::uint32_t unreadFrameCount_ = 0;
    bool started_ = false;
    bool running_ = false;
    bool quit_ = false;
    int pacingMode_ = kPacingFree;
    double frameTimeUs_ = kFramePeriodUs;
    std::uint64_t frameStartUs_ = 0;
    std::uint64_t workStartUs_ = 0;
    int stepsThisFrame_ = 0;
    float gameSpeed_ = 1.0f;
    float frameFactor_ = 0.0f;
    float stepLeftover_ = 0.0f;
    std::uint32_t fixedStepCount_ = 0;
    std::uint32_t drawnFrameCount_ = 0;
    int targetFrameRate_ = 60;
    FrameRateMeter frameRateMeter_;
    bool stopSteps_ = false;
    bool fixedSize_ = false;
    bool keepAspect_ = true;
    RLoadStats load_;
    RPictureRecord shownPicture_;  // the frame the last swap showed, when it could be recorded
    RPictureRecord nextPicture_;
    bool shownPictureKnown_ = false;
    bool nextPictureKnown_ = false;
    bool drawSkipped_ = false;    // the last frame's picture was already shown
    bool backKeptShown_ = false;  // the drawing buffer holds the shown picture (shown by part)
    bool variableStep_ = true;
    bool lastStep_ = false;
    bool centre_ = false;
    int designWidth_ = 0;
    int designHeight_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
};
