// Objects that take part in hit detection (LHit): their received-hit records, the per-target hit
// history of their attacks, hit-stop and shake, sides and hit points. Each step an object enters
// its frame boxes into the hit pools (hit_pools.h); resolution writes what happened into the
// records of the objects involved, and the object's own think turns the record into damage. Main
// thread only.
#pragma once

#include <array>
#include <cstdint>

#include "game/objects/display_object.h"

inline constexpr int kHitRecordCount = 4;

// contactBits of a received-hit record.
inline constexpr std::uint8_t kContactClash = 0x01;
inline constexpr std::uint8_t kContactMetGuard = 0x02;
inline constexpr std::uint8_t kContactGuarded = 0x04;
inline constexpr std::uint8_t kContactHit = 0x08;
inline constexpr std::uint8_t kContactWasHit = 0x10;
inline constexpr std::uint8_t kContactPush = 0x20;

// Reaction kinds written by clashes and guard boxes.
inline constexpr std::uint8_t kReactionGuarded = 10;
inline constexpr std::uint8_t kReactionStaggered = 11;
inline constexpr std::uint8_t kReactionUnaffected = 17;

// boxKinds bits.
inline constexpr std::uint8_t kBoxesAttack = 0x01;
inline constexpr std::uint8_t kBoxesGuard = 0x02;
inline constexpr std::uint8_t kBoxesBody = 0x04;
inline constexpr std::uint8_t kBoxesPush = 0x08;
inline constexpr std::uint8_t kTakesHitStop = 0x10;
inline constexpr std::uint8_t kIntangible = 0x20;
inline constexpr std::uint8_t kDealsDouble = 0x40;
inline constexpr std::uint8_t kTakesHalf = 0x80;

// The team a body hit never reaches.
inline constexpr std::uint16_t kTeamUntouchable = 14;

struct LReceivedHit {
    LVec3 pushDir;
    ObjectHandle clashPartner = 0;
    ObjectHandle guardMet = 0;     // the guard box owner this object's attack met
    ObjectHandle guardedFrom = 0;  // the attacker whose box met this object's guard box
    ObjectHandle hitTarget = 0;    // the target this object hit
    ObjectHandle hitBy = 0;        // the object that hit this one
    ObjectHandle pushPartner = 0;
    LVec3 sourceCentre, hitPoint;
    float force = 0;
    std::uint16_t redSum = 0, realSum = 0;  // powers added up over the step
    std::uint16_t stepWord = 0;             // cleared with the sums
    std::uint16_t duration = 0;             // steps of the reaction or status
    std::uint8_t reactionKind = 0;
    std::uint8_t chipFlag = 0, statusKind = 0, attribute = 0;
    std::uint8_t contactBits = 0;
};

class LHit : public LDisplay {
public:
    ObjectKind kind() const override { return ObjectKind::Hit; }
    void hashState(LStateHasher& h) const override;
    // Enters the object's current frame boxes into the hit pools (hit_pools.h).
    virtual void registerAttackBoxes(std::uint16_t attackId, float defaultHalfDepth, int power);

    bool hitHistoryTest(int recordIndex, int slot) const;
    void hitHistoryClear(int recordIndex, int slot);
    // Lets every attack hit every target once more.
    void rearmHitHistory();
    // Zeroes the six partner handles of the four records.
    void clearContactPartners();

    void setAllHp(std::int16_t v);
    void setAllMp(std::int16_t v);
    void setMaxHp(std::int16_t v);
    void setMaxMp(std::int16_t v);

    std::array<LReceivedHit, kHitRecordCount> records{};
    // Bit s of set r: attacks of record index r may still hit the object in slot s.
    std::array<std::array<std::uint64_t, kObjectSlotCount / 64>, kHitRecordCount> hitHistory{};
    float hitShake = 0, hitShakeStep = 0;  // draw offset after a hit and its shrink per step
    float recoilX = 0;
    std::uint16_t team = 0, currentTeam = 0;  // own side and the side hit tests use now
    float hitStop = 0;                        // steps of hit-stop left; counts down to -1
    std::int16_t lowerHp = 0, hp = 0, mp = 0, maxHp = 0, maxMp = 0;
    std::uint8_t hitsDealt = 0, hitsTaken = 0;
    std::uint8_t guardState = 0;  // 0 none, 1 ground guard, 2 air guard
    std::uint8_t boxKinds = 0x1F;
    std::uint8_t slayerBits = 0;
    std::uint8_t objectClass = 0;  // stage-object class: 0 living, 1 or 2 props
    std::uint8_t keepBody = 0;
    ObjectHandle lockOnTarget = 0;
};

// The object as an LHit, or null.
LHit* asHit(LObject* object);
// hitShake := -hitShake, then toward zero by hitShakeStep.
void stepHitShake(LHit& object);
