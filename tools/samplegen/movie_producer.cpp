// The opening movie: the game's name in gold over a meadow at dusk that pans slowly by (the
// mountains and the stars slower than the house and trees on the grass), fading in from black over
// its first half second. VP8 at 320 x 180 and 30 frames a second, three seconds long, with a music
// loop as its Vorbis track, in WebM. Every other movie the movie table names is a silent title
// card of two seconds: its title over a dusk of its own colour, with an emblem of that colour
// drifting across between the lines.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "game/app/movie_table.h"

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

// The picture's drawn pixels over the canvas.
void overlay(RgbaImage& canvas, const RgbaImage& picture) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (picture.at(x, y).a) over(canvas, x, y, picture.at(x, y));
}

// The canvas as the encoder's R, G, B bytes, at light (0 black .. 1 whole).
void putFaded(const RgbaImage& canvas, float light, std::vector<std::uint8_t>& rgb) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const Rgba p = canvas.at(x, y);
            std::uint8_t* out = &rgb[(std::size_t(y) * kWidth + std::size_t(x)) * 3];
            out[0] = std::uint8_t(std::lround(p.r * light));
            out[1] = std::uint8_t(std::lround(p.g * light));
            out[2] = std::uint8_t(std::lround(p.b * light));
        }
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
    overlay(canvas, scene.title);
    putFaded(canvas, std::min(1.0f, float(frame) / kFadeInFrames), rgb);
}

// The title cards: 320 x 180 at 12 frames a second, two seconds, fading in over half a second.
constexpr int kCardFps = 12, kCardSeconds = 2, kCardFadeInFrames = 6;
constexpr Rgba kCardWhite = c(250, 248, 240), kCardGold = c(255, 214, 120);

struct Card {
    std::u16string_view id;            // the movie table's
    std::u32string english, japanese;  // an empty line is left out
    Rgba sky, emblem;
};
const Card kCards[] = {
    {u"MOVIE_00_KATARI EN", U"The Tale Begins", U"", c(24, 40, 92), c(120, 160, 240)},
    {u"MOVIE_00_KATARI JP", U"", U"０章・かたり", c(24, 40, 92), c(120, 160, 240)},
    {u"MOVIE_00_JOMON", U"The Castle Gate Opens", U"城門が開く", c(70, 44, 24), c(230, 170, 90)},
    {u"MOVIE_00_SWORD", U"The Sword Is Drawn", U"剣を抜く", c(30, 60, 70), c(150, 220, 230)},
    {u"MOVIE_00_DEAI", U"A Meeting", U"出会い", c(74, 30, 60), c(240, 150, 200)},
    {u"MOVIE_03_F_RUIN", U"Ruin Shines", U"ルーインが光る", c(20, 64, 40), c(140, 240, 160)},
    {u"MOVIE_03_TOBASARE", U"Blown Away", U"吹き飛ばされる", c(60, 60, 20), c(240, 230, 110)},
    {u"MOVIE_05_NIGERU", U"The Demon Lord Flees", U"魔王の逃走", c(60, 16, 20), c(240, 100, 90)},
    {u"MOVIE_05_MANALOST", U"The Magic Fades", U"魔法が消える", c(44, 28, 80), c(190, 150, 250)},
    {u"MOVIE_05_SWORD_IN", U"The Sword's Altar", U"剣の祭壇", c(40, 44, 50), c(210, 210, 220)},
    {u"MOVIE_09_STAF", U"Staff Credits", U"スタッフクレジット", c(16, 16, 24), c(250, 200, 90)},
};

// The card's words, drawn once: the English title above the emblem's band, the Japanese one below
// (a card of one line leaves the other band bare).
RgbaImage cardWords(const Card& card) {
    RgbaImage words(kWidth, kHeight);
    if (!card.english.empty())
        drawSheetLabel(words, card.english, 0, 22, kWidth, 40, 22, kCardWhite);
    if (!card.japanese.empty())
        drawSheetLabel(words, card.japanese, 0, 118, kWidth, 40, 20, kCardGold);
    return words;
}

void paintCard(const Card& card, const RgbaImage& words, int frame,
               std::vector<std::uint8_t>& rgb) {
    RgbaImage canvas(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const Rgba row = mix(card.sky, kDuskShade, float(y) / kHeight);
        for (int x = 0; x < kWidth; ++x) canvas.set(x, y, row);
    }
    // The emblem: a ringed disc drifting from the left third to the right third.
    const float t = float(frame) / float(kCardFps * kCardSeconds - 1);
    const float cx = kWidth / 3.0f + t * kWidth / 3.0f, cy = kHeight / 2.0f;
    canvas.fillOutlined(circleShape(cx, cy, 12.0f), boundsAround(cx, cy, 16.0f), card.emblem,
                        mix(card.emblem, kDuskShade, 0.5f), 2.0f);
    overlay(canvas, words);
    putFaded(canvas, std::min(1.0f, float(frame + 1) / kCardFadeInFrames), rgb);
}

// A VP8 movie of the painter's frames at 320 x 180, fps frames a second for seconds.
WebmMovieSpec paintedMovie(int fps, int seconds, int bitrateKbps, const VideoPainter& paint) {
    WebmMovieSpec movie;
    movie.width = kWidth;
    movie.height = kHeight;
    movie.timingFps = fps;
    movie.frameRate = fps;
    movie.durationSeconds = seconds;
    movie.frames = encodePaintedVideo(MovieVideoCodec::Vp8, kWidth, kHeight, fps * seconds, fps,
                                      bitrateKbps, paint);
    return movie;
}

std::vector<std::uint8_t> titleCard(const Card& card) {
    const RgbaImage words = cardWords(card);
    return writeWebm(paintedMovie(
        kCardFps, kCardSeconds, 60,
        [&](int frame, std::vector<std::uint8_t>& rgb) { paintCard(card, words, frame, rgb); }));
}

}  // namespace movie_producer

void produceMovies(SampleRoot& root) {
    using namespace movie_producer;
    const Scene scene;
    WebmMovieSpec movie = paintedMovie(
        kFps, kSeconds, 600,
        [&](int frame, std::vector<std::uint8_t>& rgb) { paintFrame(scene, frame, rgb); });
    MusicLoopSpec music;  // 4 bars at 160 beats a minute: six seconds, cut to the movie's length
    music.tempo = 160.0f;
    std::vector<float> samples = synthMusicLoop(music);
    samples.resize(std::size_t(music.rate) * kSeconds);
    movie.withAudio = true;
    movie.audio = encodeVorbisTrack(samples, {1, long(music.rate), 0.2f, 1, false});
    movie.audioPrivate = vorbisCodecPrivate(movie.audio);
    root.add("/spec_win/movie/vosk_op.webm", writeWebm(movie));
    for (const LMovieRow& row : kMovieTable) {
        const auto card = std::find_if(std::begin(kCards), std::end(kCards),
                                       [&](const Card& c) { return c.id == row.id; });
        if (row.path && card != std::end(kCards)) {
            const std::u16string_view path = row.path;
            root.add(std::string(path.begin(), path.end()), titleCard(*card));
        }
    }
}
