// The monk's flare streams: down-left or down-right with B (191, armoured, then 192) sends a short
// stream of 30 flares for 50 MP, with A (204, then 205) a long one of 60 flares for 100 MP. Both
// wear super armour while they stream; without the MP the action plays without a stream.
#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/fighters/monk_local.h"
#include "game/shots/flare_shots.h"

namespace {

struct StreamRow {
    std::int16_t cost;
    float reach;
    std::int16_t frames;  // emitting frames; the next action starts at this action frame
    const LStart* next;
};
constexpr StreamRow kShort{50, 5.0f, 30, &startAction193Anim3530};
constexpr StreamRow kLong{100, 10.0f, 60, &startAction206Anim3730};
constexpr std::int16_t kDamage = 5;
constexpr float kMonkStreamSize = 0.5f;
constexpr std::uint32_t kColour = 0xFFFF40FF;

// Paid once, on the update that first shows action frame 1.
void updateStream(LCharacter& c, const StreamRow& row) {
    c.statusGuards |= kGuardSuperArmour;
    if (!monkPrologue(c)) return;
    if (atActionFrame(c, 1) && c.mp >= row.cost) {
        spawnFlareStreamEmitter(nullptr, kDamage, monkForward(c, 2.1f), c.handle, c.lockOnTarget,
                                1.2f, 0.01f, monkForward(c, 1), 0, 0, row.reach, kMonkStreamSize,
                                row.frames, kColour);
        c.addMp(-row.cost);
    }
    if (c.actionFrame >= row.frames) start(c, *row.next);
}

}  // namespace

void monk_updateAction204(LCharacter& c) {
    c.statusGuards |= kGuardSuperArmour;
    if (!monkPrologue(c)) return;
    if (animationFinished(c)) start(c, startAction205Anim3720);
}

void monk_updateFlareStream192(LCharacter& c) {
    updateStream(c, kShort);
}

void monk_updateFlareStream205(LCharacter& c) {
    updateStream(c, kLong);
}
