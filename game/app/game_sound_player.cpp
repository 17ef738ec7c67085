/*
 * Turns ids, voice rows and file names into RSoundData objects and puts them on fixed channel
 * ranges of the sound system. Effects are opened once in init() and reused, while music, character
 * voices and narration open a new sound for each play. The music is held by a strong reference;
 * voices and narration are held weakly, so their entries empty by themselves once nothing else
 * keeps the sound. Volume settings are read when a sound starts, and only the music is adjusted
 * afterwards. Effects and narration stay silent until init() has loaded their data.
 */
#include "game/app/game_sound_player.h"

#include <algorithm>
#include <mutex>

#include "engine/core/files/file_system.h"
#include "engine/core/memory/heap.h"
#include "engine/core/text/path_utils.h"
#include "engine/sound/sound_bank.h"
#include "engine/sound/sound_info.h"
#include "engine/sound/sound_system.h"
#include "engine/sound/voice.h"
#include "game/app/bgm_table.h"
#include "game/app/character_voice_table.h"
#include "game/app/game_sound.h"

namespace {
constexpr std::u16string_view kEffectBankPath = u"/spec_win/sound/COMMON_SE.rarc";
// The double slash is the archive's name as the game data gives it.
constexpr std::u16string_view kNarrationArchivePath = u"/spec_win//voice/voice.memfs";
constexpr float kRowVolumeScale = 0.003921569f;  // 1 / 255
constexpr float kCharacterVoiceScale = 0.8f;
constexpr int kMusicChannel = 0;
constexpr int kNarrationChannel = 1;
constexpr int kFirstVoiceChannel = 2, kVoiceChannels = 6;
constexpr int kFirstEffectChannel = 8, kEffectChannels = 8;
constexpr std::int32_t kHcaMxHint = 271;

float rowVolume(std::uint32_t volume) {
    // Only the low byte counts: 255 gives full volume, 128 about 0.5, and 256 wraps to silence.
    return float(volume & 0xFF) * kRowVolumeScale;
}

RSoundSystem* soundSystem() {
    return RSoundSystem::instance();
}

// A lasting null reference, so that effectSound can return by reference even for an id it refuses.
const RRef<RSoundData> kNoSound;
}  // namespace

// The generator is kept by reference and has to outlive the player.
LGameSoundPlayer::LGameSoundPlayer(RRandom32& random) : random_(random) {}

LGameSoundPlayer::~LGameSoundPlayer() {
    term();
}

bool LGameSoundPlayer::init() {
    volumes_.fill(1.0f);
    bgmFade_ = 1.0f;
    narrationArchive_ = createMemfsFileLoader(kNarrationArchivePath, true);
    effectBank_ = loadFile(HEAP_DEVICE, 32, fileMode(FILE_LOCATION_SAVE_OR_DATA, FILE_ACCESS_READ),
                           nullptr, nullptr, kEffectBankPath);
    if (!effectBank_) return false;
    // The bank may hold more or fewer entries than the game has ids: extra entries are not opened,
    // and ids without an entry keep a null sound, which the play and stop calls ignore.
    const std::uint32_t count =
        std::min<std::uint32_t>(soundBankEntryCount(effectBank_), kSoundEffectCount);
    for (std::uint32_t i = 0; i < count; ++i) {
        const RRef<RMemBlock> entry = soundBankEntry(effectBank_, i);
        if (!entry) continue;
        effects_[i] = makeRef<RSoundData>();
        if (effects_[i]) effects_[i]->openBlock(entry, 0);
    }
    initialised_ = true;
    return true;
}

void LGameSoundPlayer::term() {
    // Makes a second call harmless, as when the destructor runs after an explicit term().
    if (!initialised_) return;
    clearCharacterVoiceList();
    bgmSound_ = nullptr;
    effectBank_ = nullptr;
    for (RRef<RSoundData>& effect : effects_) effect = nullptr;
    narration_.reset();
    if (RSoundSystem* system = soundSystem()) system->releaseVoices();
    narrationArchive_ = nullptr;
    initialised_ = false;
}

const RRef<RSoundData>& LGameSoundPlayer::effectSound(int id) const {
    return id > 0 && id < kSoundEffectCount ? effects_[std::size_t(id)] : kNoSound;
}

void LGameSoundPlayer::playSoundEffect(int id) {
    const RRef<RSoundData>& sound = effectSound(id);
    RSoundSystem* system = soundSystem();
    if (!sound || !system) return;
    // The running instance is stopped before a channel is looked for, so when all effect channels
    // are busy the old one still fades and the new one is dropped.
    sound->stop(kEffectStopFadeMs, false);
    const int channel = system->findFreeChannel(kFirstEffectChannel, kEffectChannels);
    if (channel < 0) return;
    // The factors multiply: a row volume of 128 with effects at 0.5 and master at 1 plays at about
    // 0.25.
    system->playOnChannel(channel, sound,
                          rowVolume(soundEffectTable()[std::size_t(id)].volume) *
                              volume(LSoundVolume::Effects) * volume(LSoundVolume::Master));
}

void LGameSoundPlayer::stopSoundEffect(int id) {
    if (const RRef<RSoundData>& sound = effectSound(id)) sound->stop(kEffectStopFadeMs, false);
}

void LGameSoundPlayer::stopAllSoundEffects() {
    RSoundSystem* system = soundSystem();
    if (!system) return;
    // The lock is held from the lookup to the stop, so the voice pointer is not used outside it.
    std::lock_guard guard(system->lock());
    for (int channel = kFirstEffectChannel; channel < kFirstEffectChannel + kEffectChannels;
         ++channel) {
        // A voice that is starting or already stopping keeps its course.
        if (RVoice* voice = system->voiceOnChannel(channel)) voice->stop(kEffectStopFadeMs);
    }
}

float LGameSoundPlayer::bgmVolume() const {
    // bgmId_ can index the table unchecked because playBgm stores only ids in range and stopBgm
    // stores 0.
    return rowVolume(bgmTable()[std::size_t(bgmId_)].volume) * volume(LSoundVolume::Music) *
           volume(LSoundVolume::Master) * bgmFade_;
}

void LGameSoundPlayer::playBgm(int id) {
    if (id < 0 || id >= kBgmCount) return;
    // The id alone is not enough: a track that has ended is still current, and asking for it again
    // must start it anew.
    if (id == bgmId_ && isBgmPlaying()) return;
    if (bgmSound_) {
        bgmSound_->stop(0, true);
        bgmSound_ = nullptr;
    }
    // Set before the track starts because bgmVolume() below takes the row volume from bgmId_.
    bgmId_ = id;
    const char16_t* file = bgmTable()[std::size_t(id)].file;
    if (!file) return;
    bgmSound_ = makeRef<RSoundData>();
    RSoundSystem* system = soundSystem();
    if (!bgmSound_ || !bgmSound_->openFile(file, bgmArchive_.get()) || !system) return;
    system->playOnChannel(kMusicChannel, bgmSound_, bgmVolume());
}

void LGameSoundPlayer::stopBgm(std::uint32_t fadeMs) {
    if (RSoundSystem* system = soundSystem()) {
        std::lock_guard guard(system->lock());
        if (RVoice* voice = system->voiceOnChannel(kMusicChannel)) voice->stop(fadeMs);
    }
    // With no current id, later volume changes leave the fading voice alone, and a request for the
    // same track starts it again. bgmSound_ is kept, so bgmSteps() still answers for the track.
    bgmId_ = 0;
}

bool LGameSoundPlayer::isBgmPlaying() const {
    RSoundSystem* system = soundSystem();
    if (!system) return false;
    std::lock_guard guard(system->lock());
    const RVoice* voice = system->voiceOnChannel(kMusicChannel);
    return voice && voice->sound();
}

std::uint32_t LGameSoundPlayer::bgmSteps() const {
    constexpr std::uint64_t kStepsPerSecond = 60;
    if (!bgmSound_) return 0;
    std::lock_guard guard(soundDataLock());
    const SoundInfo& info = bgmSound_->info();
    if (!info.data || info.sampleRate == 0) return 0;
    // A loop whose end is not after its start does not count, and the track is then measured as a
    // finite one.
    if (info.hasLoop && info.loopEnd > info.loopStart) return kEndlessBgmSteps;
    // Rounded down: 4,800,000 samples at 48,000 Hz give 6,000 steps, or 100 seconds. The product
    // needs 64 bits, since above 71,582,788 samples it no longer fits in 32.
    const std::uint64_t steps = std::uint64_t(info.sampleCount) * kStepsPerSecond / info.sampleRate;
    // Capped one below kEndlessBgmSteps, so that a very long track is not mistaken for a looping
    // one.
    return std::uint32_t(std::min<std::uint64_t>(steps, kEndlessBgmSteps - 1));
}

void LGameSoundPlayer::applyBgmVolume() {
    RSoundSystem* system = soundSystem();
    if (bgmId_ == 0 || !system) return;
    std::lock_guard guard(system->lock());
    if (RVoice* voice = system->voiceOnChannel(kMusicChannel)) voice->setVolume(bgmVolume());
}

void LGameSoundPlayer::refreshBgmVolume(int setting) {
    if (setting <= int(LSoundVolume::Music)) applyBgmVolume();
}

void LGameSoundPlayer::resetBgmFade() {
    bgmFade_ = 1.0f;
    applyBgmVolume();
}

template <class Match>
void LGameSoundPlayer::stopVoicesWhere(std::uint32_t fadeMs, Match match) {
    for (VoiceEntry& entry : voices_) {
        if (!match(entry)) continue;
        // An entry whose sound is gone is skipped, which also keeps unused entries, with row, kind
        // and owner 0, from matching anything. Stopped entries stay in the list until their sound
        // is released.
        if (const RRef<RSoundData> sound = entry.sound.lock()) sound->stop(fadeMs, false);
    }
}

void LGameSoundPlayer::stopCharacterVoicesOfRow(int row) {
    stopVoicesWhere(1, [&](const VoiceEntry& e) { return e.row == row; });
}

void LGameSoundPlayer::stopCharacterVoicesOfRowKind(int row, int kind) {
    stopVoicesWhere(0, [&](const VoiceEntry& e) { return e.row == row && e.kind == kind; });
}

void LGameSoundPlayer::stopCharacterVoicesOfOwner(int owner) {
    stopVoicesWhere(0, [&](const VoiceEntry& e) { return e.owner == owner; });
}

void LGameSoundPlayer::stopAllCharacterVoices(std::uint32_t fadeMs) {
    stopVoicesWhere(fadeMs, [](const VoiceEntry&) { return true; });
}

void LGameSoundPlayer::clearCharacterVoiceList() {
    // This only forgets the voices; it does not stop them.
    for (VoiceEntry& entry : voices_) entry = {};
}

void LGameSoundPlayer::playCharacterVoice(int row, int kind, const RRef<RMemBlock>& bank,
                                          int owner) {
    stopCharacterVoicesOfRowKind(row, kind);
    // Owner 0 means no speaker; without this test one untagged voice would cut off all the other
    // untagged ones.
    if (owner != 0) stopCharacterVoicesOfOwner(owner);
    RSoundSystem* system = soundSystem();
    if (!system) return;
    const int channel = system->findFreeChannel(kFirstVoiceChannel, kVoiceChannels);
    if (channel < 0) return;
    // Fetched only once a channel is found, so a dropped play neither opens a sound nor takes a
    // list entry.
    const RRef<RSoundData> sound = getCharacterVoiceSound(row, kind, bank, owner);
    if (!sound) return;
    system->playOnChannel(
        channel, sound,
        volume(LSoundVolume::Effects) * volume(LSoundVolume::Master) * kCharacterVoiceScale);
}

// One of the kind's alternatives, each with the same chance; the first value when there are
// fewer than two.
int LGameSoundPlayer::pickVoiceEntry(int row, int kind) {
    const LVoiceAlternatives alternatives = characterVoiceAlternatives(row, kind);
    int count = 0;
    while (count < 4 && alternatives[std::size_t(count)] != 0) ++count;
    // Returns before drawing, so a kind without a real choice does not advance the shared
    // generator.
    if (count < 2) return alternatives[0];
    // With three alternatives a draw of 0.7 gives 2.1 and picks index 2; the cap keeps a draw that
    // reaches 1 inside the list.
    const int pick = std::min(int(float(count) * random_.nextFloat()), count - 1);
    return alternatives[std::size_t(pick)];
}

RRef<RSoundData> LGameSoundPlayer::getCharacterVoiceSound(int row, int kind,
                                                          const RRef<RMemBlock>& bank, int owner) {
    if (kind < 0 || kind >= characterVoiceKindCount(row)) return nullptr;
    const int entry = pickVoiceEntry(row, kind);
    RRef<RMemBlock> voiceBank = bank;
    // A bank passed by the caller wins; the source is asked only when there is none.
    if (!voiceBank && voiceBankSource_) voiceBank = voiceBankSource_(row);
    if (!voiceBank) return nullptr;
    const RRef<RMemBlock> block = soundBankEntry(voiceBank, std::uint32_t(entry));
    if (!block) return nullptr;
    VoiceEntry* free = nullptr;
    for (VoiceEntry& e : voices_) {
        if (!e.sound.lock()) {
            free = &e;
            break;
        }
    }
    // With all 32 entries alive the voice is refused, because an unlisted one could not be stopped
    // by row, kind or owner.
    if (!free) return nullptr;
    RRef<RSoundData> sound = makeRef<RSoundData>();
    if (!sound || !sound->openBlock(block, 0)) return nullptr;
    *free = {sound, row, kind, owner};
    // The list holds the sound weakly, so the caller has to keep this reference until the sound is
    // playing.
    return sound;
}

void LGameSoundPlayer::playVoice(std::u16string_view name) {
    const std::u16string path = joinPath(u"/", name);
    RSoundSystem* system = soundSystem();
    if (!narrationArchive_ || !system) return;
    const RRef<RMemBlock> block = narrationArchive_->loadFile(path, HEAP_MAIN, 32);
    // The file is read before the old narration is stopped, so a missing file leaves that one
    // playing.
    if (!block) return;
    const std::int32_t hint = pathExtension(path) == u".hcamx" ? kHcaMxHint : 0;
    stopVoice();
    RRef<RSoundData> sound = makeRef<RSoundData>();
    if (!sound) return;
    sound->openBlock(block, hint);
    int channel = system->findFreeChannel(kNarrationChannel, 1);
    // Narration has a single channel, and the previous line may still be fading on it. It is then
    // stopped at once and the channel tried again.
    if (channel < 0) {
        const RRef<RSoundData> previous = narration_.lock();
        if (!previous) return;
        previous->stop(0, true);
        channel = system->findFreeChannel(kNarrationChannel, 1);
        if (channel < 0) return;
    }
    system->playOnChannel(channel, sound,
                          volume(LSoundVolume::Narration) * volume(LSoundVolume::Master));
    // Stored last, because the code above still needs narration_ to find the previous line.
    narration_ = sound;
}

void LGameSoundPlayer::stopVoice() {
    if (const RRef<RSoundData> sound = narration_.lock()) sound->stop(kEffectStopFadeMs, false);
}

void LGameSoundPlayer::pauseVoice(bool paused) {
    if (const RRef<RSoundData> sound = narration_.lock()) sound->setPaused(paused);
}
