#include "game/app/game_sound_player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>

#include "engine/core/files/test_data_root.h"
#include "engine/core/util/byte_order.h"
#include "engine/graphics/rani_fixture.h"
#include "engine/sound/sound_bank.h"
#include "engine/sound/sound_test_support.h"
#include "game/app/bgm_table.h"
#include "game/app/chara_resource_cache.h"
#include "game/app/character_voice_table.h"
#include "game/app/narration_table.h"
#include "tools/content/memfs_writer.h"
#include "tools/content/rani_writer.h"
#include "tools/content/sound_bank_writer.h"
#include "tools/content/xwma_writer.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// A mono 48 kHz WAVE of that many frames whose samples all hold value.
Bytes wave(std::uint32_t frames, std::int16_t value) {
    return writePcmWave(1, 48000, 16, pcm16Bytes(std::vector<std::int16_t>(frames, value)));
}

// A bank of count entries, entry i a wave of value 100 + i; entry 0 empty.
Bytes bankOf(int count) {
    std::vector<SoundBankEntry> entries(static_cast<std::size_t>(count));
    for (int i = 1; i < count; ++i) entries[std::size_t(i)] = wave(4800, std::int16_t(100 + i));
    return writeSoundBank(entries);
}

class GameSoundPlayerTest : public SoundSystemTest {
protected:
    void SetUp() override {
        SoundSystemTest::SetUp();
        root_.emplace(std::string("GameSoundPlayer.") +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(root_->start());
    }
    void TearDown() override {
        player_.term();
        root_.reset();
        SoundSystemTest::TearDown();
    }
    void writeData(const std::string& path, const Bytes& bytes) { root_->write(path, bytes); }
    void initWithEffects() {
        writeData("/spec_win/sound/COMMON_SE.rarc", bankOf(kSoundEffectCount));
        ASSERT_TRUE(player_.init());
    }
    // The channels 8-15 whose voices hold a sound.
    int busyEffectChannels() {
        int busy = 0;
        for (int c = 8; c < 16; ++c) busy += voice(c).sound() != nullptr;
        return busy;
    }

    std::optional<TestDataRoot> root_;
    RRandomXor32 random_;
    LGameSoundPlayer player_{random_};
};

TEST_F(GameSoundPlayerTest, LoadsEveryEffectOfTheBank) {
    initWithEffects();
    EXPECT_EQ(player_.effectSound(0), nullptr);
    for (int id = 1; id < kSoundEffectCount; ++id) {
        const RRef<RSoundData>& sound = player_.effectSound(id);
        ASSERT_TRUE(sound && sound->hasData()) << id;
        EXPECT_EQ(readLe16(sound->info().data->data()), 100 + id) << id;
    }
}

TEST_F(GameSoundPlayerTest, WithoutTheBankNothingLoads) {
    EXPECT_FALSE(player_.init());
    EXPECT_FALSE(player_.isInitialised());
    player_.playSoundEffect(1);
    EXPECT_EQ(busyEffectChannels(), 0);
}

// Eight effects fill channels 8-15; a ninth is dropped, and a repeat fades the first instance,
// which keeps its channel while it fades.
TEST_F(GameSoundPlayerTest, EffectsDropWhenEveryEffectChannelIsBusy) {
    initWithEffects();
    for (int id = 1; id <= 8; ++id) player_.playSoundEffect(id);
    EXPECT_EQ(busyEffectChannels(), 8);
    player_.playSoundEffect(9);
    EXPECT_EQ(player_.effectSound(9)->startedCount(), 0);
    player_.playSoundEffect(1);
    EXPECT_TRUE(voice(8).isStopping());
    EXPECT_EQ(player_.effectSound(1)->startedCount(), 1);
    // Ids the cues and events may carry beyond the table change nothing.
    for (int id : {0, -1, kSoundEffectCount, 100000}) player_.playSoundEffect(id);
    EXPECT_EQ(busyEffectChannels(), 8);
}

TEST_F(GameSoundPlayerTest, EffectVolumeIsRowVolumeTimesEffectsTimesMaster) {
    initWithEffects();
    player_.setVolume(LSoundVolume::Effects, 0.5f);
    player_.setVolume(LSoundVolume::Master, 0.5f);
    player_.playSoundEffect(111);  // the one row at 200
    player_.playSoundEffect(1);
    EXPECT_FLOAT_EQ(voice(8).volume(), 200 * 0.003921569f * 0.25f);
    EXPECT_FLOAT_EQ(voice(9).volume(), 127 * 0.003921569f * 0.25f);
}

// Stopping every effect fades channels 8-15 alone: music, narration and character voices play
// on.
TEST_F(GameSoundPlayerTest, StopAllSoundEffectsLeavesOtherChannels) {
    initWithEffects();
    std::vector<RRef<RSoundData>> others;
    for (int channel : {0, 1, 2, 7}) {
        others.push_back(makeRef<RSoundData>());
        ASSERT_TRUE(others.back()->openBlock(blockOf(wave(48000, 5)), 0));
        ASSERT_TRUE(system_.playOnChannel(channel, others.back(), 1.0f));
    }
    for (int id = 1; id <= 8; ++id) player_.playSoundEffect(id);
    ASSERT_EQ(busyEffectChannels(), 8);
    player_.stopAllSoundEffects();
    for (int c = 8; c < 16; ++c) EXPECT_TRUE(voice(c).isStopping()) << c;
    for (int c : {0, 1, 2, 7}) EXPECT_FALSE(voice(c).isStopping()) << c;
}

class GameSoundPlayerMusic : public GameSoundPlayerTest {
protected:
    void SetUp() override {
        GameSoundPlayerTest::SetUp();
        writeData("/bgm/TRX_01.wav", wave(48000, 1000));
        writeData("/bgm/TRX_18.wav", wave(48000, 2000));
        initWithEffects();
        player_.setBgmArchive(createDirFileLoader(u"/bgm"));
    }
    // Held by the test, so that a new sound never takes a freed one's address.
    RRef<RSoundData> music() { return voice(0).sound(); }
};

// The same id keeps the track; another id, or the same one after a stop, starts anew.
TEST_F(GameSoundPlayerMusic, SwitchingKeepsOrRestartsByTheRules) {
    player_.playBgm(1);
    const RRef<RSoundData> first = music();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(player_.isBgmPlaying());
    player_.playBgm(1);
    EXPECT_EQ(music(), first);
    EXPECT_FALSE(voice(0).isStopping());

    player_.playBgm(19);
    ASSERT_NE(music(), nullptr);
    EXPECT_NE(music(), first);
    EXPECT_EQ(player_.currentBgmId(), 19);

    player_.stopBgm(500);
    EXPECT_EQ(player_.currentBgmId(), 0);
    EXPECT_TRUE(voice(0).isStopping());
    const RRef<RSoundData> fading = music();
    player_.playBgm(19);  // stopped at once, then started again
    ASSERT_NE(music(), nullptr);
    EXPECT_NE(music(), fading);
    EXPECT_FALSE(voice(0).isStopping());

    // BGM_19 has no file: the track stops, nothing plays, the id stays current.
    player_.playBgm(20);
    EXPECT_EQ(music(), nullptr);
    EXPECT_EQ(player_.currentBgmId(), 20);
    EXPECT_FALSE(player_.isBgmPlaying());
    // A file that is not in the archive: silent, current.
    player_.playBgm(2);
    EXPECT_EQ(music(), nullptr);
    EXPECT_EQ(player_.currentBgmId(), 2);
}

TEST_F(GameSoundPlayerMusic, VolumeFollowsMusicMasterAndFade) {
    player_.setVolume(LSoundVolume::Music, 0.5f);
    player_.playBgm(1);
    const float base = 115 * 0.003921569f;
    EXPECT_FLOAT_EQ(voice(0).volume(), base * 0.5f);
    player_.setVolume(LSoundVolume::Master, 0.5f);
    player_.refreshBgmVolume(2);  // effects: no change to the music
    EXPECT_FLOAT_EQ(voice(0).volume(), base * 0.5f);
    player_.refreshBgmVolume(0);
    EXPECT_FLOAT_EQ(voice(0).volume(), base * 0.25f);
    player_.setVolume(LSoundVolume::Music, 1.0f);
    player_.resetBgmFade();
    EXPECT_FLOAT_EQ(voice(0).volume(), base * 0.5f);
}

class GameSoundPlayerVoices : public GameSoundPlayerTest {
protected:
    void SetUp() override {
        GameSoundPlayerTest::SetUp();
        initWithEffects();
        bank_ = blockOf(bankOf(40));
    }
    // The bank entry a voice's sound was opened from.
    int entryOf(const RRef<RSoundData>& sound) {
        if (!sound) return -1;
        return readLe16(sound->info().data->data()) - 100;
    }
    std::vector<int> picks(std::uint32_t seed, int row, int kind, int count) {
        random_.seed(seed);
        std::vector<int> out;
        for (int i = 0; i < count; ++i) {
            out.push_back(entryOf(player_.getCharacterVoiceSound(row, kind, bank_, 0)));
            player_.clearCharacterVoiceList();
        }
        return out;
    }
    RRef<RMemBlock> bank_;
};

// Row 1 kind 2 lists (5, 6, 7): each may come, and one seed gives one sequence.
TEST_F(GameSoundPlayerVoices, AlternativesAreReproducibleFromTheSeed) {
    const std::vector<int> first = picks(7, 1, 2, 30);
    EXPECT_EQ(picks(7, 1, 2, 30), first);
    EXPECT_EQ(std::set<int>(first.begin(), first.end()), (std::set<int>{5, 6, 7}));
    EXPECT_NE(picks(8, 1, 2, 30), first);
    // A single entry is taken without a draw; kind 0 names the empty entry 0.
    EXPECT_EQ(picks(7, 0, 3, 3), (std::vector<int>{5, 5, 5}));
    EXPECT_EQ(picks(7, 1, 0, 1), (std::vector<int>{-1}));
    EXPECT_EQ(picks(7, 1, 31, 1), (std::vector<int>{-1}));  // beyond the row's kinds
    EXPECT_EQ(picks(7, 62, 1, 1), (std::vector<int>{-1}));  // beyond the table
    EXPECT_EQ(picks(7, 8, 35, 1), (std::vector<int>{35}));  // a single-entry kind
}

TEST_F(GameSoundPlayerVoices, SameRowAndKindStopsTheVoiceBefore) {
    player_.playCharacterVoice(0, 1, bank_, 0);
    ASSERT_NE(voice(2).sound(), nullptr);
    player_.playCharacterVoice(0, 1, bank_, 0);
    EXPECT_TRUE(voice(2).isStopping());
    EXPECT_NE(voice(3).sound(), nullptr);
    // The owner's other voice is stopped too.
    player_.playCharacterVoice(0, 2, bank_, 9);
    player_.playCharacterVoice(0, 4, bank_, 9);
    EXPECT_TRUE(voice(4).isStopping());
    EXPECT_FLOAT_EQ(voice(5).volume(), 0.8f);
}

// The list holds 32 voices while their sounds live: a 33rd finds no entry until one of them
// goes, and the entry it then takes stops with its row.
TEST_F(GameSoundPlayerVoices, FullVoiceListRefusesUntilASoundGoes) {
    std::vector<RRef<RSoundData>> held;
    for (int i = 0; i < LGameSoundPlayer::kVoiceListSize; ++i) {
        held.push_back(player_.getCharacterVoiceSound(0, 1, bank_, 0));
        ASSERT_NE(held.back(), nullptr) << i;
    }
    EXPECT_EQ(player_.getCharacterVoiceSound(0, 1, bank_, 0), nullptr);
    held[17] = nullptr;
    const RRef<RSoundData> late = player_.getCharacterVoiceSound(8, 35, bank_, 0);
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(entryOf(late), 35);
    EXPECT_EQ(player_.getCharacterVoiceSound(0, 1, bank_, 0), nullptr);
    ASSERT_TRUE(system_.playOnChannel(2, late, 1.0f));
    player_.stopCharacterVoicesOfRow(8);
    EXPECT_TRUE(voice(2).isStopping());
}

// Freeing a character's cache slot stops that character's voices, and no other's.
TEST_F(GameSoundPlayerVoices, FreedCacheSlotStopsItsCharactersVoices) {
    writeData("/chara/c1.rani", writeRani(rani_fixture::spec()));
    writeData("/chara/c8.rani", writeRani(rani_fixture::spec()));
    LCharaResourceCache cache(
        [](int chara, int) {
            if (chara == 1) return LCharaResourcePaths{u"/chara/c1.rani", nullptr, nullptr};
            if (chara == 8) return LCharaResourcePaths{u"/chara/c8.rani", nullptr, nullptr};
            return LCharaResourcePaths{};
        },
        &player_);
    ASSERT_TRUE(cache.load(LCharaResourceCache::kKeyedIndex, 1, 0, 0, 1));
    ASSERT_TRUE(cache.load(LCharaResourceCache::kKeyedIndex, 8, 0, 3, 1));
    while (cache.isLoading()) cache.pollLoads();
    player_.playCharacterVoice(1, 2, bank_, 0);
    player_.playCharacterVoice(8, 35, bank_, 0);
    ASSERT_NE(voice(2).sound(), nullptr);
    ASSERT_NE(voice(3).sound(), nullptr);
    cache.releaseUnused();  // character 1 keeps nothing, character 8 outlives the area
    EXPECT_TRUE(voice(2).isStopping());
    EXPECT_FALSE(voice(3).isStopping());
}

// The bank comes from the cache when the call names none.
TEST_F(GameSoundPlayerVoices, BankComesFromTheSourceWhenNoneIsGiven) {
    int asked = -1;
    player_.setVoiceBankSource([&](int chara) {
        asked = chara;
        return bank_;
    });
    player_.playCharacterVoice(0, 2, nullptr, 0);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(entryOf(voice(2).sound()), 4);
}

// A new narration replaces one that still plays on channel 1.
TEST_F(GameSoundPlayerTest, NarrationReplacesNarration) {
    const XwmaEncoding a = encodeXwma(testSignal(1, 48000, 24000), 1, 48000, 64000);
    const XwmaEncoding b = encodeXwma(testSignal(1, 48000, 12000), 1, 48000, 64000);
    std::string firstPath = "/";
    for (char16_t c : narrationFileName(1)) firstPath += char(c);
    const MemfsImage image = packMemfs({{firstPath, a.file}, {"/GARD_01.xwm", b.file}});
    writeData("/spec_win/voice/voice.memfs", image.image);
    initWithEffects();
    player_.playVoice(narrationFileName(1));
    const RRef<RSoundData> first = voice(1).sound();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->info().format, SOUND_FORMAT_XWMA);
    player_.playVoice(u"GARD_01.xwm");
    ASSERT_NE(voice(1).sound(), nullptr);
    EXPECT_NE(voice(1).sound(), first);
    EXPECT_EQ(first->startedCount(), 0);
    player_.playVoice(u"missing.xwm");  // nothing found: the narration goes on
    EXPECT_NE(voice(1).sound(), nullptr);
}

TEST(NarrationTable, NamesByIndex) {
    EXPECT_EQ(narrationFileName(1), u"ODRK.xwm");
    EXPECT_EQ(narrationFileName(4), u"WRI.xwm");
    EXPECT_EQ(narrationFileName(0), u"");
    EXPECT_EQ(narrationFileName(kNarrationCount), u"");
    std::set<std::u16string_view> names;
    for (int i = 1; i < kNarrationCount; ++i) names.insert(narrationName(i));
    EXPECT_EQ(names.size(), std::size_t(kNarrationCount - 1));
}
}  // namespace
