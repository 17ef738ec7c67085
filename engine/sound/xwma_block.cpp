/*
 * Decodes a whole xWMA file held in memory into 16-bit PCM. The "fmt " chunk configures a
 * libavcodec context, the "data" chunk is cut into packets of block_align bytes, and each packet
 * is sent and its frames drained before the next. Samples gather in a vector, because the decoded
 * length is not relied on in advance; they are then trimmed and copied into the final block. The
 * smart pointers free the libavcodec objects on each early return, and info stays empty until the
 * PCM block exists.
 */
#include "engine/sound/xwma_block.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
}

#include "engine/core/memory/heap.h"
#include "engine/sound/riff_chunk_local.h"
#include "engine/sound/xwma_extra_data_local.h"

namespace {
constexpr std::uint32_t kMaxChannels = 8;

struct CodecContextFree {
    // The libavcodec free functions take the address of a pointer and null it, so the by-value
    // parameter serves as that pointer. Freeing the context also frees its extradata.
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct PacketFree {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct FrameFree {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
using CodecContext = std::unique_ptr<AVCodecContext, CodecContextFree>;
using Packet = std::unique_ptr<AVPacket, PacketFree>;
using Frame = std::unique_ptr<AVFrame, FrameFree>;

AVCodecID codecOfTag(std::uint16_t tag) {
    switch (tag) {
        case kTagWmaV1:
            return AV_CODEC_ID_WMAV1;
        case kTagWmaV2:
            return AV_CODEC_ID_WMAV2;
        case kTagWmaPro:
            return AV_CODEC_ID_WMAPRO;
        default:
            // No decoder is found for this id, so openDecoder refuses the file.
            return AV_CODEC_ID_NONE;
    }
}

bool setExtraData(AVCodecContext& context, const XwmaExtraData& extra) {
    if (extra.size == 0) return true;
    context.extradata =
        static_cast<std::uint8_t*>(av_mallocz(extra.size + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!context.extradata) return false;
    std::memcpy(context.extradata, extra.bytes.data(), extra.size);
    context.extradata_size = int(extra.size);
    return true;
}

// The decoder, set up from the "fmt " chunk (its extension bytes become the codec's extra data;
// a version 2 chunk without them gets the flags such files imply).
CodecContext openDecoder(const RiffChunk& fmt) {
    if (!fmt.has(0, kFmtBytes)) return nullptr;
    const AVCodec* codec = avcodec_find_decoder(codecOfTag(fmt.u16(0)));
    const std::uint32_t channels = fmt.u16(2);
    // A block align of zero has to be refused here, since decodePackets divides by it.
    if (!codec || channels == 0 || channels > kMaxChannels || fmt.u16(12) == 0) return nullptr;
    CodecContext context(avcodec_alloc_context3(codec));
    if (!context) return nullptr;
    av_channel_layout_default(&context->ch_layout, int(channels));
    // Capped while still unsigned, so a huge rate in the file cannot turn negative in the int
    // field.
    context->sample_rate = int(std::min<std::uint32_t>(fmt.u32(4), 384000));
    // The chunk gives bytes per second and libavcodec wants bits: 6000 becomes 48000.
    context->bit_rate = std::int64_t(fmt.u32(8)) * 8;
    context->block_align = fmt.u16(12);
    context->bits_per_coded_sample = fmt.u16(14);
    // The WMA decoders read the extra data while opening, so it has to be in place before
    // avcodec_open2.
    if (!setExtraData(*context, xwmaExtraData(fmt))) return nullptr;
    if (avcodec_open2(context.get(), codec, nullptr) < 0) return nullptr;
    return context;
}

std::int16_t toPcm16(float sample) {
    // Clamping keeps decoder overshoot from wrapping in the 16-bit cast: 1.2 gives 32767 and -1.2
    // gives -32767.
    const float scaled = std::clamp(sample, -1.0f, 1.0f) * 32767.0f;
    return std::int16_t(std::lrint(scaled));
}

// Appends the frame's samples interleaved; false for a sample format the WMA decoders do not
// give.
bool appendFrame(const AVFrame& frame, int channels, std::vector<std::int16_t>& pcm) {
    const auto format = AVSampleFormat(frame.format);
    if (format != AV_SAMPLE_FMT_FLTP && format != AV_SAMPLE_FMT_FLT) return false;
    // The caller later divides by the context's channel count, so a frame with another count would
    // break the interleaving.
    if (frame.ch_layout.nb_channels != channels) return false;
    const bool planar = format == AV_SAMPLE_FMT_FLTP;
    for (int i = 0; i < frame.nb_samples; ++i) {
        for (int c = 0; c < channels; ++c) {
            const float* plane =
                reinterpret_cast<const float*>(frame.extended_data[planar ? c : 0]);
            // Planar frames have one array per channel; packed ones hold all channels in array 0,
            // where stereo frame 3, channel 1 is at index 7.
            pcm.push_back(toPcm16(planar ? plane[i] : plane[i * channels + c]));
        }
    }
    return true;
}

// Takes every frame the decoder has ready; false on a decode error.
bool drain(AVCodecContext& context, AVFrame& frame, std::vector<std::int16_t>& pcm) {
    for (;;) {
        const int result = avcodec_receive_frame(&context, &frame);
        // EAGAIN means the decoder wants another packet, and EOF that it is empty after the final
        // flush; both are normal ends here.
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) return true;
        if (result < 0) return false;
        const bool ok = appendFrame(frame, context.ch_layout.nb_channels, pcm);
        // Released before ok is tested, so the frame can be reused and its buffers are given back
        // on failure too.
        av_frame_unref(&frame);
        if (!ok) return false;
    }
}

// The packets of "data", as many as "dpds" lists (all whole packets when it is missing).
bool decodePackets(AVCodecContext& context, const RiffChunk& data, std::uint32_t packetCount,
                   std::vector<std::int16_t>& pcm) {
    const std::uint32_t align = std::uint32_t(context.block_align);
    Packet packet(av_packet_alloc());
    Frame frame(av_frame_alloc());
    if (!packet || !frame || av_new_packet(packet.get(), int(align)) < 0) return false;
    // Whole packets only: 10000 bytes with an align of 2230 make 4 packets, and the last 1080
    // bytes are not decoded.
    const std::uint32_t present = data.size / align;
    for (std::uint32_t i = 0; i < std::min(packetCount, present); ++i) {
        std::memcpy(packet->data, data.payload + std::size_t(i) * align, align);
        packet->size = int(align);
        const int sent = avcodec_send_packet(&context, packet.get());
        if (sent < 0 && sent != AVERROR(EAGAIN)) return false;
        if (!drain(context, *frame, pcm)) return false;
    }
    // A null packet tells the decoder that the stream has ended, so the last drain also gets the
    // frames it was holding back.
    if (avcodec_send_packet(&context, nullptr) < 0) return false;
    return drain(context, *frame, pcm);
}
}  // namespace

bool decodeXwmaBlock(const RRef<RMemBlock>& block, SoundInfo& info) {
    info.clear();
    if (!block) return false;
    const std::span<const std::uint8_t> bytes = block->bytes();
    const RiffChunk fmt = findRiffChunk(bytes, "fmt ");
    const RiffChunk data = findRiffChunk(bytes, "data");
    const RiffChunk dpds = findRiffChunk(bytes, "dpds");
    if (!fmt || !data) return false;
    CodecContext context = openDecoder(fmt);
    if (!context) return false;
    // Each entry is 4 bytes. Without the chunk the count is the largest 32-bit value, so the
    // packets present in "data" set the limit.
    const std::uint32_t listed = dpds ? dpds.size / 4 : 0xFFFFFFFFu;
    std::vector<std::int16_t> pcm;
    if (!decodePackets(*context, data, listed, pcm)) return false;
    const int channels = context->ch_layout.nb_channels;
    // The last running total is the stream's decoded length: the decoder's final frame may run
    // past it.
    std::size_t pcmBytes = pcm.size() * 2;
    // With 3 entries the last total is read at byte 8. If 20480 bytes were decoded and that total
    // is 20000, the final 480 bytes are cut; a total above the decoded size changes nothing.
    if (dpds && listed > 0) pcmBytes = std::min<std::size_t>(pcmBytes, dpds.u32((listed - 1) * 4));
    // A total from the file need not end on a frame: in stereo, 20003 bytes become 20000.
    pcmBytes -= pcmBytes % (std::size_t(channels) * 2);
    if (pcmBytes == 0) return false;
    RRef<RMemBlock> out = RMemBlock_heap::create(pcmBytes, 4, HEAP_DEVICE);
    if (!out) return false;
    std::uint8_t* to = out->data();
    for (std::size_t i = 0; i < pcmBytes / 2; ++i) {
        // The unsigned copy keeps the bit pattern, so the bytes come out little-endian on any
        // host: -2 is stored as FE FF.
        const auto sample = std::uint16_t(pcm[i]);
        to[2 * i] = std::uint8_t(sample);
        to[2 * i + 1] = std::uint8_t(sample >> 8);
    }
    info.data = out;
    info.file = block;
    info.codec = SOUND_CODEC_PCM16;
    info.format = SOUND_FORMAT_XWMA;
    info.channels = std::uint8_t(channels);
    info.bitsPerSample = 16;
    info.sampleRate = std::uint32_t(context->sample_rate);
    // Frames per channel: 20000 stereo bytes give 5000.
    info.sampleCount = std::uint32_t(pcmBytes / (std::size_t(channels) * 2));
    return info.data != nullptr;
}
