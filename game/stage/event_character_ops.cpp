#include "game/stage/event_character_ops.h"

#include <algorithm>

#include "game/objects/character.h"
#include "game/stage/stage_action_starts.h"
#include "game/stage/stage_field.h"

namespace {

void setFlag(LCharacter& c, std::uint8_t flag, bool on) {
    c.charaFlags = static_cast<std::uint8_t>(on ? c.charaFlags | flag : c.charaFlags & ~flag);
}

}  // namespace

float eventLaneDepth(std::int32_t lane) {
    const LLaneTable& lanes = stageField().lanes;
    const int count =
        std::min(static_cast<int>(lanes.count), static_cast<int>(lanes.depths.size()));
    const int last = std::max(1, count) - 1;
    return lanes.depths[static_cast<std::size_t>(std::clamp(lane, 0, last))];
}

bool runEventPlacementOp(LCharacter& c, int op, const LEventArgs& a) {
    switch (op) {
        case 16:
            setFlag(c, kCharaFacingLeft, (a[1] & 1) != 0);
            return true;
        case 23:
            c.position = {centi(a[1]), centi(a[2]), eventLaneDepth(a[3])};
            return true;
        case 24:
            setFlag(c, kCharaFacingLeft, (a[4] & 1) != 0);
            c.position = {centi(a[1]), centi(a[2]), centi(a[3])};
            return true;
        case 29:
            setFlag(c, kCharaFreeMotionNext, (a[1] & 1) != 0);
            return true;
        case 31:
            killAtOnce(c);
            return true;
        case 34:
            setFlag(c, kCharaFreeMotion | kCharaFreeMotionNext, a[1] == 0);
            return true;
        case 35:
            c.position = {centi(a[1]), centi(a[2]), centi(a[3])};
            return true;
        default:
            return false;
    }
}
