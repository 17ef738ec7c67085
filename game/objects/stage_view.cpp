/*
 * Answers ground probes and input for an empty stage, and picks the lane nearest to a depth.
 */
#include "game/objects/stage_view.h"

#include <cmath>

#include "game/objects/command_input.h"

bool LEmptyStageView::probeGround(float x, float y, float& z, float& groundY) const {
    if (y > 0) return false;
    groundY = 0;
    return true;
}

int LStageView::nearestLane(float z) const {
    const int count = laneCount();
    if (count <= 1 || z >= laneDepth(0)) return 0;
    for (int k = 1; k < count; ++k) {
        if (z >= laneDepth(k)) {
            // Lanes k - 1 and k enclose z here: with depths 0 and -10, z = -5 ties and gives lane
            // 1.
            const float toBack = std::fabs(z - laneDepth(k));
            const float toFront = std::fabs(laneDepth(k - 1) - z);
            return toBack <= toFront ? k : k - 1;
        }
    }
    return count - 1;
}

void LEmptyStageView::slotInput(int slot, CharaPad& out) const {
    out = {};
}
