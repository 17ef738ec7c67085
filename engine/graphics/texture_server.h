// RTextureServer: a per-scene table from texture names (8-bit file paths) to shared textures,
// so that a scene's models load each texture once. Holds up to 128 names; its entries keep
// their textures alive until the server is destroyed. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/memory/ref_counted.h"
#include "engine/graphics/texture.h"
#include "engine/graphics/use_counted_ref.h"

class RTextureServer : public RRefCounted {
public:
    static constexpr std::uint16_t kCapacity = 128;
    static constexpr std::uint32_t kBuckets = 255;

    RTextureServer();

    // The entry index of the name: an already registered name gains one use (the texture
    // passed is not stored); a new name is stored with one use; -1 when the server is full.
    std::int16_t registerTexture(std::string_view name, const RRef<RTexture>& texture);
    // Null for names that are not registered.
    RRef<RTexture> findTexture(std::string_view name) const;
    RRef<RTexture> textureAt(std::int16_t index) const;
    std::uint32_t useCount(std::int16_t index) const;
    std::uint16_t usedCount() const { return used_; }

    // The bucket of a name: each byte, taken as signed, is folded in as h = 2h XOR c.
    static std::uint32_t bucketOf(std::string_view name);

private:
    ~RTextureServer() override = default;
    struct NameRecord {
        std::int16_t index;
        std::string name;
    };
    // -1 when the name is not in the table.
    int lookUp(std::string_view name) const;

    std::array<std::vector<NameRecord>, kBuckets> buckets_;  // newest last
    std::uint16_t capacity_ = 0;
    std::uint16_t used_ = 0;
    std::vector<UseCountedRef<RTexture>> entries_;
};
