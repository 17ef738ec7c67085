// The mixer behind every audio engine backend: a fixed set of voice slots mixed into stereo
// float with linear resampling. One lock guards the slots; mix() holds it for a whole block and
// runs the voices' callbacks under it, so destroying a voice waits for a mix in progress.
// mix() allocates nothing and takes no lock but the mixer's own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/audio_engine.h"

namespace platform {

// Decodes one MS ADPCM block of format into samplesPerBlock interleaved frames at out. A block
// shorter than blockAlign decodes what it holds and leaves the rest silent.
void decodeAdpcmBlock(const AudioFormat& format, const std::uint8_t* block, std::size_t bytes,
                      std::int16_t* out);

class AudioMixer;

class MixerVoice final : public AudioSourceVoice {
public:
    bool submitBuffer(const AudioBuffer& buffer) override;
    void start() override;
    void stop() override;
    bool flushBuffers() override;
    int buffersQueued() const override;
    void setVolume(float volume) override;
    float volume() const override;
    void destroy() override;

private:
    friend class AudioMixer;
    static constexpr std::uint64_t kOne = std::uint64_t(1) << 32;  // one frame in position units

    // Takes a free slot for the format; the block cache comes in ready made.
    void claim(const AudioFormat& format, AudioVoiceCallback* callback,
               std::unique_ptr<std::int16_t[]> blockCache, std::uint32_t outputRate);
    // Adds frames output frames of this voice to out; stops early at the end of the buffer.
    void mixInto(float* out, std::size_t frames);
    template <class Source>
    void mixWith(const Source& source, float* out, std::size_t frames);
    // The frame after index, wrapping into the loop; -1 past the end.
    std::int64_t nextFrame(std::uint32_t index) const;
    std::uint32_t endFrame() const { return loops_ ? loopEnd_ : frameCount_; }
    void finishBuffer();
    void deliverEnds();

    AudioMixer* mixer_ = nullptr;
    bool inUse_ = false;
    AudioVoiceCallback* callback_ = nullptr;
    AudioFormat format_;
    std::unique_ptr<std::int16_t[]> blockCache_;  // one decoded MS ADPCM block
    std::int64_t cachedBlock_ = -1;

    const std::uint8_t* data_ = nullptr;
    std::size_t bytes_ = 0;
    bool queued_ = false;
    bool playing_ = false;
    bool loops_ = false;
    std::uint32_t frameCount_ = 0;
    std::uint32_t loopBegin_ = 0;
    std::uint32_t loopEnd_ = 0;
    std::uint64_t position_ = 0;  // frames, 32.32 fixed point
    std::uint64_t step_ = 0;      // source frames per output frame, 32.32
    float volume_ = 1.0f;
    int pendingEnds_ = 0;  // buffer ends to report at the next mix
};

class AudioMixer {
public:
    static constexpr int kVoiceSlots = 64;

    explicit AudioMixer(std::uint32_t outputRate);
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    AudioSourceVoice* createVoice(const AudioFormat& format, AudioVoiceCallback* callback);
    // Writes frames stereo frames to out (interleaved), clamped to -1..1.
    void mix(float* out, std::size_t frames);
    std::uint32_t outputRate() const { return outputRate_; }
    // Only before the first voice is made and while nothing mixes.
    void setOutputRate(std::uint32_t rate) { outputRate_ = rate; }

private:
    friend class MixerVoice;
    std::mutex lock_;
    std::uint32_t outputRate_;
    std::array<MixerVoice, kVoiceSlots> voices_;
};

}  // namespace platform
