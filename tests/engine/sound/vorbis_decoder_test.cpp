/*
 * Feeds encoded test signals to the engine's Ogg Vorbis code and checks what comes out. Most tests
 * encode a signal in memory, wrap the bytes with blockOf, let decodeOggVorbisBlock fill a
 * SoundInfo and read the PCM back through samplesOf. An independent decode of the same bytes with
 * libvorbisfile serves as the reference for exact samples. Further tests cover clamping, broken
 * and cut streams, packet order after rewind and mark, and playback through a voice.
 */
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/sound/ogg_packet_streamer.h"
#include "engine/sound/ogg_vorbis_block.h"
#include "sound_test_support.h"

namespace {
using Bytes = std::vector<std::uint8_t>;

// libvorbisfile over bytes in memory.
struct MemoryFile {
    // Borrowed, so the vector must outlive the OggVorbis_File that reads through this object.
    const Bytes* bytes;
    std::size_t at = 0;
    // Has the signature of fread, as ov_callbacks requires. At the end of the bytes it returns a
    // short count and then 0, which libvorbisfile takes as the end of the file.
    static std::size_t read(void* out, std::size_t size, std::size_t count, void* self) {
        auto* f = static_cast<MemoryFile*>(self);
        // The position never passes the size, so the unsigned subtraction cannot wrap.
        const std::size_t n = std::min(size * count, f->bytes->size() - f->at);
        std::memcpy(out, f->bytes->data() + f->at, n);
        f->at += n;
        return size ? n / size : 0;
    }
};

struct Reference {
    std::vector<std::int16_t> fromFloats;  // ov_read_float rounded as the engine rounds
    std::vector<std::int16_t> fromOvRead;  // ov_read's own 16-bit output
    int channels = 0;
    long rate = 0;
};

// Decodes the file twice, because each pass consumes the stream and the callbacks offer no way to
// seek back. Pass 0 fills fromFloats and pass 1 fills fromOvRead, each with a fresh MemoryFile and
// OggVorbis_File.
Reference vorbisfileDecode(const Bytes& ogg) {
    Reference ref;
    for (int pass = 0; pass < 2; ++pass) {
        MemoryFile file{&ogg};
        OggVorbis_File vf;
        // Without seek, close and tell functions libvorbisfile treats the source as a plain
        // forward stream, and ov_clear leaves the MemoryFile alone.
        const ov_callbacks callbacks{&MemoryFile::read, nullptr, nullptr, nullptr};
        EXPECT_EQ(ov_open_callbacks(&file, &vf, nullptr, 0, callbacks), 0);
        ref.channels = ov_info(&vf, -1)->channels;
        ref.rate = ov_info(&vf, -1)->rate;
        int section = 0;
        for (;;) {
            if (pass == 0) {
                float** pcm = nullptr;
                const long n = ov_read_float(&vf, &pcm, 4096, &section);
                // Zero is the end and a negative value an error. Both stop the pass, so an error
                // shows up later as a reference that is too short.
                if (n <= 0) break;
                for (long j = 0; j < n; ++j) {
                    for (int c = 0; c < ref.channels; ++c) {
                        // Halves round upward: 0.5 gives 16383.5 and becomes 16384, while -0.5
                        // gives -16383.5 and becomes -16383.
                        const float v = std::floor(pcm[c][j] * 32767.0f + 0.5f);
                        // Clamped while still a float, since converting an out-of-range float to
                        // an integer is undefined.
                        ref.fromFloats.push_back(std::int16_t(std::clamp(v, -32768.0f, 32767.0f)));
                    }
                }
            } else {
                char buffer[8192];
                // The arguments 0, 2, 1 ask for little-endian, two-byte, signed samples.
                const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
                if (n <= 0) break;
                for (long i = 0; i + 1 < n; i += 2) {
                    // The low byte comes first, so FF 7F gives 32767. Without the unsigned casts a
                    // low byte of 80 or more could be sign-extended and overwrite the high byte.
                    ref.fromOvRead.push_back(
                        std::int16_t(std::uint8_t(buffer[i]) | std::uint8_t(buffer[i + 1]) << 8));
                }
            }
        }
        ov_clear(&vf);
    }
    return ref;
}

// The same file through libvorbisfile: the same frames, interleaved the same way; ov_read
// itself scales by 32768 and truncates, so its samples differ from ours by at most 2.
TEST(OggVorbisDecode, MatchesVorbisfileOnTheSameFile) {
    // The 10-frame case is shorter than a Vorbis block, so the decoder must trim its output to the
    // stream's stated length.
    const struct {
        int channels;
        long rate;
        long frames;
    } cases[] = {{1, 22050, 30000}, {2, 44100, 50000}, {2, 48000, 10}};
    for (const auto& c : cases) {
        // Packs channels and frames into one number: the first case is traced as 1030000.
        SCOPED_TRACE(c.channels * 1000000 + c.frames);
        const Bytes ogg =
            encodeOggVorbis(testSignal(c.channels, c.rate, c.frames), {c.channels, c.rate});
        ASSERT_FALSE(ogg.empty());
        SoundInfo info;
        ASSERT_TRUE(decodeOggVorbisBlock(blockOf(ogg), info));
        const Reference ref = vorbisfileDecode(ogg);
        EXPECT_EQ(info.channels, ref.channels);
        EXPECT_EQ(info.sampleRate, std::uint32_t(ref.rate));
        EXPECT_EQ(info.sampleCount, std::uint32_t(c.frames));
        EXPECT_EQ(info.bitsPerSample, 16);
        EXPECT_EQ(info.data->size(), std::size_t(c.frames) * c.channels * 2);
        const std::vector<std::int16_t> ours = samplesOf(info);
        EXPECT_EQ(ours, ref.fromFloats);
        // Fatal on a mismatch, because the loop below indexes both vectors by the length of the
        // first.
        ASSERT_EQ(ours.size(), ref.fromOvRead.size());
        int worst = 0;
        for (std::size_t i = 0; i < ours.size(); ++i)
            worst = std::max(worst, std::abs(int(ours[i]) - int(ref.fromOvRead[i])));
        EXPECT_LE(worst, 2);
    }
}

// The signal is driven past full scale so that both limits are reached. Samples are interleaved
// stereo, so an index step of 2 stays in one channel; a wrap from 32767 to -32768 would be a jump
// of 65535, well over the 40000 allowed.
TEST(OggVorbisDecode, ClampsBeyondFullScale) {
    const Bytes ogg = encodeOggVorbis(testSignal(2, 44100, 20000, 1.6f), {2, 44100});
    SoundInfo info;
    ASSERT_TRUE(decodeOggVorbisBlock(blockOf(ogg), info));
    const std::vector<std::int16_t> samples = samplesOf(info);
    EXPECT_NE(std::find(samples.begin(), samples.end(), 32767), samples.end());
    EXPECT_NE(std::find(samples.begin(), samples.end(), -32768), samples.end());
    // A wrapped value would jump across the range between neighbours of one channel.
    for (std::size_t i = 2; i < samples.size(); ++i)
        ASSERT_LT(std::abs(int(samples[i]) - int(samples[i - 2])), 40000) << i;
}

TEST(OggVorbisDecode, BrokenStreamsFailWithNoData) {
    const Bytes good = encodeOggVorbis(testSignal(1, 22050, 5000), {1, 22050});
    const Bytes noSetup = encodeOggVorbis(testSignal(1, 22050, 5000), {1, 22050, 0.4f, 1, true});
    // A complete stream behind 5000 foreign bytes: the decoder must refuse it, not search ahead
    // for the first page.
    Bytes late;
    late.reserve(5000 + good.size());  // reserved first: silences a GCC bounds false positive
    late.assign(5000, 'x');
    late.insert(late.end(), good.begin(), good.end());
    const Bytes lateFirstPage = late;
    // The first page of a Vorbis stream takes 58 bytes (27 of header, 1 of segment table, 30 of
    // identification packet), so 60 bytes end just inside the next page.
    const Bytes headerOnly(good.begin(), good.begin() + 60);
    for (const Bytes* bytes : {&noSetup, &lateFirstPage, &headerOnly}) {
        SoundInfo info;
        EXPECT_FALSE(decodeOggVorbisBlock(blockOf(*bytes), info));
        EXPECT_EQ(info.data, nullptr);
    }
}

// A file cut in the middle yields the samples before the cut, exactly as the whole file does.
TEST(OggVorbisDecode, TruncatedFileYieldsAPrefix) {
    const Bytes whole = encodeOggVorbis(testSignal(2, 44100, 40000), {2, 44100});
    // Multiplied before dividing, as 6 / 10 alone would be 0 in integers.
    const Bytes cut(whole.begin(), whole.begin() + whole.size() * 6 / 10);
    SoundInfo full, part;
    ASSERT_TRUE(decodeOggVorbisBlock(blockOf(whole), full));
    ASSERT_TRUE(decodeOggVorbisBlock(blockOf(cut), part));
    EXPECT_GT(part.sampleCount, 0u);
    EXPECT_LT(part.sampleCount, full.sampleCount);
    const std::vector<std::int16_t> a = samplesOf(full), b = samplesOf(part);
    EXPECT_TRUE(std::equal(b.begin(), b.end(), a.begin()));
}

// Copies each packet, because an ogg_packet only points at memory that the next read may reuse.
// The count is tested before nextPacket, so no packet beyond the limit is taken from the streamer;
// the mark test depends on that.
std::vector<Bytes> readPackets(nq::vorbis::OggPacketStreamer& streamer, std::size_t most) {
    std::vector<Bytes> packets;
    ogg_packet packet;
    while (packets.size() < most && streamer.nextPacket(packet))
        packets.emplace_back(packet.packet, packet.packet + packet.bytes);
    return packets;
}

// Rewind starts again at the first audio packet, and a mark brings back the packet after it,
// however far the streamer went on.
TEST(OggPacketStreamer, RewindAndMarkReturnToTheSamePackets) {
    const Bytes ogg = encodeOggVorbis(testSignal(2, 44100, 30000), {2, 44100});
    nq::sound::OggFileReader reader(ogg.data(), ogg.size());
    nq::sound::OggPacketStreamerForOggFile streamer(reader);
    streamer.rewind();
    const std::vector<Bytes> all = readPackets(streamer, 100000);
    // The steps below read 7 packets and then 5 more, so over 20 leaves a real remainder to
    // compare.
    ASSERT_GT(all.size(), 20u);
    EXPECT_TRUE(streamer.isAtEnd());
    streamer.rewind();
    EXPECT_FALSE(streamer.isAtEnd());
    EXPECT_EQ(readPackets(streamer, 7), std::vector<Bytes>(all.begin(), all.begin() + 7));
    // Packets 0 to 6 have been read, so the mark stands before packet 7. Reading 7 to 11 and
    // resetting must make 7 the next one again.
    streamer.mark();
    readPackets(streamer, 5);
    streamer.resetToMark();
    EXPECT_EQ(readPackets(streamer, 100000), std::vector<Bytes>(all.begin() + 7, all.end()));
}

// Decoded Vorbis plays through a voice as 16-bit PCM.
TEST_F(SoundSystemTest, DecodedVorbisPlaysThroughAVoice) {
    const Bytes ogg = encodeOggVorbis(testSignal(2, 48000, 4800), {2, 48000});
    RRef<RSoundData> sound = makeRef<RSoundData>();
    ASSERT_TRUE(sound->openBlock(blockOf(ogg), SOUND_CODEC_OGG_VORBIS));
    EXPECT_EQ(sound->info().file->size(), ogg.size());
    ASSERT_TRUE(system_.playOnChannel(0, sound, 1.0f));
    render(2400);
    float peak = 0;
    for (float v : lastOut_) peak = std::max(peak, std::abs(v));
    EXPECT_GT(peak, 0.2f);
    // With the 2400 before, this asks for 4801, one more than the 4800 frames of the sound, so the
    // voice runs past its end and must then let go of the sound.
    render(2401);
    advance(1);
    EXPECT_EQ(voice(0).sound(), nullptr);
}
}  // namespace
