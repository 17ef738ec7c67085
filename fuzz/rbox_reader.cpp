// Frame-box files from untrusted bytes: the checked open, then every animation of a file that
// opens is played through the animation player, forward, mirrored and wrapping, reading every box.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/core/memory/heap.h"
#include "engine/core/memory/mem_block.h"
#include "game/objects/anime_player.h"
#include "game/objects/frame_boxes.h"
#include "game/objects/stage_world.h"

namespace {

// Every animation has 40 frames and loops, so the player walks each key track to its end and back.
class FuzzSource : public LAnimeSource {
public:
    bool hasFrameTable() const override { return true; }
    int frameCount(std::uint16_t) const override { return 40; }
    bool isLooping(std::uint16_t) const override { return true; }
    std::uint16_t frameId(std::uint16_t, int, std::uint16_t) const override { return kNoFrameId; }
    bool loadImage(int, std::uint16_t, const LPalette4444&) override { return false; }
};

float sumBoxes() {
    float sum = 0;
    for (const FrameBoxList& list : stageWorld().frameBoxes.lists)
        for (int i = 0; i < list.count; ++i) sum += list.boxes[i].centre.x + list.boxes[i].half.z;
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    LStageWorld world;
    RRef<RMemBlock> block = RMemBlock_heap::create(size, 4, HEAP_MAIN);
    if (!block) return 0;
    if (size) std::memcpy(block->data(), data, size);
    std::optional<RboxFile> file = RboxFile::open(block->bytes());
    if (!file) return 0;
    LAnimePlayer player;
    if (!player.bind(makeRef<FuzzSource>(), block)) __builtin_trap();  // open and bind must agree
    volatile float sink = 0;
    const std::uint32_t count = file->animationCount() < 64 ? file->animationCount() : 64;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint16_t id = file->animationId(i);
        LFrameInfo info;
        for (int step = 0; step < 90; ++step) {
            const std::uint16_t flags = step & 1 ? kAnimMirrorX : kAnimMirrorY;
            evalAnimation(player, id, flags, {1, 2, 3}, step < 45 ? 1.0f : 1.5f, step & 2, &info);
            sink = sink + sumBoxes() + info.anchorX +
                   float(stageWorld().frameBoxes.attack[kAttackNewByte]);
        }
    }
    return 0;
}
