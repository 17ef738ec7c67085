// The render context's fog record, read by every mesh draw. A new fog is all zeros.
// Shared by counted reference; main thread only.
#pragma once

#include <array>

#include "engine/core/memory/ref_counted.h"

class RFog : public RRefCounted {
public:
    RFog() = default;
    RFog(const RFog& other)
        : RRefCounted(),
          lengthParams(other.lengthParams),
          depthParams(other.depthParams),
          depthColour(other.depthColour),
          planeParams(other.planeParams),
          planeColour(other.planeColour) {}

    // A new copy.
    virtual RRef<RFog> clone() const { return makeRef<RFog>(*this); }

    std::array<float, 2> lengthParams{};  // start, end (world units)
    std::array<float, 2> depthParams{};
    std::array<float, 4> depthColour{};  // alpha 0 switches the display fog off
    std::array<float, 2> planeParams{};
    std::array<float, 4> planeColour{};
};
