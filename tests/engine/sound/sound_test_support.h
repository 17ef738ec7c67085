// A sound system on the null audio engine with sixteen voices, a clock the test moves by hand,
// and sounds made from generated WAVE files.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "engine/core/util/byte_order.h"
#include "engine/sound/sound_clock.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_format.h"
#include "engine/sound/sound_info.h"
#include "engine/sound/sound_system.h"
#include "engine/sound/voice.h"
#include "platform/audio_engine.h"
#include "tools/content/ogg_vorbis_writer.h"
#include "tools/content/riff_writer.h"

inline std::uint32_t g_testClockMs = 0;

inline RRef<RMemBlock> blockOf(const std::vector<std::uint8_t>& bytes) {
    RRef<RMemBlock> block = RMemBlock_heap::create(bytes.size());
    if (!bytes.empty()) std::copy(bytes.begin(), bytes.end(), block->data());
    return block;
}

// The 16-bit little-endian samples of decoded PCM.
inline std::vector<std::int16_t> samplesOf(const SoundInfo& info) {
    std::vector<std::int16_t> out(info.data->size() / 2);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = std::int16_t(readLe16(info.data->data() + 2 * i));
    return out;
}

// A 16-bit mono sound of that many frames at 48 kHz (one output frame each), optionally looping
// over [loopStart, loopEnd].
inline RRef<RSoundData> makeSound(std::uint32_t frames, bool loops = false,
                                  std::uint32_t loopStart = 0, std::uint32_t loopEnd = 0) {
    std::vector<std::int16_t> samples(frames, 8192);
    std::vector<RiffChunkSpec> extra;
    if (loops) extra.push_back({"smpl", smplPayload(loopStart, loopEnd, 0), {}});
    RRef<RSoundData> sound = makeRef<RSoundData>();
    EXPECT_TRUE(sound->openBlock(blockOf(writePcmWave(1, 48000, 16, pcm16Bytes(samples), extra)),
                                 SOUND_CODEC_PCM16));
    return sound;
}

// Starts a sound system on the null audio engine at 48 kHz with the voices assigned, its clock
// the hand-moved test clock at 1000 ms; stopNullSound undoes it.
template <std::size_t N>
void startNullSound(RSoundSystem& sound, std::array<RVoice, N>& voices) {
    g_testClockMs = 1000;
    setSoundClockForTesting([] { return g_testClockMs; });
    {
        std::lock_guard guard(sound.lock());
        startAudioEngine(platform::createNullAudioEngine(48000));
        sound.setStarted(true);
    }
    for (std::size_t i = 0; i < N; ++i) {
        voices[i].init();
        sound.assignVoice(int(i), &voices[i]);
    }
}
inline void stopNullSound(RSoundSystem& sound) {
    sound.releaseVoices();
    sound.shutdown();
    setSoundClockForTesting(nullptr);
}

class SoundSystemTest : public ::testing::Test {
protected:
    static constexpr int kVoices = 16;

    void SetUp() override {
        g_testClockMs = 1000;
        setSoundClockForTesting([] { return g_testClockMs; });
        auto engine = platform::createNullAudioEngine(48000);
        engine_ = engine.get();
        {
            std::lock_guard guard(system_.lock());
            if (withEngine_) startAudioEngine(std::move(engine));
            system_.setStarted(true);
        }
        if (!withEngine_) engine_ = nullptr;
        for (int i = 0; i < kVoices; ++i) {
            voices_[i].init();
            system_.assignVoice(i, &voices_[i]);
        }
    }
    void TearDown() override {
        system_.releaseVoices();
        system_.shutdown();
        setSoundClockForTesting(nullptr);
    }

    // Mixes that many output frames (48 kHz) on this thread.
    void render(std::size_t frames) {
        if (!engine_) return;
        std::vector<float> out(frames * 2);
        engine_->render(out);
        lastOut_ = out;
    }
    // Moves the clock and runs one frame's update.
    void advance(std::uint32_t ms) {
        g_testClockMs += ms;
        system_.update();
    }
    RVoice& voice(int channel) { return voices_[channel]; }

    bool withEngine_ = true;
    platform::NullAudioEngine* engine_ = nullptr;
    std::vector<float> lastOut_;
    RSoundSystem system_;
    std::array<RVoice, kVoices> voices_;
};
