// The glue between a voice and its audio-engine source voice: made by the voice's first start,
// destroyed when its sound ends or is stopped at once (destroying the source voice first, so no
// callback runs afterwards). The buffer-end callback runs on the mixing thread and touches only
// the two atomics; everything else is the main thread's, under the sound-system lock.
#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/memory/ref_counted.h"
#include "platform/audio_engine.h"

class RSoundData;

class RVoiceImplementer final : public platform::AudioVoiceCallback {
public:
    enum State : std::int32_t { kStopped = 0, kPlaying = 1, kPaused = 2 };
    enum Event : std::int32_t { kNoEvent = 0, kEnded = 1 };

    explicit RVoiceImplementer(RRef<RSoundData> sound);
    ~RVoiceImplementer();
    RVoiceImplementer(const RVoiceImplementer&) = delete;
    RVoiceImplementer& operator=(const RVoiceImplementer&) = delete;

    // A fresh source voice for the sound; false when the engine is down or refuses the format.
    bool createSourceVoice();
    void destroySourceVoice();
    // Submits the buffer on the first start, then starts or resumes.
    void start();
    // Pauses, keeping the position.
    void pause();
    // Stops and drops the buffer; its end callback is counted to be ignored.
    void stopAndFlush();
    void setVolume(float volume);

    // The pending event, cleared.
    std::int32_t takeEvent() { return event_.exchange(kNoEvent, std::memory_order_acq_rel); }
    bool hasSourceVoice() const { return source_ != nullptr; }
    State state() const { return state_; }
    bool isPaused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }
    const RRef<RSoundData>& sound() const { return sound_; }

    // Mixing thread.
    void onBufferEnd() override;

private:
    RRef<RSoundData> sound_;
    platform::AudioSourceVoice* source_ = nullptr;
    bool paused_ = false;
    std::atomic<std::int32_t> skipCount_{0};  // buffer ends still to ignore (flushed buffers)
    std::atomic<std::int32_t> event_{kNoEvent};
    State state_ = kStopped;
};
