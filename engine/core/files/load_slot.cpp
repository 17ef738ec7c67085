/*
 * Ties a buffer to the request that fills it: start() drops the old pair, sizes the buffer from
 * the opened file and queues the read.
 */
#include "engine/core/files/load_slot.h"

#include "engine/core/memory/heap.h"

void RLoadSlot::release() {
    request_.reset();  // closing waits for the read that fills data_
    heapFree(heapIndex_, data_);
    data_ = nullptr;
}

bool RLoadSlot::start(std::u16string_view path) {
    release();
    heapIndex_ = HEAP_MAIN;
    request_ = std::make_unique<RFileRequest>();
    // On failure request_ stays, so its error() can still be read.
    if (!request_->open(path, fileMode(FILE_LOCATION_SAVE_OR_DATA, FILE_ACCESS_READ))) return false;
    const std::uint32_t size = request_->size();
    if (size == 0) return false;
    data_ = heapAlloc(heapIndex_, size, 4);
    if (!data_) return false;
    request_->readAsync(data_, size, 0, FILE_ORIGIN_BEGIN);
    return true;
}
