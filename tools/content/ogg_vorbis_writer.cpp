/*
 * Encodes interleaved float samples into a complete Ogg Vorbis file in memory, and makes a signal
 * to feed it. An Encoder holds the libvorbis and libogg state: start sets it up and writes the
 * header pages, then each chunk of samples is handed over and drained into pages, and a last empty
 * write ends the stream. The destructor frees the state on every way out.
 */
#include "tools/content/ogg_vorbis_writer.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace {
constexpr long kChunkFrames = 1024;

void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

struct Encoder {
    // Zeroed so that the destructor can run even if start was never called, as when channels is
    // below 1.
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set only once the stream, block and dsp state exist, so that a refused setup clears just
    // info and comment.
    bool started = false;

    ~Encoder() {
        if (started) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }

    bool start(const OggVorbisOptions& options, std::vector<std::uint8_t>& out) {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
        if (vorbis_encode_init_vbr(&info, options.channels, options.sampleRate, options.quality) !=
            0)
            return false;
        vorbis_comment_add_tag(&comment, "ENCODER", "ambrelle content_writers");
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, options.serialNumber);
        started = true;
        ogg_packet header, comments, setup;
        vorbis_analysis_headerout(&dsp, &comment, &header, &comments, &setup);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &comments);
        if (!options.dropSetupHeader) ogg_stream_packetin(&stream, &setup);
        // Flushing here ends the header pages, so audio starts on a page of its own, as Ogg Vorbis
        // requires.
        ogg_page page;
        while (ogg_stream_flush(&stream, &page)) appendPage(out, page);
        return true;
    }

    // Writes the pages that are full; at the end also the last partial one.
    void drain(std::vector<std::uint8_t>& out, bool last) {
        ogg_packet packet;
        ogg_page page;
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) appendPage(out, page);
            }
        }
        if (last) {
            while (ogg_stream_flush(&stream, &page)) appendPage(out, page);
        }
    }
};
}  // namespace

std::vector<std::uint8_t> encodeOggVorbis(const std::vector<float>& interleaved,
                                          const OggVorbisOptions& options) {
    std::vector<std::uint8_t> out;
    Encoder encoder;
    if (options.channels < 1 || !encoder.start(options, out)) return {};
    const long frames = long(interleaved.size()) / options.channels;
    for (long at = 0; at < frames; at += kChunkFrames) {
        const long n = std::min(kChunkFrames, frames - at);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, int(n));
        for (long i = 0; i < n; ++i) {
            for (int c = 0; c < options.channels; ++c)
                buffer[c][i] = interleaved[std::size_t((at + i) * options.channels + c)];
        }
        vorbis_analysis_wrote(&encoder.dsp, int(n));
        encoder.drain(out, false);
    }
    // An empty write marks the end, so the last drain gets the remaining blocks and flushes the
    // unfinished page.
    vorbis_analysis_wrote(&encoder.dsp, 0);
    encoder.drain(out, true);
    return out;
}

std::vector<float> testSignal(int channels, long sampleRate, long frames, float amplitude) {
    std::vector<float> out(std::size_t(frames) * std::size_t(channels));
    std::uint32_t noise = 12345;
    for (long i = 0; i < frames; ++i) {
        const double t = double(i) / double(sampleRate);
        for (int c = 0; c < channels; ++c) {
            // Multiplied by t again below, so the pitch climbs 1760 Hz a second, not 880: channel
            // 0 starts at 220 and is at 1100 after half a second.
            const double hz = 220.0 * (c + 1) + 880.0 * t;
            noise = noise * 1664525u + 1013904223u;
            // The upper 24 bits scale to 0 up to 1, so the hiss stays within 0.025 either way. The
            // fixed seed makes each run give the same noise.
            const double hiss = (double(noise >> 8) / double(1u << 24) - 0.5) * 0.05;
            out[std::size_t(i * channels + c)] =
                float(amplitude * (std::sin(2.0 * M_PI * hz * t) + hiss));
        }
    }
    return out;
}
