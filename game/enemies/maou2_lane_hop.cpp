// The fighting demon lord's lane hop (action 187, after its guard step): it always opens with a
// hop toward the next lane up the index, redraws its way on frames 10 and 20 (up the index, down
// the index or 0.3 a step backwards), and ends after 30 frames. A hop moves a fifth of the lane
// spacing a step and snaps to its lane's depth when its countdown runs out.
#include <algorithm>
#include <bit>

#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/action_services.h"
#include "game/actions/action_starts.h"
#include "game/actions/action_table.h"
#include "game/actions/common_actions.h"
#include "game/actions/generic_updates.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/maou2_local.h"
#include "game/objects/game_random.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_spawners.h"

namespace {

enum HopWay : std::int32_t { kHopUpIndex = 0, kHopDownIndex = 1, kHopBack = 2 };

constexpr float kCountdown = 5.0f;
constexpr float kBackStep = std::bit_cast<float>(0x3E999999u);  // just under 0.3
constexpr int kHopFrames = 30;
constexpr LColour kTrailColour{1, 0.9f, 0.25f, 1};

// The way drawn on frames 10 and 20. Up the index is refused from the lane before the last (or
// the last) before the next lane's bounds are read, so no lane past the table is ever asked for;
// down the index is refused where lane L - 1 is blocked at x.
std::int32_t drawWay(const LCharacter& c, int lane, int count) {
    const std::int32_t way = std::int32_t(3.0f * gameRandom().nextFloat());
    LActionServices& services = actionServices();
    if (way == kHopUpIndex) {
        if (lane + 1 >= count - 1 || services.laneBlockedAt(lane + 1, c.position.x))
            return kHopBack;
    } else if (way == kHopDownIndex && lane != 0) {
        if (services.laneBlockedAt(lane - 1, c.position.x)) return kHopBack;
    }
    return way;
}

// One step of a hop toward dz (per step); false on the step that snaps to the lane.
bool hopStep(LCharacter& c, float dz, int laneStep) {
    const LStageView& stage = stageWorld().view();
    c.charaFlags |= kCharaFreeMotion;
    c.position.z += dz;
    const float countdown = wordFloat(c.work.word2);
    if (countdown > 0) {
        setWordFloat(c.work.word2, countdown - 1);
        return true;
    }
    const int last = std::max(stage.laneCount() - 1, 0);
    if (laneStep > 0 && c.laneIndex < last) ++c.laneIndex;
    if (laneStep < 0 && c.laneIndex > 0) --c.laneIndex;
    c.position.z = stage.laneDepth(std::min<int>(c.laneIndex, last));
    c.work.word = kHopBack;
    setWordFloat(c.work.word2, kCountdown);
    return false;
}

void trail(const LCharacter& c) {
    const LVec3& p = c.position;
    spawnFadingZoomEffect(nullptr, p.x, p.y + 2 * gameRandom().nextFloatClosed(), 0, p.z + 0.1f, {},
                          {}, {5, 0.4f, 1}, {20, 0.4f, 1}, {}, {}, 2, 19, 30, kTrailColour);
}

}  // namespace

void maou2_updateAction187(LCharacter& c) {
    groundProbe(c);
    if (checkSpecialMoveInput(c)) return;
    const LStageView& stage = stageWorld().view();
    const int count = stage.laneCount();
    const int lane = stage.nearestLane(c.position.z);
    if (atActionFrame(c, 1)) setWordFloat(c.work.word2, kCountdown);
    if (atActionFrame(c, 10) || atActionFrame(c, 20)) c.work.word = drawWay(c, lane, count);
    if (!onGround(c)) return setFallAction(c);
    if (c.actionFrame >= kHopFrames) {
        start(c, startAction188Anim3430);
        return;
    }
    const float spacing = stage.laneSpacing();
    switch (c.work.word & 0xffff) {
        case kHopUpIndex:
            if (!hopStep(c, -spacing / 5, 1)) return;
            break;
        case kHopDownIndex:
            if (!hopStep(c, spacing / 5, -1)) return;
            break;
        default:
            moveForward(c, -kBackStep);
            break;
    }
    if (c.actionFrame % 2 == 0) trail(c);
}
