// The opening movie: the game's name in gold over a meadow at dusk that pans slowly by (the
// mountains and the stars slower than the house and trees on the grass), fading in from black over
// its first half second. VP8 at 320 x 180 and 30 frames a second, three seconds long, with a music
// loop as its Vorbis track, in WebM.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/content/movie_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/scenery_art.h"
#include "tools/samplegen/sound_synth.h"
#include "tools/samplegen/ui_sheet.h"

namespace movie_producer {

constexpr int kWidth = 320, kHeight = 180, kFps = 30, kSeconds = 3;
constexpr int kFadeInFrames = 15;
constexpr int kGroundTop = 146;  // px: the sky above, the grass below
constexpr float kSkyScale = 1.25f, kSkyPan = 0.5f, kGroundPan = 1.5f;  // px a frame
// The props at less than their size, so the tallest keep below the name.
constexpr int kPropScalePercent = 70;
constexpr Rgba kTitleGold{255, 226, 140, 255};

constexpr Rgba c(int r, int g, int b) {
    return {std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), 255};
}

// A dusk sky, dark blue at the top where the name stands, warm over the mountains; no moon, whose
// bright disc would stand beside the name.
const SkyLook kDusk{c(16, 20, 58),      c(190, 104, 92), SkylineKind::Mountains,
                    SkylineKind::Hills, c(74, 58, 104),  c(38, 54, 66),
                    /*stars=*/true,     /*moon=*/false};
constexpr Rgba kDuskShade = c(12, 16, 40);  // what the evening light turns things toward
const GroundLook kEveningGrass{GroundKind::Grass, c(56, 104, 60), c(38, 78, 48), c(200, 190, 110)};

struct Prop {
    RgbaImage picture;
    int x;  // px of the scene's strip, which repeats every kStrip px
};
constexpr int kStrip = 640;

// The pieces every frame is put together from: drawn once.
struct Scene {
    RgbaImage sky = skyPicture(kDusk, 7);
    RgbaImage grass = groundTile(kEveningGrass, 7);
    std::vector<Prop> props;
    RgbaImage title{kWidth, kHeight};

    Scene() {
        props.push_back({propPicture(PropKind::Pine, c(40, 82, 58), c(88, 62, 46), 3), 30});
        props.push_back({propPicture(PropKind::House, c(150, 96, 70), c(196, 170, 120), 4), 150});
        props.push_back({propPicture(PropKind::RoundTree, c(52, 104, 58), c(96, 68, 48), 5), 250});
        props.push_back({propPicture(PropKind::Fence, c(130, 98, 66), c(96, 68, 48), 6), 360});
        props.push_back({propPicture(PropKind::RoundTree, c(46, 96, 62), c(96, 68, 48), 8), 470});
        props.push_back({propPicture(PropKind::Pine, c(36, 76, 54), c(88, 62, 46), 9), 560});
        drawSheetLabel(title, U"Ambrelle", 0, 6, kWidth, 64, 52, kTitleGold);
    }
};

Rgba skyAt(const RgbaImage& sky, float x, float y) {
    const int sx = int(std::floor(x / kSkyScale)), sy = int(std::floor(y / kSkyScale));
    const int w = sky.width();
    return sky.at(((sx % w) + w) % w, std::clamp(sy, 0, sky.height() - 1));
}

void over(RgbaImage& canvas, int x, int y, Rgba colour) {
    canvas.blend(x, y, colour, 1.0f);
}

void paintFrame(const Scene& scene, int frame, std::vector<std::uint8_t>& rgb) {
    RgbaImage canvas(kWidth, kHeight);
    const float skyShift = frame * kSkyPan, groundShift = frame * kGroundPan;
    const int tile = scene.grass.width();
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (y < kGroundTop) {
                canvas.set(x, y, skyAt(scene.sky, float(x) + skyShift, float(y)));
            } else {
                const int gx = (x + int(groundShift)) % tile, gy = (y - kGroundTop) % tile;
                // Evening light: the grass darkens away from the sky.
                const float shade = 0.15f + 0.35f * float(y - kGroundTop) / (kHeight - kGroundTop);
                canvas.set(x, y, mix(scene.grass.at(gx, gy), kDuskShade, shade));
            }
        }
    // Each prop at its scale, its feet a little below the grass's edge, in the evening light
    // (its lit windows too, which so keep off the name's gold).
    for (const Prop& prop : scene.props) {
        const RgbaImage& p = prop.picture;
        const int width = p.width() * kPropScalePercent / 100;
        const int height = p.height() * kPropScalePercent / 100;
        const int left = ((prop.x - int(groundShift)) % kStrip + kStrip) % kStrip - 64;
        const int top = kGroundTop + 10 - height;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const Rgba from = p.at(x * 100 / kPropScalePercent, y * 100 / kPropScalePercent);
                if (!from.a) continue;
                Rgba dusk = mix(from, kDuskShade, 0.25f);
                dusk.a = from.a;
                over(canvas, left + x, top + y, dusk);
            }
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (scene.title.at(x, y).a) over(canvas, x, y, scene.title.at(x, y));
    const float light = std::min(1.0f, float(frame) / kFadeInFrames);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba p = canvas.at(x, y);
            std::uint8_t* out = &rgb[(std::size_t(y) * kWidth + std::size_t(x)) * 3];
            out[0] = std::uint8_t(std::lround(p.r * light));
            out[1] = std::uint8_t(std::lround(p.g * light));
            out[2] = std::uint8_t(std::lround(p.b * light));
        }
}

}  // namespace movie_producer

void produceMovies(SampleRoot& root) {
    using namespace movie_producer;
    const Scene scene;
    WebmMovieSpec movie;
    movie.width = kWidth;
    movie.height = kHeight;
    movie.frameRate = kFps;
    movie.durationSeconds = kSeconds;
    movie.frames = encodePaintedVideo(
        MovieVideoCodec::Vp8, kWidth, kHeight, kFps * kSeconds, kFps, 600,
        [&](int frame, std::vector<std::uint8_t>& rgb) { paintFrame(scene, frame, rgb); });
    MusicLoopSpec music;  // 4 bars at 160 beats a minute: six seconds, cut to the movie's length
    music.tempo = 160.0f;
    std::vector<float> samples = synthMusicLoop(music);
    samples.resize(std::size_t(music.rate) * kSeconds);
    movie.withAudio = true;
    movie.audio = encodeVorbisTrack(samples, {1, long(music.rate), 0.2f, 1, false});
    movie.audioPrivate = vorbisCodecPrivate(movie.audio);
    root.add("/spec_win/movie/vosk_op.webm", writeWebm(movie));
}
