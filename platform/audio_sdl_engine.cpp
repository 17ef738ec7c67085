// The SDL audio device as an audio engine: stereo float at the device's rate, filled by our
// mixer on SDL's audio thread.
#include <SDL.h>

#include "platform/audio_engine.h"
#include "platform/audio_mixer_local.h"

namespace platform {
namespace {
constexpr int kWantedRate = 48000;
constexpr int kDeviceFrames = 1024;

class SdlEngine final : public AudioEngine {
public:
    SdlEngine() : mixer_(kWantedRate) {}
    ~SdlEngine() override {
        if (!device_) return;
        // Closing waits for a callback in progress; none runs afterwards.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    AudioSourceVoice* createSourceVoice(const AudioFormat& format,
                                        AudioVoiceCallback* callback) override {
        return mixer_.createVoice(format, callback);
    }
    std::uint32_t outputRate() const override { return mixer_.outputRate(); }

    // False when the host has no output device.
    bool open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        SDL_AudioSpec wanted{};
        wanted.freq = kWantedRate;
        wanted.format = AUDIO_F32SYS;
        wanted.channels = 2;
        wanted.samples = kDeviceFrames;
        wanted.callback = &SdlEngine::fill;
        wanted.userdata = this;
        SDL_AudioSpec obtained{};
        device_ =
            SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
        if (!device_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        // The device starts paused: the mixer takes its rate before the first callback.
        if (obtained.freq > 0) mixer_.setOutputRate(std::uint32_t(obtained.freq));
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

private:
    static void fill(void* self, Uint8* stream, int length) {
        auto* engine = static_cast<SdlEngine*>(self);
        engine->mixer_.mix(reinterpret_cast<float*>(stream),
                           std::size_t(length) / (2 * sizeof(float)));
    }

    SDL_AudioDeviceID device_ = 0;
    AudioMixer mixer_;
};
}  // namespace

std::unique_ptr<AudioEngine> openAudioEngine() {
    auto engine = std::make_unique<SdlEngine>();
    if (!engine->open()) return nullptr;
    return engine;
}

}  // namespace platform
