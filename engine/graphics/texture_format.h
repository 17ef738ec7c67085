// Texture pixel formats: the small indexes callers ask for, the mapping of requested codes to
// the format a texture's pixel buffer holds, and the OpenGL formats of each stored format.
// Any thread.
#pragma once

#include <cstdint>

#include "engine/graphics/pixel_format.h"

// Index of the format callers ask for when creating or loading a texture.
enum TextureFormatIndex : int {
    TEXTURE_FORMAT_BGRA8888 = 0,
    TEXTURE_FORMAT_4444 = 1,
    TEXTURE_FORMAT_BGR888 = 2,
    TEXTURE_FORMAT_565 = 3,
    TEXTURE_FORMAT_LUMINANCE = 4,
    TEXTURE_FORMAT_LUMINANCE_ALPHA = 6,
    TEXTURE_FORMAT_ALPHA = 8,
    TEXTURE_FORMAT_BYTE = 10,
    TEXTURE_FORMAT_FROM_FILE = 11,  // keep the file's own format (load only)
};

// The format of an index; 0 (which no texture accepts) for unused indexes and above 10.
RPixelFormat textureFormatForIndex(int index);

struct RStoredTextureFormat {
    RPixelFormat format = 0;
    bool forcePowerOfTwo = false;  // the allocated size is raised to powers of two
};
// The format a pixel buffer holds for a requested code, and for OpenGL below 1.2 when
// `below12` is set.
RStoredTextureFormat normaliseTextureFormat(RPixelFormat requested, bool below12);

struct RGlTextureFormat {
    std::uint32_t bitsPerPixel;
    std::uint32_t pixelFormat;  // 0 for compressed formats
    std::uint32_t internalFormat;
    std::uint32_t pixelType;  // 0 for compressed formats
    int unpackAlignment;
    bool compressed;
};
// The OpenGL formats of a stored format; null when OpenGL cannot hold it.
const RGlTextureFormat* glTextureFormat(RPixelFormat stored);
