// Timed actions on a voice: a fade of its volume and the delayed stop that ends it once its
// fade-out is over. They wait in one list, newest first, and run at each sound-system update
// once their delay has passed; a finished one is deleted in the same update. The list is the
// main thread's, under the sound-system lock. The list owns what is added to it.
//
//   auto* fade = new RAudioBehavior_fade(voice.volume(), 0.0f, &voice, 200);
//   addAudioBehavior(fade);  // the voice's volume reaches 0 after 200 ms
#pragma once

#include <cstdint>

class RVoice;

class RAudioBehavior {
public:
    explicit RAudioBehavior(RVoice* voice);
    virtual ~RAudioBehavior();
    RAudioBehavior(const RAudioBehavior&) = delete;
    RAudioBehavior& operator=(const RAudioBehavior&) = delete;

    // One step, elapsedMs after the behaviour was made; true when it is done.
    virtual bool run(RVoice& voice, std::uint32_t elapsedMs) = 0;

    RVoice* voice() const { return voice_; }
    bool isFinished() const { return finished_; }
    void markFinished() { finished_ = true; }
    std::uint32_t startTime() const { return startTime_; }
    std::uint32_t delay() const { return delayMs_; }
    void setDelay(std::uint32_t ms) { delayMs_ = ms; }

private:
    friend struct RAudioBehaviorList;
    RAudioBehavior* next_ = nullptr;
    RAudioBehavior* prev_ = nullptr;
    RVoice* voice_;
    bool finished_ = false;
    std::uint32_t startTime_;  // sound clock ms at construction
    std::uint32_t delayMs_ = 0;
};

// Ends the voice at once when due.
class RAudioBehavior_stop final : public RAudioBehavior {
public:
    explicit RAudioBehavior_stop(RVoice* voice) : RAudioBehavior(voice) {}
    bool run(RVoice& voice, std::uint32_t elapsedMs) override;
};

// Moves the voice's fade volume from `from` to `to` over durationMs, linearly in time. While it
// lives the voice sounds at its fade volume; its volume is already `to`.
class RAudioBehavior_fade final : public RAudioBehavior {
public:
    RAudioBehavior_fade(float from, float to, RVoice* voice, std::uint32_t durationMs);
    ~RAudioBehavior_fade() override;
    bool run(RVoice& voice, std::uint32_t elapsedMs) override;

private:
    float from_;
    float to_;
    std::uint32_t durationMs_;
};

// Links a behaviour at the head of the list, which takes it over.
void addAudioBehavior(RAudioBehavior* behavior);
// Runs the behaviours that are due, newest first, then deletes the finished ones.
void updateAudioBehaviors();
// Marks every behaviour of the voice finished.
void finishAudioBehaviorsOf(const RVoice* voice);
// Deletes every behaviour of the voice (a voice going away).
void deleteAudioBehaviorsOf(const RVoice* voice);
void deleteAllAudioBehaviors();
int audioBehaviorCount();
