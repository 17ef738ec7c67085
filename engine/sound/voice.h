// One voice: plays one sound at a time on a channel of the sound system, through a source voice
// of the audio engine that its implementer owns. States: idle (no sound), starting (inside
// start), playing (perhaps paused), stopping (fading out until its stop behaviour runs), idle
// again; stopNow and the end of the buffer lead straight back to idle. The program entry owns
// the voices. Main thread only (the audio thread reaches only the implementer's callback).
//
// Locking rule: the sound-system lock (soundSystemLock) guards every field of every voice.
// Each operation below that is not an inline accessor takes it first, before it reads any
// field. The inline accessors (isActive .. implementer) take no lock: call them only while
// holding it, as the sound system, the sound data and the audio behaviours do.
//
//   voice.init();
//   RSoundSystem::instance()->assignVoice(8, &voice);
//   RSoundSystem::instance()->playOnChannel(8, sound, 0.8f);
//   voice.stop(200);  // fades out over 200 ms, then ends
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/memory/ref_counted.h"

class RSoundData;
class RVoiceImplementer;

class RVoice {
public:
    // Every stop fades out over at least this long.
    static constexpr std::uint32_t kMinStopFadeMs = 16;

    RVoice();
    ~RVoice();
    RVoice(const RVoice&) = delete;
    RVoice& operator=(const RVoice&) = delete;

    // Releases the voice if active, then resets it: volumes 1.0, flags cleared, active.
    void init();
    // Ends pending behaviours, destroys the source voice, drops the sound; inactive.
    void release();

    // Plays sound at volume; false (the voice left idle) when the sound has no data, its codec is
    // not played here or the engine cannot make a source voice. Through
    // RSoundSystem::playOnChannel.
    bool start(const RRef<RSoundData>& sound, float volume);
    // Stops whatever plays and makes room under the sound's one-instance rule; false when the
    // sound has no data.
    bool prepare(const RRef<RSoundData>& sound);
    // Fades out over max(fadeMs, 16) ms and then ends. Only a voice that plays and is neither
    // starting nor already stopping.
    void stop(std::uint32_t fadeMs);
    // Ends the sound at once, without a fade.
    void stopNow();
    // Back to idle: pending behaviours end, the sound's started count drops, the sound goes.
    void finish();

    // Moves the volume to target over ms (at once for 0).
    void fadeVolume(float target, std::uint32_t ms);
    void setVolume(float volume);
    void setFadeVolume(float volume);
    void setPaused(bool paused);
    // Seconds played, not counting pauses.
    float playPosition() const;
    // Once per update: an ended buffer sends the voice back to idle.
    void service();

    bool isActive() const { return active_; }
    bool isStarting() const { return starting_; }
    bool isStopping() const { return stopping_; }
    bool isFading() const { return fading_; }
    void setFading(bool fading) { fading_ = fading; }
    bool isPaused() const { return paused_; }
    const RRef<RSoundData>& sound() const { return sound_; }
    float volume() const { return volume_; }
    float currentFadeVolume() const { return fadeVolume_; }
    // The gain the source voice gets: the fade's while one runs, else the volume.
    float appliedVolume() const { return fading_ ? fadeVolume_ : volume_; }
    const RVoiceImplementer* implementer() const { return implementer_.get(); }

private:
    void dropImplementer();
    void applyVolume();
    bool failStart();

    bool active_ = false;
    bool starting_ = false;
    bool stopping_ = false;
    bool fading_ = false;
    bool paused_ = false;
    RRef<RSoundData> sound_;
    float volume_ = 1.0f;
    float fadeVolume_ = 1.0f;
    float playTime_ = 0.0f;        // s, up to the last pause
    std::uint32_t startTime_ = 0;  // sound clock ms at the last start or resume; 0 while paused
    std::unique_ptr<RVoiceImplementer> implementer_;
};
