/*
 * Keeps the channel tables and drives the voices on them. assignVoice fills two tables: lookups by
 * channel go through channels_, while service and release walk voices_. update does nothing until
 * setStarted(true) and again after shutdown. Voices are held as plain pointers, so each must
 * outlive its place in the tables.
 */
#include "engine/sound/sound_system.h"

#include "engine/core/app/platform_info.h"
#include "engine/sound/audio_behavior.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/voice.h"

namespace {
RSoundSystem* g_soundSystem = nullptr;
constexpr float kFramesPerSecond = 60.0f;
}  // namespace

RSoundSystem::RSoundSystem() {
    g_soundSystem = this;
    setFrameSound(this);
}

RSoundSystem::~RSoundSystem() {
    shutdown();
    // A later instance may have replaced these pointers, so each is cleared just when it still
    // points here.
    if (frameSound() == this) setFrameSound(nullptr);
    if (g_soundSystem == this) g_soundSystem = nullptr;
}

std::recursive_mutex& soundSystemLock() {
    static std::recursive_mutex lock;
    return lock;
}

RSoundSystem* RSoundSystem::instance() {
    return g_soundSystem;
}

bool RSoundSystem::startEngine() {
    std::lock_guard guard(lock());
    return startAudioEngine();
}

bool RSoundSystem::hasAudioEngine() const {
    return isAudioEngineUp();
}

void RSoundSystem::setStarted(bool started) {
    std::lock_guard guard(lock());
    started_ = started;
}

void RSoundSystem::assignVoice(int channel, RVoice* voice) {
    std::lock_guard guard(lock());
    if (channel < 0 || channel >= kChannelCount) return;
    if (voice) {
        // A voice left in two slots would be serviced twice per pass. Moving one from channel 3 to
        // 9 empties slot 3 in both tables; a null voice skips this and just empties the given
        // channel.
        for (int i = 0; i < kChannelCount; ++i) {
            if (voices_[i] == voice) voices_[i] = nullptr;
            if (channels_[i] == voice) channels_[i] = nullptr;
        }
    }
    channels_[channel] = voice;
    voices_[channel] = voice;
}

RVoice* RSoundSystem::voiceOnChannel(int channel) const {
    std::lock_guard guard(soundSystemLock());
    return channel >= 0 && channel < kChannelCount ? channels_[channel] : nullptr;
}

void RSoundSystem::releaseVoices() {
    std::lock_guard guard(lock());
    for (RVoice* voice : voices_) {
        if (voice && voice->isActive()) voice->release();
    }
}

void RSoundSystem::shutdown() {
    std::lock_guard guard(lock());
    if (!started_) return;
    deleteAllAudioBehaviors();
    // The source voices must be gone by now; releaseVoices is not called from here.
    stopAudioEngine();
    started_ = false;
}

int RSoundSystem::findFreeChannel(int first, int count) {
    std::lock_guard guard(lock());
    for (int channel = first; channel < first + count && channel < kChannelCount; ++channel) {
        if (channel < 0) continue;
        RVoice* voice = channels_[channel];
        // A channel without a voice does not count as free, since nothing could play there.
        // findFreeChannel(8, 8) tries 8 to 15.
        if (voice && !voice->sound()) return channel;
    }
    return -1;
}

bool RSoundSystem::playOnChannel(int channel, const RRef<RSoundData>& sound, float volume) {
    std::lock_guard guard(lock());
    RVoice* voice = voiceOnChannel(channel);
    return voice && voice->start(sound, volume);
}

int RSoundSystem::findChannelPlaying(const RSoundData* sound) {
    std::lock_guard guard(lock());
    for (int channel = kChannelCount - 1; channel >= 0; --channel) {
        RVoice* voice = channels_[channel];
        if (!voice || voice->sound().get() != sound) continue;
        // Truncation passes over voices that have just begun: 0.01 s * 60 = 0.6 becomes 0, while
        // 0.02 s gives 1.2 and counts. limitInstances therefore spares a sound that has barely
        // started.
        if (int(voice->playPosition() * kFramesPerSecond) != 0) return channel;
    }
    return -1;
}

void RSoundSystem::pauseMusicChannel() {
    std::lock_guard guard(lock());
    if (RVoice* voice = channels_[kMusicChannel]) voice->setPaused(true);
}

void RSoundSystem::resumeMusicChannel() {
    std::lock_guard guard(lock());
    if (RVoice* voice = channels_[kMusicChannel]) voice->setPaused(false);
}

// Takes no lock itself; update and updateVoicesFromWorker already hold it.
void RSoundSystem::serviceVoices() {
    for (RVoice* voice : voices_) {
        if (voice) voice->service();
    }
}

void RSoundSystem::update() {
    std::lock_guard guard(lock());
    if (!started_) return;
    updateAudioBehaviors();
    serviceVoices();
}

void RSoundSystem::updateVoicesFromWorker() {
    std::lock_guard guard(lock());
    // Voices belong to the main thread: from the worker this services nothing once the platform
    // has started.
    if (started_ && isMainThread()) serviceVoices();
}
