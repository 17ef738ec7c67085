// The sound banks of the sample root: the common effect bank (every effect id a short tone of
// its own pitch) and a voice bank for character type 1 (entries for every voice kind the sample
// voice table names), as the content tools make them, and the narration archive with a line
// under every name the narration table gives: a short hum of two syllables in xWMA, each
// speaker at a pitch of its own and each line with its own vowel and tune. The music archive
// comes from the sounds producer, which gives it more tracks.
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/app/narration_table.h"
#include "tools/content/memfs_writer.h"
#include "tools/content/sample_sound_content.h"
#include "tools/content/xwma_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

namespace {

constexpr std::string_view kNarrationArchive = "/spec_win/voice/voice.memfs";
constexpr int kLineRate = 8000, kLineBitRate = 32000;
constexpr float kLineSeconds = 0.3f;

// The weights of the first six harmonics: five vowels' colours.
constexpr float kVowels[5][6] = {{1.0f, 0.9f, 0.7f, 0.3f, 0.15f, 0.1f},
                                 {1.0f, 0.2f, 0.1f, 0.1f, 0.3f, 0.4f},
                                 {1.0f, 0.4f, 0.1f, 0.05f, 0.02f, 0.01f},
                                 {1.0f, 0.6f, 0.3f, 0.4f, 0.3f, 0.1f},
                                 {1.0f, 0.8f, 0.2f, 0.1f, 0.05f, 0.02f}};

// The speaker is the name's part before "_" (the whole name for the given ones); its letters
// set the pitch, the line's number and suffix the vowel and the second syllable's step.
std::vector<float> narrationLine(std::u16string_view name) {
    const std::u16string_view speaker = name.substr(0, name.find(u'_'));
    std::uint32_t speakerHash = 17, lineHash = 31;
    for (char16_t c : speaker) speakerHash = speakerHash * 131 + c;
    for (char16_t c : name) lineHash = lineHash * 137 + c;
    const float pitch = 110.0f * std::pow(2.0f, float(speakerHash % 19) / 12.0f);
    const float* vowel = kVowels[lineHash % 5];
    const float step = std::pow(2.0f, (float(lineHash / 5 % 9) - 4.0f) / 12.0f);
    const std::size_t count = std::size_t(kLineSeconds * kLineRate);
    std::vector<float> out(count);
    float phase = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const float u = float(i) / float(count);  // 0-1 over the line
        const bool second = u >= 0.5f;
        const float hz = pitch * (second ? step : 1.0f);
        phase += 2.0f * std::numbers::pi_v<float> * hz / kLineRate;
        const float syllable = std::sin(std::numbers::pi_v<float> * (second ? u - 0.5f : u) * 2.0f);
        // The harmonics by the angle-sum recurrence: one sine and one cosine a sample.
        const float twiceCos = 2.0f * std::cos(phase);
        float below = 0.0f, harmonic = std::sin(phase), v = 0.0f;
        for (int h = 0; h < 6; ++h) {
            v += vowel[h] * harmonic;
            const float above = twiceCos * harmonic - below;
            below = harmonic;
            harmonic = above;
        }
        out[i] = 0.12f * v * syllable * syllable;
    }
    return out;
}

std::vector<std::uint8_t> narrationArchive() {
    std::vector<MemfsEntry> lines;
    for (int row = 1; row < kNarrationCount; ++row) {
        const std::u16string_view name = narrationName(row);
        if (name.empty()) continue;
        const std::u16string file = narrationFileName(row);
        lines.push_back({"/" + std::string(file.begin(), file.end()),
                         encodeXwma(narrationLine(name), 1, kLineRate, kLineBitRate).file, false});
    }
    return packMemfs(lines).image;
}

}  // namespace

void produceSoundBanks(SampleRoot& root) {
    for (SampleContentFile& file : sampleSoundContent()) {
        if (file.path != "/spec_win/bgm/bgm.memfs" && file.path != kNarrationArchive)
            root.add(file.path, std::move(file.bytes));
    }
    root.add(std::string(kNarrationArchive), narrationArchive());
}
