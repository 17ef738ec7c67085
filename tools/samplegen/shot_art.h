// The sample pictures of the shots: the explosion's and the small blast's frames, the kunai's
// spin, the flare, the streak flare's star, the ink cloud, the poison blob's wobble, the bombs'
// flickering fuses, the stone tower, the lightning bolt, the beam's laser and the flame bursts'
// flame. Light colours where the shots tint them. Deterministic.
#pragma once

#include <cstdint>
#include <optional>

#include "tools/samplegen/rgba_image.h"

// The picture of an effect texture id that belongs to the shots, or none.
std::optional<RgbaImage> shotPicture(std::uint32_t id);
