// Small timing utilities of the frame loop. Not thread-safe: each belongs to one thread.
#pragma once

#include <cstdint>

// Frames per second over up to about 60 frames, from the time stamps of successive frames.
class FrameRateMeter {
public:
    void update(std::uint64_t nowUs);
    float framesPerSecond() const { return framesPerSecond_; }
    float lastFrameMs() const { return lastFrameMs_; }

private:
    float framesPerSecond_ = 0.0f;
    float lastFrameMs_ = 0.0f;
    std::uint32_t samples_ = 0;
    float summedUs_ = 0.0f;
    std::uint64_t lastStampUs_ = 0;
};

// Counts down while enabled; update() answers true once the time has run out (and always
// while disabled).
class CountdownTimer {
public:
    // Enables the timer with that time left, counted from now (or from nowMs).
    void start(std::uint32_t remainingMs);
    void start(std::uint32_t remainingMs, std::uint32_t nowMs);
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool enabled() const { return enabled_; }
    std::uint32_t remainingMs() const { return remainingMs_; }
    bool update();
    bool update(std::uint32_t nowMs);

private:
    bool enabled_ = false;
    std::uint32_t remainingMs_ = 0;
    std::uint32_t lastMs_ = 0;
};
