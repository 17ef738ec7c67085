/*
 * Encodes interleaved float PCM to WMA version 2 packets and builds the xWMA file around them.
 * Samples go into planar frames of the encoder's own frame size, and every packet that comes back
 * is appended to the shared result. Wrapping runs last, since both the table of running byte
 * totals and the data chunk are built from the finished packet list. A failure while encoding
 * drops whatever was gathered.
 */
#include "tools/content/xwma_writer.h"

#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "tools/content/riff_writer.h"

namespace {
constexpr std::uint16_t kTagWmaV2 = 0x161;

struct ContextFree {
    // The libavcodec free functions take a pointer to the pointer and null it; here that is the
    // deleter's own parameter.
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFree {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFree {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};

void le32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
}

// Every packet the encoder has ready.
bool takePackets(AVCodecContext& context, AVPacket& packet, XwmaEncoding& out) {
    for (;;) {
        const int result = avcodec_receive_packet(&context, &packet);
        // EAGAIN means the encoder wants another frame and EOF that it is fully drained, so both
        // end the loop as success.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return false;
        // The bytes are copied before the unref below gives up the packet's buffer, which lets one
        // AVPacket serve the whole encode.
        out.packets.emplace_back(packet.data, packet.data + packet.size);
        av_packet_unref(&packet);
    }
}

bool feedFrames(AVCodecContext& context, const std::vector<float>& interleaved, XwmaEncoding& out) {
    std::unique_ptr<AVFrame, FrameFree> frame(av_frame_alloc());
    std::unique_ptr<AVPacket, PacketFree> packet(av_packet_alloc());
    const std::size_t channels = std::size_t(out.channels);
    // Samples that don't fill a whole frame across the channels are dropped by this division.
    const std::size_t frames = interleaved.size() / channels;
    for (std::size_t at = 0; at < frames; at += std::size_t(context.frame_size)) {
        // The unref at the end of each pass clears these fields, and av_frame_get_buffer needs all
        // three to size the planes, so they are set anew every time.
        frame->nb_samples = context.frame_size;
        frame->format = context.sample_fmt;
        av_channel_layout_copy(&frame->ch_layout, &context.ch_layout);
        if (av_frame_get_buffer(frame.get(), 0) < 0) return false;
        for (std::size_t c = 0; c < channels; ++c) {
            auto* plane = reinterpret_cast<float*>(frame->extended_data[c]);
            for (int i = 0; i < context.frame_size; ++i) {
                const std::size_t f = at + std::size_t(i);
                // The last frame is filled up with silence: 5000 input frames at a frame size of
                // 2048 make three passes, the third with 904 real samples and 1144 zeros.
                plane[i] = f < frames ? interleaved[f * channels + c] : 0.0f;
            }
        }
        if (avcodec_send_frame(&context, frame.get()) < 0) return false;
        av_frame_unref(frame.get());
        if (!takePackets(context, *packet, out)) return false;
    }
    // A null frame starts draining; the packets still held back come out in this last call.
    return avcodec_send_frame(&context, nullptr) >= 0 && takePackets(context, *packet, out);
}

void wrapFile(XwmaEncoding& out, int samplesPerPacket) {
    std::vector<std::uint8_t> dpds, data;
    std::uint32_t decoded = 0;
    for (const auto& packet : out.packets) {
        // Totals count 16-bit output, two bytes a sample: 2048 samples a packet in stereo give
        // 8192, 16384, 24576 and so on.
        decoded += std::uint32_t(samplesPerPacket * out.channels * 2);
        le32(dpds, decoded);
        data.insert(data.end(), packet.begin(), packet.end());
    }
    std::vector<std::uint8_t> fmt =
        waveFmtPayload(kTagWmaV2, std::uint16_t(out.channels), std::uint32_t(out.sampleRate), 16,
                       std::uint16_t(out.blockAlign), out.extraData);
    // The byte rate field holds the bit rate / 8.
    const std::uint32_t byteRate = std::uint32_t(out.bitRate / 8);
    // Overwrites bytes 8 to 11 of the format payload, low byte first: 64000 bits per second give
    // 8000, stored as 40 1F 00 00.
    for (int i = 0; i < 4; ++i) fmt[8 + i] = std::uint8_t(byteRate >> (8 * i));
    out.file = writeRiff("XWMA", {{"fmt ", fmt, {}}, {"dpds", dpds, {}}, {"data", data, {}}});
}
}  // namespace

XwmaEncoding encodeXwma(const std::vector<float>& interleaved, int channels, int sampleRate,
                        int bitRate) {
    XwmaEncoding out;
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
    if (!codec || channels < 1 || channels > 2) return out;
    std::unique_ptr<AVCodecContext, ContextFree> context(avcodec_alloc_context3(codec));
    av_channel_layout_default(&context->ch_layout, channels);
    context->sample_rate = sampleRate;
    context->bit_rate = bitRate;
    context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return out;
    out.channels = channels;
    out.sampleRate = sampleRate;
    // Block size and extra data are known only once the encoder is open, so they are read from the
    // context after avcodec_open2.
    out.blockAlign = context->block_align;
    out.bitRate = int(context->bit_rate);
    out.extraData.assign(context->extradata, context->extradata + context->extradata_size);
    if (!feedFrames(*context, interleaved, out)) {
        out = {};
        return out;
    }
    wrapFile(out, context->frame_size);
    return out;
}
