// The process-wide sound system: 32 channel slots and the voices on them, over the audio engine.
// The program entry owns the one instance and the voices it assigns; instance() reaches it while
// it lives. Channel plan of the game: 0 music, 1 narration, 2-7 character voices, 8-15 sound
// effects. Every operation takes the sound lock on entry, before it reads a channel or a voice;
// the lock is re-entrant and also guards every voice (the rule is written in voice.h). The
// voices are serviced on the main thread once per drawn frame.
//
//   RSoundSystem sound;                       // the program entry's
//   { std::lock_guard lock(sound.lock()); sound.startEngine(); sound.setStarted(true); }
//   voices[i].init(); sound.assignVoice(i, &voices[i]);
//   int channel = sound.findFreeChannel(8, 8);
//   if (channel >= 0) sound.playOnChannel(channel, effect, 0.7f);
#pragma once

#include <array>
#include <mutex>

#include "engine/core/app/frame_services.h"
#include "engine/core/memory/ref_counted.h"

class RSoundData;
class RVoice;

// The sound lock: one re-entrant lock over the channel tables and every voice, for the life of
// the process.
std::recursive_mutex& soundSystemLock();

class RSoundSystem final : public RFrameSound {
public:
    static constexpr int kChannelCount = 32;
    static constexpr int kVoiceSlotCount = 32;
    static constexpr int kMusicChannel = 0;

    RSoundSystem();
    ~RSoundSystem();
    RSoundSystem(const RSoundSystem&) = delete;
    RSoundSystem& operator=(const RSoundSystem&) = delete;

    static RSoundSystem* instance();

    std::recursive_mutex& lock() { return soundSystemLock(); }
    // Starts the audio device's engine; false when the host has none. Call under lock().
    bool startEngine();
    bool hasAudioEngine() const;
    void setStarted(bool started);
    bool isStarted() const { return started_; }

    // Puts the voice on that channel (0..31), taking it off any other.
    void assignVoice(int channel, RVoice* voice);
    RVoice* voiceOnChannel(int channel) const;
    // Releases every active voice.
    void releaseVoices();
    // When started: deletes the audio behaviours, stops the engine, clears started.
    void shutdown();

    // The lowest channel of [first, first + count) whose voice plays nothing; -1 when none.
    int findFreeChannel(int first, int count);
    // Starts the sound on that channel's voice; false without a voice or when the start fails.
    bool playOnChannel(int channel, const RRef<RSoundData>& sound, float volume);
    // The highest channel whose voice holds sound and has played it for 1/60 s; -1 when none.
    int findChannelPlaying(const RSoundData* sound);
    void pauseMusicChannel();
    void resumeMusicChannel();

    // RFrameSound: the behaviours, then every voice (main thread).
    void update() override;
    // From the worker: services the voices only when called on the main thread.
    void updateVoicesFromWorker() override;

private:
    void serviceVoices();

    bool started_ = false;
    std::array<RVoice*, kChannelCount> channels_{};
    std::array<RVoice*, kVoiceSlotCount> voices_{};
};
