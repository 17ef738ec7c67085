/*
 * Synthesises short sine tones and wraps them in the sound containers, returning paths paired with
 * finished bytes. Samples run from tone through monoWave into a sound bank or a memfs archive; the
 * narration line goes through the xWMA encoder instead. Nothing is read from or written to disk
 * here.
 */
#include "tools/content/sample_sound_content.h"

#include <cmath>

#include "tools/content/memfs_writer.h"
#include "tools/content/ogg_vorbis_writer.h"
#include "tools/content/riff_writer.h"
#include "tools/content/sound_bank_writer.h"
#include "tools/content/xwma_writer.h"

namespace {
constexpr std::uint32_t kRate = 22050;
constexpr int kEffectCount = 263;
constexpr int kVoiceEntries = 64;

// A tone of frequency Hz for seconds, fading out over its last quarter.
std::vector<std::int16_t> tone(double frequency, double seconds, double amplitude) {
    const std::size_t frames = std::size_t(seconds * kRate);
    std::vector<std::int16_t> out(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double t = double(i) / kRate;
        // Full volume until a quarter of the frames is left, then a straight line down to nearly
        // zero, so joined notes meet close to silence. The amplitude must not exceed 1, or the
        // product leaves the 16-bit range.
        const double fade = std::min(1.0, 4.0 * double(frames - i) / double(frames));
        out[i] = std::int16_t(std::lround(32767 * amplitude * fade *
                                          std::sin(2 * 3.141592653589793 * frequency * t)));
    }
    return out;
}

std::vector<std::uint8_t> monoWave(const std::vector<std::int16_t>& samples,
                                   const std::vector<RiffChunkSpec>& extra = {}) {
    return writePcmWave(1, kRate, 16, pcm16Bytes(samples), extra);
}

std::vector<std::uint8_t> effectBank() {
    std::vector<SoundBankEntry> entries(kEffectCount);
    // The index in the bank is the effect id, and id 0 stays a null entry. Pitch climbs a semitone
    // per id from 220 Hz and starts over after three octaves: id 12 has 440 Hz, id 36 has 220 Hz
    // again.
    for (int id = 1; id < kEffectCount; ++id)
        entries[std::size_t(id)] =
            monoWave(tone(220.0 * std::pow(2.0, (id % 36) / 12.0), 0.1, 0.4));
    return writeSoundBank(entries);
}

// Two bars of a slow arpeggio that loops over the whole track.
std::vector<std::uint8_t> loopingTrack() {
    std::vector<std::int16_t> samples;
    for (double f : {261.63, 329.63, 392.0, 523.25, 392.0, 329.63}) {
        const std::vector<std::int16_t> note = tone(f, 0.4, 0.25);
        samples.insert(samples.end(), note.begin(), note.end());
    }
    // The loop end is the index of the last sample, not the count: six notes of 8820 samples give
    // 52919.
    const auto last = std::uint32_t(samples.size() - 1);
    return monoWave(samples, {{"smpl", smplPayload(0, last, 0), {}}});
}

std::vector<std::uint8_t> voiceBank() {
    std::vector<SoundBankEntry> entries(kVoiceEntries);
    for (int i = 1; i < kVoiceEntries; ++i)
        entries[std::size_t(i)] = monoWave(tone(400.0 + 10.0 * i, 0.25, 0.3));
    return writeSoundBank(entries);
}

std::vector<std::uint8_t> narrationArchive() {
    std::vector<float> line;
    // Dividing by 32768 brings the 16-bit samples into the range from -1 to just below 1.
    for (std::int16_t s : tone(330, 1.0, 0.3)) line.push_back(float(s) / 32768.0f);
    return packMemfs({{"/ODRK.xwm", encodeXwma(line, 1, int(kRate), 32000).file}}).image;
}
}  // namespace

std::vector<SampleContentFile> sampleSoundContent() {
    return {
        {"/spec_win/sound/COMMON_SE.rarc", effectBank()},
        {"/spec_win/bgm/bgm.memfs", packMemfs({{"/TRX_18.wav", loopingTrack()}}).image},
        {kSampleVoiceBankPath, voiceBank()},
        {kSampleSystemVoiceBankPath, voiceBank()},
        {"/spec_win/voice/voice.memfs", narrationArchive()},
    };
}
