/*
 * Checks that xWMA files decode to the right 16-bit PCM. encodeXwma supplies both a finished file
 * and its separate packets: the engine decodes the file while referenceDecode sends the packets
 * straight to libavcodec, and the two results are compared sample by sample. Other tests build
 * RIFF files by hand from the same packets to vary the "dpds" list or the "fmt " chunk. The last
 * one checks, without decoding, which extra data is derived from a "fmt " chunk.
 */
#include <gtest/gtest.h>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/util/byte_order.h"
#include "engine/sound/riff_chunk_local.h"
#include "engine/sound/xwma_block.h"
#include "engine/sound/xwma_extra_data_local.h"
#include "sound_test_support.h"
#include "tools/content/xwma_writer.h"

namespace {
// libavcodec's own decode of the packets, each float rounded to 16 bits in the plainest way.
std::vector<std::int16_t> referenceDecode(const XwmaEncoding& encoded) {
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_WMAV2);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    // Bare WMA packets do not describe themselves, so the layout, rate, bit rate, block align and
    // extra data must all be set before avcodec_open2.
    av_channel_layout_default(&context->ch_layout, encoded.channels);
    context->sample_rate = encoded.sampleRate;
    context->bit_rate = encoded.bitRate;
    context->block_align = encoded.blockAlign;
    // Allocated with libavcodec's own allocator because avcodec_free_context frees it. The zeroed
    // padding is required, as its bit readers may read past the end of the data.
    context->extradata = static_cast<std::uint8_t*>(
        av_mallocz(encoded.extraData.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    std::memcpy(context->extradata, encoded.extraData.data(), encoded.extraData.size());
    context->extradata_size = int(encoded.extraData.size());
    EXPECT_EQ(avcodec_open2(context, codec, nullptr), 0);
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<std::int16_t> pcm;
    // Takes every frame that is ready. One packet may yield no frame or several, so this runs
    // after each send until the decoder wants more input or has finished.
    auto drain = [&] {
        while (avcodec_receive_frame(context, frame) == 0) {
            for (int i = 0; i < frame->nb_samples; ++i) {
                for (int c = 0; c < encoded.channels; ++c) {
                    // The WMA decoder puts each channel in its own float plane; the loop order,
                    // frame then channel, interleaves them.
                    const float v = reinterpret_cast<const float*>(frame->extended_data[c])[i];
                    // Full scale maps to 32767 on both sides, so -1.0 becomes -32767, and anything
                    // beyond is clamped first. For example 0.25 gives 8191.75 and rounds to 8192.
                    pcm.push_back(std::int16_t(std::lrint(std::clamp(v, -1.0f, 1.0f) * 32767)));
                }
            }
        }
    };
    for (const auto& bytes : encoded.packets) {
        av_new_packet(packet, int(bytes.size()));
        std::memcpy(packet->data, bytes.data(), bytes.size());
        avcodec_send_packet(context, packet);
        // Drops only this reference to the bytes, so the same AVPacket can be filled again in the
        // next turn.
        av_packet_unref(packet);
        drain();
    }
    // A null packet tells the decoder that the input is over, which releases the frames it still
    // holds back.
    avcodec_send_packet(context, nullptr);
    drain();
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    return pcm;
}

}  // namespace

// A wrong packet split, a dropped packet or a wrong conversion shows as a sample mismatch.
TEST(XwmaBlock, DecodesToTheSamePcmAsTheWmaDecoder) {
    for (int channels : {1, 2}) {
        const XwmaEncoding encoded =
            encodeXwma(testSignal(channels, 44100, 20000), channels, 44100, 96000);
        ASSERT_FALSE(encoded.file.empty());
        // With several packets, a wrong split or a lost packet has later samples to disturb.
        ASSERT_GT(encoded.packets.size(), 3u);
        const std::vector<std::int16_t> reference = referenceDecode(encoded);
        RRef<RSoundData> sound = makeRef<RSoundData>();
        // The path serves only to choose the codec from its extension; no such file is opened.
        ASSERT_TRUE(sound->openBlock(blockOf(encoded.file), soundCodecFromPath(u"/n.xwm")));
        const SoundInfo& info = sound->info();
        // After opening, the codec names what the data now holds, decoded PCM, while the format
        // still tells where it came from.
        EXPECT_EQ(info.codec, SOUND_CODEC_PCM16);
        EXPECT_EQ(info.format, SOUND_FORMAT_XWMA);
        EXPECT_EQ(info.channels, channels);
        EXPECT_EQ(info.sampleRate, 44100u);
        const std::vector<std::int16_t> decoded = samplesOf(info);
        ASSERT_FALSE(decoded.empty());
        // The engine's result may be shorter than the reference but not longer. This must hold
        // before std::equal, which reads as many reference samples as were decoded.
        ASSERT_LE(decoded.size(), reference.size());
        EXPECT_EQ(info.sampleCount * std::uint32_t(channels), decoded.size());
        EXPECT_TRUE(std::equal(decoded.begin(), decoded.end(), reference.begin())) << channels;
    }
}

// The last running total of "dpds" bounds the decoded length.
TEST(XwmaBlock, DecodedLengthFollowsTheRunningTotals) {
    XwmaEncoding encoded = encodeXwma(testSignal(1, 22050, 12000), 1, 22050, 48000);
    ASSERT_GT(encoded.packets.size(), 2u);
    // 1000 mono frames of 2 bytes each, far below the 12000 frames encoded, so the limit is what
    // ends the output.
    const std::uint32_t total = 1000 * 2;  // bytes
    std::vector<std::uint8_t> data;
    // Packets lie end to end with no separators; the block align in "fmt " is what lets the
    // decoder split them again.
    for (const auto& p : encoded.packets) data.insert(data.end(), p.begin(), p.end());
    // The list names every packet but the last total stops short of what they decode to.
    std::vector<std::uint8_t> dpds;
    for (std::size_t p = 0; p < encoded.packets.size(); ++p) {
        // Little-endian 32-bit entries: 2000 is 0x7D0, stored as D0 07 00 00. Each packet gets the
        // same total, so the last entry is 2000 too.
        for (int i = 0; i < 4; ++i) dpds.push_back(std::uint8_t(total >> (8 * i)));
    }
    std::vector<std::uint8_t> fmt =
        waveFmtPayload(0x161, 1, 22050, 16, std::uint16_t(encoded.blockAlign), encoded.extraData);
    const auto file =
        writeRiff("XWMA", {{"fmt ", fmt, {}}, {"dpds", dpds, {}}, {"data", data, {}}});
    SoundInfo info;
    ASSERT_TRUE(decodeXwmaBlock(blockOf(file), info));
    EXPECT_EQ(info.data->size(), total);
    EXPECT_EQ(info.sampleCount, 1000u);
}

// The packets are the same valid ones in each case and only the "fmt " payload changes. The short
// one holds just the tag 0x161 and one channel, ending before the sample rate. A refusal must also
// leave the data null.
TEST(XwmaBlock, RefusesWhatIsNotWma) {
    const XwmaEncoding encoded = encodeXwma(testSignal(1, 22050, 4000), 1, 22050, 48000);
    std::vector<std::uint8_t> data;
    for (const auto& p : encoded.packets) data.insert(data.end(), p.begin(), p.end());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> fmt;
    } cases[] = {
        {"pcm tag", waveFmtPayload(1, 1, 22050, 16, std::uint16_t(encoded.blockAlign))},
        {"no channel", waveFmtPayload(0x161, 0, 22050, 16, std::uint16_t(encoded.blockAlign))},
        {"block align 0", waveFmtPayload(0x161, 1, 22050, 16, 0, encoded.extraData)},
        {"short fmt", {0x61, 0x01, 1, 0}},
    };
    for (const Case& c : cases) {
        SoundInfo info;
        EXPECT_FALSE(decodeXwmaBlock(
            blockOf(writeRiff("XWMA", {{"fmt ", c.fmt, {}}, {"data", data, {}}})), info))
            << c.name;
        EXPECT_EQ(info.data, nullptr) << c.name;
    }
}

// The decoder's extra data from the "fmt " chunk. Most xWMA files carry no extension; their
// version 2 streams use the bit reservoir and variable block lengths, so the decoder must get
// flags 31 (bytes 4 and 5) or it reads every packet wrongly. libavcodec's encoder always writes
// its own extension (flags 1), so only this table shows the implied flags.
TEST(XwmaExtraData, FollowsTheChunkOrWhatAVersion2StreamImplies) {
    const std::vector<std::uint8_t> six = {1, 2, 3, 4, 5, 6};
    std::vector<std::uint8_t> long80(80);
    // Counting bytes 1 to 80 make a wrong starting offset or a wrong cut visible in the
    // comparison.
    for (std::size_t i = 0; i < long80.size(); ++i) long80[i] = std::uint8_t(i + 1);
    std::vector<std::uint8_t> zeroSize = waveFmtPayload(0x161, 2, 44100, 16, 8917);
    // Two zero bytes after the fixed fields state an extension size of 0, which must count the
    // same as having no extension.
    zeroSize.insert(zeroSize.end(), {0, 0});
    const std::vector<std::uint8_t> implied = {0, 0, 0, 0, 31, 0};
    // Only version 2 (0x161) gets implied flags; version 1 (0x160) and Pro (0x162) without an
    // extension must give empty extra data. An extension that is present wins over the implied
    // bytes.
    const struct {
        const char* name;
        std::vector<std::uint8_t> fmt;
        std::vector<std::uint8_t> expected;
    } cases[] = {
        {"version 2, no extension", waveFmtPayload(0x161, 2, 44100, 16, 8917), implied},
        {"version 2, extension of 0 bytes", zeroSize, implied},
        {"version 2, its own extension", waveFmtPayload(0x161, 1, 22050, 16, 2230, six), six},
        {"version 1, no extension", waveFmtPayload(0x160, 1, 22050, 16, 2230), {}},
        {"Pro, no extension", waveFmtPayload(0x162, 2, 44100, 16, 8917), {}},
        {"over-long extension is cut", waveFmtPayload(0x161, 1, 22050, 16, 2230, long80),
         std::vector<std::uint8_t>(long80.begin(), long80.begin() + kXwmaMaxExtraBytes)},
    };
    for (const auto& c : cases) {
        // The chunk points into the table's vector, which stays alive for the whole loop.
        const RiffChunk fmt{c.fmt.data(), std::uint32_t(c.fmt.size()), std::uint32_t(c.fmt.size())};
        const XwmaExtraData extra = xwmaExtraData(fmt);
        const std::vector<std::uint8_t> got(extra.view().begin(), extra.view().end());
        EXPECT_EQ(got, c.expected) << c.name;
    }
}
