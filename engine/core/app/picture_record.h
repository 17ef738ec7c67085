// What one frame's picture is made of, written as bytes: the frame loop records a frame before
// drawing it and compares the record with that of the picture the window shows. Equal records
// draw equal pictures, so an equal frame need not be drawn and swapped again. Writers record
// every value their drawing reads (geometry, colours, textures by identity and content version,
// programs, matrices, viewports), in drawing order, and answer false where they cannot tell.
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

// A version no other call has answered (one counter for the whole program, any thread): an
// object that changes what it shows takes a new one, and an object made where a released one
// lay never repeats that one's version.
std::uint64_t nextPictureVersion();

class RPictureRecord {
public:
    void clear() { bytes_.clear(); }
    // The value's bytes as they lie in memory. Equal bytes are equal values; a value with two
    // representations (-0 and 0, padding) can only make equal pictures look different, which
    // costs one drawing and never shows a stale picture.
    template <typename T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        addBytes(&value, sizeof value);
    }
    void addBytes(const void* data, std::size_t size) {
        const std::size_t at = bytes_.size();
        bytes_.resize(at + size);
        std::memcpy(bytes_.data() + at, data, size);
    }
    std::size_t size() const { return bytes_.size(); }
    bool operator==(const RPictureRecord& other) const { return bytes_ == other.bytes_; }
    void swap(RPictureRecord& other) noexcept { bytes_.swap(other.bytes_); }

private:
    std::vector<std::byte> bytes_;
};
