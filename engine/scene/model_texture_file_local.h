// The texture of an image file named by a model: read whole into heap 0 and decoded into a new
// RTexture; null when the file is missing or is no readable image. Main thread.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/files/file_loader.h"
#include "engine/graphics/texture.h"

RRef<RTexture> loadModelTextureFile(std::u16string_view path, int formatIndex,
                                    std::uint8_t directDecode, std::uint32_t mode,
                                    const RRef<RMemBlock>& image, RFileRequest* body);
