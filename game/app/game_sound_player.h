// What the game asks of the sound system: sound effects by id, music by id, character voices by
// voice row and kind, and narration by file name, each on its own channels (0 music, 1
// narration, 2-7 character voices, 8-15 effects) with its own volume setting. It owns the
// effect bank and its 263 sounds, the narration archive loader, the current music and the list
// of character voices playing. The application owns the one instance. Main thread only; the
// sound-system and sound-data locks are taken inside the engine calls.
//
//   LGameSoundPlayer sound;
//   sound.init();                        // loads "/spec_win/sound/COMMON_SE.rarc"
//   sound.setBgmArchive(archive);        // the music archive the sound service mounts
//   sound.playBgm(19);
//   sound.playSoundEffect(1);            // dropped when channels 8-15 are all busy
//   sound.playCharacterVoice(1, 2, nullptr, ownerTag);
//   sound.playVoice(narrationFileName(5));
//   sound.term();
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/files/file_loader.h"
#include "engine/core/memory/mem_block.h"
#include "engine/core/memory/ref_counted.h"
#include "engine/core/util/random.h"
#include "engine/sound/sound_data.h"
#include "game/app/sound_effect_table.h"

enum class LSoundVolume : int { Master = 0, Music = 1, Effects = 2, Narration = 3, Movie = 4 };

class LGameSoundPlayer {
public:
    static constexpr int kVoiceListSize = 32;
    static constexpr std::uint32_t kEffectStopFadeMs = 100;

    // Alternatives of character voices are drawn from random (the object generator in the
    // game).
    explicit LGameSoundPlayer(RRandom32& random = objectRandom());
    ~LGameSoundPlayer();
    LGameSoundPlayer(const LGameSoundPlayer&) = delete;
    LGameSoundPlayer& operator=(const LGameSoundPlayer&) = delete;

    // Volumes to 1, the narration archive, the effect bank and its sounds. False (and nothing
    // to terminate) when the bank cannot be read.
    bool init();
    void term();
    bool isInitialised() const { return initialised_; }

    // Where music files are read; the loader is kept.
    void setBgmArchive(RRef<RFileLoader> archive) { bgmArchive_ = std::move(archive); }
    // The voice bank of a character (the character cache's), used when a play names none.
    void setVoiceBankSource(std::function<RRef<RMemBlock>(int charaId)> source) {
        voiceBankSource_ = std::move(source);
    }

    float volume(LSoundVolume which) const { return volumes_[std::size_t(which)]; }
    void setVolume(LSoundVolume which, float value) { volumes_[std::size_t(which)] = value; }

    // Ids outside 1..262 (cues and event data may carry any) and empty bank entries are
    // ignored; an instance already playing fades out over 100 ms.
    void playSoundEffect(int id);
    void stopSoundEffect(int id);
    void stopAllSoundEffects();
    const RRef<RSoundData>& effectSound(int id) const;

    // Nothing when id already plays; otherwise the old track stops at once and id becomes
    // current even when its row has no file or the file cannot be opened.
    void playBgm(int id);
    void stopBgm(std::uint32_t fadeMs);
    bool isBgmPlaying() const;
    // The track played last, in steps of 1/60 s (see LGameSound::bgmSteps).
    std::uint32_t bgmSteps() const;
    int currentBgmId() const { return bgmId_; }
    // For setting 0 (master) or 1 (music) while a track is current.
    void refreshBgmVolume(int setting);
    void resetBgmFade();

    void playCharacterVoice(int row, int kind, const RRef<RMemBlock>& bank, int owner);
    RRef<RSoundData> getCharacterVoiceSound(int row, int kind, const RRef<RMemBlock>& bank,
                                            int owner);
    void stopCharacterVoicesOfRow(int row);
    void stopCharacterVoicesOfRowKind(int row, int kind);
    void stopCharacterVoicesOfOwner(int owner);
    void stopAllCharacterVoices(std::uint32_t fadeMs);
    void clearCharacterVoiceList();

    // Narration: the file name inside the narration archive; a new one replaces the old.
    void playVoice(std::u16string_view name);
    void stopVoice();
    void pauseVoice(bool paused);

private:
    struct VoiceEntry {
        RWeakRef<RSoundData> sound;
        int row = 0;
        int kind = 0;
        int owner = 0;
    };
    float bgmVolume() const;
    // The music formula on channel 0's voice while a track is current.
    void applyBgmVolume();
    int pickVoiceEntry(int row, int kind);
    template <class Match>
    void stopVoicesWhere(std::uint32_t fadeMs, Match match);

    RRandom32& random_;
    std::array<float, 5> volumes_{1, 1, 1, 1, 1};
    float bgmFade_ = 1.0f;
    std::array<RRef<RSoundData>, kSoundEffectCount> effects_;
    RRef<RMemBlock> effectBank_;
    int bgmId_ = 0;
    RRef<RSoundData> bgmSound_;
    RWeakRef<RSoundData> narration_;
    RRef<RFileLoader> narrationArchive_;
    RRef<RFileLoader> bgmArchive_;
    std::function<RRef<RMemBlock>(int)> voiceBankSource_;
    std::array<VoiceEntry, kVoiceListSize> voices_;
    bool initialised_ = false;
};
