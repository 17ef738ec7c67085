// A picture source over a rani of one 8 x 8 image and the given number of one-frame animations,
// all showing that frame; it loads no pixels.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/graphics/rani_view.h"
#include "engine/graphics/texture.h"
#include "game/ui/rani_source.h"
#include "tools/content/rani_writer.h"

// Builds its tables once, in the constructor, by writing a spec to bytes and setting the view up
// over them; afterwards every method gives a fixed answer, so no call order matters.
class StillRani final : public LRaniSource {
public:
    explicit StillRani(std::size_t animations = 1) {
        RaniSpec s;
        s.width = s.height = 8;
        s.partSlots = 1;
        s.images.push_back({120, 8, 8, std::vector<std::uint8_t>(64, 1)});
        s.frames.push_back({0, 1, 1, {0}});
        s.parts = {{0, 0, 0, 0, 8, 8}};
        // Each entry is the same one-step list showing frame 0, so with 3 the indices 0 to 2 exist
        // and look alike.
        s.animations.assign(animations, {0, {0}, -1});
        // Kept in a member so that the buffer handed to the view lives as long as the source.
        bytes_ = writeRani(s);
        view_.setUp(bytes_, std::uint32_t(bytes_.size()), true);
    }
    const RaniView& view() const override { return view_; }
    bool isStreaming() const override { return false; }
    RRef<RTexture> createTexture() const override { return makeRef<RTexture>(); }
    // Reports success without touching the texture.
    bool loadImage(const RRef<RTexture>&, std::uint16_t, std::uint16_t) override { return true; }
    // Refuses each request, so none is ever pending and polling has no frame to report.
    bool requestImage(const RRef<RTexture>&, std::uint16_t) override { return false; }
    bool hasImageRequest() const override { return false; }
    std::uint16_t pollImage(const RRef<RTexture>&, std::uint16_t) override { return kRaniNone; }

private:
    std::vector<std::uint8_t> bytes_;
    RaniView view_;
};
