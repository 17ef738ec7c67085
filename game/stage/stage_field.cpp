/*
 * Keeps characters inside the walkable space and removes objects that lie outside a range. The
 * callback passes the current field to characterGroundCollision, which drops the old contact bits
 * and then checks ground, ceiling, sides and depth in that order. Each check corrects the position
 * that the next one reads, so the order affects the result. Stage blocks are tested as a chain of
 * boxes against a single point, here the character's feet.
 */
#include "game/stage/stage_field.h"

#include <cmath>

#include "game/objects/character.h"
#include "game/objects/object_factory.h"
#include "game/stage/stage_state.h"

namespace {

// The comparisons are strict, so a point on a face is outside: with centre.y 10 and halfSize.y 2,
// a point at 12 rests on the block without being in it.
bool insideBlock(const LStageBlock& b, float x, float y, float z) {
    return std::fabs(x - b.centre.x) < b.halfSize.x && std::fabs(y - b.centre.y) < b.halfSize.y &&
           std::fabs(z - b.centre.z) < b.halfSize.z;
}

// The blocked range of the lane at depth z, or null when it has none.
const LObstacleRange* laneObstacle(const LStageField& field, float z) {
    const LObstacleRange& range = field.lanes.blocked[nearestLane(field.lanes, z)];
    return range.first != -1 ? &range : nullptr;
}

// The ground goes first and ends the check, so blocks matter only to feet above it. With ground 0,
// footOffset 5 and y 3, the feet are at -2 and y becomes 5.
void collideGround(const LStageField& field, LCharacter& c, float footOffset) {
    LVec3& p = c.position;
    if (field.ground >= p.y - footOffset) {
        c.contactFlags |= kContactOnGround;
        p.y = field.ground + footOffset;
        return;
    }
    float x = p.x, y = p.y - footOffset, z = p.z;
    if (!collideStageBlocks(field, x, y, z)) return;
    c.contactFlags |= kContactOnGround;
    p.x += x - p.x;
    // Converts back from feet to position: for a block top of 12 and footOffset 5, y ends at 17.
    p.y += y - (p.y - footOffset);
    p.z += z - p.z;
}

// The range's midpoint decides which way a character is pushed out. For a range of 100 to 200 and
// halfWidth 10, x 95 has its right edge at 105, in the near half, and moves to 90; x 205 has its
// left edge at 195 and moves to 210.
void collideSides(const LStageField& field, LCharacter& c, float halfWidth) {
    LVec3& p = c.position;
    const LObstacleRange* range = laneObstacle(field, p.z);
    const float r = p.x + halfWidth;
    if (r >= field.rightWall) {
        c.contactFlags |= kContactRightWall | kContactWall;
        p.x = field.rightWall - halfWidth;
    } else if (range && range->first <= r && r <= range->last &&
               r < (range->first + range->last) / 2) {
        c.contactFlags |= kContactRightWall | kContactWall;
        p.x = range->first - halfWidth;
    }
    // Taken after the right side's correction, so the left wall has the last word where both
    // apply.
    const float l = p.x - halfWidth;
    if (field.leftWall >= l) {
        c.contactFlags |= kContactLeftWall | kContactWall;
        p.x = field.leftWall + halfWidth;
    } else if (range && range->first <= l && l <= range->last &&
               l > (range->first + range->last) / 2) {
        c.contactFlags |= kContactLeftWall | kContactWall;
        p.x = range->last + halfWidth;
    }
}

void collideDepth(const LStageField& field, LCharacter& c) {
    LVec3& p = c.position;
    // Depth stops 0.1 short of either limit, and the front is the larger z.
    if (p.z + 0.1f > field.frontWall) {
        c.contactFlags |= kContactFrontWall | kContactWall;
        p.z = field.frontWall - 0.1f;
    }
    if (p.z - 0.1f < field.backWall) {
        c.contactFlags |= kContactBackWall | kContactWall;
        p.z = field.backWall + 0.1f;
    }
}

}  // namespace

LStageField& stageField() {
    return stageState().field;
}

bool collideStageBlocks(const LStageField& field, float& x, float& y, float& z) {
    // The chain is walked at most once around the table, so a damaged chain cannot loop.
    std::uint8_t i = field.blockHead;
    // An index of 32 or more, kNoStageBlock included, ends the chain.
    for (int steps = 0; i < kStageBlockCount && steps < kStageBlockCount; ++steps) {
        const LStageBlock& b = field.blocks[i];
        if (insideBlock(b, x, y, z)) {
            y = b.centre.y + b.halfSize.y;
            // The shift is centre minus motion: centre.x 12 with motion.x 10 carries the point 2
            // along x.
            x += b.centre.x - b.motion.x;
            z += b.centre.z - b.motion.z;
            return true;
        }
        i = b.next;
    }
    return false;
}

void characterGroundCollision(const LStageField& field, LCharacter& c, float height,
                              float halfWidth, float footOffset) {
    if (!(c.contactFlags & kContactCollides)) return;
    // Keeps only the collision switch, so the other bits describe this call's contacts alone.
    c.contactFlags &= kContactCollides;
    collideGround(field, c, footOffset);
    // Only a character that has risen since its previous position is held down by the ceiling.
    if (c.position.y > c.previousPosition.y && c.position.y + height > field.ceiling) {
        c.contactFlags |= kContactCeiling;
        c.position.y = field.ceiling - height;
    }
    collideSides(field, c, halfWidth);
    collideDepth(field, c);
}

void stageGroundCallback(LCharacter& character, float height, float halfWidth, int footOffset) {
    characterGroundCollision(stageField(), character, height, halfWidth, float(footOffset));
}

void removeObjectsOutsideRange(std::span<const ObjectHandle> list, float left, float right) {
    for (ObjectHandle h : list) {
        LObject* object = lookupObject(h);
        // The kind must be checked before the cast to LMove below, which reads the position.
        if (!object || !object->isKindOf(ObjectKind::Display)) continue;
        const float x = static_cast<LMove*>(object)->position.x;
        // Objects exactly on a limit stay. Removal only sets the dead flag; the list keeps its
        // handles.
        if (x < left || x > right) object->dead = true;
    }
}
