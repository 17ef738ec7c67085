// Texture creation from any thread. Textures are made on the main thread, which owns the
// OpenGL context: a caller on another thread posts the work to the main thread's task queue
// and blocks until it is done; on the main thread the work runs at once. Returns the texture
// (which exists without pixels when the file cannot be read as an image), or null when there
// was no file or the main thread could not take the work.
#pragma once

#include <string_view>

#include "engine/core/files/file_loader.h"
#include "engine/core/memory/mem_block.h"
#include "engine/graphics/texture.h"

// Makes a texture of the loaded file in its own format, decompressed straight into the pixel
// buffer when it can be. A null file gives null.
RRef<RTexture> createTextureSync(const RRef<RMemBlock>& file);

// Loads the file on the calling thread (through the loader, or without one from the save root
// when it holds the file, else the data root) into a block of that heap, then as above. A file
// that cannot be loaded gives null.
RRef<RTexture> createTextureSync(std::u16string_view path, const RRef<RFileLoader>& loader,
                                 int heapIndex);
