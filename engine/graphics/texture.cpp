/*
 * Keeps a processor-side pixel buffer and an OpenGL texture in step. The create functions allocate
 * the buffer, load fills it from an image file by a raw copy or a conversion, and callers may also
 * write through blitImage or a lockPixels/unlockPixels pair. Writes reach only the buffer; upload
 * later sends the whole image while dirty_ is set, and applySamplerState sets filtering and
 * wrapping. The methods that touch this state hold one lock shared by all textures. OpenGL calls
 * need a current context on the calling thread.
 */
#include "engine/graphics/texture.h"

#include <GL/glew.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "engine/core/memory/heap.h"
#include "engine/graphics/convert_image.h"
#include "engine/graphics/gl_info.h"
#include "engine/graphics/gl_limits.h"
#include "engine/graphics/image_file_reader.h"
#include "engine/graphics/render_cache.h"
#include "engine/graphics/rtex_reader.h"

namespace {

// Zero is handled apart because bit_ceil(0) is 1, which would turn an empty side into a valid one.
// 300 gives 512 and 256 stays 256; above 32768 the next power, 65536, would wrap to 0 in 16 bits,
// hence the cap.
std::uint16_t raiseToPowerOfTwo(std::uint16_t n) {
    return n == 0 ? 0
                  : std::uint16_t(std::min<std::uint32_t>(std::bit_ceil(std::uint32_t(n)), 32768));
}

}  // namespace

// Recursive because locked methods call each other: load holds it through create, which takes it
// again and calls releaseGraphics, which takes it a third time.
std::recursive_mutex& textureLock() {
    static std::recursive_mutex lock;
    return lock;
}

// keepFrames is how many sweeps the texture outlives its last outside reference: with 2, two
// sweeps count down and the third releases it. The counter is not refilled when the texture is
// picked up again in between.
RTexture::RTexture() : RSweptObject(renderCache().keepFrames) {}

RTexture::RTexture(const RRef<RMemBlock>& file, int formatIndex, std::uint8_t directDecode)
    : RTexture() {
    load(file, formatIndex, directDecode);
}

RTexture::~RTexture() {
    std::lock_guard guard(textureLock());
    releaseGraphics();
}

// Drops the image but leaves sizes, format and scale as they were, so pixels_ and not the sizes
// tells whether there is an image. Clearing both handles lets create and the destructor call it
// again. A texture that was never given an OpenGL name makes no OpenGL call here.
void RTexture::releaseGraphics() {
    std::lock_guard guard(textureLock());
    if (glName_) {
        GLuint name = glName_;
        glDeleteTextures(1, &name);
        glName_ = 0;
    }
    heapFree(HEAP_DEVICE, pixels_);
    pixels_ = nullptr;
    noteChanged();
}

// The four display sizes are stored, not computed on demand, so this must run after every change
// of size or scale. 512 used pixels at scale 2 display as 256; the scales must not be zero.
void RTexture::updateDisplaySizes() {
    displayWidth_ = float(usedWidth_) / displayScaleX_;
    displayHeight_ = float(usedHeight_) / displayScaleY_;
    allocatedDisplayWidth_ = float(allocatedWidth_) / displayScaleX_;
    allocatedDisplayHeight_ = float(allocatedHeight_) / displayScaleY_;
}

void RTexture::setDisplayScale(float x, float y) {
    std::lock_guard guard(textureLock());
    displayScaleX_ = x;
    displayScaleY_ = y;
    updateDisplaySizes();
    noteChanged();
}

// The old image is released first, so a false result leaves the texture without pixels and with
// its sizes possibly already changed. The new buffer's contents are not initialised; callers that
// fill only part of it must clear the rest, as load does.
bool RTexture::create(std::uint16_t usedWidth, std::uint16_t usedHeight,
                      std::uint16_t allocatedWidth, std::uint16_t allocatedHeight,
                      RPixelFormat format, std::uint8_t directDecode) {
    std::lock_guard guard(textureLock());
    releaseGraphics();
    const std::uint16_t limit = maxTextureSize();
    allocatedWidth_ = std::min(allocatedWidth, limit);
    allocatedHeight_ = std::min(allocatedHeight, limit);
    // Clamped after the allocated size, so the used area never exceeds it: with a limit of 4096,
    // used 5000 and allocated 6000 both become 4096.
    usedWidth_ = std::min({usedWidth, limit, allocatedWidth_});
    usedHeight_ = std::min({usedHeight, limit, allocatedHeight_});
    directDecode_ = directDecode;
    compressed_ = false;
    hasAlpha_ = false;

    const bool below12 = glVersion() < 1.2f;
    RStoredTextureFormat stored = normaliseTextureFormat(format, below12);
    format_ = stored.format;
    const RGlTextureFormat* gl = glTextureFormat(format_);
    if (!gl || allocatedWidth_ == 0 || allocatedHeight_ == 0) return false;
    // Only the allocated size grows; the used size keeps the real picture. 300x200 becomes 512x256
    // allocated with 300x200 used. The pitch and byte size below depend on the raised values, so
    // this has to come first.
    if (below12 || stored.forcePowerOfTwo || gl->compressed) {
        allocatedWidth_ = raiseToPowerOfTwo(allocatedWidth_);
        allocatedHeight_ = raiseToPowerOfTwo(allocatedHeight_);
    }
    bitsPerPixel_ = std::uint8_t(gl->bitsPerPixel);
    rowPitch_ = std::int32_t(gl->bitsPerPixel * allocatedWidth_ / 8);
    // Compressed images always take whole 4x4 blocks, even when smaller than one.
    std::int64_t size =
        imageDataSize(format_, allocatedWidth_, allocatedHeight_, std::uint32_t(rowPitch_));
    // The byte size is a 32-bit value here and in the OpenGL image calls.
    if (size > std::numeric_limits<std::int32_t>::max()) return false;
    byteSize_ = std::int32_t(size);
    pixels_ = static_cast<std::uint8_t*>(heapAlloc(HEAP_DEVICE, std::size_t(size), 128));
    if (!pixels_) return false;

    compressed_ = gl->compressed;
    glPixelFormat_ = gl->pixelFormat;
    glInternalFormat_ = gl->internalFormat;
    glPixelType_ = gl->pixelType;
    unpackAlignment_ = gl->unpackAlignment;
    GLuint name = 0;
    glGenTextures(1, &name);
    glName_ = name;
    glBindTexture(GL_TEXTURE_2D, name);
    // Reserves the texture's storage without sending pixels; the contents follow with the first
    // upload.
    specifyImage(nullptr);
    wrap_ = 1;
    filter_ = 1;
    pixelsLocked_ = false;
    markPixelsWritten();
    updateDisplaySizes();
    return true;
}

// Makes the buffer alone: glName_ stays 0 until upload. The sides are not raised to powers of two,
// and unlike create the buffer starts zeroed.
bool RTexture::createPixels(std::uint16_t width, std::uint16_t height) {
    std::lock_guard guard(textureLock());
    releaseGraphics();
    const std::uint16_t limit = maxTextureSize();
    allocatedWidth_ = usedWidth_ = std::min(width, limit);
    allocatedHeight_ = usedHeight_ = std::min(height, limit);
    const RGlTextureFormat* gl = glTextureFormat(1);
    if (!gl || allocatedWidth_ == 0 || allocatedHeight_ == 0) return false;
    format_ = 1;
    directDecode_ = 1;
    compressed_ = false;
    hasAlpha_ = false;
    bitsPerPixel_ = std::uint8_t(gl->bitsPerPixel);
    // Sides up to 65535 at 4 bytes a pixel do not fit 32 bits: sized in 64, refused beyond.
    const std::int64_t pitch = std::int64_t(gl->bitsPerPixel) * allocatedWidth_ / 8;
    // At 4 bytes a pixel, 32768x16384 comes to 2147483648 bytes, one more than the 32-bit maximum,
    // and is refused.
    const std::int64_t bytes = pitch * allocatedHeight_;
    if (bytes > std::numeric_limits<std::int32_t>::max()) return false;
    rowPitch_ = std::int32_t(pitch);
    byteSize_ = std::int32_t(bytes);
    pixels_ = static_cast<std::uint8_t*>(heapAlloc(HEAP_DEVICE, std::size_t(byteSize_), 128));
    if (!pixels_) return false;
    glPixelFormat_ = gl->pixelFormat;
    glInternalFormat_ = gl->internalFormat;
    glPixelType_ = gl->pixelType;
    unpackAlignment_ = gl->unpackAlignment;
    wrap_ = 1;
    filter_ = 1;
    pixelsLocked_ = false;
    std::memset(pixels_, 0, std::size_t(byteSize_));
    markPixelsWritten();
    updateDisplaySizes();
    return true;
}

bool RTexture::createByIndex(std::uint16_t width, std::uint16_t height, int formatIndex,
                             std::uint8_t directDecode) {
    return create(width, height, width, height, textureFormatForIndex(formatIndex), directDecode);
}

// A file that cannot be recognised or opened fails before create, so the present image survives;
// any later failure has already replaced it.
bool RTexture::load(const RRef<RMemBlock>& file, int formatIndex, std::uint8_t directDecode) {
    std::lock_guard guard(textureLock());
    RImageKind kind = detectImageFormat(file);
    RRef<RImageFileReader> reader = makeImageReader(kind);
    if (!reader || !reader->open(file)) return false;

    // Only the kImageRtex kind supplies its own pixel format; for other kinds "from file" means
    // the format of index 0.
    RPixelFormat format =
        formatIndex == TEXTURE_FORMAT_FROM_FILE
            ? (kind == kImageRtex ? reader->pixelFormat() : textureFormatForIndex(0))
            : textureFormatForIndex(formatIndex);
    const std::uint16_t width = reader->storedWidth(), height = reader->storedHeight();
    if (!create(width, height, width, height, format, directDecode)) return false;

    // Compared after create, which may have clamped or raised the sides: a stored 300x200 in a
    // 512x256 buffer has different rows and must take the conversion path.
    const bool sameSize = allocatedWidth_ == width && allocatedHeight_ == height;
    auto* rtex = kind == kImageRtex ? static_cast<RRtexReader*>(reader.get()) : nullptr;
    // The file's rows go straight into the pixel buffer only when they have its exact layout.
    if (rtex && sameSize && rtex->pixelFormat() == format_ &&
        rtex->rowBytes() == std::uint32_t(rowPitch_) &&
        rtex->pixelBytes() >= std::size_t(byteSize_) && (!rtex->needsDecode() || directDecode)) {
        if (rtex->needsDecode()) {
            if (!rtex->decodeInto(pixels_, std::size_t(byteSize_))) return false;
        } else {
            std::memcpy(pixels_, rtex->pixelData(), std::size_t(byteSize_));
        }
        // The stored size may include padding around the picture: 256x256 stored with a 200x150
        // image leaves 200x150 used.
        usedWidth_ = reader->imageWidth();
        usedHeight_ = reader->imageHeight();
        markPixelsWritten();
    } else {
        if (reader->needsDecode() && !reader->decode(HEAP_MAIN)) return false;
        // Pixels the image does not cover are cleared rather than left as they were allocated.
        if (!sameSize || reader->imageWidth() != width || reader->imageHeight() != height)
            clearPixels();
        RImageBuffer image;
        // Must stay in scope until blitImage has finished reading the image it was returned with.
        RRef<RMemBlock> holder = reader->getImage(image);
        if (!holder) return false;
        std::uint16_t clippedWidth = 0, clippedHeight = 0;
        if (!blitImage(image, width, height, clippedWidth, clippedHeight)) return false;
        // The blit covers the stored size, padding included, so the smaller value wins: 256
        // clipped and an image width of 200 give 200.
        usedWidth_ = std::min(clippedWidth, reader->imageWidth());
        usedHeight_ = std::min(clippedHeight, reader->imageHeight());
    }
    // Set only now because create resets it to false. The display sizes are likewise computed
    // again, since create based them on the stored size.
    hasAlpha_ = reader->hasAlpha();
    updateDisplaySizes();
    noteChanged();
    return true;
}

// A view, not a copy: its pointer lasts only until the next create, load or release, and the lock
// no longer protects it once this returns.
RImageBuffer RTexture::pixelImage() const {
    std::lock_guard guard(textureLock());
    return RImageBuffer{pixels_,          format_,       allocatedWidth_,
                        allocatedHeight_, bitsPerPixel_, rowPitch_};
}

// Without a buffer the clipped sizes are left untouched, so callers should initialise them. The
// pixels are marked written even when the conversion fails, as part of them may have changed.
bool RTexture::blitImage(const RImageBuffer& source, int width, int height,
                         std::uint16_t& clippedWidth, std::uint16_t& clippedHeight) {
    std::lock_guard guard(textureLock());
    if (!pixels_) return false;
    pixelsLocked_ = true;
    RConvertOptions options;
    bool ok = convertImage(pixelImage(), source, width, height, &options);
    clippedWidth = options.clippedWidth;
    clippedHeight = options.clippedHeight;
    pixelsLocked_ = false;
    markPixelsWritten();
    return ok;
}

void RTexture::clearPixels() {
    std::lock_guard guard(textureLock());
    if (!pixels_) return;
    pixelsLocked_ = true;
    std::memset(pixels_, 0, std::size_t(byteSize_));
    pixelsLocked_ = false;
    markPixelsWritten();
}

// The mutex is held only during this call; pixelsLocked_ marks the span until unlockPixels. The
// result is null when there is no buffer. allBlack_ is dropped because the caller may write any
// colour.
std::uint8_t* RTexture::lockPixels() {
    std::lock_guard guard(textureLock());
    pixelsLocked_ = true;
    allBlack_ = false;
    return pixels_;
}

// Nulls the caller's own pointer, so that it cannot go on writing after the pixels are marked
// written.
void RTexture::unlockPixels(std::uint8_t*& pixels) {
    std::lock_guard guard(textureLock());
    pixels = nullptr;
    pixelsLocked_ = false;
    markPixelsWritten();
}

// Specifies level 0 of the bound texture from pixels (null only reserves it).
void RTexture::specifyImage(const void* pixels) {
    // Context-wide state, so it is set before every transfer. It has to agree with the buffer's
    // rows: with an alignment of 4, a 15-byte row would be read as 16 and the image would skew.
    glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment_);
    if (compressed_) {
        glCompressedTexImage2D(GL_TEXTURE_2D, 0, glInternalFormat_, allocatedWidth_,
                               allocatedHeight_, 0, byteSize_, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(glInternalFormat_), allocatedWidth_, allocatedHeight_,
                     0, glPixelFormat_, glPixelType_, pixels);
    }
}

// True only when pixels were sent; false also covers an image that is already up to date. The
// processor-side buffer is kept, and the texture stays bound.
bool RTexture::upload() {
    std::lock_guard guard(textureLock());
    if (!pixels_ || !dirty_) return false;
    if (!glName_) {
        // A processor-side buffer (createPixels) gets its OpenGL texture at the first upload.
        GLuint name = 0;
        glGenTextures(1, &name);
        if (!name) return false;
        glName_ = name;
    }
    glBindTexture(GL_TEXTURE_2D, glName_);
    specifyImage(pixels_);
    dirty_ = false;
    return true;
}

void RTexture::applySamplerState() {
    std::lock_guard guard(textureLock());
    glBindTexture(GL_TEXTURE_2D, glName_);
    GLint filter = filter_ == 0 ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Neither choice uses mipmaps. Only level 0 is ever specified, and OpenGL's default minifying
    // filter would treat the texture as incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    if (GLEW_EXT_texture_filter_anisotropic) {
        // Linear filtering gets the driver's largest anisotropy where a graphics processor
        // filters. Point sampling takes one texel, yet some drivers (Mesa's software rasteriser)
        // still average texels along the footprint when anisotropy is on, which blurs pixel art.
        // A software rasteriser takes every one of up to 16 taps a pixel on the processor: with
        // them, stage 1's ground and sky cost three times the rest of its frame.
        GLfloat anisotropy = 1.0f;
        if (filter_ != 0 && !glInfo().softwareRasterizer) {
            glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &anisotropy);
        }
        // Written even when the value is 1, so a texture switched from linear to point sampling
        // loses its earlier anisotropy.
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
    }
    GLint wrap;
    // GL_CLAMP_TO_EDGE arrived with OpenGL 1.2. A wrap_ of 2 mirrors here, but on older versions
    // falls back to plain repeating.
    if (glVersion() >= 1.2f)
        wrap = wrap_ == 0 ? GL_REPEAT : wrap_ == 1 ? GL_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
    else
        wrap = wrap_ == 1 ? GL_CLAMP : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Meant for once a frame on the main thread: each call takes one step off the keep counters, so
// calling more often shortens how long unused textures stay.
void sweepUnusedTextures() {
    RTexture::sweep();
}
// Ignores the keep counters, but textures still referenced elsewhere survive it.
void releaseUnusedTextures() {
    RTexture::releaseUnreferenced();
}
