/*
 * Decodes the stage world's current attack record into an attack entry and places frame boxes in
 * the world. The record belongs to the frame evaluated last, so an entry must be made before
 * another object's evaluation replaces it.
 */
#include "game/objects/frame_attack.h"

#include <cstring>

#include "engine/core/util/float_math.h"
#include "game/objects/angle_ops.h"
#include "game/objects/frame_boxes.h"
#include "game/objects/stage_world.h"

namespace {

using AttackRecord = std::array<std::uint8_t, kRboxAttackRecordSize>;

std::int16_t s16At(const AttackRecord& r, int at) {
    return std::int16_t(r[at] | r[at + 1] << 8);
}

// Puts the bytes together lowest first and copies the bits, so neither alignment nor the machine's
// byte order matters.
float f32At(const AttackRecord& r, int at) {
    std::uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= std::uint32_t(r[at + i]) << (8 * i);
    float f;
    std::memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

AttackEntry frameAttackEntry(ObjectHandle owner, std::uint16_t attackId, int power) {
    const AttackRecord& r = stageWorld().frameBoxes.attack;
    AttackEntry e;
    e.owner = owner;
    e.statusKind = r[0];
    e.attribute = r[1];
    e.reactionKind = r[2];
    e.hitStopFrames = r[3];
    const float angle = float(s16At(r, 6)) * kPi / 180;
    // The angle is measured from the y axis: 0 degrees gives (0, 1), 90 gives (1, 0).
    e.dir = {sinOf(angle), cosFloat(angle), 0};
    e.force = f32At(r, 8);
    e.duration = std::uint16_t(s16At(r, 12));
    // Multiplied before dividing to keep precision: a stored 10 with power 4 gives 70 / 8 = 8.
    e.redPower = std::int16_t(s16At(r, 14) * (power + 3) / 8);
    e.realPower = std::int16_t(s16At(r, 16) * (power + 3) / 8);
    e.attackId = attackId;
    return e;
}

// The box offset is added as stored, without mirroring for an owner that faces left.
LVec3 frameBoxCentre(const RboxBox& box, const LVec3& position) {
    return {box.centre.x + position.x, box.centre.y + position.y, box.centre.z + position.z};
}

LVec3 frameBoxHalf(const RboxBox& box, float depthWhenZero) {
    return {box.half.x, box.half.y, box.half.z == 0 ? depthWhenZero : box.half.z};
}
