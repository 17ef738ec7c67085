/*
 * Assembles sound files byte by byte, runs them through decodeSoundHeader and RSoundData, and
 * compares the result with expected values. Small helpers build chunk payloads and whole files,
 * cases() pairs each file with a codec hint and an expectation, and one loop checks that table.
 * The remaining tests cover Ogg, whose decoding depends on the hint, reopening a sound after a
 * failure, and opening by path, where a recording loader shows which heap and alignment were
 * requested.
 */
#include "engine/sound/sound_header.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/files/file_loader.h"
#include "engine/core/memory/heap.h"
#include "engine/sound/sound_data.h"
#include "sound_test_support.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// The last argument is the block size in bytes, one sample for each channel: 2 channels of 8 bits
// give 2. Zero channels give a block size of 0, which the "zero channels" case relies on.
Bytes fmtPcm(std::uint16_t channels, std::uint16_t bits) {
    return waveFmtPayload(1, channels, 22050, bits, std::uint16_t(channels * bits / 8));
}

// Tag 0xFFFE marks an extensible format, whose real type is the GUID that starts 6 bytes into the
// extension. extensionSize must be at least 22, or the copy would run past the end of the vector.
// The default of 34 is accepted by the reader, and 33 is used to show that one byte less is
// refused.
Bytes atrac9Fmt(bool rightGuid, std::uint16_t extensionSize = 34) {
    Bytes extra(extensionSize, 0);
    const std::uint8_t guid[16] = {0xD2, 0x42, 0xE1, 0x47, 0xBA, 0x36, 0x8D, 0x4D,
                                   0x88, 0xFC, 0x61, 0x65, 0x4F, 0x8C, 0x83, 0x6C};
    std::memcpy(extra.data() + 6, guid, 16);
    // Flips one bit of the GUID and leaves the rest valid, so a refusal can only come from the
    // GUID comparison.
    if (!rightGuid) extra[6] ^= 1;
    return waveFmtPayload(0xFFFE, 2, 48000, 0, 256, extra);
}

// Shifts instead of copying the integer's memory, so the bytes come out lowest first on any host.
Bytes le32(std::uint32_t v) {
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

// Places the loop count at byte 8, the start at 20 and the end at 24, and leaves the other bytes
// zero. The end is a position and not a length: wsmp(1, 7, 70) is expected to loop from 7 to 70.
Bytes wsmp(std::uint32_t loops, std::uint32_t start, std::uint32_t end) {
    Bytes out(28, 0);
    std::memcpy(out.data() + 8, le32(loops).data(), 4);
    std::memcpy(out.data() + 20, le32(start).data(), 4);
    std::memcpy(out.data() + 24, le32(end).data(), 4);
    return out;
}

// A 48-byte header followed by 16-byte frames. The multi-byte header numbers are big-endian,
// unlike those in the RIFF helpers. Pass -1 as loopFrame for a file in which no frame carries the
// loop flag.
Bytes vag(std::uint32_t bodyFrames, int loopFrame, std::uint8_t channelByte) {
    Bytes out(48, 0);
    std::memcpy(out.data(), "VAGp", 4);
    // Counts the body without the 48 header bytes: 4 frames give 64, which is also the dataBytes
    // value that the vag cases expect.
    const std::uint32_t size = bodyFrames * 16;
    const std::uint8_t sizeBe[4] = {std::uint8_t(size >> 24), std::uint8_t(size >> 16),
                                    std::uint8_t(size >> 8), std::uint8_t(size)};
    std::memcpy(out.data() + 12, sizeBe, 4);
    out[18] = 0xAC;  // 44100 big-endian
    out[19] = 0x44;
    out[30] = channelByte;
    for (std::uint32_t f = 0; f < bodyFrames; ++f) {
        Bytes frame(16, 0x11);
        // The second byte of a frame holds its flags. The value 6 on frame 2 makes the reader
        // report a loop start of 32, which is 2 x 16 bytes.
        frame[1] = int(f) == loopFrame ? 6 : 0;
        out.insert(out.end(), frame.begin(), frame.end());
    }
    return out;
}

// Cuts a valid payload or file short to test truncation. n must not exceed the size of bytes.
Bytes firstBytes(const Bytes& bytes, std::size_t n) {
    return Bytes(bytes.begin(), bytes.begin() + n);
}

Bytes withPrefix(const char* magic, std::size_t size) {
    Bytes out(size, 0);
    // The + 1 takes in the string's closing zero, so "HCA" yields the four bytes that the "hca"
    // case needs, while "HCAx" puts a letter in the fourth place and is refused. The minimum keeps
    // the copy inside a short buffer.
    std::memcpy(out.data(), magic, std::min(size, std::strlen(magic) + 1));
    return out;
}

// The table fills these fields by position, so their order must not change without changing every
// row. Refused files give just {false}, because the loop does not look at the other fields after a
// refusal.
struct Expect {
    bool ok = true;
    std::int32_t codec = 0;
    std::int32_t format = 0;
    int channels = 0;
    std::uint32_t sampleCount = 0;
    bool hasLoop = false;
    std::uint32_t loopStart = kNoLoopPoint;
    std::uint32_t loopEnd = kNoLoopPoint;
    std::size_t dataBytes = 0;
};

struct Case {
    std::string name;
    Bytes file;
    // Passed to decodeSoundHeader as the codec hint. For WAVE files the fmt chunk has the last
    // word: hint 2 with an MS ADPCM file still gives codec 120.
    std::int32_t hint;
    Expect expect;
};

// Most rows change one thing in a good file, so a failure points at one rule. The third field of a
// chunk, and the last argument of writeRiff, replace the true size with a false one. An oversized
// data chunk or RIFF size is cut down to the bytes present, but an oversized chunk ahead of the
// data makes the file refused.
std::vector<Case> cases() {
    const Bytes pcm(400, 7);  // 200 16-bit mono samples
    const RiffChunkSpec fmt16{"fmt ", fmtPcm(1, 16), {}};
    // The same 400 bytes serve several formats and give different counts: 200 for 16-bit mono, 200
    // for 8-bit stereo and 800 for 4-bit ADPCM.
    const RiffChunkSpec data{"data", pcm, {}};
    // The expected 800 samples are 400 bytes x 8 / 4 bits. The 500 samples per block stated here
    // do not enter into it, and neither do the block headers.
    const Bytes adpcmFmt = waveFmtPayload(2, 1, 22050, 4, 256, msAdpcmExtension(500));
    // The xWMA case has well-formed chunks but a payload that is no real stream, and it must still
    // be refused, so valid headers are not enough for this format.
    const Bytes xwmaFmt = waveFmtPayload(0x161, 2, 44100, 16, 4);
    // For 16-bit PCM, a smpl play count of 1 means no loop, while 0 and 2 loop; the MS ADPCM row
    // loops with a count of 1. A later wsmp chunk wins over smpl, and one without loops clears
    // hasLoop but leaves 5 and 150 in the loop points, so those alone do not mean that a sound
    // loops. In the ATRAC9 row the third fact word, 10, is taken off both loop points: 30 and 90
    // become 20 and 80.
    return {
        {"pcm16",
         writeRiff("WAVE", {fmt16, data}),
         2,
         {true, 2, 1, 1, 200, false, kNoLoopPoint, kNoLoopPoint, 400}},
        {"pcm8 stereo",
         writeRiff("WAVE", {{"fmt ", fmtPcm(2, 8), {}}, data}),
         0,
         {true, 11, 1, 2, 200, false, kNoLoopPoint, kNoLoopPoint, 400}},
        {"24-bit pcm", writeRiff("WAVE", {{"fmt ", fmtPcm(1, 24), {}}, data}), 2, {false}},
        {"unknown tag",
         writeRiff("WAVE", {{"fmt ", waveFmtPayload(3, 1, 8000, 32, 4), {}}, data}),
         2,
         {false}},
        {"ms adpcm",
         writeRiff("WAVE", {{"fmt ", adpcmFmt, {}}, data}),
         2,
         {true, 120, 1, 1, 800, false, kNoLoopPoint, kNoLoopPoint, 400}},
        {"ms adpcm loop from 0 is ignored",
         writeRiff("WAVE", {{"fmt ", adpcmFmt, {}}, {"smpl", smplPayload(0, 90, 0), {}}, data}),
         2,
         {true, 120, 1, 1, 800, false, kNoLoopPoint, kNoLoopPoint, 400}},
        {"ms adpcm loop",
         writeRiff("WAVE", {{"fmt ", adpcmFmt, {}}, {"smpl", smplPayload(10, 90, 1), {}}, data}),
         2,
         {true, 120, 1, 1, 800, true, 10, 90, 400}},
        {"ima adpcm",
         writeRiff("WAVE", {{"fmt ", waveFmtPayload(17, 1, 22050, 4, 256), {}}, data}),
         2,
         {true, 100, 1, 1, 800, false, kNoLoopPoint, kNoLoopPoint, 400}},
        {"smpl play count 0 loops",
         writeRiff("WAVE", {fmt16, {"smpl", smplPayload(5, 150, 0), {}}, data}),
         2,
         {true, 2, 1, 1, 200, true, 5, 150, 400}},
        {"smpl play count 1 does not",
         writeRiff("WAVE", {fmt16, {"smpl", smplPayload(5, 150, 1), {}}, data}),
         2,
         {true, 2, 1, 1, 200, false, kNoLoopPoint, kNoLoopPoint, 400}},
        {"smpl play count 2 loops",
         writeRiff("WAVE", {fmt16, {"smpl", smplPayload(5, 150, 2), {}}, data}),
         2,
         {true, 2, 1, 1, 200, true, 5, 150, 400}},
        {"smpl cut short is ignored",
         writeRiff("WAVE", {fmt16, {"smpl", firstBytes(smplPayload(5, 150, 0), 40), {}}, data}),
         2,
         {true, 2, 1, 1, 200, false, kNoLoopPoint, kNoLoopPoint, 400}},
        {"wsmp overrides smpl",
         writeRiff(
             "WAVE",
             {fmt16, {"smpl", smplPayload(5, 150, 0), {}}, {"wsmp", wsmp(1, 7, 70), {}}, data}),
         2,
         {true, 2, 1, 1, 200, true, 7, 70, 400}},
        {"wsmp without loops clears",
         writeRiff(
             "WAVE",
             {fmt16, {"smpl", smplPayload(5, 150, 0), {}}, {"wsmp", wsmp(0, 7, 70), {}}, data}),
         2,
         {true, 2, 1, 1, 200, false, 5, 150, 400}},
        {"fact replaces the count",
         writeRiff("WAVE", {fmt16, {"fact", le32(123), {}}, data}),
         2,
         {true, 2, 1, 1, 123, false, kNoLoopPoint, kNoLoopPoint, 400}},
        {"odd chunk padded",
         writeRiff("WAVE", {fmt16, {"LIST", Bytes(3, 1), {}}, data}),
         2,
         {true, 2, 1, 1, 200, false, kNoLoopPoint, kNoLoopPoint, 400}},
        {"zero-size chunk before data",
         writeRiff("WAVE", {fmt16, {"junk", {}, {}}, data}),
         2,
         {false}},
        {"no data", writeRiff("WAVE", {fmt16}), 2, {false}},
        {"no fmt", writeRiff("WAVE", {data}), 2, {false}},
        {"fmt too short",
         writeRiff("WAVE", {{"fmt ", firstBytes(fmtPcm(1, 16), 14), {}}, data}),
         2,
         {false}},
        {"zero channels", writeRiff("WAVE", {{"fmt ", fmtPcm(0, 16), {}}, data}), 2, {false}},
        {"data cut short plays what is there",
         writeRiff("WAVE", {fmt16, {"data", pcm, 100000}}),
         2,
         {true, 2, 1, 1, 200, false, kNoLoopPoint, kNoLoopPoint, 400}},
        {"chunk size past the end",
         writeRiff("WAVE", {fmt16, {"junk", Bytes(8, 0), 0xFFFFFFF0u}, data}),
         2,
         {false}},
        {"riff size past the end",
         writeRiff("WAVE", {fmt16, data}, 0xFFFFFFF0u),
         2,
         {true, 2, 1, 1, 200, false, kNoLoopPoint, kNoLoopPoint, 400}},
        {"riff size ends before data", writeRiff("WAVE", {fmt16, data}, 30), 2, {false}},
        {"other riff form", writeRiff("AVI ", {fmt16, data}), 2, {false}},
        {"xwma packets that do not decode",
         writeRiff("XWMA", {{"fmt ", xwmaFmt, {}}, {"dpds", le32(4), {}}, data}),
         50,
         {false}},
        {"atrac9",
         writeRiff("WAVE", {{"fmt ", atrac9Fmt(true), {}},
                            {"fact", Bytes{100, 0, 0, 0, 0, 0, 0, 0, 10, 0, 0, 0}, {}},
                            {"smpl", smplPayload(30, 90, 0), {}},
                            data}),
         262,
         {true, 262, 22, 2, 100, true, 20, 80, 400}},
        {"atrac9 wrong subformat",
         writeRiff("WAVE", {{"fmt ", atrac9Fmt(false), {}}, {"fact", le32(100), {}}, data}),
         262,
         {false}},
        {"atrac9 short extension",
         writeRiff("WAVE", {{"fmt ", atrac9Fmt(true, 33), {}}, {"fact", le32(100), {}}, data}),
         262,
         {false}},
        {"atrac9 without fact",
         writeRiff("WAVE", {{"fmt ", atrac9Fmt(true), {}}, data}),
         262,
         {false}},
        {"vag loop at the last flagged frame",
         vag(4, 2, 2),
         145,
         {true, 145, 20, 2, 112, true, 32, 64, 64}},
        {"vag without loop",
         vag(4, -1, 1),
         145,
         {true, 145, 20, 1, 112, false, kNoLoopPoint, kNoLoopPoint, 64}},
        {"vag header cut short", firstBytes(vag(0, -1, 1), 47), 145, {false}},
        {"cwav",
         withPrefix("CWAV", 8),
         140,
         {true, 140, 0, 0, 0, false, kNoLoopPoint, kNoLoopPoint, 8}},
        {"hca",
         withPrefix("HCA", 8),
         270,
         {true, 270, 0, 0, 0, false, kNoLoopPoint, kNoLoopPoint, 8}},
        {"hc without zero", withPrefix("HCAx", 8), 270, {false}},
        {"nothing", Bytes{}, 0, {false}},
        {"short riff", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V'}, 2, {false}},
    };
}

TEST(SoundHeader, RecognisesFormatsAndRefusesMalformedFiles) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        // A fresh SoundInfo for each row keeps one file's results from passing as the next one's.
        SoundInfo info;
        const bool ok = decodeSoundHeader(blockOf(c.file), info, c.hint);
        ASSERT_EQ(ok, c.expect.ok);
        if (!ok) {
            // A refused file must not leave a payload behind that a caller could play.
            EXPECT_EQ(info.data, nullptr);
            continue;
        }
        EXPECT_EQ(info.codec, c.expect.codec);
        EXPECT_EQ(info.format, c.expect.format);
        EXPECT_EQ(info.channels, c.expect.channels);
        EXPECT_EQ(info.sampleCount, c.expect.sampleCount);
        EXPECT_EQ(info.hasLoop, c.expect.hasLoop);
        EXPECT_EQ(info.loopStart, c.expect.loopStart);
        EXPECT_EQ(info.loopEnd, c.expect.loopEnd);
        ASSERT_NE(info.data, nullptr);
        EXPECT_EQ(info.data->size(), c.expect.dataBytes);
        ASSERT_NE(info.file, nullptr);
        // The payload lies within the file's own block, so its end may touch the end of the file
        // but not pass it. This matters most for the rows with false sizes.
        EXPECT_LE(info.data->data() + info.data->size(), info.file->data() + info.file->size());
    }
}

// The same bytes are refused with hint 0 and accepted with the Ogg hint. The codec then reads
// PCM16, because the samples are already decoded, while the format still names the container.
TEST(SoundHeader, OggIsDecodedOnlyWhenThePathSaysSo) {
    const Bytes ogg = encodeOggVorbis(testSignal(1, 22050, 2000), {1, 22050});
    ASSERT_FALSE(ogg.empty());
    SoundInfo info;
    EXPECT_FALSE(decodeSoundHeader(blockOf(ogg), info, 0));
    ASSERT_TRUE(decodeSoundHeader(blockOf(ogg), info, SOUND_CODEC_OGG_VORBIS));
    EXPECT_EQ(info.codec, SOUND_CODEC_PCM16);
    EXPECT_EQ(info.format, SOUND_FORMAT_OGG);
    EXPECT_EQ(info.sampleCount, 2000u);
}

TEST(RSoundDataOpen, FailedOpenKeepsNoDataAndOpenResetsCounts) {
    RRef<RSoundData> sound = makeRef<RSoundData>();
    EXPECT_FALSE(sound->openBlock(blockOf(Bytes{1, 2, 3}), 2));
    EXPECT_FALSE(sound->hasData());
    // Taking one from a sound that has nothing started must leave the count at 0 and not turn it
    // negative.
    sound->addStarted(-1);
    EXPECT_EQ(sound->startedCount(), 0);
    // Reopens the same object, which shows that a failed open does not make it unusable.
    EXPECT_TRUE(sound->openBlock(blockOf(writePcmWave(1, 8000, 8, Bytes(10, 128))), 2));
    EXPECT_TRUE(sound->hasData());
    EXPECT_EQ(sound->maxInstances(), 1);
}
// Serves one file's bytes for any path and records what it was asked.
class RecordingLoader final : public RFileLoader {
public:
    explicit RecordingLoader(Bytes bytes) : bytes_(std::move(bytes)) {}
    RRef<RMemBlock> loadFile(std::u16string_view path, int heapIndex,
                             std::size_t alignment) override {
        // Records the request before deciding the result, so a failed load is logged too. The
        // three vectors grow together, and one index describes one call. The path is copied
        // because a view may not outlive the call.
        paths.emplace_back(path);
        heaps.push_back(heapIndex);
        alignments.push_back(alignment);
        // Empty contents stand for a missing file, reported as a null block.
        return bytes_.empty() ? nullptr : blockOf(bytes_);
    }
    bool exists(std::u16string_view) override { return !bytes_.empty(); }

    std::vector<std::u16string> paths;
    std::vector<int> heaps;
    std::vector<std::size_t> alignments;

private:
    Bytes bytes_;
};

// The path's extension picks the heap (the device heap for CWAV only) and the codec hint: the
// same Ogg bytes open only under an Ogg name, whatever the case of the extension.
TEST(RSoundDataOpen, FileHeapAndCodecHintComeFromThePath) {
    const Bytes ogg = encodeOggVorbis(testSignal(1, 22050, 500), {1, 22050});
    Bytes cwav = {'C', 'W', 'A', 'V', 0, 0, 0, 0};
    const struct {
        const char16_t* path;
        const Bytes* file;
        bool opens;
        int heap;
        std::int32_t codec;
    } cases[] = {
        {u"/se/hit.bcwav", &cwav, true, HEAP_DEVICE, SOUND_CODEC_CWAV},
        {u"/bgm/field.OGG", &ogg, true, HEAP_BGM, SOUND_CODEC_PCM16},
        {u"/bgm/field.oga", &ogg, true, HEAP_BGM, SOUND_CODEC_PCM16},
        {u"/bgm/field.wav", &ogg, false, HEAP_BGM, 0},
        {u"/bgm/field", &ogg, false, HEAP_BGM, 0},
    };
    for (const auto& c : cases) {
        // A new loader for each row makes the size check below mean exactly one load per open, and
        // that check also guards the [0] accesses.
        RRef<RecordingLoader> loader = makeRef<RecordingLoader>(*c.file);
        RRef<RSoundData> sound = makeRef<RSoundData>();
        EXPECT_EQ(sound->openFile(c.path, loader.get()), c.opens);
        ASSERT_EQ(loader->paths.size(), 1u);
        EXPECT_EQ(loader->paths[0], c.path);
        EXPECT_EQ(loader->heaps[0], c.heap);
        EXPECT_EQ(loader->alignments[0], 32u);
        if (c.opens) {
            EXPECT_EQ(sound->info().codec, c.codec);
        }
    }
    RRef<RecordingLoader> missing = makeRef<RecordingLoader>(Bytes{});
    EXPECT_FALSE(makeRef<RSoundData>()->openFile(u"/se/none.wav", missing.get()));
}
}  // namespace
