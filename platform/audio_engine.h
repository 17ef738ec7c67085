// The audio engine stand-in: a mastering output and source voices, each playing one submitted
// buffer of sample data that the caller keeps alive. Our own mixer serves every backend: the
// SDL backend pulls it on the device's thread; the null backend is silent and mixes only when
// its caller asks (tests, and nothing at all when there is no device).
//
// The engine is made and destroyed on one thread (the main thread); voice operations may come
// from any thread, one at a time per voice. Callbacks run on the mixing thread while the mixer
// is locked: they must only set flags or counters, never take a game lock.
//
//   std::unique_ptr<platform::AudioEngine> engine = platform::openAudioEngine();
//   platform::AudioSourceVoice* voice = engine->createSourceVoice(format, &callback);
//   voice->submitBuffer({bytes, size});
//   voice->start();
//   ...
//   voice->destroy();  // no callback runs or is pending once this returns
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace platform {

enum class AudioEncoding : std::uint8_t {
    Pcm8,     // unsigned 8-bit samples
    Pcm16,    // signed 16-bit little-endian samples
    MsAdpcm,  // Microsoft ADPCM blocks
};

// One MS ADPCM predictor: two coefficients scaled by 256.
struct AdpcmCoefficients {
    std::int16_t c1 = 0;
    std::int16_t c2 = 0;
};

struct AudioFormat {
    static constexpr int kMaxCoefficients = 32;

    AudioEncoding encoding = AudioEncoding::Pcm16;
    int channels = 0;              // 1 or 2
    std::uint32_t sampleRate = 0;  // Hz, 1..384000
    // MS ADPCM only: bytes per block, samples per channel per block and the predictor table.
    std::uint32_t blockAlign = 0;
    std::uint32_t samplesPerBlock = 0;
    int coefficientCount = 0;
    std::array<AdpcmCoefficients, kMaxCoefficients> coefficients{};
};

// Whether the mixer can play the format: the checks createSourceVoice makes.
bool isPlayableFormat(const AudioFormat& format);

struct AudioBuffer {
    const std::uint8_t* data = nullptr;  // kept alive by the caller until the voice is destroyed
    std::size_t bytes = 0;
    // Loop region in sample frames; with loops set the region repeats for ever once reached.
    bool loops = false;
    std::uint32_t loopBegin = 0;
    std::uint32_t loopLength = 0;
};

class AudioVoiceCallback {
public:
    // The submitted buffer has played to its end, or was flushed. Once per buffer.
    virtual void onBufferEnd() = 0;

protected:
    ~AudioVoiceCallback() = default;
};

class AudioSourceVoice {
public:
    // Queues the voice's one buffer; false while one is queued. Playback starts at its first
    // frame.
    virtual bool submitBuffer(const AudioBuffer& buffer) = 0;
    // Starts or resumes playback from the current position.
    virtual void start() = 0;
    // Pauses playback, keeping the position.
    virtual void stop() = 0;
    // Drops the queued buffer (its end is still reported once); false while the voice plays.
    virtual bool flushBuffers() = 0;
    virtual int buffersQueued() const = 0;
    // Linear gain, used from the next mix block on.
    virtual void setVolume(float volume) = 0;
    virtual float volume() const = 0;
    // Removes the voice, waiting for a mix in progress; afterwards no callback runs or is
    // pending, and the voice pointer is dangling.
    virtual void destroy() = 0;

protected:
    ~AudioSourceVoice() = default;
};

class AudioEngine {
public:
    virtual ~AudioEngine() = default;
    // Null when the format is not playable or every voice slot is taken.
    virtual AudioSourceVoice* createSourceVoice(const AudioFormat& format,
                                                AudioVoiceCallback* callback) = 0;
    // The mastering output: stereo float at this rate.
    virtual std::uint32_t outputRate() const = 0;
};

// A silent engine that mixes only on its caller's thread: render() runs one mix block.
class NullAudioEngine : public AudioEngine {
public:
    // Mixes frames.size() / 2 stereo frames into frames (interleaved, clamped to -1..1).
    virtual void render(std::span<float> frames) = 0;
};

// The SDL audio device's engine, or null when there is no output device (the warning is then
// the caller's). The device's rate is the output rate.
std::unique_ptr<AudioEngine> openAudioEngine();
std::unique_ptr<NullAudioEngine> createNullAudioEngine(std::uint32_t outputRate = 48000);

}  // namespace platform
