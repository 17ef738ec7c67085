/*
 * Checks the audio mixer by rendering from an engine that has no device and comparing the floats
 * with values worked out by hand. The fixture's tests turn samples into bytes, queue them on a
 * voice with voiceOver, start it and pull blocks with render, so time moves on only when a test
 * asks for frames. Sample data and callbacks belong to the tests and must outlive the voice, which
 * is why voices are destroyed before a test returns. The ADPCM tests call the decoder directly,
 * and the last two tests bring in a second mixing thread and SDL's device engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio_engine.h"
#include "platform/audio_mixer_local.h"
#include "tools/content/riff_writer.h"

namespace {
using platform::AudioBuffer;
using platform::AudioEncoding;
using platform::AudioFormat;
using platform::AudioSourceVoice;

// The members are atomic because the end may be reported on a mixing thread while the test thread
// reads the counts. A test sets destroyed only once destroy() has returned, so an end that then
// sees the flag set came too late and also counts in afterDestroy.
struct CountingCallback final : platform::AudioVoiceCallback {
    std::atomic<int> ends{0};
    std::atomic<bool> destroyed{false};
    std::atomic<int> afterDestroy{0};
    void onBufferEnd() override {
        ends.fetch_add(1);
        if (destroyed.load()) afterDestroy.fetch_add(1);
    }
};

AudioFormat pcm16(int channels, std::uint32_t rate) {
    AudioFormat f;
    f.encoding = AudioEncoding::Pcm16;
    f.channels = channels;
    f.sampleRate = rate;
    return f;
}

// Lays the samples out low byte first: -16384 is 0xC000 and becomes 0x00, 0xC0.
std::vector<std::uint8_t> pcm16Data(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    for (std::int16_t s : samples) {
        out.push_back(std::uint8_t(s));
        // The cast to unsigned comes before the shift, so a negative sample is shifted as its
        // plain bit pattern.
        out.push_back(std::uint8_t(std::uint16_t(s) >> 8));
    }
    return out;
}

// A null engine at 48 kHz and the frames of its last render.
class AudioMixer : public ::testing::Test {
protected:
    std::vector<float> render(std::size_t frames) {
        // Two floats a frame, left at 2 * i and right at 2 * i + 1. The fill of 99 lies far
        // outside the mixer's range, so a float that render leaves unwritten can't pass for
        // silence.
        std::vector<float> out(frames * 2, 99.0f);
        engine_->render(out);
        return out;
    }
    // Callers set only the loop fields of the buffer; its data pointer and size are filled in
    // here. The pointer goes straight into the caller's vector, so a temporary must not be passed
    // as data. The voice comes back queued but not started.
    AudioSourceVoice* voiceOver(const std::vector<std::uint8_t>& data, AudioFormat format,
                                CountingCallback& callback, AudioBuffer buffer = {}) {
        AudioSourceVoice* voice = engine_->createSourceVoice(format, &callback);
        buffer.data = data.data();
        buffer.bytes = data.size();
        EXPECT_TRUE(voice->submitBuffer(buffer));
        return voice;
    }

    std::unique_ptr<platform::NullAudioEngine> engine_ = platform::createNullAudioEngine(48000);
};

// Samples are scaled by 1/32768, so 16384 gives 0.5. Six frames are asked of a four-frame buffer:
// the last two must be silent, and the end must be reported within that same render.
TEST_F(AudioMixer, SameRateMonoPlaysEachSampleOnBothSides) {
    const auto data = pcm16Data({16384, -16384, 8192, 0});
    CountingCallback callback;
    AudioSourceVoice* voice = voiceOver(data, pcm16(1, 48000), callback);
    voice->start();
    const std::vector<float> out = render(6);
    const float expected[] = {0.5f, -0.5f, 0.25f, 0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(out[2 * i], expected[i]) << i;
        EXPECT_FLOAT_EQ(out[2 * i + 1], expected[i]) << i;
    }
    EXPECT_EQ(callback.ends.load(), 1);
    voice->destroy();
}

// Half the output rate: every second output frame lies halfway between two source frames.
TEST_F(AudioMixer, UpsamplingInterpolatesLinearly) {
    const auto data = pcm16Data({0, 0, 16384, -16384, 8192, 8192});  // stereo: 3 frames
    CountingCallback callback;
    AudioSourceVoice* voice = voiceOver(data, pcm16(2, 24000), callback);
    voice->start();
    const std::vector<float> out = render(4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    // Output frame 1 lies between source frames 0 and 1: (0 + 0.5) / 2 = 0.25 on the left and
    // -0.25 on the right. Frame 3 lies between 0.5 and 0.25, which gives 0.375.
    EXPECT_FLOAT_EQ(out[2], 0.25f);
    EXPECT_FLOAT_EQ(out[3], -0.25f);
    EXPECT_FLOAT_EQ(out[4], 0.5f);
    EXPECT_FLOAT_EQ(out[5], -0.5f);
    EXPECT_FLOAT_EQ(out[6], 0.375f);
    voice->destroy();
}

// Byte 128 is the zero line and the scale is 1/128: 192 gives 64 / 128 = 0.5 and 64 gives -0.5.
// The highest byte, 255, stops just short of 1.
TEST_F(AudioMixer, EightBitSamplesAreUnsigned) {
    const std::vector<std::uint8_t> data = {128, 192, 64, 255};
    AudioFormat format = pcm16(1, 48000);
    format.encoding = AudioEncoding::Pcm8;
    CountingCallback callback;
    AudioSourceVoice* voice = voiceOver(data, format, callback);
    voice->start();
    const std::vector<float> out = render(4);
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[2], 0.5f);
    EXPECT_FLOAT_EQ(out[4], -0.5f);
    EXPECT_FLOAT_EQ(out[6], 127.0f / 128.0f);
    voice->destroy();
}

// At 44100 Hz the 100 source frames last about 108.8 output frames, so the end falls inside the
// second block of 64 and not the first. The third block must be exactly zero and must not report
// the end again.
TEST_F(AudioMixer, EndIsReportedOnceAndThenSilence) {
    const auto data = pcm16Data(std::vector<std::int16_t>(100, 1000));
    CountingCallback callback;
    AudioSourceVoice* voice = voiceOver(data, pcm16(1, 44100), callback);
    voice->start();
    render(64);
    EXPECT_EQ(callback.ends.load(), 0);
    render(64);
    EXPECT_EQ(callback.ends.load(), 1);
    EXPECT_EQ(voice->buffersQueued(), 0);
    const std::vector<float> out = render(64);
    for (float v : out) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(callback.ends.load(), 1);
    voice->destroy();
}

// The loop region repeats for ever: frames 0..3 once, then 2..3 again and again.
TEST_F(AudioMixer, LoopRegionRepeatsForEver) {
    const auto data = pcm16Data({100, 200, 300, 400, 500});
    CountingCallback callback;
    AudioBuffer loop;
    loop.loops = true;
    // Both loop values count frames: begin 2 and length 2 cover frames 2 and 3, so the sample 500
    // in frame 4 is never heard.
    loop.loopBegin = 2;
    loop.loopLength = 2;
    AudioSourceVoice* voice = voiceOver(data, pcm16(1, 48000), callback, loop);
    voice->start();
    const std::vector<float> out = render(9);
    const int expected[] = {100, 200, 300, 400, 300, 400, 300, 400, 300};
    for (int i = 0; i < 9; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i] / 32768.0f) << i;
    // Another 409600 frames of looping must not bring an end report.
    for (int i = 0; i < 100; ++i) render(4096);
    EXPECT_EQ(callback.ends.load(), 0);
    voice->destroy();
}

// A region of 1000 frames from frame 1 is cut off at the data's three frames, so frames 1 and 2
// repeat: 200, 300, 200, 300.
TEST_F(AudioMixer, LoopReachingPastTheDataEndsWithIt) {
    const auto data = pcm16Data({100, 200, 300});
    CountingCallback callback;
    AudioBuffer loop;
    loop.loops = true;
    loop.loopBegin = 1;
    loop.loopLength = 1000;
    AudioSourceVoice* voice = voiceOver(data, pcm16(1, 48000), callback, loop);
    voice->start();
    const std::vector<float> out = render(5);
    const int expected[] = {100, 200, 300, 200, 300};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(out[2 * i], expected[i] / 32768.0f) << i;
    voice->destroy();
}

// The three frames rendered first use up samples 1 to 3. The four silent frames while stopped must
// not use up any more, so playing resumes at sample 4.
TEST_F(AudioMixer, StopKeepsThePosition) {
    const auto data = pcm16Data({1, 2, 3, 4, 5, 6, 7, 8});
    CountingCallback callback;
    AudioSourceVoice* voice = voiceOver(data, pcm16(1, 48000), callback);
    voice->start();
    render(3);
    voice->stop();
    for (float v : render(4)) EXPECT_EQ(v, 0.0f);
    voice->start();
    const std::vector<float> out = render(2);
    EXPECT_FLOAT_EQ(out[0], 4 / 32768.0f);
    EXPECT_FLOAT_EQ(out[2], 5 / 32768.0f);
    voice->destroy();
}

TEST_F(AudioMixer, VolumeAppliesFromTheNextBlockAndTheSumIsClamped) {
    const auto data = pcm16Data(std::vector<std::int16_t>(64, 24576));  // 0.75
    CountingCallback a, b;
    AudioSourceVoice* first = voiceOver(data, pcm16(1, 48000), a);
    AudioSourceVoice* second = voiceOver(data, pcm16(1, 48000), b);
    first->start();
    second->start();
    // Two voices at 0.75 add up to 1.5, which the mixer clamps to 1. With the new volumes the sum
    // is 0.75 * 0.5 + 0.75 * 0 = 0.375.
    EXPECT_FLOAT_EQ(render(4)[0], 1.0f);
    first->setVolume(0.5f);
    second->setVolume(0.0f);
    EXPECT_FLOAT_EQ(render(4)[0], 0.375f);
    EXPECT_FLOAT_EQ(first->volume(), 0.5f);
    first->destroy();
    second->destroy();
}

// A running voice refuses the flush. Once stopped, the flush empties the queue at once, but the
// end is counted only after a further render, since flushBuffers does not call the callback
// itself.
TEST_F(AudioMixer, FlushOnlyWhileStoppedAndItsEndIsReported) {
    const auto data = pcm16Data(std::vector<std::int16_t>(1000, 1));
    CountingCallback callback;
    AudioSourceVoice* voice = voiceOver(data, pcm16(1, 48000), callback);
    voice->start();
    render(10);
    EXPECT_FALSE(voice->flushBuffers());
    voice->stop();
    EXPECT_TRUE(voice->flushBuffers());
    EXPECT_EQ(voice->buffersQueued(), 0);
    render(10);
    EXPECT_EQ(callback.ends.load(), 1);
    voice->destroy();
}

// A flushed buffer's end is still pending when the voice goes: it must never be reported.
TEST_F(AudioMixer, DestroyDropsAPendingEnd) {
    const auto data = pcm16Data(std::vector<std::int16_t>(1000, 1));
    CountingCallback callback;
    AudioSourceVoice* voice = voiceOver(data, pcm16(1, 48000), callback);
    voice->start();
    render(10);
    voice->stop();
    voice->flushBuffers();
    voice->destroy();
    // This render is the mixer's chance to deliver the dropped end, so the count means something
    // only after it.
    render(10);
    EXPECT_EQ(callback.ends.load(), 0);
}

// With every slot taken, a further request gets null and no voice is pushed out. A destroyed
// voice's slot is handed out again at the same address.
TEST_F(AudioMixer, SlotsAreReusedAfterDestroy) {
    CountingCallback callback;
    std::vector<AudioSourceVoice*> voices;
    for (int i = 0; i < platform::AudioMixer::kVoiceSlots; ++i) {
        voices.push_back(engine_->createSourceVoice(pcm16(1, 48000), &callback));
        ASSERT_NE(voices.back(), nullptr);
    }
    EXPECT_EQ(engine_->createSourceVoice(pcm16(1, 48000), &callback), nullptr);
    voices[5]->destroy();
    EXPECT_EQ(engine_->createSourceVoice(pcm16(1, 48000), &callback), voices[5]);
    // voices[5] now points at the voice made last, so this loop destroys each live voice exactly
    // once.
    for (AudioSourceVoice* voice : voices) voice->destroy();
}

TEST(AudioFormatCheck, RefusesWhatTheMixerCannotPlay) {
    AudioFormat adpcm = pcm16(1, 22050);
    adpcm.encoding = AudioEncoding::MsAdpcm;
    adpcm.blockAlign = 256;
    // The largest count that fits: a mono block starts with a 7-byte header that itself holds two
    // samples, and the other 249 bytes hold two nibbles each, so 2 + 498 = 500.
    adpcm.samplesPerBlock = 500;
    adpcm.coefficientCount = 7;
    const struct {
        const char* name;
        AudioFormat format;
        bool playable;
    } cases[] = {
        {"mono", pcm16(1, 44100), true},
        {"no channel", pcm16(0, 44100), false},
        {"three channels", pcm16(3, 44100), false},
        {"rate 0", pcm16(2, 0), false},
        {"adpcm", adpcm, true},
        {"adpcm block too small for its samples",
         [&] {
             // Each refused ADPCM case copies the playable format and changes one field, so the
             // refusal can be traced to that field.
             auto f = adpcm;
             f.samplesPerBlock = 501;
             return f;
         }(),
         false},
        {"adpcm block only a header",
         [&] {
             auto f = adpcm;
             f.blockAlign = 7;
             return f;
         }(),
         false},
        {"adpcm without predictors",
         [&] {
             auto f = adpcm;
             f.coefficientCount = 0;
             return f;
         }(),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::isPlayableFormat(c.format), c.playable) << c.name;
}

// Predictor 0 (256, 0) repeats the last sample plus nibble * delta; the step adapts after each.
TEST(AdpcmBlock, DecodesHeaderSamplesAndNibbles) {
    AudioFormat format = pcm16(1, 22050);
    format.encoding = AudioEncoding::MsAdpcm;
    // Seven header bytes and two bytes of nibbles, which makes 2 + 4 = 6 samples.
    format.blockAlign = 9;
    format.samplesPerBlock = 6;
    format.coefficientCount = 1;
    format.coefficients[0] = {256, 0};
    // predictor 0, delta 16, sample1 100, sample2 50, then nibbles 1, 0, 15, 0
    const std::uint8_t block[9] = {0, 16, 0, 100, 0, 50, 0, 0x10, 0xF0};
    std::int16_t out[6];
    platform::decodeAdpcmBlock(format, block, sizeof block, out);
    // The header's second sample is the older one, so it comes out first. After that each byte
    // gives its high nibble before its low one: 0x10 is read as 1, then 0.
    EXPECT_EQ(out[0], 50);
    EXPECT_EQ(out[1], 100);
    EXPECT_EQ(out[2], 116);  // 100 + 1 * 16; the step stays 16
    EXPECT_EQ(out[3], 116);
    EXPECT_EQ(out[4], 100);  // nibble 15 is -1
    EXPECT_EQ(out[5], 100);
}

// The content writers' MS ADPCM file decodes, block by block as the mixer decodes it with the
// predictors its "fmt " chunk lists, to its samples within 1/30 of their power in error (a
// nibble read the wrong way round, a header sample swapped or a predictor misnamed is noise),
// over a plucked chord, silence and a full-scale square; "fact" holds the samples' count.
TEST(AdpcmBlock, DecodesTheContentWritersFileCloseToItsSamples) {
    std::vector<std::int16_t> samples;
    for (int i = 0; i < 4000; ++i) {
        const double t = i / 8000.0;
        // Three sines of 9000 reach at most 27000, so the cast to 16 bits can't overflow.
        samples.push_back(
            std::int16_t(9000 * std::exp(-3 * t) *
                         (std::sin(2 * M_PI * 220 * t) + std::sin(2 * M_PI * 277 * t) +
                          std::sin(2 * M_PI * 330 * t))));
    }
    samples.resize(5000, 0);
    // The square flips every 20 samples, starting low, and brings the total to 5000 + 1234 = 6234
    // samples.
    for (int i = 0; i < 1234; ++i) samples.push_back(i / 20 % 2 ? 32767 : -32768);
    const std::vector<std::uint8_t> file = writeMsAdpcmWave(8000, samples);
    // The chunks after "RIFF", size, "WAVE".
    std::map<std::string, std::vector<std::uint8_t>> chunks;
    for (std::size_t at = 12; at + 8 <= file.size();) {
        // The size is stored low byte first. The top byte is widened to unsigned before its shift,
        // as shifting it by 24 as an int could run into the sign bit.
        const std::uint32_t size = file[at + 4] | file[at + 5] << 8 | file[at + 6] << 16 |
                                   std::uint32_t(file[at + 7]) << 24;
        // Keeps the copy below from reading beyond the file when a chunk claims more bytes than
        // are left.
        ASSERT_LE(at + 8 + size, file.size());
        chunks[std::string(file.begin() + std::ptrdiff_t(at),
                           file.begin() + std::ptrdiff_t(at + 4))]
            .assign(file.begin() + std::ptrdiff_t(at + 8),
                    file.begin() + std::ptrdiff_t(at + 8 + size));
        // A chunk of odd size is followed by a pad byte that its size leaves out: size 5 moves on
        // by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    // A missing chunk shows up here as an empty vector, which the size check then catches. The
    // reference stays good while further chunks are looked up, because a map does not move its
    // elements.
    const std::vector<std::uint8_t>& fmt = chunks["fmt "];
    // The predictor pairs start at byte 22 and take four bytes each, so seven of them end at 22 +
    // 28 = 50.
    ASSERT_GE(fmt.size(), 50u);
    auto u16 = [&](std::size_t at) { return std::uint16_t(fmt[at] | fmt[at + 1] << 8); };
    ASSERT_EQ(u16(0), 2);
    AudioFormat format;
    format.encoding = AudioEncoding::MsAdpcm;
    format.channels = u16(2);
    format.blockAlign = u16(12);
    format.samplesPerBlock = u16(18);
    format.coefficientCount = u16(20);
    // The decode buffer below has room for samplesPerBlock values, which is enough for one channel
    // only.
    ASSERT_EQ(format.channels, 1);
    ASSERT_EQ(format.coefficientCount, 7);
    for (int i = 0; i < 7; ++i)
        format.coefficients[i] = {std::int16_t(u16(22 + 4 * std::size_t(i))),
                                  std::int16_t(u16(24 + 4 * std::size_t(i)))};
    const std::vector<std::uint8_t>& fact = chunks["fact"];
    ASSERT_EQ(fact.size(), 4u);
    EXPECT_EQ(fact[0] | fact[1] << 8 | fact[2] << 16, int(samples.size()));
    const std::vector<std::uint8_t>& data = chunks["data"];
    ASSERT_EQ(data.size() % format.blockAlign, 0u);
    std::vector<std::int16_t> decoded;
    std::vector<std::int16_t> block(format.samplesPerBlock);
    for (std::size_t at = 0; at < data.size(); at += format.blockAlign) {
        platform::decodeAdpcmBlock(format, data.data() + at, format.blockAlign, block.data());
        decoded.insert(decoded.end(), block.begin(), block.end());
    }
    // The error loop indexes decoded by the sample count, so it must be at least that long. What
    // the last block adds as filling must stay under one block.
    ASSERT_GE(decoded.size(), samples.size());
    EXPECT_LT(decoded.size(), samples.size() + format.samplesPerBlock);
    double power = 0, error = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        power += double(samples[i]) * samples[i];
        error += (double(decoded[i]) - samples[i]) * (double(decoded[i]) - samples[i]);
    }
    std::printf("[ adpcm    ] signal to error %.1f dB\n", 10 * std::log10(power / error));
    // A factor of 30 is about 14.8 dB in the line printed above.
    EXPECT_LT(error * 30, power);
}

// Voices made, played, flushed and destroyed while another thread mixes: after destroy returns
// no callback may run. Also run under the thread checker.
TEST_F(AudioMixer, DestroyWhileAnotherThreadMixes) {
    const auto data = pcm16Data(std::vector<std::int16_t>(64, 1000));
    std::atomic<bool> quit{false};
    std::atomic<int> blocks{0};
    std::thread mixer([&] {
        // 256 floats are 128 frames, while a voice's 64 frames at 44100 Hz last about 70, so a
        // voice can start and end within a single block.
        std::vector<float> out(256);
        while (!quit.load()) {
            engine_->render(out);
            blocks.fetch_add(1);
        }
    });
    // Built at its final size, because atomics can't be moved and the voices keep being given
    // addresses of its elements.
    std::vector<CountingCallback> callbacks(200);
    int ended = 0;
    for (std::size_t i = 0; i < callbacks.size(); ++i) {
        CountingCallback& callback = callbacks[i];
        AudioSourceVoice* voice = voiceOver(data, pcm16(1, 44100), callback);
        voice->start();
        // Let some voices play to their end, stop and flush others, destroy the rest at once.
        if (i % 3 == 0) {
            while (callback.ends.load() == 0) std::this_thread::yield();
            ++ended;
        } else if (i % 3 == 1) {
            voice->stop();
            voice->flushBuffers();
        }
        voice->destroy();
        // Must follow destroy(): set any earlier, the flag would also count ends that are still
        // allowed while destroy() is running.
        callback.destroyed.store(true);
    }
    // One block may already be under way when the count is read. The second one after it begins
    // with all voices destroyed, so a late callback has had a whole render in which to show
    // itself.
    const int seen = blocks.load();
    while (blocks.load() < seen + 2) std::this_thread::yield();
    quit.store(true);
    // The thread must be finished before the counts are added up and before the callbacks and the
    // engine go away.
    mixer.join();
    int afterDestroy = 0;
    for (const CountingCallback& c : callbacks) afterDestroy += c.afterDestroy.load();
    EXPECT_EQ(afterDestroy, 0);
    // Indices 0, 3, ... 198 are the ones waited for, which makes 67.
    EXPECT_EQ(ended, 67);
}
}  // namespace

namespace {
// The device engine opens on SDL's dummy driver (which pulls the mixer on its own thread) and
// answers null when the driver cannot start.
TEST(SdlAudioEngine, OpensOnADeviceAndIsNullWithout) {
    const char* saved = std::getenv("SDL_AUDIODRIVER");
    // Copied at once, because setenv may invalidate the pointer from getenv. After this, saved
    // serves only to tell whether the variable was set.
    const std::string previous = saved ? saved : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        std::unique_ptr<platform::AudioEngine> engine = platform::openAudioEngine();
        ASSERT_NE(engine, nullptr);
        EXPECT_GT(engine->outputRate(), 0u);
        CountingCallback callback;
        const auto data = pcm16Data(std::vector<std::int16_t>(64, 1000));
        AudioSourceVoice* voice = engine->createSourceVoice(pcm16(1, 22050), &callback);
        ASSERT_NE(voice, nullptr);
        voice->submitBuffer({data.data(), data.size()});
        voice->start();
        // Callback and data are declared after the engine and so die before it. The voice has to
        // go first, while SDL's thread may still be pulling blocks.
        voice->destroy();
    }
    // SDL has no driver of this name, so the audio subsystem can't start.
    setenv("SDL_AUDIODRIVER", "ambrelle-none", 1);
    EXPECT_EQ(platform::openAudioEngine(), nullptr);
    // Puts the variable back for the tests that run later in this process; one that was unset is
    // removed again rather than left empty.
    if (saved) {
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}
}  // namespace
