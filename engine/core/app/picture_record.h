// What one frame's picture is made of, written as bytes: the frame loop records a frame before
// drawing it and compares the record with that of the picture the window shows. Equal records
// draw equal pictures, so an equal frame need not be drawn and swapped again. Writers record
// every value their drawing reads (geometry, colours, textures by identity and content version,
// programs, matrices, viewports), in drawing order, and answer false where they cannot tell.
//
// A record is cut into parts: a writer that knows where a draw can land ends its bytes as a part
// with that area, so two records that differ only in such parts need the window redrawn only
// there (changedArea). Bytes not ended with an area may change pixels anywhere. Main thread only.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/app/frame_services.h"

// A version no other call has answered (one counter for the whole program, any thread): an
// object that changes what it shows takes a new one, and an object made where a released one
// lay never repeats that one's version.
std::uint64_t nextPictureVersion();

// Where two pictures can differ: anywhere, or inside a few rectangles (window pixels from the
// top left; none when the pictures are equal). Boxes that overlap, or more than fit, are merged
// into the smallest rectangles holding them.
struct RPictureChange {
    static constexpr int kMaxBoxes = 4;
    bool anywhere = false;
    std::array<RViewportRect, kMaxBoxes> boxes{};
    int count = 0;

    std::span<const RViewportRect> placed() const { return {boxes.data(), std::size_t(count)}; }
    void add(const RViewportRect& box);
    // Each box cut to the rectangle, those left empty dropped.
    void clip(const RViewportRect& to);
};

class RPictureRecord {
public:
    void clear() {
        bytes_.clear();
        parts_.clear();
    }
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
    // Ends the bytes added since the last part as a part that changes pixels only inside area
    // (window pixels, from the top left); without an area, anywhere.
    void endPart(std::optional<RViewportRect> area = std::nullopt);

    std::size_t size() const { return bytes_.size(); }
    bool operator==(const RPictureRecord& other) const {
        return bytes_ == other.bytes_ && parts_ == other.parts_;
    }
    void swap(RPictureRecord& other) noexcept {
        bytes_.swap(other.bytes_);
        parts_.swap(other.parts_);
    }

    // Where the pictures of the two records can differ.
    friend RPictureChange changedArea(const RPictureRecord& a, const RPictureRecord& b);

private:
    struct Part {
        std::size_t end;                    // the part's bytes run from the previous part's end
        std::optional<RViewportRect> area;  // none: anywhere
        bool operator==(const Part&) const = default;
    };

    std::vector<std::byte> bytes_;
    std::vector<Part> parts_;
};
