// A load slot: one streamed whole-file load whose buffer and request it owns. start() queues
// the read and returns at once; the owner waits on request() before reading data(). One thread
// at a time.
#pragma once

#include <memory>
#include <string_view>

#include "engine/core/files/file_request.h"

class RLoadSlot {
public:
    RLoadSlot() = default;
    ~RLoadSlot() { release(); }
    RLoadSlot(const RLoadSlot&) = delete;
    RLoadSlot& operator=(const RLoadSlot&) = delete;

    // Drops the previous load, opens the file below the save or data root and queues a read
    // of all of it into a new buffer from heap 0. False when it does not open or is empty.
    bool start(std::u16string_view path);
    // Waits for the read in flight, then frees the buffer and the request.
    void release();

    // The buffer, valid until the next start or release; whole once request()->wait() is true.
    void* data() const { return data_; }
    RFileRequest* request() const { return request_.get(); }
    int heapIndex() const { return heapIndex_; }

private:
    void* data_ = nullptr;
    std::unique_ptr<RFileRequest> request_;
    int heapIndex_ = 0;
};
