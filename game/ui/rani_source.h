// Where a rani layer gets its animation and frame images: a .rani loader (whole file or
// streamed through the file thread), seen through the few operations the layer uses. Tests put
// a source of their own behind the same interface to decide when a streamed image arrives.
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/graphics/rani_loader.h"

class LRaniSource : public RRefCounted {
public:
    virtual const RaniView& view() const = 0;
    virtual bool isStreaming() const = 0;
    // A texture of the canvas size; null when it cannot be made.
    virtual RRef<RTexture> createTexture() const = 0;
    // Whole file: the frame's image into the texture; false when it cannot be written.
    virtual bool loadImage(const RRef<RTexture>& texture, std::uint16_t frame,
                           std::uint16_t palette) = 0;
    // Streaming: starts bringing the frame's image into the texture.
    virtual bool requestImage(const RRef<RTexture>& texture, std::uint16_t frame) = 0;
    virtual bool hasImageRequest() const = 0;
    // Finishes the request once its image has arrived: the frame, else 0xFFFF.
    virtual std::uint16_t pollImage(const RRef<RTexture>& texture, std::uint16_t palette) = 0;
};

// The loader behind the interface; null for a null loader.
RRef<LRaniSource> raniSourceOf(const RRef<RRaniLoader>& loader);
