/*
 * Drives one source voice through the states stopped, playing and paused, and turns its buffer-end
 * callback into an event for the voice to collect. A flush makes ends that do not mean the sound
 * played out, so those are counted in advance and swallowed by the callback.
 */
#include "engine/sound/voice_implementer.h"

#include "engine/sound/sound_data.h"
#include "engine/sound/sound_engine.h"

RVoiceImplementer::RVoiceImplementer(RRef<RSoundData> sound) : sound_(std::move(sound)) {}

RVoiceImplementer::~RVoiceImplementer() {
    destroySourceVoice();
}

bool RVoiceImplementer::createSourceVoice() {
    destroySourceVoice();
    paused_ = false;
    skipCount_.store(0, std::memory_order_relaxed);
    event_.store(kNoEvent, std::memory_order_relaxed);
    state_ = kStopped;
    if (!sound_) return false;
    source_ = createSourceVoiceForSound(*sound_, this);
    return source_ != nullptr;
}

void RVoiceImplementer::destroySourceVoice() {
    if (!source_) return;
    source_->destroy();
    source_ = nullptr;
}

void RVoiceImplementer::start() {
    if (!source_) return;
    // Only a stopped voice needs its buffer submitted; a paused one still has it queued and goes
    // on from its position.
    if (state_ == kStopped) submitSoundBuffer(*source_, *sound_);
    if (state_ != kPlaying) source_->start();
    paused_ = false;
    state_ = kPlaying;
}

void RVoiceImplementer::pause() {
    if (!source_) return;
    source_->stop();
    paused_ = true;
    state_ = kPaused;
}

void RVoiceImplementer::stopAndFlush() {
    if (!source_) return;
    source_->stop();
    // Counted before the flush, since the callbacks may come on the mixing thread as soon as the
    // buffers are dropped.
    skipCount_.fetch_add(source_->buffersQueued(), std::memory_order_acq_rel);
    source_->flushBuffers();
    state_ = kStopped;
}

void RVoiceImplementer::setVolume(float volume) {
    if (source_) source_->setVolume(volume);
}

void RVoiceImplementer::onBufferEnd() {
    std::int32_t skip = skipCount_.load(std::memory_order_acquire);
    while (skip > 0) {
        // A failed exchange reloads skip, so the loop tries again with the current count. With one
        // flushed buffer the count goes from 1 to 0 and no event is stored.
        if (skipCount_.compare_exchange_weak(skip, skip - 1, std::memory_order_acq_rel)) return;
    }
    event_.store(kEnded, std::memory_order_release);
}
