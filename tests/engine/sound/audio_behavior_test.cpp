/*
 * Checks delayed and gradual changes to a playing voice, fades and stops, against a test clock
 * that advance() moves in milliseconds. Each test plays a sound on one channel, queues behaviours
 * for its voice and moves the clock. The behaviour list is shared, so its count shows whether
 * finished entries have left.
 */
#include <gtest/gtest.h>

#include "engine/sound/audio_behavior.h"
#include "sound_test_support.h"

namespace {
constexpr int kChannel = 3;

class RAudioBehaviorRun : public SoundSystemTest {
protected:
    RVoice& playing() {
        sound_ = makeSound(48000 * 10);
        EXPECT_TRUE(system_.playOnChannel(kChannel, sound_, 1.0f));
        return voice(kChannel);
    }
    RRef<RSoundData> sound_;
};

TEST_F(RAudioBehaviorRun, FadeOfZeroDurationSetsItsEndAndFinishes) {
    RVoice& v = playing();
    addAudioBehavior(new RAudioBehavior_fade(1.0f, 0.3f, &v, 0));
    advance(0);
    EXPECT_FLOAT_EQ(v.currentFadeVolume(), 0.3f);
    EXPECT_EQ(audioBehaviorCount(), 0);
    EXPECT_FALSE(v.isFading());
}

TEST_F(RAudioBehaviorRun, RunsOnlyOnceItsDelayHasPassed) {
    RVoice& v = playing();
    // The list takes over the object and deletes it, so the pointer is used only before the
    // behaviour can run.
    auto* stop = new RAudioBehavior_stop(&v);
    addAudioBehavior(stop);
    stop->setDelay(50);
    advance(49);
    EXPECT_EQ(v.sound(), sound_);
    advance(1);
    EXPECT_EQ(v.sound(), nullptr);
}

// A stop whose voice ended by itself must not stop the next sound the voice plays.
TEST_F(RAudioBehaviorRun, StopOfAVoiceThatEndedEarlyNeverRuns) {
    RRef<RSoundData> shortSound = makeSound(100);
    ASSERT_TRUE(system_.playOnChannel(kChannel, shortSound, 1.0f));
    voice(kChannel).stop(100);
    render(200);
    advance(1);
    EXPECT_EQ(voice(kChannel).sound(), nullptr);
    RRef<RSoundData> next = makeSound(48000);
    ASSERT_TRUE(system_.playOnChannel(kChannel, next, 1.0f));
    advance(200);
    EXPECT_EQ(voice(kChannel).sound(), next);
    EXPECT_EQ(audioBehaviorCount(), 0);
}

TEST_F(RAudioBehaviorRun, ClockWrapBetweenStartAndUpdate) {
    // The clock starts 16 ms before its 32-bit wrap. After 50 ms it reads 34, and the unsigned
    // difference is still 50, half of the 100 ms fade.
    g_testClockMs = 0xFFFFFFF0u;
    RVoice& v = playing();
    v.fadeVolume(0.0f, 100);
    advance(50);
    EXPECT_FLOAT_EQ(v.currentFadeVolume(), 0.5f);
}

TEST_F(RAudioBehaviorRun, ShutdownDeletesEveryBehaviour) {
    RVoice& v = playing();
    v.fadeVolume(0.0f, 1000);
    v.stop(500);
    EXPECT_EQ(audioBehaviorCount(), 3);
    system_.releaseVoices();
    system_.shutdown();
    EXPECT_EQ(audioBehaviorCount(), 0);
    EXPECT_FALSE(system_.isStarted());
}
}  // namespace
