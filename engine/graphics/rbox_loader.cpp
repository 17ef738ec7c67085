#include "engine/graphics/rbox_loader.h"

bool RRboxLoader::load(std::u16string_view path, int heapIndex) {
    unload();
    if (!request_.open(path, fileMode(FILE_LOCATION_SAVE_OR_DATA, FILE_ACCESS_READ))) return false;
    data_ = request_.readAll(heapIndex, 4);
    request_.close();
    return data_ != nullptr;
}

void RRboxLoader::unload() {
    request_.close();
    data_ = nullptr;
}

std::span<const std::uint8_t> RRboxLoader::bytes() const {
    return data_ ? data_->bytes() : std::span<const std::uint8_t>();
}
