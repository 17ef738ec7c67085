// Movies for the player's tests, made with the content writers: small VP8 and VP9 streams,
// a Vorbis track, and IVF and WebM files around them.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "tools/content/movie_writer.h"

namespace movies {

constexpr int kWidth = 48, kHeight = 32, kFps = 30;

inline RRef<RMemBlock> toBlock(const std::vector<std::uint8_t>& bytes) {
    RRef<RMemBlock> block = RMemBlock_heap::create(bytes.size());
    if (!bytes.empty()) std::memcpy(block->data(), bytes.data(), bytes.size());
    return block;
}

inline const std::vector<EncodedVideoFrame>& video(MovieVideoCodec codec) {
    static const std::vector<EncodedVideoFrame> vp8 =
        encodeTestVideo(MovieVideoCodec::Vp8, kWidth, kHeight, 30, kFps);
    static const std::vector<EncodedVideoFrame> vp9 =
        encodeTestVideo(MovieVideoCodec::Vp9, kWidth, kHeight, 30, kFps);
    return codec == MovieVideoCodec::Vp8 ? vp8 : vp9;
}

// One second of mono audio at 22050 Hz.
inline const VorbisTrack& audio() {
    static const VorbisTrack track =
        encodeVorbisTrack(testSignal(1, 22050, 22050), {1, 22050, 0.2f, 1, false});
    return track;
}

inline WebmMovieSpec webmSpec(MovieVideoCodec codec, bool withAudio) {
    WebmMovieSpec spec;
    spec.codec = codec;
    spec.width = kWidth;
    spec.height = kHeight;
    spec.frameRate = kFps;
    spec.durationSeconds = 1.0;
    spec.frames = video(codec);
    spec.withAudio = withAudio;
    if (withAudio) {
        spec.audio = audio();
        spec.audioPrivate = vorbisCodecPrivate(spec.audio);
    }
    return spec;
}

}  // namespace movies
