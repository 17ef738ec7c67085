// The process-wide sound system: 32 channels and 32 voice slots over the audio device. The
// program entry owns the one instance and the voices it assigns; instance() reaches it while it
// lives. Every operation takes the sound lock, so any thread may call; the voices are updated
// from the main thread.
#pragma once

#include <array>
#include <mutex>

#include "engine/core/app/frame_services.h"

class RVoice;

class RSoundSystem final : public RFrameSound {
public:
    static constexpr int kChannelCount = 32;
    static constexpr int kVoiceSlotCount = 32;

    RSoundSystem();
    ~RSoundSystem();
    RSoundSystem(const RSoundSystem&) = delete;
    RSoundSystem& operator=(const RSoundSystem&) = delete;

    static RSoundSystem* instance();

    std::recursive_mutex& lock() { return lock_; }
    // Opens the audio device; false when the host has none. Call under lock().
    bool startEngine();
    bool hasAudioEngine() const { return audioEngine_; }
    void setStarted(bool started) { started_ = started; }
    bool isStarted() const { return started_; }

    // Puts the voice on that channel (0..31), taking it off any other.
    void assignVoice(int channel, RVoice* voice);
    RVoice* voiceOnChannel(int channel) const;
    // Forgets every voice.
    void releaseVoices();
    // Closes the audio device and clears the started flag.
    void shutdown();

    // RFrameSound
    void update() override;
    void updateVoicesFromWorker() override;

private:
    void updateVoices();

    std::recursive_mutex lock_;
    bool started_ = false;
    bool audioEngine_ = false;
    std::array<RVoice*, kChannelCount> channels_{};
};
