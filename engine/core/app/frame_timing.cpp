/*
 * Derives a frame rate from successive time stamps and counts time down between update() calls;
 * both classes keep the last stamp and work on the difference.
 */
#include "engine/core/app/frame_timing.h"

#include "platform/clock.h"

void FrameRateMeter::update(std::uint64_t nowUs) {
    if (samples_ > 60) {
        samples_ = 0;
        summedUs_ = 0.0f;
    }
    const float deltaUs = static_cast<float>(nowUs - lastStampUs_);
    ++samples_;
    lastStampUs_ = nowUs;
    summedUs_ += deltaUs;
    lastFrameMs_ = deltaUs * 0.001f;
    // Three samples summing to 50000 us give 3 / 0.05 s = 60.
    framesPerSecond_ = summedUs_ != 0.0f ? samples_ / (summedUs_ * 0.001f * 0.001f) : 0.0f;
}

void CountdownTimer::start(std::uint32_t remainingMs) {
    start(remainingMs, platform::getTimeMs());
}

void CountdownTimer::start(std::uint32_t remainingMs, std::uint32_t nowMs) {
    enabled_ = true;
    remainingMs_ = remainingMs;
    lastMs_ = nowMs;
}

bool CountdownTimer::update() {
    return update(platform::getTimeMs());
}

bool CountdownTimer::update(std::uint32_t nowMs) {
    if (!enabled_) return true;
    // A stamp below the last one counts as no time passed; the unsigned difference would wrap to a
    // huge value and end the countdown.
    const std::uint32_t elapsed = nowMs >= lastMs_ ? nowMs - lastMs_ : 0;
    lastMs_ = nowMs;
    if (elapsed < remainingMs_) {
        remainingMs_ -= elapsed;
        return false;
    }
    remainingMs_ = 0;
    return true;
}
