// The sound banks of the sample root: the common effect bank (every effect id a short tone of
// its own pitch), a voice bank for character type 1 (entries for every voice kind the sample
// voice table names) and the narration archive with one xWMA line, as the content tools make
// them. The music archive comes from the sounds producer, which gives it more tracks.
#include <utility>

#include "tools/content/sample_sound_content.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"

void produceSoundBanks(SampleRoot& root) {
    for (SampleContentFile& file : sampleSoundContent()) {
        if (file.path != "/spec_win/bgm/bgm.memfs") root.add(file.path, std::move(file.bytes));
    }
}
