/*
 * Mixes the playing voices into stereo float, resampling each to the output rate. Voice methods
 * change state under the mixer's lock; mix() takes the same lock, reports the ends of flushed
 * buffers, then adds each playing voice that has a buffer queued. A voice picks the sample source
 * for its encoding, and mixWith() walks that source with a 32.32 position advanced by a fixed
 * step. Reaching the end or flushing frees the voice for its next buffer.
 */
#include <algorithm>
#include <cstring>
#include <new>

#include "platform/audio_mixer_local.h"

namespace platform {
namespace {
// Turns the low 32 bits of a position into a fraction of a frame: 0x80000000 gives 0.5.
constexpr float kFracScale = 1.0f / 4294967296.0f;

inline float pcm16At(const std::uint8_t* p) {
    return float(std::int16_t(std::uint16_t(p[0] | p[1] << 8))) * (1.0f / 32768.0f);
}
// Unsigned samples rest at 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
inline float pcm8At(const std::uint8_t* p) {
    return float(int(p[0]) - 128) * (1.0f / 128.0f);
}

// Sample sources: frame(i) gives the left and right value of source frame i.
struct Pcm16Mono {
    const std::uint8_t* data;
    void frame(std::uint32_t i, float& l, float& r) { l = r = pcm16At(data + std::size_t(i) * 2); }
};
struct Pcm16Stereo {
    const std::uint8_t* data;
    void frame(std::uint32_t i, float& l, float& r) {
        l = pcm16At(data + std::size_t(i) * 4);
        r = pcm16At(data + std::size_t(i) * 4 + 2);
    }
};
struct Pcm8Mono {
    const std::uint8_t* data;
    void frame(std::uint32_t i, float& l, float& r) { l = r = pcm8At(data + i); }
};
struct Pcm8Stereo {
    const std::uint8_t* data;
    void frame(std::uint32_t i, float& l, float& r) {
        l = pcm8At(data + std::size_t(i) * 2);
        r = pcm8At(data + std::size_t(i) * 2 + 1);
    }
};

// MS ADPCM through a one-block cache. A block's first frame stands in its header, so stepping
// over a block boundary does not decode the block just left again.
struct AdpcmSource {
    const AudioFormat& format;
    const std::uint8_t* data;
    std::size_t bytes;
    std::int16_t* cache;
    // A reference to the voice's own field, so that the record of what the cache holds survives
    // the copy mixWith() makes and carries over to the next mix.
    std::int64_t& cachedBlock;

    // With 500 samples per block, frame 1203 is frame 203 of block 2.
    void frame(std::uint32_t i, float& l, float& r) {
        const std::uint32_t block = i / format.samplesPerBlock;
        const std::uint32_t within = i % format.samplesPerBlock;
        const int channels = format.channels;
        const std::uint8_t* header = data + std::size_t(block) * format.blockAlign;
        if (within == 0 && cachedBlock != std::int64_t(block)) {
            // The second stored sample of each channel plays first.
            l = pcm16At(header + 5 * channels + 2 * 0);
            r = channels == 2 ? pcm16At(header + 5 * channels + 2) : l;
            return;
        }
        if (cachedBlock != std::int64_t(block)) {
            const std::size_t offset = std::size_t(block) * format.blockAlign;
            decodeAdpcmBlock(format, header,
                             std::min<std::size_t>(format.blockAlign, bytes - offset), cache);
            cachedBlock = block;
        }
        const std::int16_t* f = cache + std::size_t(within) * channels;
        l = float(f[0]) * (1.0f / 32768.0f);
        r = channels == 2 ? float(f[1]) * (1.0f / 32768.0f) : l;
    }
};

// Rounds down, so a partial frame at the end never plays: 7 bytes of 16-bit stereo make one frame.
std::uint32_t frameCountOf(const AudioFormat& format, std::size_t bytes) {
    std::uint64_t frames = 0;
    switch (format.encoding) {
        case AudioEncoding::Pcm8:
            frames = bytes / format.channels;
            break;
        case AudioEncoding::Pcm16:
            frames = bytes / (2 * format.channels);
            break;
        case AudioEncoding::MsAdpcm:
            // Only whole blocks play.
            frames = std::uint64_t(bytes / format.blockAlign) * format.samplesPerBlock;
            break;
    }
    return std::uint32_t(std::min<std::uint64_t>(frames, 0xFFFFFFFFu));
}
}  // namespace

bool isPlayableFormat(const AudioFormat& format) {
    if (format.channels < 1 || format.channels > 2) return false;
    if (format.sampleRate < 1 || format.sampleRate > 384000) return false;
    if (format.encoding != AudioEncoding::MsAdpcm) return true;
    const std::uint32_t header = 7u * format.channels;
    if (format.blockAlign <= header || format.blockAlign > 0xFFFF) return false;
    if (format.coefficientCount < 1 || format.coefficientCount > AudioFormat::kMaxCoefficients)
        return false;
    // Two samples stand in the header, two more in each byte per channel after it.
    const std::uint32_t most = (format.blockAlign - header) * 2 / format.channels + 2;
    // A mono block of 256 bytes holds at most (256 - 7) * 2 + 2 = 500 samples. The lower bound
    // also keeps AdpcmSource from dividing by zero.
    return format.samplesPerBlock >= 2 && format.samplesPerBlock <= most;
}

AudioMixer::AudioMixer(std::uint32_t outputRate) : outputRate_(outputRate) {
    for (MixerVoice& voice : voices_) voice.mixer_ = this;
}

AudioSourceVoice* AudioMixer::createVoice(const AudioFormat& format, AudioVoiceCallback* callback) {
    if (!isPlayableFormat(format)) return nullptr;
    std::unique_ptr<std::int16_t[]> cache;
    if (format.encoding == AudioEncoding::MsAdpcm) {
        // Allocated before the lock is taken, so a mix is not held up by the allocator; a failed
        // allocation becomes a null voice rather than an exception.
        cache.reset(new (std::nothrow)
                        std::int16_t[std::size_t(format.samplesPerBlock) * format.channels]);
        if (!cache) return nullptr;
    }
    std::lock_guard guard(lock_);
    for (MixerVoice& voice : voices_) {
        if (voice.inUse_) continue;
        voice.claim(format, callback, std::move(cache), outputRate_);
        return &voice;
    }
    return nullptr;
}

void AudioMixer::mix(float* out, std::size_t frames) {
    std::memset(out, 0, frames * 2 * sizeof(float));
    std::lock_guard guard(lock_);
    for (MixerVoice& voice : voices_) {
        if (!voice.inUse_) continue;
        // Done for paused voices too, since flushing is only possible while a voice is stopped.
        voice.deliverEnds();
        if (voice.playing_ && voice.queued_) voice.mixInto(out, frames);
    }
    // Clamped once after the last voice, so that loud voices of opposite sign can still cancel
    // out.
    for (std::size_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

// Runs under the lock createVoice() holds. Slots are reused, so every playback field is reset
// here.
void MixerVoice::claim(const AudioFormat& format, AudioVoiceCallback* callback,
                       std::unique_ptr<std::int16_t[]> blockCache, std::uint32_t outputRate) {
    inUse_ = true;
    callback_ = callback;
    format_ = format;
    blockCache_ = std::move(blockCache);
    cachedBlock_ = -1;
    data_ = nullptr;
    bytes_ = 0;
    queued_ = playing_ = loops_ = false;
    frameCount_ = loopBegin_ = loopEnd_ = 0;
    position_ = 0;
    // A 24000 Hz source at 48000 Hz output steps 0x80000000, half a frame per output frame.
    step_ = (std::uint64_t(format.sampleRate) << 32) / outputRate;
    volume_ = 1.0f;
    pendingEnds_ = 0;
}

bool MixerVoice::submitBuffer(const AudioBuffer& buffer) {
    std::lock_guard guard(mixer_->lock_);
    if (queued_) return false;
    data_ = buffer.data;
    // Null data counts as zero frames: the buffer ends at the next mix that plays it, and nothing
    // is read.
    bytes_ = buffer.data ? buffer.bytes : 0;
    frameCount_ = frameCountOf(format_, bytes_);
    // A loop region reaching past the data ends with the data; an empty one does not loop.
    loopBegin_ = buffer.loopBegin;
    // Summed in 64 bits so a huge length cannot wrap. In a 400-frame buffer, begin 100 with length
    // 500 ends at 400.
    loopEnd_ = std::uint32_t(
        std::min<std::uint64_t>(std::uint64_t(buffer.loopBegin) + buffer.loopLength, frameCount_));
    loops_ = buffer.loops && loopBegin_ < loopEnd_;
    position_ = 0;
    // The cache may hold a block of the previous buffer under the same number.
    cachedBlock_ = -1;
    queued_ = true;
    return true;
}

void MixerVoice::start() {
    std::lock_guard guard(mixer_->lock_);
    playing_ = true;
}

void MixerVoice::stop() {
    std::lock_guard guard(mixer_->lock_);
    playing_ = false;
}

bool MixerVoice::flushBuffers() {
    std::lock_guard guard(mixer_->lock_);
    if (playing_) return false;
    if (queued_) {
        queued_ = false;
        // Only counted here, because callbacks belong to the mixing thread; the next mix() reports
        // it.
        ++pendingEnds_;
    }
    return true;
}

int MixerVoice::buffersQueued() const {
    std::lock_guard guard(mixer_->lock_);
    return queued_ ? 1 : 0;
}

void MixerVoice::setVolume(float volume) {
    std::lock_guard guard(mixer_->lock_);
    volume_ = volume;
}

float MixerVoice::volume() const {
    std::lock_guard guard(mixer_->lock_);
    return volume_;
}

void MixerVoice::destroy() {
    // Declared outside the locked scope so the memory is freed after the lock is released.
    std::unique_ptr<std::int16_t[]> cache;
    {
        std::lock_guard guard(mixer_->lock_);
        inUse_ = false;
        callback_ = nullptr;
        queued_ = playing_ = false;
        pendingEnds_ = 0;
        cache = std::move(blockCache_);
    }
}

// More than one end can be waiting when a buffer is flushed, replaced and flushed again between
// two mixes. The lock is held and is not recursive, so a callback that called a voice method would
// deadlock.
void MixerVoice::deliverEnds() {
    for (; pendingEnds_ > 0; --pendingEnds_) {
        if (callback_) callback_->onBufferEnd();
    }
}

// Leaves playing_ set, so the next buffer submitted starts without another start().
void MixerVoice::finishBuffer() {
    queued_ = false;
    if (callback_) callback_->onBufferEnd();
}

// In a loop over frames 100 to 399, the frame after 399 is 100.
std::int64_t MixerVoice::nextFrame(std::uint32_t index) const {
    const std::uint32_t next = index + 1;
    if (next < endFrame()) return next;
    return loops_ ? std::int64_t(loopBegin_) : -1;
}

// The encoding is chosen once per mix block, which keeps the switch out of the sample loop.
void MixerVoice::mixInto(float* out, std::size_t frames) {
    switch (format_.encoding) {
        case AudioEncoding::Pcm16:
            if (format_.channels == 2) return mixWith(Pcm16Stereo{data_}, out, frames);
            return mixWith(Pcm16Mono{data_}, out, frames);
        case AudioEncoding::Pcm8:
            if (format_.channels == 2) return mixWith(Pcm8Stereo{data_}, out, frames);
            return mixWith(Pcm8Mono{data_}, out, frames);
        case AudioEncoding::MsAdpcm:
            return mixWith(AdpcmSource{format_, data_, bytes_, blockCache_.get(), cachedBlock_},
                           out, frames);
    }
}

// Linear interpolation between source frames. The inner loop runs over a stretch in which the
// frame after the current one lies inside the buffer; the last frame before the end is done
// alone, interpolating toward the loop start or toward silence.
template <class Source>
void MixerVoice::mixWith(const Source& constSource, float* out, std::size_t frames) {
    Source source = constSource;
    const float volume = volume_;
    std::size_t done = 0;
    while (done < frames) {
        const std::uint32_t end = endFrame();
        std::uint32_t index = std::uint32_t(position_ >> 32);
        if (index >= end) {
            // What this voice leaves unfilled keeps the other voices' sum. If the buffer runs out
            // exactly with the block, the loop ends first and the end is reported by the next mix
            // that plays the voice.
            if (!loops_) return finishBuffer();
            const std::uint64_t length = std::uint64_t(loopEnd_ - loopBegin_) << 32;
            const std::uint64_t begin = std::uint64_t(loopBegin_) << 32;
            // The modulo keeps the overshoot and copes with steps longer than the loop: with begin
            // 10 and length 4, position 19.5 becomes 10 + 9.5 % 4 = 11.5.
            position_ = begin + (position_ - begin) % length;
            continue;
        }
        float* o = out + done * 2;
        if (index + 1 < end) {
            const std::uint64_t limit = std::uint64_t(end - 1) << 32;
            // Rounds up to count the steps that start before the last frame. With end 10, position
            // 7 and step 0.5 that is 4: 7, 7.5, 8 and 8.5.
            const std::uint64_t safe = (limit - position_ + step_ - 1) / step_;
            const std::size_t n = std::size_t(std::min<std::uint64_t>(frames - done, safe));
            std::uint64_t position = position_;
            for (std::size_t k = 0; k < n; ++k) {
                const std::uint32_t i = std::uint32_t(position >> 32);
                const float frac = float(std::uint32_t(position)) * kFracScale;
                float l0, r0, l1, r1;
                source.frame(i, l0, r0);
                source.frame(i + 1, l1, r1);
                o[2 * k] += (l0 + (l1 - l0) * frac) * volume;
                o[2 * k + 1] += (r0 + (r1 - r0) * frac) * volume;
                position += step_;
            }
            position_ = position;
            done += n;
            continue;
        }
        float l0, r0, l1 = 0.0f, r1 = 0.0f;
        source.frame(index, l0, r0);
        // Without a next frame l1 and r1 stay zero, which fades the last frame toward silence.
        if (const std::int64_t next = nextFrame(index); next >= 0)
            source.frame(std::uint32_t(next), l1, r1);
        const float frac = float(std::uint32_t(position_)) * kFracScale;
        o[0] += (l0 + (l1 - l0) * frac) * volume;
        o[1] += (r0 + (r1 - r0) * frac) * volume;
        position_ += step_;
        ++done;
    }
}

}  // namespace platform
