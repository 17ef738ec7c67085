// MoviePlayer: one movie read whole into memory (WebM or IVF), its VP8 or VP9 video decoded
// with libvpx on the calling thread and its Vorbis audio decoded whole at open into sound data
// that plays on an ordinary voice. Each drawn frame decodeNextFrame works out the frame due (by
// the play position of the sound when it has one, else by the movie clock), decodes up to it
// and writes the last picture into the frame texture: converted to B, G, R, A here, or packed
// as YUV when the renderer converts with a shader. The movie front end owns the one player.
// Main thread only.
//
//   MoviePlayer player;
//   if (player.openMovie(fullPath, HEAP_SECRET)) {
//       player.startMoviePlayback(volume);
//       while (player.decodeNextFrame()) drawFrame(player.texture());
//       player.stopDecoding();
//   }
#pragma once

#include <vpx/vpx_decoder.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "engine/graphics/texture.h"
#include "engine/movie/movie_index.h"
#include "engine/movie/yuv_convert.h"

class RSoundData;

// How long a movie's sound fades out when the movie stops or is skipped (ms).
inline constexpr std::uint32_t kMovieSoundStopFadeMs = 100;

class MoviePlayer {
public:
    MoviePlayer();
    ~MoviePlayer();
    MoviePlayer(const MoviePlayer&) = delete;
    MoviePlayer& operator=(const MoviePlayer&) = delete;

    // Back to idle: the decoder, the file, the sound and the frame texture are released.
    void resetPlayer();

    // Reads the file at its full path (no root is added) into a block of the heap of heapIndex,
    // then openBlock.
    bool openMovie(std::u16string_view fullPath, int heapIndex);
    // Indexes the file, starts the decoder, decodes the audio into the same heap and makes the
    // frame texture. False for an unknown container or codec, a decoder that will not start or
    // a texture that cannot be made; a WebM without usable Vorbis audio plays silent.
    bool openBlock(const RRef<RMemBlock>& file, int heapIndex);
    // Starts the sound (when there is one) on the first free channel of 0..7 and the clock.
    void startMoviePlayback(float volume);
    // False once the movie is over: its sound has ended, or without sound its last frame's
    // time has passed.
    bool decodeNextFrame();
    // Ends the decoder and releases the frame texture.
    void stopDecoding();

    // The frame texture; null before open and after stopDecoding.
    const RRef<RTexture>& texture() const { return texture_; }
    const RRef<RSoundData>& sound() const { return sound_; }
    int soundChannel() const { return soundChannel_; }
    MovieContainer container() const { return container_; }
    MovieCodec codec() const { return codec_; }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t frameRate() const { return frameRate_; }
    std::uint32_t frameCount() const { return std::uint32_t(frames_.size()); }
    const std::vector<MovieFrameEntry>& frames() const { return frames_; }
    std::int32_t lastFrame() const { return lastFrame_; }
    // Whether frames are packed for the renderer's shader rather than converted here.
    bool packsForShader() const { return convert_ == &packYuvForShader; }

private:
    bool startDecoder(MovieCodec codec);
    void endDecoder();
    // The frame due now; false when the movie is over.
    bool dueFrame(std::int64_t& due) const;
    void showPicture();

    int heap_ = -1;
    MovieContainer container_ = MovieContainer::Ivf;
    MovieCodec codec_ = MovieCodec::None;
    int width_ = 0, height_ = 0;  // px, from the file's header
    std::uint32_t frameRate_ = 0;
    vpx_codec_ctx_t decoder_{};
    bool decoderStarted_ = false;
    RMovieFrameConverter convert_ = &convertYuvToBgra;
    RRef<RMemBlock> file_;
    RRef<RSoundData> sound_;
    int soundChannel_ = -1;
    std::uint32_t startTime_ = 0;  // movie clock ms at the start of playback
    std::int32_t lastFrame_ = -1;
    std::vector<MovieFrameEntry> frames_;
    RRef<RTexture> texture_;
};
