/*
 * Wraps a mixer with no device or thread behind it, so playback and buffer-end callbacks advance
 * only inside render().
 */
#include "platform/audio_engine.h"
#include "platform/audio_mixer_local.h"

namespace platform {
namespace {
class NullEngine final : public NullAudioEngine {
public:
    explicit NullEngine(std::uint32_t outputRate) : mixer_(outputRate) {}
    AudioSourceVoice* createSourceVoice(const AudioFormat& format,
                                        AudioVoiceCallback* callback) override {
        return mixer_.createVoice(format, callback);
    }
    std::uint32_t outputRate() const override { return mixer_.outputRate(); }
    void render(std::span<float> frames) override { mixer_.mix(frames.data(), frames.size() / 2); }

private:
    AudioMixer mixer_;
};
}  // namespace

std::unique_ptr<NullAudioEngine> createNullAudioEngine(std::uint32_t outputRate) {
    // A rate of 0 falls back to 48000, because claiming a voice divides by the output rate.
    return std::make_unique<NullEngine>(outputRate ? outputRate : 48000);
}

}  // namespace platform
