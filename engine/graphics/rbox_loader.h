// RRboxLoader: the bytes of one ".rbox" frame-box file, read whole through the file thread
// (waiting, or started and polled)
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
    // Drops the previous file and starts reading path without waiting; false when it cannot be
    // opened. pollLoad finishes the read.
    bool startLoad(std::u16string_view path, int heapIndex);
    // True once no read is pending (the file loaded, or its read failed and nothing is held).
    bool pollLoad();
    // Waits for a read in flight, then drops the file.
    void unload();
    bool isLoaded() const { return data_ != nullptr && !pending_; }
    // Borrowed until the next load or unload; empty while a read is pending.
    std::span<const std::uint8_t> bytes() const;
    // The bytes as a counted block, for holders that outlive the next load; null when none.
    RRef<RMemBlock> block() const { return pending_ ? nullptr : data_; }
    int heapIndex() const { return data_ ? data_->heapIndex() : -1; }

protected:
    ~RRboxLoader() override = default;

private:
    RFileRequest request_;
    RRef<RMemBlock> data_;
    bool pending_ = false;  // the file thread still writes into data_
};
