// Movies in the system's own containers, for tests, benchmarks, fuzz seeds and the content
// generator: VP8 or VP9 video from libvpx's encoder, Vorbis audio packets from libvorbisenc,
// and the IVF and WebM writers that put them in a file.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/content/ogg_vorbis_writer.h"

enum class MovieVideoCodec { Vp8, Vp9 };

struct EncodedVideoFrame {
    std::vector<std::uint8_t> data;
    bool key = false;
};

struct VideoEncodeOptions {
    int bitrateKbps = 400;
    // A detailed picture panning across the frame, as a filmed scene, instead of a gradient.
    bool textured = false;
};

// A moving test picture of frames frames encoded at fps; each run starts with a key frame and
// has no hidden frames, so every encoded frame is one shown picture. Empty when the encoder
// refuses the settings.
std::vector<EncodedVideoFrame> encodeTestVideo(MovieVideoCodec codec, int width, int height,
                                               int frames, int fps,
                                               const VideoEncodeOptions& options = {});
// Pictures the caller paints: paint(frame, rgb) fills width x height pixels of R, G, B bytes,
// rows top first, for each frame in turn; they go to the encoder as 4:2:0 YUV with the BT.601
// limited-range matrix the movie player reads back. Empty when the encoder refuses the settings.
using VideoPainter = std::function<void(int frame, std::vector<std::uint8_t>& rgb)>;
std::vector<EncodedVideoFrame> encodePaintedVideo(MovieVideoCodec codec, int width, int height,
                                                  int frames, int fps, int bitrateKbps,
                                                  const VideoPainter& paint);

struct VorbisTrack {
    std::vector<std::uint8_t> identification, comment, setup;
    std::vector<std::vector<std::uint8_t>> packets;
    std::vector<std::int64_t> granules;  // sample frame at the end of each packet
    long sampleRate = 0;
    int channels = 0;
};
VorbisTrack encodeVorbisTrack(const std::vector<float>& interleaved,
                              const OggVorbisOptions& options);
// The three headers Xiph-laced as a WebM track's codec data.
std::vector<std::uint8_t> vorbisCodecPrivate(const VorbisTrack& track);

// An IVF file; statedFrames < 0 writes the true frame count.
std::vector<std::uint8_t> writeIvf(MovieVideoCodec codec, int width, int height, std::uint32_t rate,
                                   const std::vector<EncodedVideoFrame>& frames,
                                   std::int64_t statedFrames = -1);

struct WebmMovieSpec {
    MovieVideoCodec codec = MovieVideoCodec::Vp8;
    int width = 0, height = 0;
    double timingFps = 30;       // spacing of the video blocks' time stamps
    double frameRate = 0;        // the track's FrameRate element; 0 leaves it out
    double durationSeconds = 0;  // the segment's Duration; 0 leaves it out
    std::vector<EncodedVideoFrame> frames;
    bool videoInBlockGroups = false;  // BlockGroup + ReferenceBlock instead of SimpleBlock
    bool withAudio = false;
    VorbisTrack audio;
    std::vector<std::uint8_t> audioPrivate;  // the audio track's codec data as written
    bool audioGapGroup = false;              // a BlockGroup without a Block among the audio blocks
    // Above 1: the audio packets go that many to a block, fixed-size laced (as common muxers
    // write audio); the packets must then be of one size.
    int audioFixedLacing = 0;
};
std::vector<std::uint8_t> writeWebm(const WebmMovieSpec& spec);
