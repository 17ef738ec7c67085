// RRboxLoader: the bytes of one ".rbox" frame-box file, read whole through the file thread
// into a heap of the caller's choice. It only holds them; the animation player reads the
// boxes. Counted; one thread at a time.
//
//   RRef<RRboxLoader> boxes = makeRef<RRboxLoader>();
//   if (boxes->load(u"/chara/a.rbox", HEAP_DEVICE)) use(boxes->bytes());
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "engine/core/files/file_request.h"
#include "engine/core/memory/mem_block.h"

class RRboxLoader : public RRefCounted {
public:
    // Drops the previous file; false when the file cannot be opened or read.
    bool load(std::u16string_view path, int heapIndex);
    void unload();
    bool isLoaded() const { return data_ != nullptr; }
    // Borrowed until the next load or unload.
    std::span<const std::uint8_t> bytes() const;
    // The bytes as a counted block, for holders that outlive the next load; null when none.
    const RRef<RMemBlock>& block() const { return data_; }
    int heapIndex() const { return data_ ? data_->heapIndex() : -1; }

protected:
    ~RRboxLoader() override = default;

private:
    RFileRequest request_;
    RRef<RMemBlock> data_;
};
