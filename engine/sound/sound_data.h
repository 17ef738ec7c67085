// One playable sound: its bytes in memory and what its header says. Opened from a block (a bank
// entry, a narration file, a movie's decoded audio) or a file; Ogg Vorbis is decoded to PCM when
// opened. Counted: voices hold a reference while they play it. Every RSoundData shares one
// re-entrant lock over info and counts; operations that reach voices take the sound-system lock
// before it. Main thread only.
//
//   RRef<RSoundData> sound = makeRef<RSoundData>();
//   if (sound->openFile(u"/se/hit.wav")) RSoundSystem::instance()->playOnChannel(8, sound, 1.0f);
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>

#include "engine/core/memory/ref_counted.h"
#include "engine/sound/sound_info.h"

class RFileLoader;

// The lock of every RSoundData.
std::recursive_mutex& soundDataLock();

class RSoundData final : public RRefCounted {
public:
    // From the "RSoundData" object pool while it is configured, else heap 0; null when a fixed
    // pool is full.
    static void* operator new(std::size_t size) noexcept;
    static void operator delete(void* object);

    RSoundData() = default;

    // Recognises the file in block (codecHint from soundCodecFromPath); on failure the sound
    // keeps no data and no voice will play it.
    bool openBlock(const RRef<RMemBlock>& block, std::int32_t codecHint);
    // Loads the whole file through loader, or from the data root without one, then openBlock.
    bool openFile(std::u16string_view path, RFileLoader* loader = nullptr);
    // Takes every field of info and resets the counts; true.
    bool setInfo(const SoundInfo& info);

    // The one-instance rule, run before a voice starts this sound: when as many voices as
    // allowed play it, the latest one that has played for 1/60 s is stopped with a short fade.
    bool limitInstances();
    // Stops every voice that plays this sound: at once, or with a fade of fadeMs.
    void stop(std::uint32_t fadeMs, bool immediate);
    void setPaused(bool paused);

    const SoundInfo& info() const { return info_; }
    bool hasData() const { return info_.data != nullptr; }
    int startedCount() const { return startedCount_; }
    int maxInstances() const { return maxInstances_; }
    // Called as voices start (+1) and finish (-1); never below 0.
    void addStarted(int delta);

private:
    ~RSoundData() override = default;
    bool isBusy() const { return hasData() && startedCount_ > 0; }

    SoundInfo info_;
    int startedCount_ = 0;
    int maxInstances_ = 1;
};
