// The opening movie: three seconds of soft shapes panning, VP8 at 320 x 180 and 30 frames a
// second, with a music loop as its Vorbis track, in WebM.
#include "tools/content/movie_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/sound_synth.h"

void produceMovies(SampleRoot& root) {
    constexpr int kWidth = 320, kHeight = 180, kFps = 30, kSeconds = 3;
    WebmMovieSpec movie;
    movie.width = kWidth;
    movie.height = kHeight;
    movie.frameRate = kFps;
    movie.durationSeconds = kSeconds;
    movie.frames =
        encodeTestVideo(MovieVideoCodec::Vp8, kWidth, kHeight, kFps * kSeconds, kFps, {300, true});
    MusicLoopSpec music;  // 4 bars at 160 beats a minute: six seconds, cut to the movie's length
    music.tempo = 160.0f;
    std::vector<float> samples = synthMusicLoop(music);
    samples.resize(std::size_t(music.rate) * kSeconds);
    movie.withAudio = true;
    movie.audio = encodeVorbisTrack(samples, {1, long(music.rate), 0.2f, 1, false});
    movie.audioPrivate = vorbisCodecPrivate(movie.audio);
    root.add("/spec_win/movie/vosk_op.webm", writeWebm(movie));
}
