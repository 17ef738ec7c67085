/*
 * Makes test movies in memory. Pictures are drawn or converted into a 4:2:0 image and encoded with
 * libvpx, samples go through libvorbis, and two writers wrap the resulting packets as IVF or WebM.
 * The WebM side builds each element's body first and wraps it afterwards, since the size precedes
 * the content. Its blocks point into the caller's spec or into a buffer of joined audio packets,
 * so both must outlive the block list.
 */
#include "tools/content/movie_writer.h"

#include <vorbis/vorbisenc.h>
#include <vpx/vp8cx.h>
#include <vpx/vpx_encoder.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Soft shapes of several sizes panning a few pixels a frame, as in a filmed scene.
void drawTexturedPicture(vpx_image_t& image, int frame) {
    // Chroma planes have half the size, rounded up (width 5 gives 3), and scale 2 makes them
    // sample the pattern at the same picture positions as luma.
    for (int plane = 0; plane < 3; ++plane) {
        const int w = plane ? int(image.d_w + 1) / 2 : int(image.d_w);
        const int h = plane ? int(image.d_h + 1) / 2 : int(image.d_h);
        const double scale = plane ? 2.0 : 1.0;
        for (int y = 0; y < h; ++y) {
            std::uint8_t* row = image.planes[plane] + y * image.stride[plane];
            for (int x = 0; x < w; ++x) {
                const double u = x * scale + frame * 3, v = y * scale + frame;
                // The three waves add up to at most 78 either way, so with the plane offset of up
                // to 20 the values stay within 50 to 226 and the byte can't wrap.
                const double value = std::sin(u * 0.021) * std::cos(v * 0.017) * 50 +
                                     std::sin((u + v) * 0.11) * 20 +
                                     std::cos(u * 0.37 - v * 0.23) * 8;
                row[x] = std::uint8_t(128 + plane * 10 + int(value));
            }
        }
    }
}

// A gradient with a square moving across it, different in every frame.
void drawTestPicture(vpx_image_t& image, int frame) {
    const int w = int(image.d_w), h = int(image.d_h);
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = image.planes[VPX_PLANE_Y] + y * image.stride[VPX_PLANE_Y];
        for (int x = 0; x < w; ++x) {
            // With w = 64, frame 10 puts the square in columns 20 to 35; for h = 48 it covers rows
            // 13 to 23.
            const bool square =
                (x - frame * 2) % w >= 0 && (x - frame * 2) % w < w / 4 && y > h / 4 && y < h / 2;
            row[x] = std::uint8_t(square ? 235 : 16 + (x * 200 / std::max(w, 1) + y) % 200);
        }
    }
    for (int plane : {VPX_PLANE_U, VPX_PLANE_V}) {
        for (int y = 0; y < (h + 1) / 2; ++y) {
            std::uint8_t* row = image.planes[plane] + y * image.stride[plane];
            for (int x = 0; x < (w + 1) / 2; ++x)
                row[x] =
                    std::uint8_t(plane == VPX_PLANE_U ? 64 + (x + frame) % 128 : 200 - y % 128);
        }
    }
}

void takePackets(vpx_codec_ctx_t& codec, std::vector<EncodedVideoFrame>& out) {
    vpx_codec_iter_t iter = nullptr;
    while (const vpx_codec_cx_pkt_t* packet = vpx_codec_get_cx_data(&codec, &iter)) {
        if (packet->kind != VPX_CODEC_CX_FRAME_PKT) continue;
        const auto* bytes = static_cast<const std::uint8_t*>(packet->data.frame.buf);
        // Copied, because the encoder's buffer is valid only until its next encode call.
        out.push_back({Bytes(bytes, bytes + packet->data.frame.sz),
                       (packet->data.frame.flags & VPX_FRAME_IS_KEY) != 0});
    }
}

// EBML: an element is its id's bytes, its size as an 8-byte number and its body.
void putId(Bytes& out, std::uint32_t id) {
    // The ids already contain their length marker, so the value's magnitude gives the byte count:
    // 0x2383E3 goes out as 23 83 E3.
    int bytes = id > 0xFFFFFF ? 4 : id > 0xFFFF ? 3 : id > 0xFF ? 2 : 1;
    while (bytes--) out.push_back(std::uint8_t(id >> (bytes * 8)));
}
void element(Bytes& out, std::uint32_t id, const Bytes& body) {
    putId(out, id);
    // 0x01 marks an 8-byte size, leaving seven bytes for the number: a 300-byte body gives 01 00
    // 00 00 00 00 01 2C.
    out.push_back(0x01);
    for (int i = 6; i >= 0; --i) out.push_back(std::uint8_t(std::uint64_t(body.size()) >> (i * 8)));
    out.insert(out.end(), body.begin(), body.end());
}
// Writes all 8 bytes, leading zeros included, which EBML allows; floatElement relies on that
// width.
void uintElement(Bytes& out, std::uint32_t id, std::uint64_t value) {
    Bytes body;
    for (int i = 7; i >= 0; --i) body.push_back(std::uint8_t(value >> (i * 8)));
    element(out, id, body);
}
void floatElement(Bytes& out, std::uint32_t id, double value) {
    std::uint64_t bits = 0;
    // memcpy takes the double's bit pattern; the shifts in uintElement then write it big-endian on
    // any host.
    std::memcpy(&bits, &value, 8);
    uintElement(out, id, bits);
}
void stringElement(Bytes& out, std::uint32_t id, const char* text) {
    element(out, id, Bytes(text, text + std::strlen(text)));
}

// One entry of the interleaved timeline, before it is put in a cluster. It doesn't own its data:
// the pointer leads into the spec or the laced buffers, and is null for a gap.
struct TimedBlock {
    double ms;
    int track;
    bool key;
    const Bytes* data;
    bool gap;        // a BlockGroup without a Block
    int frames = 1;  // above 1: data holds that many frames of one size, fixed-size laced
};

// Lays out track number, time offset, flags and payload, the form that SimpleBlock and Block
// share. The track number must stay below 127 to fit the one-byte form.
Bytes blockBody(const TimedBlock& block, std::int64_t clusterMs, bool simple) {
    Bytes body{std::uint8_t(0x80 | block.track)};
    // The offset from the cluster's start must fit 16 signed bits. A block at 1033.3 ms in a
    // cluster at 1000 gives 33, bytes 00 21.
    const auto relative = std::int16_t(std::llround(block.ms) - clusterMs);
    body.push_back(std::uint8_t(std::uint16_t(relative) >> 8));
    body.push_back(std::uint8_t(relative));
    const std::uint8_t lacing = block.frames > 1 ? 0x04 : 0x00;
    // Only a SimpleBlock has the key flag; inside a BlockGroup the missing reference says the
    // same.
    body.push_back(std::uint8_t((simple && block.key ? 0x80 : 0x00) | lacing));
    // The frame count is stored less one, and no frame sizes follow, since fixed-size lacing
    // divides the payload evenly.
    if (block.frames > 1) body.push_back(std::uint8_t(block.frames - 1));
    body.insert(body.end(), block.data->begin(), block.data->end());
    return body;
}

// Covers the blocks from up to but not including to; the range must not be empty, as the first
// block gives the cluster's time.
Bytes cluster(const std::vector<TimedBlock>& blocks, std::size_t from, std::size_t to,
              bool videoGroups) {
    const std::int64_t clusterMs = std::llround(blocks[from].ms);
    Bytes body;
    uintElement(body, 0xE7, std::uint64_t(clusterMs));
    for (std::size_t i = from; i < to; ++i) {
        const TimedBlock& b = blocks[i];
        // Tested first because a gap has no data for blockBody to read.
        if (b.gap) {
            Bytes group;
            uintElement(group, 0x9B, 10);  // BlockDuration only
            element(body, 0xA0, group);
        } else if (b.track == 1 && videoGroups) {
            Bytes group;
            element(group, 0xA1, blockBody(b, clusterMs, false));
            if (!b.key) uintElement(group, 0xFB, 33);  // ReferenceBlock
            element(body, 0xA0, group);
        } else {
            element(body, 0xA3, blockBody(b, clusterMs, true));
        }
    }
    Bytes out;
    element(out, 0x1F43B675, body);
    return out;
}

// laced keeps the audio blocks' joined frames when they are laced.
std::vector<TimedBlock> timedBlocks(const WebmMovieSpec& spec, std::vector<Bytes>& laced) {
    std::vector<TimedBlock> blocks;
    for (std::size_t i = 0; i < spec.frames.size(); ++i)
        blocks.push_back({double(i) * 1000.0 / spec.timingFps, 1, spec.frames[i].key,
                          &spec.frames[i].data, false});
    const std::size_t lace = std::size_t(std::max(spec.audioFixedLacing, 1));
    if (spec.withAudio && lace > 1) {
        const auto& packets = spec.audio.packets;
        // The blocks keep pointers to these elements, so the vector must not reallocate: 10
        // packets by 4 need 3 groups, and 10 / 4 + 1 reserves 3.
        laced.reserve(packets.size() / lace + 1);
        for (std::size_t i = 0; i < packets.size(); i += lace) {
            const std::size_t n = std::min(lace, packets.size() - i);
            Bytes& joined = laced.emplace_back();
            for (std::size_t j = i; j < i + n; ++j)
                joined.insert(joined.end(), packets[j].begin(), packets[j].end());
            // A packet starts where the previous one ended, so the time comes from the granule
            // before it: 22050 at 44100 Hz gives 500 ms.
            const double ms = i == 0 ? 0
                                     : double(spec.audio.granules[i - 1]) * 1000.0 /
                                           double(spec.audio.sampleRate);
            blocks.push_back({ms, 2, true, &joined, false, int(n)});
        }
    } else if (spec.withAudio) {
        for (std::size_t i = 0; i < spec.audio.packets.size(); ++i) {
            const double ms = i == 0 ? 0
                                     : double(spec.audio.granules[i - 1]) * 1000.0 /
                                           double(spec.audio.sampleRate);
            blocks.push_back({ms, 2, true, &spec.audio.packets[i], false});
            // Adds one gap after the middle packet, at the same time: with 10 packets, after index
            // 5. The laced branch never adds one.
            if (spec.audioGapGroup && i == spec.audio.packets.size() / 2)
                blocks.push_back({ms, 2, true, nullptr, true});
        }
    }
    // Stable, so at equal times video stays ahead of audio and a gap group stays right behind the
    // packet it was added after.
    std::stable_sort(blocks.begin(), blocks.end(),
                     [](const TimedBlock& a, const TimedBlock& b) { return a.ms < b.ms; });
    return blocks;
}

Bytes tracks(const WebmMovieSpec& spec) {
    Bytes video;
    uintElement(video, 0xB0, std::uint64_t(spec.width));
    uintElement(video, 0xBA, std::uint64_t(spec.height));
    if (spec.frameRate > 0) floatElement(video, 0x2383E3, spec.frameRate);
    Bytes videoTrack;
    // The track numbers must match those timedBlocks gives its blocks: 1 for video, 2 for audio.
    uintElement(videoTrack, 0xD7, 1);
    uintElement(videoTrack, 0x73C5, 1);
    uintElement(videoTrack, 0x83, 1);
    stringElement(videoTrack, 0x86, spec.codec == MovieVideoCodec::Vp8 ? "V_VP8" : "V_VP9");
    element(videoTrack, 0xE0, video);
    Bytes body;
    element(body, 0xAE, videoTrack);
    if (spec.withAudio) {
        Bytes audio;
        floatElement(audio, 0xB5, double(spec.audio.sampleRate));
        uintElement(audio, 0x9F, std::uint64_t(spec.audio.channels));
        Bytes audioTrack;
        uintElement(audioTrack, 0xD7, 2);
        uintElement(audioTrack, 0x73C5, 2);
        uintElement(audioTrack, 0x83, 2);
        stringElement(audioTrack, 0x86, "A_VORBIS");
        element(audioTrack, 0x63A2, spec.audioPrivate);
        element(audioTrack, 0xE1, audio);
        element(body, 0xAE, audioTrack);
    }
    Bytes out;
    element(out, 0x1654AE6B, body);
    return out;
}

// Encodes frames pictures that draw paints into the encoder's 4:2:0 image, one after another.
std::vector<EncodedVideoFrame> encodeFrames(MovieVideoCodec codec, int width, int height,
                                            int frames, int fps, int bitrateKbps,
                                            const std::function<void(vpx_image_t&, int)>& draw) {
    vpx_codec_iface_t* iface =
        codec == MovieVideoCodec::Vp8 ? vpx_codec_vp8_cx() : vpx_codec_vp9_cx();
    vpx_codec_enc_cfg_t config;
    if (vpx_codec_enc_config_default(iface, &config, 0) != VPX_CODEC_OK) return {};
    config.g_w = unsigned(width);
    config.g_h = unsigned(height);
    // One tick is one frame, so the frame index serves as the time stamp and each picture lasts 1.
    config.g_timebase = {1, fps};
    // With no lookahead each picture is encoded at once rather than held back.
    config.g_lag_in_frames = 0;
    config.g_threads = 1;
    config.rc_target_bitrate = unsigned(bitrateKbps);
    config.kf_max_dist = 60;
    vpx_codec_ctx_t encoder;
    if (vpx_codec_enc_init(&encoder, iface, &config, 0) != VPX_CODEC_OK) return {};
    // The good-quality mode at its fastest fixed speed: the real-time mode picks its speed by
    // the time frames take, so its output would differ from run to run.
    vpx_codec_control(&encoder, VP8E_SET_CPUUSED, 5);
    vpx_image_t image;
    std::vector<EncodedVideoFrame> out;
    if (vpx_img_alloc(&image, VPX_IMG_FMT_I420, unsigned(width), unsigned(height), 16)) {
        for (int i = 0; i < frames; ++i) {
            draw(image, i);
            // A failed encode stops the drawing, but frames already collected are kept and the
            // flush below still runs.
            if (vpx_codec_encode(&encoder, &image, i, 1, 0, VPX_DL_GOOD_QUALITY) != VPX_CODEC_OK)
                break;
            takePackets(encoder, out);
        }
        // A null picture flushes the encoder. The call can keep succeeding with nothing left, so a
        // round that adds no frame ends the loop.
        while (vpx_codec_encode(&encoder, nullptr, frames, 1, 0, VPX_DL_GOOD_QUALITY) ==
               VPX_CODEC_OK) {
            const std::size_t before = out.size();
            takePackets(encoder, out);
            if (out.size() == before) break;
        }
        vpx_img_free(&image);
    }
    vpx_codec_destroy(&encoder);
    return out;
}

// R, G, B rows into the image's planes with the BT.601 limited-range matrix that the movie
// player inverts; each chroma sample is the mean of its 2 x 2 block.
void rgbIntoImage(const std::vector<std::uint8_t>& rgb, int width, int height, vpx_image_t& image) {
    // Clamping repeats the last column and row, so that an odd size still gives full 2 x 2 blocks:
    // at width 5, chroma column 2 reads columns 4 and 4.
    auto at = [&](int x, int y, int channel) {
        x = std::min(x, width - 1), y = std::min(y, height - 1);
        return double(
            rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3 + std::size_t(channel)]);
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The weights add up to 219, so black gives 16 and white 235.
            const double luma =
                16 + (65.481 * at(x, y, 0) + 128.553 * at(x, y, 1) + 24.966 * at(x, y, 2)) / 255.0;
            image.planes[VPX_PLANE_Y][y * image.stride[VPX_PLANE_Y] + x] =
                std::uint8_t(std::lround(luma));
        }
    for (int y = 0; y < (height + 1) / 2; ++y)
        for (int x = 0; x < (width + 1) / 2; ++x) {
            double r = 0, g = 0, b = 0;
            for (int d = 0; d < 4; ++d) {
                r += at(x * 2 + d % 2, y * 2 + d / 2, 0) / 4;
                g += at(x * 2 + d % 2, y * 2 + d / 2, 1) / 4;
                b += at(x * 2 + d % 2, y * 2 + d / 2, 2) / 4;
            }
            // The weights of each line add up to zero, so greys give 128; full blue gives U = 240.
            const double u = 128 + (-37.797 * r - 74.203 * g + 112.0 * b) / 255.0;
            const double v = 128 + (112.0 * r - 93.786 * g - 18.214 * b) / 255.0;
            image.planes[VPX_PLANE_U][y * image.stride[VPX_PLANE_U] + x] =
                std::uint8_t(std::clamp(std::lround(u), 0L, 255L));
            image.planes[VPX_PLANE_V][y * image.stride[VPX_PLANE_V] + x] =
                std::uint8_t(std::clamp(std::lround(v), 0L, 255L));
        }
}

}  // namespace

std::vector<EncodedVideoFrame> encodeTestVideo(MovieVideoCodec codec, int width, int height,
                                               int frames, int fps,
                                               const VideoEncodeOptions& options) {
    return encodeFrames(codec, width, height, frames, fps, options.bitrateKbps,
                        [&](vpx_image_t& image, int frame) {
                            if (options.textured)
                                drawTexturedPicture(image, frame);
                            else
                                drawTestPicture(image, frame);
                        });
}

std::vector<EncodedVideoFrame> encodePaintedVideo(MovieVideoCodec codec, int width, int height,
                                                  int frames, int fps, int bitrateKbps,
                                                  const VideoPainter& paint) {
    // One buffer serves all frames: pixels that paint leaves alone keep the previous frame's
    // colours, and paint must not shrink it.
    std::vector<std::uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
    return encodeFrames(codec, width, height, frames, fps, bitrateKbps,
                        [&](vpx_image_t& image, int frame) {
                            paint(frame, rgb);
                            rgbIntoImage(rgb, width, height, image);
                        });
}

VorbisTrack encodeVorbisTrack(const std::vector<float>& interleaved,
                              const OggVorbisOptions& options) {
    VorbisTrack track;
    vorbis_info info;
    vorbis_comment comment;
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
    // A channel count below 1 is turned away here, which also keeps the later division off zero.
    // On refusal the track has no packets and channels is 0.
    if (options.channels < 1 ||
        vorbis_encode_init_vbr(&info, options.channels, options.sampleRate, options.quality) != 0) {
        vorbis_info_clear(&info);
        return track;
    }
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_packet h0, h1, h2, packet;
    vorbis_analysis_headerout(&dsp, &comment, &h0, &h1, &h2);
    // The header packets point into memory that libvorbis owns, so the bytes are copied out.
    track.identification.assign(h0.packet, h0.packet + h0.bytes);
    track.comment.assign(h1.packet, h1.packet + h1.bytes);
    track.setup.assign(h2.packet, h2.packet + h2.bytes);
    track.sampleRate = options.sampleRate;
    track.channels = options.channels;
    // Must run after each write to take out the finished blocks. Packets come from the bitrate
    // manager, hence the null in vorbis_analysis. Packets and granules are pushed in pairs, and
    // timedBlocks relies on their matching indices.
    auto drain = [&] {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                track.packets.emplace_back(packet.packet, packet.packet + packet.bytes);
                track.granules.push_back(packet.granulepos);
            }
        }
    };
    // Samples short of a whole frame are dropped: 7 stereo samples give 3 frames.
    const long frames = long(interleaved.size()) / options.channels;
    for (long at = 0; at < frames; at += 1024) {
        const long n = std::min(1024L, frames - at);
        float** buffer = vorbis_analysis_buffer(&dsp, int(n));
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < options.channels; ++c)
                buffer[c][i] = interleaved[std::size_t((at + i) * options.channels + c)];
        vorbis_analysis_wrote(&dsp, int(n));
        drain();
    }
    // Zero samples mark the end of the stream, which lets libvorbis release its last blocks.
    vorbis_analysis_wrote(&dsp, 0);
    drain();
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return track;
}

std::vector<std::uint8_t> vorbisCodecPrivate(const VorbisTrack& track) {
    // The leading 2 is the packet count less one. Only the first two sizes are written; the setup
    // header takes the rest. The identification size must stay below 255 to need one byte.
    Bytes out{2, std::uint8_t(track.identification.size())};
    std::size_t comment = track.comment.size();
    // Xiph lacing sums bytes until one is below 255: 300 gives 255, 45, and exactly 255 gives 255,
    // 0.
    while (comment >= 255) {
        out.push_back(255);
        comment -= 255;
    }
    out.push_back(std::uint8_t(comment));
    for (const Bytes* part : {&track.identification, &track.comment, &track.setup})
        out.insert(out.end(), part->begin(), part->end());
    return out;
}

std::vector<std::uint8_t> writeIvf(MovieVideoCodec codec, int width, int height, std::uint32_t rate,
                                   const std::vector<EncodedVideoFrame>& frames,
                                   std::int64_t statedFrames) {
    Bytes out{'D', 'K', 'I', 'F'};
    auto le = [&out](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    le(0, 2);   // version
    le(32, 2);  // header bytes
    const std::uint8_t fourcc[4] = {'V', 'P',
                                    std::uint8_t(codec == MovieVideoCodec::Vp8 ? '8' : '9'), '0'};
    out.insert(out.end(), fourcc, fourcc + 4);
    le(std::uint64_t(width), 2);
    le(std::uint64_t(height), 2);
    le(rate, 4);
    le(1, 4);
    // Any value from 0 up is written as given, even if it disagrees with frames.
    le(std::uint64_t(statedFrames < 0 ? std::int64_t(frames.size()) : statedFrames), 4);
    le(0, 4);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        le(frames[i].data.size(), 4);
        le(i, 8);
        out.insert(out.end(), frames[i].data.begin(), frames[i].data.end());
    }
    return out;
}

std::vector<std::uint8_t> writeWebm(const WebmMovieSpec& spec) {
    Bytes header;
    uintElement(header, 0x4286, 1);
    uintElement(header, 0x42F7, 1);
    uintElement(header, 0x42F2, 4);
    uintElement(header, 0x42F3, 8);
    stringElement(header, 0x4282, "webm");
    uintElement(header, 0x4287, 2);
    uintElement(header, 0x4285, 2);
    Bytes out;
    element(out, 0x1A45DFA3, header);

    Bytes info;
    // A million nanoseconds per tick makes the file's times milliseconds, hence the factor 1000 on
    // the duration.
    uintElement(info, 0x2AD7B1, 1000000);
    if (spec.durationSeconds > 0) floatElement(info, 0x4489, spec.durationSeconds * 1000.0);
    stringElement(info, 0x4D80, "ambrelle content_writers");
    stringElement(info, 0x5741, "ambrelle content_writers");
    Bytes segment;
    element(segment, 0x1549A966, info);
    const Bytes trackList = tracks(spec);
    segment.insert(segment.end(), trackList.begin(), trackList.end());
    // Declared here, not in timedBlocks, because blocks points into it until the last cluster is
    // written.
    std::vector<Bytes> laced;
    const std::vector<TimedBlock> blocks = timedBlocks(spec, laced);
    // Each cluster takes the blocks less than 1000 ms after its first, which keeps the 16-bit
    // offsets in range. At 30 fps without audio, frames 0 to 29 share the first cluster and frame
    // 30, at 1000 ms, opens the next.
    for (std::size_t from = 0; from < blocks.size();) {
        std::size_t to = from;
        while (to < blocks.size() && blocks[to].ms - blocks[from].ms < 1000) ++to;
        const Bytes c = cluster(blocks, from, to, spec.videoInBlockGroups);
        segment.insert(segment.end(), c.begin(), c.end());
        from = to;
    }
    element(out, 0x18538067, segment);
    return out;
}
