#include "engine/movie/movie_index.h"

#include <gtest/gtest.h>

#include "engine/movie/movie_audio.h"
#include "movie_fixtures.h"

using namespace movies;

namespace {
const std::vector<EncodedVideoFrame> kThreeFrames = {{std::vector<std::uint8_t>(10, 1), true},
                                                     {std::vector<std::uint8_t>(20, 2), false},
                                                     {std::vector<std::uint8_t>(30, 3), false}};
}  // namespace

TEST(IvfIndex, ReadsHeaderAndFramePositions) {
    const auto file = writeIvf(MovieVideoCodec::Vp9, 320, 200, 25, kThreeFrames);
    MovieIndex index;
    ASSERT_TRUE(readIvfIndex(file, index));
    EXPECT_EQ(index.codec, MovieCodec::Vp9);
    EXPECT_EQ(index.width, 320);
    EXPECT_EQ(index.height, 200);
    EXPECT_EQ(index.frameRate, 25u);
    ASSERT_EQ(index.frames.size(), 3u);
    EXPECT_EQ(index.frames[0].position, 44u);
    EXPECT_EQ(index.frames[1].position, 44u + 10 + 12);
    EXPECT_EQ(index.frames[2].size, 30u);
}

// The rate at 16 is a time base over the scale at 20: 24000 / 1001 plays at 24 frames a second,
// a scale of 1 (as the writers put) or 0 leaves the rate as it is.
TEST(IvfIndex, FrameRateIsRateOverScale) {
    struct Case {
        std::uint32_t rate, scale, expected;
    };
    for (const Case& c : {Case{24000, 1001, 24}, Case{30000, 1001, 30}, Case{25, 1, 25},
                          Case{30, 0, 30}, Case{1000, 2000, 1}, Case{0xFFFFFFFF, 3, 1431655765}}) {
        auto file = writeIvf(MovieVideoCodec::Vp8, 16, 16, c.rate, kThreeFrames);
        for (int i = 0; i < 4; ++i) file[20 + i] = std::uint8_t(c.scale >> (8 * i));
        MovieIndex index;
        ASSERT_TRUE(readIvfIndex(file, index));
        EXPECT_EQ(index.frameRate, c.expected) << c.rate << " / " << c.scale;
    }
}

// A file cut inside its last frame lists that frame only with the bytes present; a header
// counting more frames than the file holds is clamped to the frames found, and one counting
// fewer ends the list there.
TEST(IvfIndex, FramesAndCountAreClampedToTheFile) {
    auto file = writeIvf(MovieVideoCodec::Vp8, 16, 16, 30, kThreeFrames, 9);
    file.resize(file.size() - 25);
    MovieIndex index;
    ASSERT_TRUE(readIvfIndex(file, index));
    ASSERT_EQ(index.frames.size(), 3u);
    EXPECT_EQ(index.frames[2].size, 5u);
    EXPECT_EQ(index.frames[2].position + index.frames[2].size, file.size());

    file.resize(file.size() - 5 - 6);  // half of the last frame header remains
    ASSERT_TRUE(readIvfIndex(file, index));
    EXPECT_EQ(index.frames.size(), 2u);

    ASSERT_TRUE(readIvfIndex(writeIvf(MovieVideoCodec::Vp8, 16, 16, 30, kThreeFrames, 1), index));
    EXPECT_EQ(index.frames.size(), 1u);
}

TEST(IvfIndex, RefusesOtherCodecsAndShortHeaders) {
    auto file = writeIvf(MovieVideoCodec::Vp8, 16, 16, 30, kThreeFrames);
    MovieIndex index;
    EXPECT_FALSE(readIvfIndex(std::span(file).first(31), index));
    file[10] = '1';
    EXPECT_FALSE(readIvfIndex(file, index));
}

TEST(WebmIndex, ReadsTracksFramesAndKeyFrames) {
    for (bool groups : {false, true}) {
        WebmMovieSpec spec = webmSpec(MovieVideoCodec::Vp8, true);
        spec.videoInBlockGroups = groups;
        const auto file = writeWebm(spec);
        MovieIndex index;
        ASSERT_TRUE(readWebmIndex(file, index)) << groups;
        EXPECT_EQ(index.codec, MovieCodec::Vp8);
        EXPECT_EQ(index.width, kWidth);
        EXPECT_EQ(index.frameRate, 30u);
        ASSERT_EQ(index.frames.size(), spec.frames.size());
        std::uint32_t lastKey = 0;
        for (std::size_t i = 0; i < spec.frames.size(); ++i) {
            const MovieFrameEntry& f = index.frames[i];
            if (spec.frames[i].key) lastKey = std::uint32_t(i);
            ASSERT_EQ(std::vector<std::uint8_t>(file.begin() + f.position,
                                                file.begin() + f.position + f.size),
                      spec.frames[i].data);
            EXPECT_EQ(f.keyframe, lastKey) << i;
        }
        ASSERT_EQ(index.audio.size(), 1u);
        EXPECT_EQ(index.audio[0].frames.size(), spec.audio.packets.size());
    }
}

// Frames of a fixed-size laced block (as common muxers write audio) are found where their bytes
// start, in blocks of one frame and of several, and so are the unlaced video frames between them.
TEST(WebmIndex, FixedLacedFramesStartWhereTheirBytesDo) {
    WebmMovieSpec spec = webmSpec(MovieVideoCodec::Vp8, true);
    spec.audio.packets.clear();
    spec.audio.granules.clear();
    for (int i = 0; i < 13; ++i) {
        std::vector<std::uint8_t> packet(24);
        for (std::size_t b = 0; b < packet.size(); ++b) packet[b] = std::uint8_t(i * 31 + b);
        spec.audio.packets.push_back(packet);
        spec.audio.granules.push_back(std::int64_t(i + 1) * 1024);
    }
    spec.audioFixedLacing = 4;
    const auto file = writeWebm(spec);
    MovieIndex index;
    ASSERT_TRUE(readWebmIndex(file, index));
    ASSERT_EQ(index.audio.size(), 1u);
    const MovieAudioTrack& track = index.audio[0];
    ASSERT_EQ(track.frames.size(), spec.audio.packets.size());
    ASSERT_EQ(track.blocks.size(), 4u);
    EXPECT_EQ(track.blocks[3].frameCount, 1u);
    auto bytesOf = [&](const MovieFrameEntry& f) {
        return std::vector<std::uint8_t>(file.begin() + f.position,
                                         file.begin() + f.position + f.size);
    };
    for (std::size_t i = 0; i < track.frames.size(); ++i)
        EXPECT_EQ(bytesOf(track.frames[i]), spec.audio.packets[i]) << i;
    ASSERT_EQ(index.frames.size(), spec.frames.size());
    for (std::size_t i = 0; i < spec.frames.size(); ++i)
        EXPECT_EQ(bytesOf(index.frames[i]), spec.frames[i].data) << i;
}

// The rate comes from the track, else from frames over the duration, else it is 30.
TEST(WebmIndex, FrameRateFallsBackToDurationThenThirty) {
    struct Case {
        double frameRate, duration;
        int frames;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {24, 10, 30, 24}, {0, 10, 300, 30}, {0, 4, 30, 8}, {0, 0, 30, 30}, {0, 1e-9, 30, 1000}};
    for (const Case& c : cases) {
        WebmMovieSpec spec = webmSpec(MovieVideoCodec::Vp8, false);
        spec.frames.resize(std::size_t(c.frames), spec.frames[1]);
        spec.frameRate = c.frameRate;
        spec.durationSeconds = c.duration;
        MovieIndex index;
        ASSERT_TRUE(readWebmIndex(writeWebm(spec), index));
        EXPECT_EQ(movieFrameRate(index), c.expected) << c.frameRate << " " << c.duration;
    }
}

TEST(WebmIndex, RefusesUnknownVideoAndBrokenFiles) {
    WebmMovieSpec spec = webmSpec(MovieVideoCodec::Vp9, false);
    auto file = writeWebm(spec);
    MovieIndex index;
    EXPECT_TRUE(readWebmIndex(file, index));
    EXPECT_EQ(index.codec, MovieCodec::Vp9);
    auto renamed = file;
    const auto at = std::search(renamed.begin(), renamed.end(), "V_VP9", "V_VP9" + 5);
    (*(at + 4)) = '7';
    EXPECT_FALSE(readWebmIndex(renamed, index));
    auto noMagic = file;
    noMagic[0] = 0;
    EXPECT_FALSE(readWebmIndex(noMagic, index));
    // An element claiming more bytes than the file has.
    auto oversized = file;
    oversized[5] = 0x7F;
    EXPECT_FALSE(readWebmIndex(oversized, index));
    // Cut inside the clusters: what was read before the cut stays.
    file.resize(file.size() * 2 / 3);
    ASSERT_TRUE(readWebmIndex(file, index));
    EXPECT_GT(index.frames.size(), 0u);
    for (const MovieFrameEntry& f : index.frames) EXPECT_LE(f.position + f.size, file.size());
}

TEST(VorbisHeaders, LacingSizesAreChecked) {
    const std::vector<std::uint8_t> good = vorbisCodecPrivate(audio());
    VorbisHeaderPackets headers;
    ASSERT_TRUE(splitVorbisHeaders(good, headers));
    EXPECT_EQ(headers.identification.size(), 30u);
    EXPECT_EQ(headers.comment.size(), audio().comment.size());
    EXPECT_EQ(headers.setup.size(), audio().setup.size());

    auto longComment = good;
    longComment[2] = 255;  // the comment would run past the data
    longComment.insert(longComment.begin() + 3, 255);
    EXPECT_FALSE(splitVorbisHeaders(longComment, headers));
    EXPECT_FALSE(splitVorbisHeaders(std::vector<std::uint8_t>{2, 30, 255, 255}, headers));
    auto wrongCount = good;
    wrongCount[0] = 1;
    EXPECT_FALSE(splitVorbisHeaders(wrongCount, headers));
    auto cutSetup = good;
    cutSetup.resize(cutSetup.size() - audio().setup.size() + 6);
    EXPECT_FALSE(splitVorbisHeaders(cutSetup, headers));
}

// Blocks without frames are stepped over, and the stream still ends with its last packet.
TEST(WebmAudioStreamer, StepsOverBlocksWithoutFrames) {
    const std::vector<std::uint8_t> file(64, 7);
    MovieAudioTrack track;
    track.frames = {{0, 4, 0}, {4, 4, 0}, {8, 4, 0}};
    track.blocks = {{0, 0}, {0, 2}, {2, 0}, {2, 1}, {3, 0}};
    OggPacketStreamerForWebm streamer(file, track);
    ogg_packet packet;
    std::vector<long> numbers;
    while (streamer.nextPacket(packet)) {
        numbers.push_back(long(packet.packetno));
        EXPECT_EQ(packet.e_o_s != 0, numbers.size() == 3);
    }
    EXPECT_EQ(numbers, (std::vector<long>{3, 4, 5}));
    EXPECT_TRUE(streamer.isAtEnd());
    streamer.rewind();
    ASSERT_TRUE(streamer.nextPacket(packet));
    streamer.mark();
    ASSERT_TRUE(streamer.nextPacket(packet));
    streamer.resetToMark();
    ASSERT_TRUE(streamer.nextPacket(packet));
    EXPECT_EQ(packet.packetno, 4);
}
