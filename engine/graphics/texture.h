// RTexture: a client copy of the pixels in a known RPixelFormat paired with one OpenGL 2D
// texture. Pixels are sent to OpenGL lazily (upload) when a texture stage binds the texture.
// Every texture holds a counted reference to itself and sits in one global list; the per-frame
// sweep drops that reference once nobody else has held the texture for the render cache's
// keep-frames count of sweeps. All texture state is guarded by textureLock(); OpenGL calls
// (create, load, upload, sweep) are made on the main thread only.
//
//   RRef<RTexture> texture(new RTexture(fileBlock, TEXTURE_FORMAT_FROM_FILE, 1));
//   ... a stage binds it: texture->upload(); texture->applySamplerState();
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "engine/core/app/picture_record.h"
#include "engine/core/memory/mem_block.h"
#include "engine/graphics/pixel_format.h"
#include "engine/graphics/swept_list_local.h"
#include "engine/graphics/texture_format.h"

// Re-entrant: texture operations nest.
std::recursive_mutex& textureLock();

// The texture list is guarded by textureLock(): textures are made on loading threads too.
struct RTextureListLock {
    static void lock() { textureLock().lock(); }
    static void unlock() { textureLock().unlock(); }
};

class RTexture : public RSweptObject<RTexture, RTextureListLock> {
public:
    RTexture();
    // Loads the image file; the texture exists without pixels when the load fails.
    RTexture(const RRef<RMemBlock>& file, int formatIndex, std::uint8_t directDecode);

    // (Re)allocates the pixel buffer and the OpenGL texture. Sizes are clamped to the maximum
    // texture size and, for OpenGL below 1.2 or forced and compressed formats, raised to
    // powers of two.
    bool create(std::uint16_t usedWidth, std::uint16_t usedHeight, std::uint16_t allocatedWidth,
                std::uint16_t allocatedHeight, RPixelFormat format, std::uint8_t directDecode);
    bool createByIndex(std::uint16_t width, std::uint16_t height, int formatIndex,
                       std::uint8_t directDecode);
    // (Re)allocates only the processor-side buffer: width x height pixels of format 1 (bytes
    // B, G, R, A), cleared to zero, with no OpenGL texture yet; the first upload on the main
    // thread makes it. Sizes are clamped to the maximum texture size; false for an empty size
    // or when the buffer cannot be allocated. Any thread.
    bool createPixels(std::uint16_t width, std::uint16_t height);
    // Builds the texture from a whole image file (.rtex, BMP, TGA, PNG or JPEG).
    bool load(const RRef<RMemBlock>& file, int formatIndex, std::uint8_t directDecode);
    // Deletes the OpenGL texture and frees the pixel buffer.
    void releaseGraphics();

    // Sends dirty pixels to OpenGL; false when there was nothing to send.
    bool upload();
    // Binds the texture and sets its filter, anisotropy and wrap.
    void applySamplerState();
    void setFilter(std::uint8_t filter) {  // 0 nearest, 1 linear
        filter_ = filter;
        noteChanged();
    }
    void setWrap(std::uint8_t wrap) {  // 0 repeat, 1 clamp, 2 mirror
        wrap_ = wrap;
        noteChanged();
    }
    void setDisplayScale(float x, float y);
    void clearPixels();

    // Writers: lockPixels gives the buffer (allocated size, rowPitch bytes per row) until
    // unlockPixels, which clears the caller's pointer and marks the pixels for upload.
    std::uint8_t* lockPixels();
    void unlockPixels(std::uint8_t*& pixels);
    // Converts an image into the pixel buffer (see convertImage); reports the clipped size.
    bool blitImage(const RImageBuffer& source, int width, int height, std::uint16_t& clippedWidth,
                   std::uint16_t& clippedHeight);

    bool hasPixels() const { return pixels_ != nullptr; }
    // Set by a writer that made every pixel black (whatever its alpha); the next write of the
    // pixels forgets it.
    void markAllBlack() { allBlack_.store(true, std::memory_order_relaxed); }
    bool isAllBlack() const { return allBlack_.load(std::memory_order_relaxed); }
    std::uint16_t allocatedWidth() const { return allocatedWidth_; }
    std::uint16_t allocatedHeight() const { return allocatedHeight_; }
    std::uint16_t usedWidth() const { return usedWidth_; }
    std::uint16_t usedHeight() const { return usedHeight_; }
    std::int32_t byteSize() const { return byteSize_; }
    std::int32_t rowPitch() const { return rowPitch_; }
    RPixelFormat format() const { return format_; }
    std::uint8_t bitsPerPixel() const { return bitsPerPixel_; }
    std::uint8_t directDecode() const { return directDecode_; }
    std::uint8_t filter() const { return filter_; }
    std::uint8_t wrap() const { return wrap_; }
    bool hasAlpha() const { return hasAlpha_; }
    bool isDirty() const { return dirty_; }
    bool isCompressed() const { return compressed_; }
    // Changes whenever what the texture shows may have changed (pixels written, made again or
    // released, sampling or display scale set); see nextPictureVersion.
    std::uint64_t contentVersion() const { return contentVersion_.load(std::memory_order_relaxed); }
    std::uint32_t glName() const { return glName_; }
    // Sweeps an unreferenced texture still survives.
    std::uint8_t releaseCountdown() const { return keepCounter(); }
    float displayWidth() const { return displayWidth_; }
    float displayHeight() const { return displayHeight_; }
    float allocatedDisplayWidth() const { return allocatedDisplayWidth_; }
    float allocatedDisplayHeight() const { return allocatedDisplayHeight_; }
    // A view of the pixel buffer in the stored format.
    RImageBuffer pixelImage() const;

private:
    // The pixels changed: they go to OpenGL at the next upload and are no longer known black.
    void markPixelsWritten() {
        dirty_ = true;
        allBlack_ = false;
        noteChanged();
    }
    void noteChanged() { contentVersion_.store(nextPictureVersion(), std::memory_order_relaxed); }
    void specifyImage(const void* pixels);
    ~RTexture() override;
    void updateDisplaySizes();

    std::uint8_t* pixels_ = nullptr;                          // heap 1, 128-byte aligned
    std::uint16_t allocatedWidth_ = 0, allocatedHeight_ = 0;  // px
    std::uint16_t usedWidth_ = 0, usedHeight_ = 0;            // px holding image content
    std::int32_t byteSize_ = 0;
    std::int32_t rowPitch_ = 0;  // bytes
    RPixelFormat format_ = 0;    // after normalisation
    std::uint8_t bitsPerPixel_ = 0;
    std::uint8_t directDecode_ = 1;
    std::uint8_t filter_ = 1;
    std::uint8_t wrap_ = 1;
    bool hasAlpha_ = false;
    bool pixelsLocked_ = false;
    bool dirty_ = false;
    std::atomic<bool> allBlack_{false};
    std::atomic<std::uint64_t> contentVersion_{nextPictureVersion()};
    float displayScaleX_ = 1.0f, displayScaleY_ = 1.0f;
    float displayWidth_ = 0, displayHeight_ = 0;
    float allocatedDisplayWidth_ = 0, allocatedDisplayHeight_ = 0;
    bool compressed_ = false;
    std::uint32_t glName_ = 0;
    std::uint32_t glPixelFormat_ = 0, glInternalFormat_ = 0, glPixelType_ = 0;
    int unpackAlignment_ = 4;
};

// Once per drawn frame after the buffer swap: textures held only by themselves count their
// release countdown down, and those whose countdown has run out are deleted.
void sweepUnusedTextures();
// At render teardown: deletes every texture held only by itself at once.
void releaseUnusedTextures();
