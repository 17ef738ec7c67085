// .rani loaders: read a cut-out animation file whole, or stream it (only the header and the
// leading part are read; further images are read on demand through the file thread, straight
// into the texture that needs them when no conversion is needed). RRaniLoader4444 makes 16-bit
// 4444 textures, RRaniLoader8888 32-bit ones; otherwise they are the same.
//
//   RRef<RRaniLoader4444> rani = makeRef<RRaniLoader4444>();
//   if (rani->load(false, u"/chara/a.rani")) {
//       RRef<RTexture> texture = rani->createTexture();
//       rani->loadImage(texture, rani->view().frameId(0, step, -1), 0);
//   }
//
// Main thread: a loader and the textures it writes belong to it; the reads run on the file
// thread, and the loader polls them under the request's lock.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/files/file_request.h"
#include "engine/core/memory/mem_block.h"
#include "engine/graphics/rani_view.h"
#include "engine/graphics/texture.h"

class RRaniLoader : public RRefCounted {
public:
    // Unloads, opens the file and reads it (header first, then the body), waiting for each
    // read. False when the file cannot be opened or read, or is damaged.
    bool load(bool streaming, std::u16string_view path);
    // Starts the load without waiting; pollLoad then finishes it.
    bool startLoad(bool streaming, std::u16string_view path);
    // One step of a started load; true once it is done (loaded, or failed: see isLoaded).
    bool pollLoad();
    void unload();

    bool isLoaded() const { return view_.isValid(); }
    bool isStreaming() const { return streaming_; }
    const RaniView& view() const { return view_; }
    RPixelFormat textureFormat() const { return textureFormat_; }
    float pixelScale() const { return pixelScale_; }

    // A texture of the canvas size in the loader's texture format; null when it cannot be made.
    RRef<RTexture> createTexture() const;

    // Whole-file mode: writes the frame's image into the texture, converted through the
    // palette when indexed. False for frame 0xFFFF, a frame without image, an image of
    // another size than the texture or one not in memory.
    bool loadImage(const RRef<RTexture>& texture, std::uint16_t frame, std::uint16_t palette);

    // Streaming mode: starts bringing the frame's image into the texture. False (no request)
    // when not streaming, a request is pending, or the image is missing or of another size.
    bool requestImage(const RRef<RTexture>& texture, std::uint16_t frame);
    // Finishes a request whose read is done: converts when needed and returns the requested
    // frame. 0xFFFF while the read runs or when nothing was requested; a failed read ends the
    // request without touching the texture (requestFailed tells).
    std::uint16_t pollImageRequest(const RRef<RTexture>& texture, std::uint16_t palette);
    bool isImageRequestPending() const { return (flags_ & kRequestPending) != 0; }
    bool requestFailed() const { return requestFailed_; }
    // Waits for the read of a pending request (tests and synchronous callers).
    void waitImageRead() { request_.wait(); }

    // The palette in the texture's entry width (2 bytes for 4444, 4 for 8888), as stored:
    // palette n, palette 0 when n is out of range, the default palette without a table.
    // Borrowed until unload.
    const std::uint8_t* palette(std::uint16_t n) const;
    // Copies the 512 bytes of 16-bit palette n (or of the default palette) to destination.
    void copyPalette(std::uint8_t* destination, std::uint16_t n) const;

protected:
    explicit RRaniLoader(bool wide) : wide_(wide) {}
    ~RRaniLoader() override;

private:
    enum Flags : std::uint8_t {
        kStreaming = 1,
        kRequestPending = 2,
        kRequestInMemory = 4,
        kRequestConverts = 8,
    };
    enum class LoadState : std::uint8_t { Idle, Header, Body };

    bool finishHeader();
    bool finishBody();
    void failLoad();
    void chooseTextureFormat();
    bool writeImage(const RRef<RTexture>& texture, const std::uint8_t* data, const RaniImage& image,
                    std::uint16_t palette);
    bool expandIndexed(const RRef<RTexture>& texture, const std::uint8_t* indices,
                       const RaniImage& image, std::uint16_t palette);
    bool fitsTexture(const RRef<RTexture>& texture, const RaniImage& image) const;

    const bool wide_;  // 32-bit textures and palettes
    RFileRequest request_;
    RRef<RMemBlock> data_;         // the bytes read (heap 1)
    RRef<RMemBlock> imageBuffer_;  // one canvas image (streaming only)
    RaniView view_;
    bool streaming_ = false;
    std::uint8_t flags_ = 0;
    bool requestFailed_ = false;
    bool readStarted_ = false;  // the pending request reads from the file
    RPixelFormat textureFormat_ = 0;
    RPixelFormat imageFormat_ = 0;  // the header's code after the rewrite
    LoadState loadState_ = LoadState::Idle;
    std::uint16_t requestedFrame_ = kRaniNone;
    RaniImage requestedImage_;
    float pixelScale_ = kRaniDefaultPixelScale;
    RRef<RTexture> pendingTexture_;          // written by the read in flight
    std::uint8_t* pendingPixels_ = nullptr;  // its locked pixels
    const std::uint8_t* conversionSource_ = nullptr;
    std::uint32_t fileSize_ = 0;
    std::uint8_t header_[kRaniHeaderSize] = {};
    mutable std::uint8_t expandedPalette_[1024] = {};
};

class RRaniLoader4444 final : public RRaniLoader {
public:
    RRaniLoader4444() : RRaniLoader(false) {}
};

class RRaniLoader8888 final : public RRaniLoader {
public:
    RRaniLoader8888() : RRaniLoader(true) {}
};

// The default palettes used by files without a palette table.
const std::uint16_t* raniDefaultPalette16();
const std::uint32_t* raniDefaultPalette32();
