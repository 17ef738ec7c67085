// Texture loading from image files: the file is read whole (from disk through the file thread,
// or from a memory file system image) and decoded into a new RTexture. Main thread (it creates
// OpenGL textures).
//
//   RRef<RTexture> page = loadTexture(u"/font/a.rtex", TEXTURE_FORMAT_FROM_FILE, 1,
//                                     fileMode(FILE_LOCATION_SAVE_OR_DATA, 0), nullptr, nullptr);
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/files/file_loader.h"
#include "engine/graphics/texture.h"

// The texture of the image file at path in that texture format index (TEXTURE_FORMAT_FROM_FILE
// keeps the file's own format); null when the file is missing or is no readable image. With an
// image the file comes from it (and its body request), else from disk with the mode's location.
RRef<RTexture> loadTexture(std::u16string_view path, int formatIndex, std::uint8_t directDecode,
                           std::uint32_t mode, const RRef<RMemBlock>& image, RFileRequest* body);

// The same through a file loader, which resolves the path in its own source.
RRef<RTexture> loadTexture(RFileLoader& loader, std::u16string_view path, int formatIndex,
                           std::uint8_t directDecode);
