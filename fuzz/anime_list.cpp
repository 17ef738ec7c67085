// Anime list documents, as rson text and binary: loading and every frame look-up.
#include <cstdint>
#include <cstring>

#include "game/anime/anime_data.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    RRef<RMemBlock> file = RMemBlock_heap::create(size);
    if (size) std::memcpy(file->data(), data, size);
    RRef<LAnimeData> anime = makeRef<LAnimeData>();
    if (!anime->load(u"/ui/list.json", file)) return 0;
    for (std::uint16_t a = 0; a < 16; ++a) {
        const std::uint16_t frames = anime->frameCount(a);
        LAnimeFrame frame;
        // The bound includes frames itself, so the look-up just past the end is tried too: a count
        // of 3 asks for frames 0 to 3. The cap of 64 limits the work when a document states a
        // large count.
        for (std::uint16_t f = 0; f <= frames && f < 64; ++f) anime->getFrame(a, f, frame);
    }
    for (std::size_t t = 0; t < anime->textureCount() && t < 16; ++t) anime->textureName(t);
    return 0;
}
