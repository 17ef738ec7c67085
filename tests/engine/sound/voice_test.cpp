/*
 * Drives voices through a sound system on the null audio engine, with mixing and time both under
 * the test's control. In most tests render() makes the mixer consume frames and advance() moves
 * the clock and runs an update, which is where ended sounds and fades take effect on a voice. The
 * two are independent, so a test can mix without time passing, or let time pass without mixing.
 * The last tests put the mixer on its own thread and run with no engine.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/sound/audio_behavior.h"
#include "engine/sound/voice_implementer.h"
#include "sound_test_support.h"

namespace {
// The first of the upper eight of the fixture's sixteen channels, so kEffect + 7 is the last one
// with a voice.
constexpr int kEffect = 8;

class RVoicePlayback : public SoundSystemTest {};

TEST_F(RVoicePlayback, OneShotEndsAndLeavesTheChannelFree) {
    RRef<RSoundData> sound = makeSound(100);
    ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
    EXPECT_EQ(sound->startedCount(), 1);
    EXPECT_NE(system_.findFreeChannel(kEffect, 1), kEffect);
    // 64 frames leave 36 of the 100 unplayed; the second render brings the total to 128 and passes
    // the end. The voice lets go of the sound in the update that follows, not during the mix.
    render(64);
    advance(1);
    EXPECT_EQ(voice(kEffect).sound(), sound) << "still playing after 64 of 100 frames";
    render(64);
    advance(1);
    EXPECT_EQ(voice(kEffect).sound(), nullptr);
    EXPECT_EQ(voice(kEffect).implementer(), nullptr);
    EXPECT_EQ(sound->startedCount(), 0);
    EXPECT_EQ(system_.findFreeChannel(kEffect, 1), kEffect);
}

TEST_F(RVoicePlayback, LoopingSoundNeverEnds) {
    RRef<RSoundData> sound = makeSound(100, true, 20, 80);
    ASSERT_TRUE(sound->info().hasLoop);
    ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
    // Mixes 50,000 frames from a sound of 100, far more than one pass could supply. The final
    // output of 0.25 is the constant sample 8192 / 32768, which shows that the voice is still
    // audible and not merely still assigned.
    for (int i = 0; i < 50; ++i) {
        render(1000);
        advance(16);
    }
    EXPECT_EQ(voice(kEffect).sound(), sound);
    EXPECT_FLOAT_EQ(lastOut_[0], 0.25f);
}

// The fade is heard: the mixer's output follows the voice's applied volume.
TEST_F(RVoicePlayback, StopFadesOverAtLeast16MsThenEnds) {
    RRef<RSoundData> sound = makeSound(48000);
    ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
    voice(kEffect).stop(0);
    EXPECT_TRUE(voice(kEffect).isStopping());
    EXPECT_TRUE(voice(kEffect).isFading());
    // A stop of 0 ms is stretched to 16, so 8 ms is halfway and the volume is 0.5. The mixed
    // sample is then 0.25 x 0.5 = 0.125.
    advance(8);
    EXPECT_FLOAT_EQ(voice(kEffect).appliedVolume(), 0.5f);
    render(4);
    EXPECT_FLOAT_EQ(lastOut_[0], 0.125f);
    EXPECT_EQ(system_.findFreeChannel(kEffect, 1), -1) << "a fading voice is busy";
    // Brings the fade to 15 ms, one short of its end; the next millisecond completes it.
    advance(7);
    EXPECT_EQ(voice(kEffect).sound(), sound) << "ended before 16 ms";
    advance(1);
    EXPECT_EQ(voice(kEffect).sound(), nullptr);
    EXPECT_FALSE(voice(kEffect).isStopping());
    // The sound is gone already, but one more update is allowed before the fade's behaviours must
    // be gone as well.
    advance(1);
    EXPECT_EQ(audioBehaviorCount(), 0);
}

TEST_F(RVoicePlayback, SecondStopAndStopOfAnIdleVoiceDoNothing) {
    RRef<RSoundData> sound = makeSound(48000);
    voice(kEffect).stop(100);
    EXPECT_EQ(audioBehaviorCount(), 0);
    ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
    voice(kEffect).stop(100);
    const int behaviours = audioBehaviorCount();
    voice(kEffect).stop(10);
    EXPECT_EQ(audioBehaviorCount(), behaviours);
    // Had the second stop been taken, its fade would be over by 50 ms and the sound gone. At 50 of
    // 100 ms the first fade still holds it.
    advance(50);
    EXPECT_EQ(voice(kEffect).sound(), sound) << "the second stop's shorter fade was taken";
}

TEST_F(RVoicePlayback, StartOnABusyChannelStopsTheOldSoundAtOnce) {
    RRef<RSoundData> first = makeSound(48000);
    RRef<RSoundData> second = makeSound(48000);
    ASSERT_TRUE(system_.playOnChannel(kEffect, first, 1.0f));
    ASSERT_TRUE(system_.playOnChannel(kEffect, second, 0.5f));
    // Replacing a sound skips the fade: the first one's count drops at once, without an update,
    // and the voice is not left in a stopping state.
    EXPECT_EQ(first->startedCount(), 0);
    EXPECT_EQ(voice(kEffect).sound(), second);
    EXPECT_FALSE(voice(kEffect).isStopping());
    EXPECT_FLOAT_EQ(voice(kEffect).volume(), 0.5f);
}

// One instance of a sound at a time, unless the older one has played less than 1/60 s.
TEST_F(RVoicePlayback, OneInstanceRule) {
    // 1/60 s is about 16.7 ms, so 16 falls just below the limit and 20 above it.
    const struct {
        std::uint32_t playedMs;
        bool olderStops;
    } cases[] = {{20, true}, {16, false}, {0, false}};
    for (const auto& c : cases) {
        RRef<RSoundData> sound = makeSound(48000);
        ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
        // Moves the clock without an update, so nothing but the second play can stop the older
        // voice.
        g_testClockMs += c.playedMs;
        ASSERT_TRUE(system_.playOnChannel(kEffect + 1, sound, 1.0f));
        EXPECT_EQ(voice(kEffect).isStopping(), c.olderStops) << c.playedMs;
        EXPECT_EQ(voice(kEffect + 1).sound(), sound);
        // The result follows the time played. After 20 ms the older channel is found even though
        // it is stopping; after 16 or 0 ms neither channel is found, although both hold the sound.
        EXPECT_EQ(system_.findChannelPlaying(sound.get()), c.olderStops ? kEffect : -1);
        voice(kEffect).stopNow();
        voice(kEffect + 1).stopNow();
    }
}

TEST_F(RVoicePlayback, PauseKeepsThePosition) {
    std::vector<std::int16_t> ramp(1000);
    // Each sample equals its own index, so an output value tells which frame the mixer has
    // reached.
    for (std::size_t i = 0; i < ramp.size(); ++i) ramp[i] = std::int16_t(i);
    RRef<RSoundData> sound = makeRef<RSoundData>();
    ASSERT_TRUE(sound->openBlock(blockOf(writePcmWave(1, 48000, 16, pcm16Bytes(ramp))), 2));
    ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
    render(10);
    g_testClockMs += 100;
    voice(kEffect).setPaused(true);
    // The repeated call must change nothing. The same is checked for resuming below, where a
    // second call must not shift the position.
    voice(kEffect).setPaused(true);
    EXPECT_FLOAT_EQ(voice(kEffect).playPosition(), 0.1f);
    // The 500 ms spent paused do not count: the position stays at 0.1 s, and 50 ms after resuming
    // it reads 0.15 s.
    g_testClockMs += 500;
    render(10);
    EXPECT_EQ(lastOut_[0], 0.0f);
    EXPECT_FLOAT_EQ(voice(kEffect).playPosition(), 0.1f);
    voice(kEffect).setPaused(false);
    voice(kEffect).setPaused(false);
    g_testClockMs += 50;
    EXPECT_FLOAT_EQ(voice(kEffect).playPosition(), 0.15f);
    // Ten frames were mixed before the pause, so the next sample is number 10. The silent render
    // in between used up none of the sound.
    render(1);
    EXPECT_FLOAT_EQ(lastOut_[0], 10 / 32768.0f);
    system_.pauseMusicChannel();  // channel 0 plays nothing: no effect
    EXPECT_FALSE(voice(0).isPaused());
}

// Both fades step the one fade volume; the first one deleted ends fading for both, and the
// voice then sounds at the target of the fade made last.
TEST_F(RVoicePlayback, TwoFadesTogether) {
    RRef<RSoundData> sound = makeSound(48000 * 4);
    ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
    voice(kEffect).fadeVolume(0.5f, 100);
    voice(kEffect).fadeVolume(0.2f, 200);
    EXPECT_EQ(audioBehaviorCount(), 2);
    advance(50);
    EXPECT_TRUE(voice(kEffect).isFading());
    // At 50 ms the older fade stands at 1 - 0.5 x 50/100 = 0.75 and the newer one at 1 - 0.8 x
    // 50/200 = 0.8. Reading 0.75 shows that the older one wrote last.
    EXPECT_FLOAT_EQ(voice(kEffect).currentFadeVolume(), 0.75f) << "the older fade runs last";
    // Reaches 101 ms, just past the older fade's 100. The volume goes straight to 0.2, although
    // the newer fade is only about halfway through its 200 ms.
    advance(51);
    EXPECT_EQ(audioBehaviorCount(), 1);
    EXPECT_FALSE(voice(kEffect).isFading());
    EXPECT_FLOAT_EQ(voice(kEffect).appliedVolume(), 0.2f);
    advance(100);
    advance(1);
    EXPECT_EQ(audioBehaviorCount(), 0);
    EXPECT_FLOAT_EQ(voice(kEffect).appliedVolume(), 0.2f);
}

// A stop flushes the buffer before the source voice goes: the flushed buffer's end is skipped,
// and a later start plays the sound to its own end.
TEST_F(RVoicePlayback, FlushedEndIsSkippedThenTheReplayEnds) {
    RRef<RSoundData> sound = makeSound(100);
    // Uses the implementer directly, without a voice or an update, so that takeEvent shows exactly
    // what the mixer reported.
    RVoiceImplementer implementer(sound);
    ASSERT_TRUE(implementer.createSourceVoice());
    implementer.start();
    render(10);
    implementer.stopAndFlush();
    // Gives the mixer a chance to handle the flushed buffer, so that a wrongly reported end would
    // show up in the next check.
    render(10);
    EXPECT_EQ(implementer.takeEvent(), RVoiceImplementer::kNoEvent);
    implementer.start();
    render(200);
    EXPECT_EQ(implementer.takeEvent(), RVoiceImplementer::kEnded);
}

TEST_F(RVoicePlayback, StopNowAfterTheEndOrBeforeAnyMix) {
    for (const bool playedToEnd : {false, true}) {
        RRef<RSoundData> sound = makeSound(100);
        ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
        // Mixes past the end without an update, so stopNow meets an end that the voice has not yet
        // handled. In the other round, stopNow comes before the mixer has run at all.
        if (playedToEnd) render(200);
        voice(kEffect).stopNow();
        EXPECT_EQ(voice(kEffect).sound(), nullptr);
        render(200);
        // The next sound on the voice must not be ended by anything left of the first.
        RRef<RSoundData> next = makeSound(48000);
        ASSERT_TRUE(system_.playOnChannel(kEffect, next, 1.0f));
        render(100);
        advance(1);
        EXPECT_EQ(voice(kEffect).sound(), next) << playedToEnd;
        voice(kEffect).stopNow();
    }
}

TEST_F(RVoicePlayback, ReleaseDestroysTheSourceVoiceAndEndsItsBehaviours) {
    RRef<RSoundData> sound = makeSound(48000);
    ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
    // Leaves a 100 ms fade running when the voice is released. The later update at 200 ms must
    // cope with a voice that no longer has an implementer, and the fade must be gone afterwards.
    voice(kEffect).stop(100);
    voice(kEffect).release();
    EXPECT_FALSE(voice(kEffect).isActive());
    EXPECT_EQ(voice(kEffect).implementer(), nullptr);
    render(100);
    advance(200);
    EXPECT_EQ(audioBehaviorCount(), 0);
}

TEST_F(RVoicePlayback, FindFreeChannelWithEveryEffectChannelBusy) {
    RRef<RSoundData> sounds[8];
    for (int i = 0; i < 8; ++i) {
        // Every channel gets a sound of its own, so the one-instance rule plays no part.
        sounds[i] = makeSound(48000);
        ASSERT_TRUE(system_.playOnChannel(kEffect + i, sounds[i], 1.0f));
    }
    EXPECT_EQ(system_.findFreeChannel(8, 8), -1);
    // The search starts at the first argument and covers as many channels as the second says.
    // Channels 2 to 7 are idle here, so it returns 2.
    EXPECT_EQ(system_.findFreeChannel(2, 8), 2);
    EXPECT_EQ(system_.findFreeChannel(16, 16), -1) << "channels without a voice are skipped";
}

// An MS ADPCM file plays through its "fmt " chunk's predictor table: predictor 0 adds nibble
// times the step (16, which stays) to the last sample.
TEST_F(RVoicePlayback, MsAdpcmWavePlaysItsDecodedSamples) {
    std::vector<std::uint8_t> block = {0, 16, 0, 200, 0, 100, 0};  // predictor, step, s1, s2
    // Fills the 9 bytes after the 7-byte header with nibbles of 1. That makes 18 samples, plus the
    // two stored in the header, for 20 in all.
    block.resize(16, 0x11);
    const std::vector<std::uint8_t> file =
        writeRiff("WAVE", {{"fmt ", waveFmtPayload(2, 1, 48000, 4, 16, msAdpcmExtension(20)), {}},
                           {"data", block, {}}});
    RRef<RSoundData> sound = makeRef<RSoundData>();
    ASSERT_TRUE(sound->openBlock(blockOf(file), SOUND_CODEC_PCM16));
    ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
    render(21);
    // The older header sample, 100, plays first and then 200. The output is interleaved stereo, so
    // frame i is read at index 2 * i.
    EXPECT_FLOAT_EQ(lastOut_[0], 100 / 32768.0f);
    EXPECT_FLOAT_EQ(lastOut_[2], 200 / 32768.0f);
    // Each nibble adds 16: frame 2 is 200 + 16 = 216 and frame 19 is 200 + 16 x 18 = 488. Frame
    // 20, at index 40, lies past the end and is silent.
    for (int i = 2; i < 20; ++i)
        EXPECT_FLOAT_EQ(lastOut_[2 * i], (200 + 16 * (i - 1)) / 32768.0f) << i;
    EXPECT_EQ(lastOut_[40], 0.0f);
}

// Recognised formats the mixer does not play: the start fails and the voice stays idle.
TEST_F(RVoicePlayback, UnplayableFormatsLeaveTheVoiceIdle) {
    const std::vector<std::uint8_t> ima = writeRiff(
        "WAVE", {{"fmt ", waveFmtPayload(17, 1, 22050, 4, 256), {}}, {"data", {1, 2, 3, 4}, {}}});
    const std::vector<std::uint8_t> cwav = {'C', 'W', 'A', 'V', 0, 0, 0, 0};
    for (const auto& bytes : {ima, cwav}) {
        RRef<RSoundData> sound = makeRef<RSoundData>();
        // Opening succeeds because the header is understood; the refusal comes later, when a voice
        // tries to start the sound.
        ASSERT_TRUE(sound->openBlock(blockOf(bytes), 0));
        EXPECT_FALSE(system_.playOnChannel(kEffect, sound, 1.0f));
        EXPECT_EQ(voice(kEffect).sound(), nullptr);
        EXPECT_EQ(sound->startedCount(), 0);
    }
}

TEST_F(RVoicePlayback, SoundStopFadesEveryVoiceThatPlaysIt) {
    RRef<RSoundData> sound = makeSound(48000);
    ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
    // The clock has not moved since the first play, so the one-instance rule leaves the older
    // voice running and both are there to be stopped.
    ASSERT_TRUE(system_.playOnChannel(kEffect + 1, sound, 1.0f));
    sound->stop(100, false);
    EXPECT_TRUE(voice(kEffect).isStopping());
    EXPECT_TRUE(voice(kEffect + 1).isStopping());
    // The immediate form takes effect on voices that are already fading and needs no update,
    // unlike a second stop on the voice itself, which is ignored.
    sound->stop(0, true);
    EXPECT_EQ(voice(kEffect).sound(), nullptr);
    EXPECT_EQ(voice(kEffect + 1).sound(), nullptr);
}

// The mixer reports the end on its own thread while the main thread updates. Also run under
// the thread checker.
TEST_F(RVoicePlayback, EndReportedFromTheMixingThread) {
    std::atomic<bool> quit{false};
    std::thread mixer([&] {
        std::vector<float> out(512);
        while (!quit.load()) engine_->render(out);
    });
    for (int round = 0; round < 20; ++round) {
        RRef<RSoundData> sound = makeSound(500);
        ASSERT_TRUE(system_.playOnChannel(kEffect, sound, 1.0f));
        // Ends when an update picks up the end that the mixer reported. A lost report would keep
        // this loop running forever.
        while (voice(kEffect).sound()) {
            system_.update();
            std::this_thread::yield();
        }
        EXPECT_EQ(sound->startedCount(), 0);
    }
    quit.store(true);
    mixer.join();
}

class NoAudioDevice : public SoundSystemTest {
protected:
    // The constructor runs before SetUp, which reads the flag to decide whether to start the
    // engine.
    NoAudioDevice() { withEngine_ = false; }
};

TEST_F(NoAudioDevice, EveryPlayFailsQuietly) {
    EXPECT_FALSE(system_.hasAudioEngine());
    // Being started does not depend on having an engine, so a game without sound output can still
    // call play and update; play simply returns false.
    EXPECT_TRUE(system_.isStarted());
    RRef<RSoundData> sound = makeSound(100);
    EXPECT_FALSE(system_.playOnChannel(kEffect, sound, 1.0f));
    EXPECT_EQ(voice(kEffect).sound(), nullptr);
    EXPECT_EQ(sound->startedCount(), 0);
    advance(16);
}
}  // namespace
