/*
 * Owns the single audio engine and turns a sound's SoundInfo into what the mixer needs.
 * createSourceVoiceForSound makes a voice in the format that audioFormatForSound derives, and
 * submitSoundBuffer then queues the samples on it. The engine has to be up before a source voice
 * can be made, and it is not replaced until stopAudioEngine has run.
 */
#include "engine/sound/sound_engine.h"

#include <algorithm>
#include <array>

#include "engine/sound/riff_chunk_local.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_info.h"

namespace {
std::unique_ptr<platform::AudioEngine> g_engine;

constexpr std::uint16_t kTagPcm = 1;
constexpr std::uint16_t kTagMsAdpcm = 2;
constexpr std::uint32_t kAdpcmCoefficientsAt = 22;

// The one table of codecs the voices play.
constexpr std::array<std::int32_t, 3> kPlayedCodecs{SOUND_CODEC_PCM16, SOUND_CODEC_PCM8,
                                                    SOUND_CODEC_MS_ADPCM};

// The MS ADPCM extension: samples per block and the predictor table.
bool readAdpcmExtension(const RiffChunk& fmt, platform::AudioFormat& format) {
    // Offsets 18 and 20 hold the samples per block and the coefficient count, so 22 bytes must be
    // there before either is read.
    if (!fmt.has(18, 4)) return false;
    format.encoding = platform::AudioEncoding::MsAdpcm;
    format.blockAlign = fmt.u16(12);
    format.samplesPerBlock = fmt.u16(18);
    const std::uint32_t stated = fmt.u16(20);
    // The inner min stops the unsigned subtraction from wrapping on a short chunk. A 50-byte chunk
    // has room for (50 - 22) / 4 = 7 pairs; a larger stated count is cut to that, and
    // kMaxCoefficients caps what the loop stores.
    const std::uint32_t present = (fmt.size - std::min(fmt.size, kAdpcmCoefficientsAt)) / 4;
    format.coefficientCount = int(std::min<std::uint32_t>(
        {stated, present, std::uint32_t(platform::AudioFormat::kMaxCoefficients)}));
    for (int i = 0; i < format.coefficientCount; ++i) {
        const std::uint32_t at = kAdpcmCoefficientsAt + 4 * std::uint32_t(i);
        format.coefficients[i] = {std::int16_t(fmt.u16(at)), std::int16_t(fmt.u16(at + 2))};
    }
    return true;
}

// Reads the format from info.file, as info.data starts at the samples and holds no chunks. PCM of
// another depth, such as 24 bits, falls through to the last line and is refused.
bool waveFormat(const SoundInfo& info, platform::AudioFormat& format) {
    if (!info.file) return false;
    const RiffChunk fmt = findRiffChunk(info.file->bytes(), "fmt ");
    if (!fmt || !fmt.has(0, kFmtBytes)) return false;
    format.channels = fmt.u16(2);
    format.sampleRate = fmt.u32(4);
    const std::uint16_t tag = fmt.u16(0);
    const std::uint16_t bits = fmt.u16(14);
    if (tag == kTagPcm && bits == 8) {
        format.encoding = platform::AudioEncoding::Pcm8;
        return true;
    }
    if (tag == kTagPcm && bits == 16) {
        format.encoding = platform::AudioEncoding::Pcm16;
        return true;
    }
    return tag == kTagMsAdpcm && readAdpcmExtension(fmt, format);
}
}  // namespace

bool startAudioEngine() {
    if (g_engine) return true;
    return startAudioEngine(platform::openAudioEngine());
}

bool startAudioEngine(std::unique_ptr<platform::AudioEngine> engine) {
    if (g_engine) return true;  // voices may hold source voices of the running one
    if (!engine) return false;
    g_engine = std::move(engine);
    return true;
}

void stopAudioEngine() {
    g_engine.reset();
}

bool isAudioEngineUp() {
    return g_engine != nullptr;
}

bool isPlayedSoundCodec(std::int32_t codec) {
    return std::find(kPlayedCodecs.begin(), kPlayedCodecs.end(), codec) != kPlayedCodecs.end();
}

bool audioFormatForSound(const SoundInfo& info, platform::AudioFormat& format) {
    format = {};
    if (!isPlayedSoundCodec(info.codec)) return false;
    if (info.format == SOUND_FORMAT_WAV) return waveFormat(info, format);
    // Decoded on open (Ogg Vorbis, xWMA): plain 16-bit PCM.
    if (info.codec != SOUND_CODEC_PCM16) return false;
    format.encoding = platform::AudioEncoding::Pcm16;
    format.channels = info.channels;
    format.sampleRate = info.sampleRate;
    return true;
}

platform::AudioSourceVoice* createSourceVoiceForSound(const RSoundData& sound,
                                                      platform::AudioVoiceCallback* callback) {
    if (!g_engine) return nullptr;
    platform::AudioFormat format;
    if (!audioFormatForSound(sound.info(), format)) return nullptr;
    return g_engine->createSourceVoice(format, callback);
}

bool submitSoundBuffer(platform::AudioSourceVoice& voice, const RSoundData& sound) {
    const SoundInfo& info = sound.info();
    if (!info.data) return false;
    platform::AudioBuffer buffer;
    // The buffer takes a bare pointer and no reference; the voice's own reference to the sound
    // keeps these bytes in memory.
    buffer.data = info.data->data();
    buffer.bytes = info.data->size();
    // Demanding an end after the start keeps the unsigned length from wrapping: 1000 and 5000 give
    // a length of 4000, while equal or reversed points set no loop.
    if (info.hasLoop && info.loopEnd > info.loopStart) {
        buffer.loops = true;
        buffer.loopBegin = info.loopStart;
        buffer.loopLength = info.loopEnd - info.loopStart;
    }
    return voice.submitBuffer(buffer);
}
