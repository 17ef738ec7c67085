// File loaders: each answers paths from one source. RDirFileLoader reads a folder below the data
// root through the file thread, RMemfsFileLoader a memory file system image file (with its
// optional body file), RExpandedMemfsFileLoader an image already in memory such as the built-in
// one (embeddedDataBlock). Loaders are counted; loads may come from any thread, and two loads
// through one memfs loader run one after the other. Blocks returned belong to the caller.
//
//   RRef<RExpandedMemfsFileLoader> root = createExpandedMemfsFileLoader(embeddedDataBlock());
//   RRef<RMemBlock> defs = root->loadFile(u"/shader_def.json", HEAP_MAIN, 4);
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/core/files/file_request.h"
#include "engine/core/memory/mem_block.h"
#include "engine/core/memory/ref_counted.h"

// Where a loader reads a path from, for readers that read more files beside it (the model and
// scene loaders): the resolved path and the settings of the one routine of whole-file loads.
// The image and body request stay the loader's; they are valid while the loader lives.
struct RFileSource {
    std::u16string path;
    std::uint32_t mode = 0;
    RRef<RMemBlock> image;
    RFileRequest* body = nullptr;
};

class RFileLoader : public RRefCounted {
public:
    // The file's bytes in a block of that heap whose data is aligned to alignment; null when
    // the file is missing or cannot be read.
    virtual RRef<RMemBlock> loadFile(std::u16string_view path, int heapIndex,
                                     std::size_t alignment) = 0;
    virtual bool exists(std::u16string_view path) = 0;
    // Where path is read from (main thread: a memory file system's body request is shared).
    // By default the path as it stands, below the save or data root.
    virtual RFileSource source(std::u16string_view path);
};

class RDirFileLoader final : public RFileLoader {
public:
    // root: a folder inside the data ("/" for the whole data root).
    explicit RDirFileLoader(std::u16string root) : root_(std::move(root)) {}
    RRef<RMemBlock> loadFile(std::u16string_view path, int heapIndex,
                             std::size_t alignment) override;
    bool exists(std::u16string_view path) override;
    RFileSource source(std::u16string_view path) override;

private:
    std::u16string root_;
    std::uint32_t mode_ = fileMode(FILE_LOCATION_SAVE_OR_DATA, 0);
};

class RMemfsFileLoader final : public RFileLoader {
public:
    // Loads the image file; false when it cannot be read. keepBodyOpen keeps the body file open
    // between loads instead of opening it for each.
    bool open(std::u16string_view imagePath, bool keepBodyOpen);
    RRef<RMemBlock> loadFile(std::u16string_view path, int heapIndex,
                             std::size_t alignment) override;
    bool exists(std::u16string_view path) override;
    // Opens the body request when the image has one; it then stays open.
    RFileSource source(std::u16string_view path) override;
    const RFileRequest& bodyRequest() const { return body_; }

private:
    std::mutex loadLock_;  // one load at a time: loads share the body request
    RRef<RMemBlock> image_;
    std::u16string imagePath_;
    bool hasSeparateBody_ = false;
    bool keepBodyOpen_ = false;
    RFileRequest body_;
    std::uint32_t mode_ = fileMode(FILE_LOCATION_SAVE_OR_DATA, 0);
};

class RExpandedMemfsFileLoader final : public RFileLoader {
public:
    // Keeps the image; false for an image with a separate body.
    bool setUp(RRef<RMemBlock> image);
    RRef<RMemBlock> loadFile(std::u16string_view path, int heapIndex,
                             std::size_t alignment) override;
    // Looks on disk below the data root, not in the image.
    bool exists(std::u16string_view path) override;
    RFileSource source(std::u16string_view path) override;

private:
    RRef<RMemBlock> image_;
};

RRef<RDirFileLoader> createDirFileLoader(std::u16string root);
RRef<RMemfsFileLoader> createMemfsFileLoader(std::u16string_view imagePath, bool keepBodyOpen);
RRef<RExpandedMemfsFileLoader> createExpandedMemfsFileLoader(RRef<RMemBlock> image);

// The one routine of whole-file loads. With an image the file comes from it (and its body
// request), never from disk; without one from disk through a temporary request with the
// mode's location. The result is copied when its heap or alignment differ from the request.
RRef<RMemBlock> loadFile(int heapIndex, std::size_t alignment, std::uint32_t mode,
                         const RRef<RMemBlock>& image, RFileRequest* body,
                         std::u16string_view path);
