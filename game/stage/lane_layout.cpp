/*
 * Turns a layout code into lane depths, running from the front lane (largest z) to the back, adds
 * a scene's obstacles to them and finds the lane closest to a z.
 */
#include <algorithm>
#include <cmath>

#include "game/stage/stage_field.h"

namespace {

struct LaneLayoutRow {
    std::uint8_t count;
    float firstDepth, spacing;
};

// By layout code; the last row serves every other code.
constexpr std::array<LaneLayoutRow, 9> kLaneLayouts{{
    {1, -4, 0},
    {1, 0, 0},
    {1, -8, 0},
    {2, 0, 4},
    {2, -4, 4},
    {3, 0, 4},
    {2, 0, 8},
    {5, 0, 2},
    {1, 0, 0},
}};
static_assert(kLaneLayouts.size() == 9);

}  // namespace

// Code 5 gives three lanes at 0, -4 and -8; a negative code or one above 7 takes row 8, a single
// lane at 0.
LLaneTable laneLayout(int code) {
    const LaneLayoutRow& row = kLaneLayouts[code >= 0 && code < 8 ? code : 8];
    LLaneTable lanes;
    lanes.count = row.count;
    lanes.spacing = row.spacing;
    for (int i = 0; i < row.count; ++i) lanes.depths[i] = row.firstDepth - row.spacing * float(i);
    return lanes;
}

// The scene row lists its obstacles in the opposite lane order: with three lanes, lane 0 takes
// laneObstacles[2].
LLaneTable sceneLanes(int code, const LSceneRow& scene) {
    LLaneTable lanes = laneLayout(code);
    for (int i = 0; i < lanes.count; ++i)
        lanes.blocked[i] = scene.laneObstacles[lanes.count - 1 - i];
    return lanes;
}

// Relies on depths falling with the index. With lanes at 0, -4 and -8, z = -1 gives lane 0, the
// tie at -2 goes to the back lane 1, and -9 gives the last lane.
int nearestLane(const LLaneTable& lanes, float z) {
    if (lanes.count <= 1 || z >= lanes.depths[0]) return 0;
    const int count = std::min<int>(lanes.count, kMaxLanes);
    for (int k = 1; k < count; ++k) {
        if (z >= lanes.depths[k]) {
            const float toBack = std::fabs(z - lanes.depths[k]);
            const float toFront = std::fabs(lanes.depths[k - 1] - z);
            return toBack <= toFront ? k : k - 1;
        }
    }
    return count - 1;
}
