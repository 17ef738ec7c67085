/*
 * Brings .rani files into memory and writes their frames into textures. A load moves from Header
 * to Body and back to Idle as pollLoad finds each read done; load drives the same steps but waits
 * between them. One file request serves the header, the body and streamed images, so a new read
 * starts after the previous one has ended. A frame number is resolved through the view to an
 * image, whose size must match the texture; writeImage then blits it or expands its indices
 * through a palette. A streamed image takes two calls: requestImage picks the route and polling
 * finishes it.
 */
#include "engine/graphics/rani_loader.h"

#include <array>
#include <cstring>

#include "engine/core/memory/heap.h"
#include "engine/graphics/convert_image.h"
#include "engine/graphics/image_bytes_local.h"

namespace {

constexpr RPixelFormat kTexture4444 = 10;
constexpr RPixelFormat kTexture8888 = 1;
constexpr RPixelFormat kPalette16Layout = 10;  // red bits 0-3 ... alpha bits 12-15
// Another code than kTexture8888, so 32-bit entries pass through convertImage before they become
// texture pixels.
constexpr RPixelFormat kPalette32Layout = 2;   // bytes red, green, blue, alpha

// Queued counts as running, because the file thread may still write into the target buffer later.
bool running(FileRequestState state) {
    return state == FileRequestState::Queued || state == FileRequestState::Running;
}

// Wraps existing bytes without copying, so they must outlive the result. The const_cast lets one
// helper describe both sources and the destination of a conversion; imageBufferSize fills in the
// pitch and bits per pixel.
RImageBuffer describe(const std::uint8_t* data, RPixelFormat format, std::uint16_t width,
                      std::uint16_t height) {
    RImageBuffer image;
    imageBufferSize(image, format, width, height);
    image.pixels = const_cast<std::uint8_t*>(data);
    return image;
}

}  // namespace

// Built on the first call and kept for the whole run, so the pointer stays valid after a loader
// unloads.
const std::uint16_t* raniDefaultPalette16() {
    static const auto table = [] {
        std::array<std::uint16_t, 256> t{};
        for (int i = 0; i < 256; ++i) t[i] = raniDefaultPaletteEntry(i);
        return t;
    }();
    return table.data();
}

const std::uint32_t* raniDefaultPalette32() {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        // The multiplication repeats the 16-bit entry in both halves: 0x1234 becomes 0x12341234.
        for (int i = 0; i < 256; ++i) t[i] = std::uint32_t(raniDefaultPaletteEntry(i)) * 0x10001u;
        return t;
    }();
    return table.data();
}

RRaniLoader::~RRaniLoader() {
    unload();
}

bool RRaniLoader::load(bool streaming, std::u16string_view path) {
    if (!startLoad(streaming, path)) return false;
    while (!pollLoad()) request_.wait();
    // pollLoad also returns true for a failed load, so the result comes from the view.
    return isLoaded();
}

bool RRaniLoader::startLoad(bool streaming, std::u16string_view path) {
    unload();
    streaming_ = streaming;
    flags_ = streaming ? kStreaming : 0;
    if (!request_.open(path, fileMode(FILE_LOCATION_SAVE_OR_DATA, FILE_ACCESS_READ))) return false;
    fileSize_ = request_.size();
    if (fileSize_ < kRaniHeaderSize) {
        request_.close();
        return false;
    }
    // The read outlives this call, so it goes into a member buffer and not a local one.
    request_.readAsync(header_, kRaniHeaderSize, 0, FILE_ORIGIN_BEGIN);
    loadState_ = LoadState::Header;
    return true;
}

bool RRaniLoader::pollLoad() {
    // Idle covers a finished load, a failed one and one never started.
    if (loadState_ == LoadState::Idle) return true;
    const FileRequestState state = request_.state();
    if (running(state)) return false;
    // A failed read leaves a partly filled buffer: the load fails instead of using it.
    if (state != FileRequestState::Done) {
        failLoad();
        return true;
    }
    if (loadState_ == LoadState::Header) {
        // The header was good and the body read has just been started, so the load is not done
        // yet.
        if (finishHeader()) return false;
    } else if (finishBody()) {
        return true;
    }
    failLoad();
    return true;
}

bool RRaniLoader::finishHeader() {
    // The number of bytes to keep in memory: byte 12 holds it for streaming, byte 8 for a whole
    // load. It may not exceed the file, so with a file of 1000 bytes a stored 1200 fails the load.
    const std::uint32_t size = readLe32(header_ + (streaming_ ? 12 : 8));
    if (size < kRaniHeaderSize || size > fileSize_) return false;
    data_ = RMemBlock_heap::create(size, 4, HEAP_DEVICE);
    if (!data_) return false;
    // Reads from offset 0 again, so the block includes the header and offsets into it count from
    // the start of the file.
    request_.readAsync(data_->data(), size, 0, FILE_ORIGIN_BEGIN);
    loadState_ = LoadState::Body;
    return true;
}

bool RRaniLoader::finishBody() {
    const std::span<const std::uint8_t> bytes(data_->data(), data_->size());
    // When streaming, the view gets the full file size, since images may lie beyond the bytes in
    // memory.
    if (!view_.setUp(bytes, streaming_ ? fileSize_ : std::uint32_t(bytes.size()), !streaming_))
        return false;
    // Must come before the buffer is sized, which uses the imageFormat_ set here.
    chooseTextureFormat();
    pixelScale_ = view_.pixelScale();
    if (streaming_) {
        RImageBuffer layout;
        const std::int64_t size =
            imageBufferSize(layout, imageFormat_, view_.canvasWidth(), view_.canvasHeight());
        if (size <= 0) return false;
        imageBuffer_ = RMemBlock_heap::create(std::size_t(size), 4, HEAP_MAIN);
        if (!imageBuffer_) return false;
    } else {
        // A whole load needs no more reads. A streaming one keeps the file open for requestImage.
        request_.close();
    }
    loadState_ = LoadState::Idle;
    return true;
}

// finishBody can fail after the view was set up, for example when the image buffer cannot be
// allocated. Unloading resets the view, so isLoaded then reports false.
void RRaniLoader::failLoad() {
    unload();
    request_.close();
}

void RRaniLoader::chooseTextureFormat() {
    imageFormat_ = raniNormaliseFormat(view_.storedFormat());
    const bool indexed =
        imageFormat_ == kRaniIndexed16 || (wide_ && imageFormat_ == kRaniIndexed32);
    // Indexed images take the loader's own width. Other formats are kept, which lets requestImage
    // read them straight into a texture of the same format.
    textureFormat_ = indexed ? (wide_ ? kTexture8888 : kTexture4444) : imageFormat_;
}

void RRaniLoader::unload() {
    // Waits for a read in flight (a streamed image, or the header or body of a load that has
    // not finished) before the buffers it writes into are freed.
    request_.close();
    if (pendingTexture_) {
        pendingTexture_->unlockPixels(pendingPixels_);
        pendingTexture_ = nullptr;
    }
    // The view was set up on the bytes of data_, so it is reset before they are released.
    view_.reset();
    imageBuffer_ = nullptr;
    data_ = nullptr;
    conversionSource_ = nullptr;
    requestTarget_ = nullptr;
    flags_ &= ~(kStreaming | kRequestPending | kRequestInMemory | kRequestConverts);
    streaming_ = false;
    loadState_ = LoadState::Idle;
}

void RRaniLoader::copyPalette(std::uint8_t* destination, std::uint16_t n) const {
    // A file with 32-bit palettes has no 2-byte entries to copy, so it yields the default palette.
    // The destination must hold 256 entries of 2 bytes.
    const std::uint8_t* stored = imageFormat_ == kRaniIndexed32 ? nullptr : view_.palette(n, 2);
    std::memcpy(destination,
                stored ? stored : reinterpret_cast<const std::uint8_t*>(raniDefaultPalette16()),
                512);
}

RRef<RTexture> RRaniLoader::createTexture() const {
    if (!isLoaded()) return nullptr;
    RRef<RTexture> texture = makeRef<RTexture>();
    const std::uint16_t w = view_.canvasWidth(), h = view_.canvasHeight();
    if (!texture->create(w, h, w, h, textureFormat_, 1)) return nullptr;
    return texture;
}

// The match must be exact: expandIndexed writes the image's full width and height without
// clipping.
bool RRaniLoader::fitsTexture(const RRef<RTexture>& texture, const RaniImage& image) const {
    return texture && texture->hasPixels() && image.width == texture->usedWidth() &&
           image.height == texture->usedHeight();
}

// The result may point into the file's bytes, a default table or expandedPalette_. The last is
// overwritten by the next call that widens a palette, so use the result before asking for another.
const std::uint8_t* RRaniLoader::palette(std::uint16_t n) const {
    const bool stored32 = imageFormat_ == kRaniIndexed32;
    if (!wide_) {
        const std::uint8_t* stored = stored32 ? nullptr : view_.palette(n, 2);
        return stored ? stored : reinterpret_cast<const std::uint8_t*>(raniDefaultPalette16());
    }
    if (stored32) {
        const std::uint8_t* stored = view_.palette(n, 4);
        return stored ? stored : reinterpret_cast<const std::uint8_t*>(raniDefaultPalette32());
    }
    const std::uint8_t* stored = view_.palette(n, 2);
    if (!stored) return reinterpret_cast<const std::uint8_t*>(raniDefaultPalette32());
    // A 16-bit palette widens each 4-bit field v to the byte v x 17.
    for (int i = 0; i < 256; ++i) {
        // For example, 0x4321 gives the bytes 17, 34, 51, 68, lowest field first, which is the
        // red, green, blue, alpha order of kPalette32Layout.
        const std::uint16_t v = readLe16(stored + 2 * i);
        for (int c = 0; c < 4; ++c)
            expandedPalette_[4 * i + c] = std::uint8_t(((v >> (4 * c)) & 15) * 17);
    }
    return expandedPalette_;
}

bool RRaniLoader::loadImage(const RRef<RTexture>& texture, std::uint16_t frame,
                            std::uint16_t palette) {
    return loadImageWith(texture, frame, this->palette(palette));
}

bool RRaniLoader::loadImage(const RRef<RTexture>& texture, std::uint16_t frame,
                            const RaniPalette16& palette) {
    return loadImageWith(texture, frame, callerPalette(palette));
}

bool RRaniLoader::loadImageWith(const RRef<RTexture>& texture, std::uint16_t frame,
                                const std::uint8_t* palette) {
    RaniFrame f;
    RaniImage image;
    if (!view_.frame(frame, f) || f.image == kRaniNone || !view_.image(f.image, image))
        return false;
    if (!fitsTexture(texture, image)) return false;
    const std::span<const std::uint8_t> data = view_.imageData(image);
    if (data.empty()) return false;
    return writeImage(texture, data.data(), image, palette);
}

// Stored little-endian in the 4444 loader's width, or widened (v x 17 per field) for 8888.
const std::uint8_t* RRaniLoader::callerPalette(const RaniPalette16& palette) {
    for (int i = 0; i < 256; ++i) {
        const std::uint16_t v = palette[i];
        if (!wide_) {
            // Writing byte by byte fixes the order whatever the host: 0x1234 is stored as 0x34,
            // 0x12.
            callerPalette_[2 * i] = std::uint8_t(v);
            callerPalette_[2 * i + 1] = std::uint8_t(v >> 8);
            continue;
        }
        for (int c = 0; c < 4; ++c)
            callerPalette_[4 * i + c] = std::uint8_t(((v >> (4 * c)) & 15) * 17);
    }
    return callerPalette_;
}

bool RRaniLoader::writeImage(const RRef<RTexture>& texture, const std::uint8_t* data,
                             const RaniImage& image, const std::uint8_t* palette) {
    // Checked again because a poll passes its own texture, which need not be the one requestImage
    // checked.
    if (!fitsTexture(texture, image)) return false;
    if (image.format == kRaniIndexed16 || image.format == kRaniIndexed32)
        return expandIndexed(texture, data, image, palette);
    std::uint16_t clippedWidth = 0, clippedHeight = 0;
    return texture->blitImage(describe(data, image.format, image.width, image.height), image.width,
                              image.height, clippedWidth, clippedHeight);
}

// The palette is brought into the texture's own pixel layout once, then every index becomes
// the entry it names.
bool RRaniLoader::expandIndexed(const RRef<RTexture>& texture, const std::uint8_t* indices,
                                const RaniImage& image, const std::uint8_t* source) {
    const bool entries32 = wide_ || image.format == kRaniIndexed32;
    // palette() gives a 4444 loader 2-byte entries, 512 bytes in all; reading them as 32-bit ones
    // would run past their end.
    if (image.format == kRaniIndexed32 && !wide_) return false;
    alignas(4) std::uint8_t converted[256 * 4];
    const RImageBuffer from =
        describe(source, entries32 ? kPalette32Layout : kPalette16Layout, 256, 1);
    RImageBuffer to = describe(converted, texture->format(), 256, 1);
    const std::uint32_t bytesPerPixel = to.bitsPerPixel / 8;
    // The copy loop and the 1024-byte table handle pixels of 2 or 4 bytes.
    if ((bytesPerPixel != 2 && bytesPerPixel != 4) || !convertImage(to, from, 256, 1)) return false;

    std::uint8_t* pixels = texture->lockPixels();
    if (!pixels) return false;
    const std::int32_t pitch = texture->rowPitch();
    for (std::uint16_t y = 0; y < image.height; ++y) {
        std::uint8_t* row = pixels + std::size_t(y) * pitch;
        // Indices are packed at one byte per pixel, while texture rows are rowPitch apart, so the
        // two advance separately.
        const std::uint8_t* in = indices + std::size_t(y) * image.width;
        for (std::uint16_t x = 0; x < image.width; ++x)
            std::memcpy(row + x * bytesPerPixel, converted + in[x] * bytesPerPixel, bytesPerPixel);
    }
    texture->unlockPixels(pixels);
    return true;
}

bool RRaniLoader::requestImage(const RRef<RTexture>& texture, std::uint16_t frame) {
    // One request at a time: the file request, the image buffer and the request fields are shared.
    if (!streaming_ || !isLoaded() || (flags_ & kRequestPending)) return false;
    RaniFrame f;
    RaniImage image;
    if (!view_.frame(frame, f) || f.image == kRaniNone || !view_.image(f.image, image))
        return false;
    if (!fitsTexture(texture, image)) return false;
    RImageBuffer layout;
    const std::int64_t needed = imageBufferSize(layout, image.format, image.width, image.height);

    requestedFrame_ = frame;
    requestedImage_ = image;
    requestTarget_ = texture.get();
    requestFailed_ = false;
    readStarted_ = false;
    const bool inMemory = image.dataOffset < view_.inMemoryEnd();
    flags_ =
        std::uint8_t((flags_ & kStreaming) | kRequestPending | (inMemory ? kRequestInMemory : 0));
    // A direct read is one contiguous block, so the row pitch must agree too: image rows of 200
    // bytes in a texture with a pitch of 256 would land skewed.
    const bool direct = image.format == texture->format() &&
                        std::int64_t(layout.pitch) == texture->rowPitch() &&
                        needed <= texture->byteSize();
    // No read is needed. readStarted_ stays false, so the next poll writes the image at once.
    if (inMemory) {
        conversionSource_ = view_.imageData(image).data();
        flags_ |= kRequestConverts;
        return true;
    }
    if (direct) {
        // This reference keeps the texture alive until the read has ended and its pixels are
        // unlocked.
        pendingTexture_ = texture;
        pendingPixels_ = texture->lockPixels();
        request_.readAsync(pendingPixels_, std::uint32_t(needed), image.dataOffset,
                           FILE_ORIGIN_BEGIN);
    } else {
        // The buffer holds one canvas-sized image; a larger one is refused and the pending flag
        // taken back.
        if (std::uint64_t(needed) > imageBuffer_->size()) {
            flags_ &= kStreaming;
            return false;
        }
        conversionSource_ = imageBuffer_->data();
        flags_ |= kRequestConverts;
        request_.readAsync(imageBuffer_->data(), std::uint32_t(needed), image.dataOffset,
                           FILE_ORIGIN_BEGIN);
    }
    readStarted_ = true;
    return true;
}

std::uint16_t RRaniLoader::pollImageRequest(const RRef<RTexture>& texture, std::uint16_t palette) {
    return finishImageRequest(texture, this->palette(palette));
}

std::uint16_t RRaniLoader::pollImageRequest(const RRef<RTexture>& texture,
                                            const RaniPalette16& palette) {
    // Tested here as well, so that an idle poll does not convert 256 palette entries for nothing.
    if (!(flags_ & kRequestPending)) return kRaniNone;
    return finishImageRequest(texture, callerPalette(palette));
}

std::uint16_t RRaniLoader::finishImageRequest(const RRef<RTexture>& texture,
                                              const std::uint8_t* palette) {
    if (!(flags_ & kRequestPending)) return kRaniNone;
    const FileRequestState state = request_.state();
    // Without a read of its own, the request ignores the file state, which belongs to an earlier
    // read.
    if (readStarted_ && running(state)) return kRaniNone;
    const bool failed = readStarted_ && state != FileRequestState::Done;
    if (pendingTexture_) {
        // A failed direct read may have filled part of the pixels, so the whole texture is zeroed.
        // A failed read into the image buffer leaves the texture as it was.
        if (failed) std::memset(pendingPixels_, 0, std::size_t(pendingTexture_->byteSize()));
        pendingTexture_->unlockPixels(pendingPixels_);
        pendingTexture_ = nullptr;
    }
    bool written = !failed;
    if (!failed && (flags_ & kRequestConverts))
        written = writeImage(texture, conversionSource_, requestedImage_, palette);
    conversionSource_ = nullptr;
    requestTarget_ = nullptr;
    readStarted_ = false;
    // Clears the pending flag whatever the outcome, so a new request can follow a failure.
    flags_ &= kStreaming;
    requestFailed_ = !written;
    // kRaniNone also means still reading; isImageRequestPending and requestFailed tell the two
    // apart.
    return written ? requestedFrame_ : kRaniNone;
}
