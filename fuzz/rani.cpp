// The .rani table view over whole files and leading parts: every table, frame, part, image and
// palette look-up must stay inside the bytes.
#include <cstdint>

#include "engine/graphics/rani_view.h"

namespace {

void walk(const RaniView& view) {
    for (std::uint16_t a = 0; a <= view.animationCount() && a < 64; ++a) {
        const std::uint16_t steps = view.stepCount(a);
        for (std::uint16_t s = 0; s < steps && s < 64; ++s) {
            for (std::int16_t variant = -1; variant < 5; ++variant) {
                RaniFrame frame;
                if (!view.frame(view.frameId(a, s, variant), frame)) continue;
                RaniImage image;
                if (frame.image != kRaniNone && view.image(frame.image, image))
                    view.imageData(image);
                for (int slot = 0; slot < frame.partSlots; ++slot) {
                    RaniPart part;
                    view.part(frame.partId(slot), part);
                }
            }
        }
    }
    view.palette(0, 2);
    view.palette(3, 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    RaniView view;
    if (view.setUp(bytes, std::uint32_t(size), true)) walk(view);
    if (view.setUp(bytes, std::uint32_t(size) + 4096, false)) walk(view);
    return 0;
}
