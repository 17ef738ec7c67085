// Sound speed against baselines in the same run: the whole decode of an Ogg Vorbis file against
// libvorbisfile's single pass over the same file (ov_read), and our mixer against SDL's own
// stream and mixer for sixteen voices resampled to 48 kHz stereo float.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/core/memory/heap.h"
#include "engine/sound/ogg_vorbis_block.h"
#include "platform/audio_engine.h"
#include "tools/content/ogg_vorbis_writer.h"
#include "tools/content/riff_writer.h"

namespace {
constexpr long kVorbisRate = 44100;
// Five seconds, 220,500 frames. Both Vorbis benchmarks report this as their items per iteration,
// so their rates compare directly.
constexpr long kVorbisFrames = kVorbisRate * 5;
constexpr int kOutputRate = 48000;
constexpr int kBlockFrames = 1024;
constexpr int kVoices = 16;

// Encodes the test signal once, on the first call, and hands out a reference to the same bytes
// afterwards. Both decoders therefore read an identical file, and the encoding falls outside their
// loops.
const std::vector<std::uint8_t>& oggFile() {
    static const std::vector<std::uint8_t> bytes =
        encodeOggVorbis(testSignal(2, kVorbisRate, kVorbisFrames), {2, kVorbisRate});
    return bytes;
}

void BM_VorbisDecodeWhole(benchmark::State& state) {
    const std::vector<std::uint8_t>& ogg = oggFile();
    RRef<RMemBlock> block = RMemBlock_heap::create(ogg.size(), 32, HEAP_BGM);
    std::memcpy(block->data(), ogg.data(), ogg.size());
    for (auto _ : state) {
        // Declared inside the loop, so each iteration decodes into a fresh result and nothing is
        // carried over from the last one.
        SoundInfo info;
        if (!decodeOggVorbisBlock(block, info)) state.SkipWithError("decode failed");
        benchmark::DoNotOptimize(info.data->data());
    }
    state.SetItemsProcessed(state.iterations() * kVorbisFrames);
}
BENCHMARK(BM_VorbisDecodeWhole)->Unit(benchmark::kMillisecond);

// Lets libvorbisfile read from memory: the library passes the object back as the last argument of
// read, so it must outlive the OggVorbis_File opened on it. The field at is the offset of the next
// unread byte.
struct MemoryFile {
    const std::vector<std::uint8_t>* bytes;
    std::size_t at = 0;
    static std::size_t read(void* out, std::size_t size, std::size_t count, void* self) {
        auto* f = static_cast<MemoryFile*>(self);
        // Clamped to what is left, so a read at the end copies nothing and returns 0, which the
        // library takes as end of file.
        const std::size_t n = std::min(size * count, f->bytes->size() - f->at);
        std::memcpy(out, f->bytes->data() + f->at, n);
        f->at += n;
        // Follows fread in returning whole items rather than bytes; the test avoids a division by
        // zero.
        return size ? n / size : 0;
    }
};

// Straight into a buffer of the known size: the baseline pays for no allocation.
void BM_VorbisfileRead(benchmark::State& state) {
    const std::vector<std::uint8_t>& ogg = oggFile();
    // Four bytes hold one stereo 16-bit frame, so the signal takes 882,000 bytes. The extra 8192
    // leave room for the final ov_read, which has to be offered space to report the end.
    std::vector<char> pcm(std::size_t(kVorbisFrames) * 4 + 8192);
    for (auto _ : state) {
        MemoryFile file{&ogg};
        OggVorbis_File vf;
        // Without a seek function the stream counts as unseekable, so opening does not scan ahead
        // and the file is read in one forward pass. With no close function, ov_clear leaves the
        // MemoryFile alone.
        const ov_callbacks callbacks{&MemoryFile::read, nullptr, nullptr, nullptr};
        if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) state.SkipWithError("open");
        std::size_t at = 0;
        int section = 0;
        // Each call returns only a part of the stream, so the loop appends until the result is 0
        // at the end or negative on an error. The arguments 0, 2, 1 ask for little-endian, 16-bit,
        // signed samples.
        for (long n;
             (n = ov_read(&vf, pcm.data() + at, int(pcm.size() - at), 0, 2, 1, &section)) > 0;)
            at += std::size_t(n);
        ov_clear(&vf);
        benchmark::DoNotOptimize(pcm.data());
    }
    state.SetItemsProcessed(state.iterations() * kVorbisFrames);
}
BENCHMARK(BM_VorbisfileRead)->Unit(benchmark::kMillisecond);

// Sixteen stereo 16-bit sources, half at 22,050 Hz and half at 44,100 Hz, each a little longer
// than the second of output.
struct MixSource {
    int rate;
    std::vector<std::uint8_t> bytes;
};
const std::vector<MixSource>& mixSources() {
    static const std::vector<MixSource> sources = [] {
        std::vector<MixSource> out;
        for (int v = 0; v < kVoices; ++v) {
            const int rate = v % 2 ? 44100 : 22050;
            // 1.1 seconds of signal: 24,255 frames at 22,050 Hz or 48,510 at 44,100 Hz. The
            // surplus keeps a voice from running dry within the one second rendered.
            const std::vector<float> signal = testSignal(2, rate, rate + rate / 10, 0.2f);
            std::vector<std::int16_t> samples(signal.size());
            for (std::size_t i = 0; i < signal.size(); ++i)
                samples[i] = std::int16_t(signal[i] * 32767.0f);
            out.push_back({rate, pcm16Bytes(samples)});
        }
        return out;
    }();
    return sources;
}

// Each iteration creates sixteen voices, gives each its whole source as a single buffer, renders
// one second and destroys them. Voice setup is thus part of the time, while the engine and the
// sources are made beforehand.
void BM_MixVoices16(benchmark::State& state) {
    const std::vector<MixSource>& sources = mixSources();
    std::unique_ptr<platform::NullAudioEngine> engine =
        platform::createNullAudioEngine(kOutputRate);
    struct Callback : platform::AudioVoiceCallback {
        void onBufferEnd() override {}
    } callback;
    std::vector<float> block(kBlockFrames * 2);
    for (auto _ : state) {
        std::vector<platform::AudioSourceVoice*> voices;
        for (const MixSource& source : sources) {
            platform::AudioFormat format;
            format.channels = 2;
            format.sampleRate = std::uint32_t(source.rate);
            platform::AudioSourceVoice* voice = engine->createSourceVoice(format, &callback);
            voice->submitBuffer({source.bytes.data(), source.bytes.size()});
            voice->start();
            voices.push_back(voice);
        }
        for (int done = 0; done < kOutputRate; done += kBlockFrames) {
            // 48,000 is not a multiple of 1024: after 46 full blocks, 47,104 frames, the last one
            // is cut to 896.
            const int frames = std::min(kBlockFrames, kOutputRate - done);
            engine->render(std::span<float>(block.data(), std::size_t(frames) * 2));
            benchmark::DoNotOptimize(block.data());
        }
        // Without this the voices of earlier iterations would pile up in the engine, which lives
        // through the whole run.
        for (platform::AudioSourceVoice* voice : voices) voice->destroy();
    }
    // Counts output frames, not frames per voice: 48,000 for each iteration however many voices
    // are mixed.
    state.SetItemsProcessed(state.iterations() * kOutputRate);
}
BENCHMARK(BM_MixVoices16)->Unit(benchmark::kMillisecond);

void BM_SdlStreamMix16(benchmark::State& state) {
    const std::vector<MixSource>& sources = mixSources();
    std::vector<float> block(kBlockFrames * 2);
    std::vector<float> voiceBlock(kBlockFrames * 2);
    for (auto _ : state) {
        std::vector<SDL_AudioStream*> streams;
        for (const MixSource& source : sources) {
            // The stream does both conversions, from 16-bit to float and from the source's rate to
            // 48 kHz. It reads the samples as little-endian, so the source bytes must be in that
            // order.
            SDL_AudioStream* stream =
                SDL_NewAudioStream(AUDIO_S16LSB, 2, source.rate, AUDIO_F32SYS, 2, kOutputRate);
            SDL_AudioStreamPut(stream, source.bytes.data(), int(source.bytes.size()));
            // Marks the end of input, so the stream also releases the samples its resampler was
            // holding back.
            SDL_AudioStreamFlush(stream);
            streams.push_back(stream);
        }
        for (int done = 0; done < kOutputRate; done += kBlockFrames) {
            const int frames = std::min(kBlockFrames, kOutputRate - done);
            const int bytes = frames * 2 * int(sizeof(float));
            // SDL_MixAudioFormat adds to what the destination holds, so the block has to start
            // from silence.
            std::memset(block.data(), 0, std::size_t(bytes));
            for (SDL_AudioStream* stream : streams) {
                // Can return fewer bytes than asked for, or a negative value on an error, so only
                // the bytes received are mixed.
                const int got = SDL_AudioStreamGet(stream, voiceBlock.data(), bytes);
                if (got > 0) {
                    SDL_MixAudioFormat(reinterpret_cast<Uint8*>(block.data()),
                                       reinterpret_cast<const Uint8*>(voiceBlock.data()),
                                       AUDIO_F32SYS, Uint32(got), SDL_MIX_MAXVOLUME);
                }
            }
            benchmark::DoNotOptimize(block.data());
        }
        for (SDL_AudioStream* stream : streams) SDL_FreeAudioStream(stream);
    }
    state.SetItemsProcessed(state.iterations() * kOutputRate);
}
BENCHMARK(BM_SdlStreamMix16)->Unit(benchmark::kMillisecond);
}  // namespace
