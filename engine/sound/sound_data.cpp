/*
 * Loads sounds and steers the voices that play them. Opening runs one way: openFile picks a codec
 * hint and a heap from the path, openBlock has the bytes decoded, and setInfo stores the result
 * and resets the counts. stop, setPaused and limitInstances go from the sound back to its voices
 * by searching the channels, since a sound keeps no list of them.
 */
#include "engine/sound/sound_data.h"

#include "engine/core/files/file_loader.h"
#include "engine/core/files/file_system.h"
#include "engine/core/memory/heap.h"
#include "engine/core/memory/object_pool.h"
#include "engine/sound/sound_format.h"
#include "engine/sound/sound_header.h"
#include "engine/sound/sound_system.h"
#include "engine/sound/voice.h"

namespace {
RObjectPool soundDataPool("RSoundData", sizeof(RSoundData));
constexpr std::size_t kFileAlignment = 32;

// Both locks for the operations that reach voices, always the sound-system lock first: the
// worker thread takes that one too, so the two must never be taken in the other order.
struct VoiceLocks {
    // Members are built in declaration order and destroyed in reverse, so swapping these two lines
    // would swap the lock order.
    std::lock_guard<std::recursive_mutex> system{soundSystemLock()};
    std::lock_guard<std::recursive_mutex> data{soundDataLock()};
};

// Calls f(voice) for every voice that holds sound.
template <class F>
void forEachVoicePlaying(const RSoundData* sound, F f) {
    RSoundSystem* system = RSoundSystem::instance();
    if (!system) return;
    for (int channel = 0; channel < RSoundSystem::kChannelCount; ++channel) {
        RVoice* voice = system->voiceOnChannel(channel);
        if (voice && voice->sound().get() == sound) f(*voice);
    }
}
}  // namespace

// Not a member, so a guard can still unlock it after the sound it guarded is deleted.
std::recursive_mutex& soundDataLock() {
    static std::recursive_mutex lock;
    return lock;
}

void* RSoundData::operator new(std::size_t size) noexcept {
    return soundDataPool.allocObject(size);
}

void RSoundData::operator delete(void* object) {
    soundDataPool.freeObject(object);
}

bool RSoundData::openBlock(const RRef<RMemBlock>& block, std::int32_t codecHint) {
    // Held from decoding to storing; decodeSoundHeader and setInfo take it again, which only a
    // re-entrant lock allows.
    std::lock_guard guard(soundDataLock());
    SoundInfo info;
    if (!decodeSoundHeader(block, info, codecHint)) return false;
    return setInfo(info);
}

bool RSoundData::openFile(std::u16string_view path, RFileLoader* loader) {
    const std::int32_t hint = soundCodecFromPath(path);
    const int heap = hint == SOUND_CODEC_CWAV ? HEAP_DEVICE : HEAP_BGM;
    const RRef<RMemBlock> block =
        loader ? loader->loadFile(path, heap, kFileAlignment)
               : loadFile(heap, kFileAlignment, fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ),
                          nullptr, nullptr, path);
    if (!block) return false;
    return openBlock(block, hint);
}

bool RSoundData::setInfo(const SoundInfo& info) {
    std::lock_guard guard(soundDataLock());
    startedCount_ = 0;
    maxInstances_ = 1;
    info_ = info;
    return true;
}

void RSoundData::addStarted(int delta) {
    std::lock_guard guard(soundDataLock());
    // A finish that arrives after setInfo has zeroed the count would give 0 - 1 = -1; the count
    // stays 0 instead.
    startedCount_ = startedCount_ + delta < 0 ? 0 : startedCount_ + delta;
}

bool RSoundData::limitInstances() {
    const VoiceLocks guard;
    // With the default limit of 1 and one voice counted, the search runs. It gives -1 when no
    // voice has played long enough, and then nothing is stopped; the result is true either way.
    if (startedCount_ < maxInstances_) return true;
    RSoundSystem* system = RSoundSystem::instance();
    const int channel = system ? system->findChannelPlaying(this) : -1;
    if (channel >= 0) system->voiceOnChannel(channel)->stop(0);
    return true;
}

void RSoundData::stop(std::uint32_t fadeMs, bool immediate) {
    const VoiceLocks guard;
    if (!isBusy()) return;
    // Keeps this sound alive while its last voice lets it go.
    const RRef<RSoundData> self(this);
    forEachVoicePlaying(this, [&](RVoice& voice) {
        if (immediate) {
            voice.stopNow();
        } else {
            voice.stop(fadeMs);
        }
    });
}

void RSoundData::setPaused(bool paused) {
    const VoiceLocks guard;
    if (!isBusy()) return;
    forEachVoicePlaying(this, [&](RVoice& voice) { voice.setPaused(paused); });
}
