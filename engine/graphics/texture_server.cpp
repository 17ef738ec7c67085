/*
 * Shares textures by name through two structures: hashed buckets map a name to an index, and
 * entries_ holds the texture and use count at that index. Entries are only appended, so an index
 * stays valid for the server's life.
 */
#include "engine/graphics/texture_server.h"

RTextureServer::RTextureServer() {
    entries_.reserve(kCapacity);
    capacity_ = entries_.capacity() >= kCapacity ? kCapacity : 0;
}

std::uint32_t RTextureServer::bucketOf(std::string_view name) {
    std::uint32_t h = 0;
    // Worked through for "ab": 97, then 194 XOR 98 = 160, so bucket 160. Long names wrap in
    // unsigned arithmetic.
    for (char c : name) h = (h * 2) ^ std::uint32_t(std::int32_t(std::int8_t(c)));
    auto signedHash = std::int32_t(h);
    // Negating in unsigned form avoids overflow for the lowest 32-bit value.
    std::uint32_t magnitude = signedHash < 0 ? 0u - h : h;
    return magnitude % kBuckets;
}

int RTextureServer::lookUp(std::string_view name) const {
    const std::vector<NameRecord>& bucket = buckets_[bucketOf(name)];
    // Names are unique, so searching newest first affects only speed.
    for (auto record = bucket.rbegin(); record != bucket.rend(); ++record)
        if (record->name == name) return record->index;
    return -1;
}

std::int16_t RTextureServer::registerTexture(std::string_view name, const RRef<RTexture>& texture) {
    int found = lookUp(name);
    if (found >= 0) {
        auto index = std::uint16_t(found);
        if (index < entries_.size() && index < used_ && index != 0xFFFF) {
            ++entries_[index].useCount;
            return std::int16_t(index);
        }
        return -1;
    }
    if (used_ >= capacity_) return -1;
    auto index = std::int16_t(used_);
    buckets_[bucketOf(name)].push_back({index, std::string(name)});
    ++used_;
    entries_.push_back({1, texture});
    return index;
}

RRef<RTexture> RTextureServer::findTexture(std::string_view name) const {
    int index = lookUp(name);
    return index < 0 ? RRef<RTexture>() : textureAt(std::int16_t(index));
}

RRef<RTexture> RTextureServer::textureAt(std::int16_t index) const {
    // A negative index turns large, -1 into 65535, and fails the bounds check below.
    auto slot = std::uint16_t(index);
    if (slot >= entries_.size() || slot >= used_) return {};
    return entries_[slot].ref;
}

std::uint32_t RTextureServer::useCount(std::int16_t index) const {
    auto slot = std::uint16_t(index);
    return slot < entries_.size() ? entries_[slot].useCount : 0;
}
