// Sample sound content in the game's own layouts, for the sample data root: the common effect
// bank (every effect id a short tone of its own pitch), the music archive with one looping
// track, a voice bank for character type 1, the system voice bank of the versus announcements
// and a narration archive with one xWMA line. Each
// file is made whole in memory; the generator writes them below the data root.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SampleContentFile {
    std::string path;  // below the data root, beginning with "/"
    std::vector<std::uint8_t> bytes;
};

// The music row whose track the archive holds (BGM_UI, "/TRX_18.wav").
inline constexpr int kSampleBgmId = 19;
// Where the type-1 voice bank is written; the type's record names it.
inline constexpr const char* kSampleVoiceBankPath = "/spec_win/sound/VOICE_01.rarc";
// The system voices a versus stage reads (the voice row 0's entries).
inline constexpr const char* kSampleSystemVoiceBankPath = "/spec_win/sound/CV_SYTM.rarc";

std::vector<SampleContentFile> sampleSoundContent();
