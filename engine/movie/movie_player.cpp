#include "engine/movie/movie_player.h"

#include <vpx/vp8dx.h>

#include <mutex>

#include "engine/core/files/file_loader.h"
#include "engine/core/files/file_system.h"
#include "engine/graphics/gl_limits.h"
#include "engine/graphics/render_context.h"
#include "engine/movie/movie_audio.h"
#include "engine/movie/movie_clock.h"
#include "engine/sound/sound_data.h"
#include "engine/sound/sound_system.h"
#include "engine/sound/voice.h"

namespace {

constexpr int kFirstMovieChannel = 0;
constexpr int kMovieChannelCount = 8;
// The largest picture a movie may ask for, whatever the texture limit: 4096 x 4096 pixels.
constexpr std::uint64_t kMaxPictureBytes = std::uint64_t(64) << 20;
constexpr std::uint64_t kPictureBytesPerPixel = 4;

// The header's picture size comes from the file: a side beyond the texture limit, or a picture
// of more bytes than the cap, is refused before anything is sized by it.
bool pictureFits(int width, int height) {
    const int limit = maxTextureSize();
    if (width <= 0 || height <= 0 || width > limit || height > limit) return false;
    return std::uint64_t(width) * std::uint64_t(height) * kPictureBytesPerPixel <= kMaxPictureBytes;
}

bool rendererConvertsYuv() {
    const RRenderContext* context = RRenderContext::instance();
    return glVersion() >= 2.0f && context && context->shadersEnabled();
}

}  // namespace

MoviePlayer::MoviePlayer() = default;

MoviePlayer::~MoviePlayer() {
    resetPlayer();
}

void MoviePlayer::resetPlayer() {
    endDecoder();
    heap_ = -1;
    codec_ = MovieCodec::None;
    width_ = height_ = 0;
    frameRate_ = 0;
    file_ = nullptr;
    sound_ = nullptr;
    soundChannel_ = -1;
    startTime_ = 0;
    lastFrame_ = -1;
    frames_.clear();
    texture_ = nullptr;
}

bool MoviePlayer::openMovie(std::u16string_view fullPath, int heapIndex) {
    const RRef<RMemBlock> file =
        loadFile(heapIndex, 4, fileMode(FILE_LOCATION_ABSOLUTE, FILE_ACCESS_READ), nullptr, nullptr,
                 fullPath);
    return file && openBlock(file, heapIndex);
}

bool MoviePlayer::openBlock(const RRef<RMemBlock>& file, int heapIndex) {
    resetPlayer();
    if (!file) return false;
    MovieIndex index;
    const bool indexed = isIvf(file->bytes()) ? readIvfIndex(file->bytes(), index)
                                              : readWebmIndex(file->bytes(), index);
    if (!indexed || !pictureFits(index.width, index.height) || !startDecoder(index.codec))
        return false;
    heap_ = heapIndex;
    file_ = file;
    container_ = index.container;
    width_ = index.width;
    height_ = index.height;
    frameRate_ = movieFrameRate(index);
    frames_ = std::move(index.frames);
    // A later usable audio track takes the place of an earlier one.
    for (const MovieAudioTrack& track : index.audio) {
        if (RRef<RSoundData> sound = decodeMovieAudio(file, track, heapIndex)) sound_ = sound;
    }
    RRef<RTexture> texture = makeRef<RTexture>();
    if (!texture->createPixels(std::uint16_t(width_), std::uint16_t(height_))) {
        resetPlayer();
        return false;
    }
    texture_ = texture;
    convert_ = rendererConvertsYuv() ? &packYuvForShader : &convertYuvToBgra;
    return true;
}

bool MoviePlayer::startDecoder(MovieCodec codec) {
    vpx_codec_iface_t* iface = codec == MovieCodec::Vp8   ? vpx_codec_vp8_dx()
                               : codec == MovieCodec::Vp9 ? vpx_codec_vp9_dx()
                                                          : nullptr;
    if (!iface) return false;
    // The library's own macro passes the ABI version its headers were built for.
    if (vpx_codec_dec_init(&decoder_, iface, nullptr, 0) != VPX_CODEC_OK) return false;
    decoderStarted_ = true;
    codec_ = codec;
    return true;
}

void MoviePlayer::endDecoder() {
    if (!decoderStarted_) return;
    if (vpx_codec_destroy(&decoder_) != VPX_CODEC_OK) (void)vpx_codec_error_detail(&decoder_);
    decoderStarted_ = false;
    decoder_ = vpx_codec_ctx_t{};
}

void MoviePlayer::startMoviePlayback(float volume) {
    if (sound_) {
        sound_->stop(kMovieSoundStopFadeMs, false);
        RSoundSystem* system = RSoundSystem::instance();
        std::lock_guard guard(soundSystemLock());
        soundChannel_ =
            system ? system->findFreeChannel(kFirstMovieChannel, kMovieChannelCount) : -1;
        if (soundChannel_ != -1) system->playOnChannel(soundChannel_, sound_, volume);
    }
    startTime_ = movieClockMs();
    lastFrame_ = -1;
}

bool MoviePlayer::dueFrame(std::int64_t& due) const {
    const std::int64_t count = std::int64_t(frames_.size());
    if (sound_ && soundChannel_ != -1) {
        std::lock_guard guard(soundSystemLock());
        const RSoundSystem* system = RSoundSystem::instance();
        const RVoice* voice = system ? system->voiceOnChannel(soundChannel_) : nullptr;
        // The movie ends with its sound.
        if (!voice || voice->sound().get() != sound_.get()) return false;
        const double position = double(voice->playPosition()) * frameRate_;
        due = position >= double(count) ? count - 1 : position <= 0 ? 0 : std::int64_t(position);
        return true;
    }
    const std::uint32_t elapsed = movieClockMs() - startTime_;
    due = std::int64_t(std::uint64_t(frameRate_) * elapsed / 1000);
    return due < count;
}

bool MoviePlayer::decodeNextFrame() {
    std::int64_t due = -1;
    if (!dueFrame(due)) return false;
    // A movie without frames shows nothing and lasts as long as its sound.
    if (due <= lastFrame_ || !decoderStarted_) return true;
    for (std::int64_t i = lastFrame_ + 1; i <= due; ++i) {
        const MovieFrameEntry& frame = frames_[std::size_t(i)];
        // A frame that does not decode leaves the last good picture in place.
        if (vpx_codec_decode(&decoder_, file_->data() + frame.position, frame.size, nullptr, 0) !=
            VPX_CODEC_OK)
            (void)vpx_codec_error_detail(&decoder_);
    }
    lastFrame_ = std::int32_t(due);
    showPicture();
    return true;
}

void MoviePlayer::showPicture() {
    vpx_codec_iter_t iter = nullptr;
    const vpx_image_t* image = vpx_codec_get_frame(&decoder_, &iter);
    // Only 8-bit 4:2:0 pictures are shown; other layouts a VP9 stream may switch to are not.
    if (!image || !texture_ || (image->fmt != VPX_IMG_FMT_I420 && image->fmt != VPX_IMG_FMT_YV12))
        return;
    const RYuvPicture picture{image->planes[VPX_PLANE_Y],
                              image->planes[VPX_PLANE_U],
                              image->planes[VPX_PLANE_V],
                              image->stride[VPX_PLANE_Y],
                              image->stride[VPX_PLANE_U],
                              image->stride[VPX_PLANE_V],
                              int(image->d_w),
                              int(image->d_h)};
    std::uint8_t* pixels = texture_->lockPixels();
    if (!pixels) return;
    // The stream's picture may differ from the header's size: only the overlap is written.
    convert_(picture,
             {pixels, texture_->rowPitch(), texture_->usedWidth(), texture_->usedHeight()});
    texture_->unlockPixels(pixels);
}

void MoviePlayer::stopDecoding() {
    endDecoder();
    texture_ = nullptr;
}
