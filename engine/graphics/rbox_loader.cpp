/*
 * Reads one file into a counted block, either waiting for it or by starting a read that pollLoad
 * finishes. pending_ marks the time in which the block exists but its bytes are still being
 * written, and bytes() hands out nothing until it clears.
 */
#include "engine/graphics/rbox_loader.h"

bool RRboxLoader::load(std::u16string_view path, int heapIndex) {
    unload();
    if (!request_.open(path, fileMode(FILE_LOCATION_SAVE_OR_DATA, FILE_ACCESS_READ))) return false;
    data_ = request_.readAll(heapIndex, 4);
    request_.close();
    return data_ != nullptr;
}

bool RRboxLoader::startLoad(std::u16string_view path, int heapIndex) {
    unload();
    if (!request_.open(path, fileMode(FILE_LOCATION_SAVE_OR_DATA, FILE_ACCESS_READ))) return false;
    data_ = RMemBlock_heap::create(request_.size(), 4, heapIndex);
    if (!data_) {
        request_.close();
        return false;
    }
    // An empty file needs no read: it counts as loaded at once, with an empty block.
    if (request_.size() == 0) {
        request_.close();
        return true;
    }
    request_.readAsync(data_->data(), request_.size(), 0, FILE_ORIGIN_BEGIN);
    pending_ = true;
    return true;
}

bool RRboxLoader::pollLoad() {
    if (!pending_) return true;
    const FileRequestState state = request_.state();
    if (state != FileRequestState::Done && state != FileRequestState::Failed) return false;
    request_.close();
    pending_ = false;
    if (state == FileRequestState::Failed) data_ = nullptr;
    return true;
}

void RRboxLoader::unload() {
    // The request is closed before the block is let go, because a running read still writes into
    // it.
    request_.close();
    pending_ = false;
    data_ = nullptr;
}

std::span<const std::uint8_t> RRboxLoader::bytes() const {
    return data_ && !pending_ ? data_->bytes() : std::span<const std::uint8_t>();
}
