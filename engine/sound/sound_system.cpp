#include "engine/sound/sound_system.h"

#include "engine/core/app/platform_info.h"
#include "engine/sound/voice.h"
#include "platform/audio_device.h"

namespace {
RSoundSystem* g_soundSystem = nullptr;
}

RSoundSystem::RSoundSystem() {
    g_soundSystem = this;
    setFrameSound(this);
}

RSoundSystem::~RSoundSystem() {
    shutdown();
    if (frameSound() == this) setFrameSound(nullptr);
    if (g_soundSystem == this) g_soundSystem = nullptr;
}

RSoundSystem* RSoundSystem::instance() {
    return g_soundSystem;
}

bool RSoundSystem::startEngine() {
    audioEngine_ = platform::openAudioDevice();
    return audioEngine_;
}

void RSoundSystem::assignVoice(int channel, RVoice* voice) {
    std::lock_guard lock(lock_);
    if (channel < 0 || channel >= kChannelCount) return;
    for (RVoice*& slot : channels_) {
        if (slot == voice) slot = nullptr;
    }
    channels_[channel] = voice;
}

RVoice* RSoundSystem::voiceOnChannel(int channel) const {
    return channel >= 0 && channel < kChannelCount ? channels_[channel] : nullptr;
}

void RSoundSystem::releaseVoices() {
    std::lock_guard lock(lock_);
    channels_.fill(nullptr);
}

void RSoundSystem::shutdown() {
    std::lock_guard lock(lock_);
    if (audioEngine_) {
        platform::closeAudioDevice();
        audioEngine_ = false;
    }
    started_ = false;
}

void RSoundSystem::updateVoices() {
    for (RVoice* voice : channels_) {
        if (voice) voice->update();
    }
}

void RSoundSystem::update() {
    std::lock_guard lock(lock_);
    if (started_) updateVoices();
}

void RSoundSystem::updateVoicesFromWorker() {
    std::lock_guard lock(lock_);
    // Voices belong to the main thread: from the worker this runs only while no platform runs.
    if (started_ && isMainThread()) updateVoices();
}
