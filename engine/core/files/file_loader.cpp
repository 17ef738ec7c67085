/*
 * Turns a path into a block of bytes, from disk or from a memory file system image. The loaders'
 * loadFile() methods end in the free loadFile(), which picks the source by whether it is given an
 * image. A memfs loader must be opened, and an expanded one set up, before it loads; the create
 * functions do this and return null when it fails. Loads through one memfs loader share its body
 * request, so loadLock_ covers opening, reading and closing it.
 */
#include "engine/core/files/file_loader.h"

#include <cstring>

#include "engine/core/files/memfs_image.h"
#include "engine/core/memory/heap.h"
#include "engine/core/text/path_utils.h"

RRef<RMemBlock> loadFile(int heapIndex, std::size_t alignment, std::uint32_t mode,
                         const RRef<RMemBlock>& image, RFileRequest* body,
                         std::u16string_view path) {
    if (!image) {
        // Keeps the location and replaces the access bits with read: 0x40040000 becomes
        // 0x40040001.
        const std::uint32_t readMode = (mode & 0xFFFF0000u) | FILE_ACCESS_READ;
        RFileRequest request;
        if (!request.open(path, readMode)) return nullptr;
        return request.readAll(heapIndex, alignment);
    }
    RRef<RMemBlock> block = memfsReadFile(image, body, path);
    if (!block) return nullptr;
    // Alignment 0 accepts any address; with alignment 4, address 0x1006 leaves 2 and forces a
    // copy.
    const bool aligned = alignment == 0 || std::uintptr_t(block->data()) % alignment == 0;
    if (block->heapIndex() == heapIndex && aligned) return block;
    RRef<RMemBlock> copy = RMemBlock_heap::create(block->size(), alignment, heapIndex);
    // A failed allocation skips the copy and returns null; an empty block has no bytes to move.
    if (copy && block->size()) std::memcpy(copy->data(), block->data(), block->size());
    return copy;
}

RRef<RMemBlock> RDirFileLoader::loadFile(std::u16string_view path, int heapIndex,
                                         std::size_t alignment) {
    return ::loadFile(heapIndex, alignment, mode_, nullptr, nullptr, joinPath(root_, path));
}

RFileSource RFileLoader::source(std::u16string_view path) {
    return {std::u16string(path), fileMode(FILE_LOCATION_SAVE_OR_DATA, 0), nullptr, nullptr};
}

RFileSource RDirFileLoader::source(std::u16string_view path) {
    return {joinPath(root_, path), mode_, nullptr, nullptr};
}

bool RDirFileLoader::exists(std::u16string_view path) {
    return fileExists(joinPath(root_, path), mode_ | FILE_ACCESS_READ);
}

bool RMemfsFileLoader::open(std::u16string_view imagePath, bool keepBodyOpen) {
    std::lock_guard guard(loadLock_);
    // The old image and body go first, so a failed open leaves no image behind.
    image_ = nullptr;
    body_.close();
    RRef<RMemBlock> image = ::loadFile(HEAP_MAIN, 4, mode_, nullptr, nullptr, imagePath);
    if (!image) return false;
    image_ = std::move(image);
    imagePath_ = imagePath;
    keepBodyOpen_ = keepBodyOpen;
    hasSeparateBody_ = memfsHasSeparateBody(image_);
    if (keepBodyOpen_) memfsOpenBody(image_, mode_, body_, imagePath_);
    return true;
}

RRef<RMemBlock> RMemfsFileLoader::loadFile(std::u16string_view path, int heapIndex,
                                           std::size_t alignment) {
    std::lock_guard guard(loadLock_);
    // With keepBodyOpen_ false the previous load closed the body, so it is opened again here.
    if (hasSeparateBody_ && !body_.isOpen()) memfsOpenBody(image_, mode_, body_, imagePath_);
    RRef<RMemBlock> block = ::loadFile(heapIndex, alignment, mode_, image_, &body_, path);
    if (!keepBodyOpen_) body_.close();
    return block;
}

RFileSource RMemfsFileLoader::source(std::u16string_view path) {
    std::lock_guard guard(loadLock_);
    if (hasSeparateBody_ && !body_.isOpen()) memfsOpenBody(image_, mode_, body_, imagePath_);
    return {std::u16string(path), mode_, image_, hasSeparateBody_ ? &body_ : nullptr};
}

bool RMemfsFileLoader::exists(std::u16string_view path) {
    return memfsContains(image_, path);
}

bool RExpandedMemfsFileLoader::setUp(RRef<RMemBlock> image) {
    image_ = nullptr;
    // Loads here pass no body request, so only an image that holds its own data is accepted.
    if (!image || memfsHasSeparateBody(image)) return false;
    image_ = std::move(image);
    return true;
}

RRef<RMemBlock> RExpandedMemfsFileLoader::loadFile(std::u16string_view path, int heapIndex,
                                                   std::size_t alignment) {
    // Without the check a null image would send ::loadFile() to disk. Mode 0 is enough because
    // only the disk branch reads it.
    return image_ ? ::loadFile(heapIndex, alignment, 0, image_, nullptr, path) : nullptr;
}

RFileSource RExpandedMemfsFileLoader::source(std::u16string_view path) {
    return {std::u16string(path), 0, image_, nullptr};
}

bool RExpandedMemfsFileLoader::exists(std::u16string_view path) {
    return fileExists(path, fileMode(FILE_LOCATION_SAVE_OR_DATA, FILE_ACCESS_READ));
}

RRef<RDirFileLoader> createDirFileLoader(std::u16string root) {
    return makeRef<RDirFileLoader>(std::move(root));
}

RRef<RMemfsFileLoader> createMemfsFileLoader(std::u16string_view imagePath, bool keepBodyOpen) {
    RRef<RMemfsFileLoader> loader = makeRef<RMemfsFileLoader>();
    // On failure the loader's only reference ends here.
    return loader->open(imagePath, keepBodyOpen) ? loader : nullptr;
}

RRef<RExpandedMemfsFileLoader> createExpandedMemfsFileLoader(RRef<RMemBlock> image) {
    RRef<RExpandedMemfsFileLoader> loader = makeRef<RExpandedMemfsFileLoader>();
    return loader->setUp(std::move(image)) ? loader : nullptr;
}
