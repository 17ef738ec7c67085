// Header recognition over untrusted bytes, and the mixer over whatever it accepts: a recognised
// sound with a playable format is played for a few blocks through the null audio engine, so the
// "fmt " reading, the loop region and the ADPCM decoder see hostile values too.
//
// The first byte picks how the rest is read: as a whole file with one of the codec hints, or as
// chunk records (id selector, size byte, a lie-about-size flag, payload) assembled into a RIFF
// WAVE or XWMA file, so that deep paths are reached without stored seed files.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/memory/heap.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_header.h"
#include "platform/audio_engine.h"
#include "tools/content/riff_writer.h"

namespace {
constexpr std::int32_t kHints[] = {0, 2, 20, 40, 50, 140, 262, 270, 281};
const char* const kChunkIds[] = {"fmt ", "data", "smpl", "wsmp", "fact", "dpds", "LIST", "junk"};

std::vector<std::uint8_t> assembleRiff(const std::uint8_t* data, std::size_t size, bool xwma) {
    std::vector<RiffChunkSpec> chunks;
    std::size_t at = 0;
    while (at + 3 <= size && chunks.size() < 16) {
        RiffChunkSpec chunk;
        chunk.id = kChunkIds[data[at] % 8];
        const std::size_t length = std::min<std::size_t>(data[at + 1] * 4u, size - at - 3);
        if (data[at + 2] & 1) chunk.statedSize = std::uint32_t(data[at + 2]) << (data[at] & 24);
        chunk.payload.assign(data + at + 3, data + at + 3 + length);
        chunks.push_back(std::move(chunk));
        at += 3 + length;
    }
    return writeRiff(xwma ? "XWMA" : "WAVE", chunks);
}

void playThroughMixer(const SoundInfo& info) {
    static std::unique_ptr<platform::NullAudioEngine> engine = platform::createNullAudioEngine();
    platform::AudioFormat format;
    if (!audioFormatForSound(info, format)) return;
    struct Callback : platform::AudioVoiceCallback {
        void onBufferEnd() override {}
    } callback;
    platform::AudioSourceVoice* voice = engine->createSourceVoice(format, &callback);
    if (!voice) return;
    platform::AudioBuffer buffer;
    buffer.data = info.data->data();
    buffer.bytes = info.data->size();
    buffer.loops = info.hasLoop && info.loopEnd > info.loopStart;
    buffer.loopBegin = info.loopStart;
    buffer.loopLength = info.loopEnd - info.loopStart;
    voice->submitBuffer(buffer);
    voice->start();
    std::vector<float> out(2 * 1024);
    for (int i = 0; i < 4; ++i) engine->render(out);
    voice->destroy();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
    std::vector<std::uint8_t> file;
    std::int32_t hint = 0;
    if (mode < 128) {
        file.assign(data + 1, data + size);
        hint = kHints[mode % std::size(kHints)];
    } else {
        file = assembleRiff(data + 1, size - 1, mode & 1);
        hint = (mode & 1) ? 281 : 2;
    }
    // An exact-size heap block, so that reads past the end are caught.
    RRef<RMemBlock> block = RMemBlock_heap::create(file.size(), 1, HEAP_MAIN);
    if (!file.empty()) std::memcpy(block->data(), file.data(), file.size());
    SoundInfo info;
    if (decodeSoundHeader(block, info, hint) && info.data) playThroughMixer(info);
    return 0;
}
