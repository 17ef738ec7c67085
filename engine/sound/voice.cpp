/*
 * Takes a voice from start through pauses, volume changes and fades back to idle. Starting first
 * ends the previous sound through prepare, stopNow and finish, while a buffer that plays out
 * reaches finish through service. A set sound_ marks the voice as busy: the volume and pause
 * setters and both stops do nothing without it. Methods call one another with the sound-system
 * lock already held, which works because the mutex is recursive.
 */
#include "engine/sound/voice.h"

#include <algorithm>
#include <mutex>

#include "engine/sound/audio_behavior.h"
#include "engine/sound/sound_clock.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_info.h"
#include "engine/sound/sound_system.h"
#include "engine/sound/voice_implementer.h"

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;

float secondsSince(std::uint32_t startMs) {
    return float(soundClockMs() - startMs) / 1000.0f;
}
}  // namespace

RVoice::RVoice() = default;

RVoice::~RVoice() {
    Guard guard(soundSystemLock());
    release();
    deleteAudioBehaviorsOf(this);
}

void RVoice::init() {
    Guard guard(soundSystemLock());
    if (active_) release();
    sound_ = nullptr;
    starting_ = stopping_ = fading_ = paused_ = false;
    volume_ = fadeVolume_ = 1.0f;
    playTime_ = 0.0f;
    startTime_ = 0;
    implementer_.reset();
    active_ = true;
}

void RVoice::release() {
    Guard guard(soundSystemLock());
    if (!active_) return;
    finishAudioBehaviorsOf(this);
    dropImplementer();
    sound_ = nullptr;
    active_ = false;
}

void RVoice::dropImplementer() {
    if (!implementer_) return;
    implementer_->destroySourceVoice();
    implementer_.reset();
}

bool RVoice::prepare(const RRef<RSoundData>& sound) {
    Guard guard(soundSystemLock());
    if (!sound || !sound->hasData()) return false;
    // The old sound goes first, so a play of the same sound on this voice is already uncounted
    // when limitInstances runs.
    stopNow();
    sound->limitInstances();
    playTime_ = 0.0f;
    startTime_ = soundClockMs();
    return true;
}

bool RVoice::failStart() {
    // finish returns early while starting_ is set, so the flag has to drop first; otherwise the
    // sound would stay attached and its started count one too high.
    starting_ = false;
    dropImplementer();
    finish();
    return false;
}

bool RVoice::start(const RRef<RSoundData>& sound, float volume) {
    Guard guard(soundSystemLock());
    if (!prepare(sound)) return false;
    sound_ = sound;
    starting_ = true;
    // Counted before the steps that can fail; failStart gives the count back through finish.
    sound->addStarted(1);
    playTime_ = 0.0f;
    startTime_ = soundClockMs();
    if (!isPlayedSoundCodec(sound->info().codec)) return failStart();
    if (!implementer_) implementer_ = std::make_unique<RVoiceImplementer>(sound);
    if (!implementer_->createSourceVoice()) return failStart();
    implementer_->setVolume(volume);
    implementer_->start();
    volume_ = volume;
    starting_ = false;
    return true;
}

void RVoice::stop(std::uint32_t fadeMs) {
    Guard guard(soundSystemLock());
    if (!sound_ || starting_ || stopping_) return;
    stopping_ = true;
    // stop(0) still fades for 16 ms and stop(200) for 200 ms. The stop behaviour gets the same
    // time as its delay, so it is due when the fade is.
    const std::uint32_t ms = std::max(fadeMs, kMinStopFadeMs);
    fadeVolume(0.0f, ms);
    auto* ending = new RAudioBehavior_stop(this);
    addAudioBehavior(ending);
    ending->setDelay(ms);
}

void RVoice::stopNow() {
    Guard guard(soundSystemLock());
    if (!sound_) return;
    if (implementer_) {
        implementer_->stopAndFlush();
        dropImplementer();
    }
    finish();
}

void RVoice::finish() {
    Guard guard(soundSystemLock());
    if (!sound_ || starting_) return;
    // Behaviours end while sound_ is still set, because setVolume and setFadeVolume ignore a voice
    // without a sound.
    finishAudioBehaviorsOf(this);
    // Kept until the end: dropping the voice's reference may free the sound.
    const RRef<RSoundData> sound = std::move(sound_);
    sound->addStarted(-1);
    paused_ = false;
    playTime_ = 0.0f;
    startTime_ = 0;
    sound_ = nullptr;
    stopping_ = false;
}

void RVoice::fadeVolume(float target, std::uint32_t ms) {
    Guard guard(soundSystemLock());
    if (ms == 0) {
        setVolume(target);
        return;
    }
    auto* fade = new RAudioBehavior_fade(volume_, target, this, ms);
    addAudioBehavior(fade);
    fade->setDelay(0);
}

void RVoice::applyVolume() {
    if (implementer_) implementer_->setVolume(appliedVolume());
}

// The new value is stored even during a fade, but appliedVolume keeps sending the fade's gain:
// with a fade at 0.3, setVolume(0.8) still sends 0.3.
void RVoice::setVolume(float volume) {
    Guard guard(soundSystemLock());
    if (!sound_) return;
    volume_ = volume;
    applyVolume();
}

void RVoice::setFadeVolume(float volume) {
    Guard guard(soundSystemLock());
    if (!sound_) return;
    fadeVolume_ = volume;
    applyVolume();
}

void RVoice::setPaused(bool paused) {
    Guard guard(soundSystemLock());
    if (!sound_) return;
    // A repeated pause must not get past here: startTime_ is already 0, so the whole clock reading
    // would be added to playTime_.
    if (paused == paused_) return;
    paused_ = paused;
    if (paused) {
        // Started at 1000 ms and paused at 3500 ms, playTime_ becomes 2.5 s. After a resume at
        // 9000 ms, playPosition gives 3.5 s at 10000 ms.
        playTime_ += secondsSince(startTime_);
        startTime_ = 0;
        if (implementer_) implementer_->pause();
    } else {
        startTime_ = soundClockMs();
        if (implementer_) implementer_->start();
    }
}

float RVoice::playPosition() const {
    Guard guard(soundSystemLock());
    return paused_ ? playTime_ : playTime_ + secondsSince(startTime_);
}

void RVoice::service() {
    Guard guard(soundSystemLock());
    if (!implementer_) return;
    if (implementer_->takeEvent() != RVoiceImplementer::kEnded) return;
    dropImplementer();
    finish();
}
