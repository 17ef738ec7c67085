// The music archive the application mounts: a plain PCM track and a PCM track with a "smpl" loop
// over the whole track under the file names the music table gives (its names end in ".wav",
// which is read as RIFF only), and an Ogg Vorbis track beside them under an ".ogg" name.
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

}  // namespace

void produceSounds(SampleRoot& root) {
    std::vector<MemfsEntry> tracks;
    // The opening: a bright major tune of 48 bars (96 s), played once; it outlasts the idle
    // title's return to the boot logo (4,800 steps, 80 s).
    MusicLoopSpec title;
    title.bars = 48;
    tracks.push_back({"/TRX_01.wav", pcmWave(title, false), false});
    MusicLoopSpec menu;  // the user-interface music: a calm loop
    menu.tempo = 100.0f;
    menu.root = 60;
    tracks.push_back({"/TRX_18.wav", pcmWave(menu, true), false});
    // The quest groups' loops: the campaign's marching major, the bonus quests' driving minor,
    // free play's easy-going major.
    MusicLoopSpec campaign;
    campaign.tempo = 132.0f;
    campaign.root = 55;
    tracks.push_back({"/TRX_03.wav", pcmWave(campaign, true), false});
    MusicLoopSpec bonus;
    bonus.tempo = 150.0f;
    bonus.root = 52;
    bonus.minor = true;
    tracks.push_back({"/TRX_17.wav", pcmWave(bonus, true), false});
    MusicLoopSpec freePlay;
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
    root.add("/spec_win/bgm/bgm.memfs", packMemfs(tracks).image);
}
