// The music archive the application mounts: a plain PCM track and a PCM track with a "smpl" loop
// over the whole track under the file names the music table gives (its names end in ".wav",
// which is read as RIFF only), and an Ogg Vorbis track beside them under an ".ogg" name. Every
// other track the music table names is a short MS ADPCM tune of its own at a low rate: a loop of
// two bars after a lead-in, or a jingle played once.
#include "tools/content/memfs_writer.h"
#include "tools/content/ogg_vorbis_writer.h"
#include "tools/content/riff_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/sound_synth.h"

namespace {

std::vector<std::uint8_t> pcmWave(const MusicLoopSpec& spec, bool looped) {
    const std::vector<std::int16_t> samples = toPcm16(synthMusicLoop(spec));
    std::vector<RiffChunkSpec> extra;
    const std::uint32_t frames = std::uint32_t(samples.size() / std::size_t(spec.channels));
    if (looped) extra.push_back({"smpl", smplPayload(0, frames - 1, 0), std::nullopt});
    return writePcmWave(std::uint16_t(spec.channels), spec.rate, 16, pcm16Bytes(samples), extra);
}

// The short tunes: each track's key, pace and melody, told apart by ear.
struct ShortTrack {
    const char* file;
    float tempo;
    int root;
    bool minor;
    int tune;
    bool loops;  // false: a jingle, played once
};
constexpr ShortTrack kShortTracks[] = {
    {"/TRX_02.wav", 96, 60, false, 1, true},      // the ending: slow and warm
    {"/TRX_04.wav", 124, 57, false, 2, true},     // a hero's theme
    {"/TRX_05_01.wav", 138, 62, false, 3, true},  // a playful one
    {"/TRX_05_02.wav", 138, 62, true, 3, true},   // the same, in minor
    {"/TRX_06.wav", 116, 55, true, 4, true},
    {"/TRX_07.wav", 132, 59, false, 5, true},
    {"/TRX_08.wav", 104, 57, true, 1, true},
    {"/TRX_09.wav", 146, 64, false, 4, true},
    {"/TRX_10.wav", 112, 64, false, 2, true},
    {"/TRX_11.wav", 152, 60, false, 5, true},
    {"/TRX_12.wav", 120, 53, true, 2, true},
    {"/TRX_13.wav", 108, 62, false, 4, true},
    {"/TRX_14.wav", 100, 50, true, 3, true},  // the demon lord: low and dark
    {"/TRX_15.wav", 126, 52, true, 5, true},
    {"/TRX_16.wav", 156, 57, true, 1, true},  // the thieves: quick
    {"/TRX_20.wav", 144, 60, false, 0, true},
    {"/TRX_21.wav", 160, 52, true, 0, true},
    {"/TRX_22.wav", 84, 57, true, 4, true},
    {"/TRX_23.wav", 90, 55, true, 2, true},
    {"/TRX_24.wav", 128, 65, false, 1, true},
    {"/TRX_26_01.wav", 92, 58, false, 5, true},
    {"/TRX_26_02.wav", 112, 58, false, 3, true},
    {"/TRX_27.wav", 88, 62, true, 5, true},
    {"/TRX_28.wav", 98, 54, true, 0, true},
    {"/TRX_29.wav", 150, 67, false, 2, false},  // the level-up fanfare
    {"/TRX_30.wav", 140, 65, false, 4, false},
    {"/TRX_31.wav", 80, 55, true, 1, false},  // the game over
    {"/TRX_32.wav", 118, 60, false, 3, true},
    {"/TRX_33.wav", 136, 64, false, 0, false},
};
constexpr std::uint32_t kShortTrackRate = 8000;
// The PCM tracks' rate: their notes and overtones stay below 1.8 kHz, well inside its half.
constexpr std::uint32_t kPcmRate = 11025;

// Two bars going round the four chords. A loop opens on the loop's last eighth, which leads into
// its first, and loops from there (an MS ADPCM file's loop starts past its first sample).
std::vector<std::uint8_t> shortTrack(const ShortTrack& track) {
    MusicLoopSpec spec;
    spec.rate = kShortTrackRate;
    spec.bars = 2;
    spec.beatsPerChord = 2;
    spec.tempo = track.tempo;
    spec.root = track.root;
    spec.minor = track.minor;
    spec.tune = track.tune;
    std::vector<float> tune = synthMusicLoop(spec);
    const std::size_t beat = std::size_t(60.0f / spec.tempo * float(spec.rate));
    if (!track.loops) {
        // A jingle fades out over its last beat rather than stopping on a sounding note.
        for (std::size_t i = 0; i < beat; ++i) tune[tune.size() - 1 - i] *= float(i) / float(beat);
        return writeMsAdpcmWave(kShortTrackRate, toPcm16(tune));
    }
    const std::vector<std::int16_t> body = toPcm16(tune);
    const std::size_t leadIn = beat / 2;
    std::vector<std::int16_t> samples(body.end() - std::ptrdiff_t(leadIn), body.end());
    samples.insert(samples.end(), body.begin(), body.end());
    const auto last = std::uint32_t(samples.size() - 1);
    return writeMsAdpcmWave(kShortTrackRate, samples,
                            {{"smpl", smplPayload(std::uint32_t(leadIn), last, 0), std::nullopt}});
}

}  // namespace

void produceSounds(SampleRoot& root) {
    std::vector<MemfsEntry> tracks;
    // The opening: a bright major tune of 48 bars (96 s), played once; it outlasts the idle
    // title's return to the boot logo (4,800 steps, 80 s).
    MusicLoopSpec title;
    title.rate = kPcmRate;
    title.bars = 48;
    tracks.push_back({"/TRX_01.wav", pcmWave(title, false), false});
    MusicLoopSpec menu;  // the user-interface music: a calm loop
    menu.rate = kPcmRate;
    menu.tempo = 100.0f;
    menu.root = 60;
    tracks.push_back({"/TRX_18.wav", pcmWave(menu, true), false});
    // The quest groups' loops: the campaign's marching major, the bonus quests' driving minor,
    // free play's easy-going major.
    MusicLoopSpec campaign;
    campaign.rate = kPcmRate;
    campaign.tempo = 132.0f;
    campaign.root = 55;
    tracks.push_back({"/TRX_03.wav", pcmWave(campaign, true), false});
    MusicLoopSpec bonus;
    bonus.rate = kPcmRate;
    bonus.tempo = 150.0f;
    bonus.root = 52;
    bonus.minor = true;
    tracks.push_back({"/TRX_17.wav", pcmWave(bonus, true), false});
    MusicLoopSpec freePlay;
    freePlay.rate = kPcmRate;
    freePlay.tempo = 110.0f;
    freePlay.root = 62;
    tracks.push_back({"/TRX_25.wav", pcmWave(freePlay, true), false});
    MusicLoopSpec stage;  // a stage loop: minor, faster, stereo Vorbis
    stage.rate = 44100;
    stage.channels = 2;
    stage.tempo = 140.0f;
    stage.minor = true;
    stage.bars = 8;
    OggVorbisOptions ogg;
    ogg.channels = 2;
    ogg.sampleRate = 44100;
    ogg.quality = 0.3f;
    tracks.push_back({"/sample_stage.ogg", encodeOggVorbis(synthMusicLoop(stage), ogg), false});
    for (const ShortTrack& track : kShortTracks)
        tracks.push_back({track.file, shortTrack(track), false});
    root.add("/spec_win/bgm/bgm.memfs", packMemfs(tracks).image);
}
