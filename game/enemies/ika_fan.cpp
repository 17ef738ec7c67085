/*
 * Keeps the boss's eight kunai markers, effects reached through the handles in typeWork. Actions
 * spawn, finish or launch them, and a launch counts its markers in the low byte of airCounters[2]
 * so that ikaRespawnMarkers can give as many back. ikaFanUpkeep is meant to run after the action's
 * update; it refills, scatters or waits by action number and burst mode, then hangs the held
 * markers around the boss. A marker with 0 in valueShort(0) is held, and any other value leaves it
 * out of the placing.
 */
#include "game/enemies/ika_fan.h"

#include <array>

#include "game/actions/action_numbers.h"
#include "game/objects/character.h"
#include "game/objects/character_upkeep.h"
#include "game/objects/object_classes.h"
#include "game/objects/object_handle.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/shot_spawners.h"

namespace {

constexpr std::uint8_t kObjectFinished = 3;
constexpr float kMarkerTurn = 4.712389f;  // the blade points down
constexpr float kRisingKunaiSize = 2.0f;

// Where each held marker hangs: x behind (+) or ahead (-) of the boss, depth and height.
struct LMarkerPlace {
    float behind, z, y;
};
// Slots go in mirrored pairs, each 0.2 further out, 0.3 deeper and 0.1 lower than the last. The
// highest slots are the outermost and the first that ikaTakeTopMarker uses up.
constexpr std::array<LMarkerPlace, kIkaMarkerSlots> kPlaces = {{
    {0.5f, 0.3f, 2.2f},
    {-0.5f, -0.3f, 2.2f},
    {0.7f, 0.6f, 2.1f},
    {-0.7f, -0.6f, 2.1f},
    {0.9f, 0.9f, 2.0f},
    {-0.9f, -0.9f, 2.0f},
    {1.1f, 1.2f, 1.9f},
    {-1.1f, -1.2f, 1.9f},
}};
static_assert(kPlaces.size() == kIkaMarkerSlots);

// The start angle of each slot's rising kunai, degrees.
constexpr std::array<float, kIkaMarkerSlots> kLaunchAngles = {0, 180, 90, 270, 45, 225, 135, 315};
static_assert(kLaunchAngles.size() == kIkaMarkerSlots);

// airLaunch is for the second form, whose 79 fires the fan.
bool isLaunchAction(std::uint16_t action, bool airLaunch) {
    return action == 132 || action == 221 || action == 222 || (airLaunch && action == 79);
}

void placeHeldMarkers(LCharacter& c) {
    // Facing left, the back is towards +x: at x 10, slot 0 hangs at 10.5, and at 9.5 when facing
    // right.
    const float behindSign = c.facingLeft() ? 1.0f : -1.0f;
    for (int i = 0; i < kIkaMarkerSlots; ++i) {
        LEffect* m = ikaMarker(c, i);
        if (!m || m->valueShort(0) != 0) continue;
        const LMarkerPlace& p = kPlaces[std::size_t(i)];
        m->position = {c.position.x + behindSign * p.behind, c.position.y + p.y,
                       c.position.z + p.z};
        m->rotation.z = kMarkerTurn;
    }
}

// Each held marker takes its slot's phase and flies off.
void scatterFan(LCharacter& c) {
    for (int i = 0; i < kIkaMarkerSlots; ++i)
        if (LEffect* m = ikaMarker(c, i); m && m->valueShort(0) == 0)
            m->setValueShort(0, std::int16_t(i + 1));
}

}  // namespace

LEffect* asEffect(LObject* object) {
    return object && object->isKindOf(ObjectKind::Effect) ? static_cast<LEffect*>(object) : nullptr;
}

LEffect* ikaMarker(const LCharacter& c, int slot) {
    LEffect* e = asEffect(lookupObject(c.typeWork.handles[std::size_t(slot)]));
    // States 0 to 2 count as live. A finished marker may still be found by its handle, so the
    // handle alone proves nothing.
    return e && e->state < kObjectFinished && !e->dead ? e : nullptr;
}

bool ikaMarkerLive(const LCharacter& c, int slot) {
    return ikaMarker(c, slot) != nullptr;
}

void ikaFinishMarker(LEffect& marker) {
    marker.state = kObjectFinished;
}

void ikaFinishAllMarkers(LCharacter& c) {
    for (int i = 0; i < kIkaMarkerSlots; ++i)
        if (LEffect* m = ikaMarker(c, i)) ikaFinishMarker(*m);
}

void ikaSpawnMarkers(LCharacter& c, int n) {
    for (int i = 0; i < n && i < kIkaMarkerSlots; ++i) {
        // The old marker is finished first, because the spawn is handed the same slot for its new
        // handle and the old one could no longer be reached.
        if (LEffect* old = ikaMarker(c, i)) ikaFinishMarker(*old);
        spawnKunaiEffect(&c.typeWork.handles[std::size_t(i)], &c);
    }
}

void ikaRenewFan(LCharacter& c) {
    ikaFinishAllMarkers(c);
    ikaSpawnMarkers(c, kIkaMarkerSlots);
}

bool ikaTakeTopMarker(LCharacter& c) {
    for (int i = kIkaMarkerSlots - 1; i >= 0; --i) {
        if (LEffect* m = ikaMarker(c, i)) {
            ikaFinishMarker(*m);
            return true;
        }
    }
    return false;
}

// Empty slots fire nothing, and the rest keep their slot's angle. The count is added to, not
// reset, so a caller that wants this launch alone zeroes it first.
void ikaLaunchFan(LCharacter& c, std::int16_t damage) {
    for (int i = 0; i < kIkaMarkerSlots; ++i) {
        LEffect* m = ikaMarker(c, i);
        if (!m) continue;
        ikaFinishMarker(*m);
        ObjectHandle shot = 0;
        spawnShouryuKunaiShot(&shot, damage, c.position.x, c.position.y, c.handle, c.position.z,
                              kLaunchAngles[std::size_t(i)], kRisingKunaiSize,
                              std::uint8_t(c.facingLeft() ? 1 : 0));
        setIkaRespawnCount(c, ikaRespawnCount(c) + 1);
    }
}

std::int8_t ikaRespawnCount(const LCharacter& c) {
    return std::int8_t(c.typeWork.airCounters[2] & 0xff);
}

void setIkaRespawnCount(LCharacter& c, int n) {
    std::int16_t& counter = c.typeWork.airCounters[2];
    // Replaces the low byte and keeps the high one: 0x0305 set to 0 becomes 0x0300.
    counter = std::int16_t((counter & 0xff00) | (n & 0xff));
}

void ikaRespawnMarkers(LCharacter& c) {
    // Slots fill from 0 up, whichever were launched. A count of zero or less spawns nothing, and
    // one above eight is cut to eight.
    int n = ikaRespawnCount(c);
    if (n > kIkaMarkerSlots) n = kIkaMarkerSlots;
    if (n > 0) ikaSpawnMarkers(c, n);
    setIkaRespawnCount(c, 0);
}

void ikaFanUpkeep(LCharacter& c, bool airLaunch) {
    const bool launching = isLaunchAction(c.actionNumber, airLaunch);
    if (c.skillActive != kSkillOff) {
        if (launching) {
            setIkaRespawnCount(c, kIkaMarkerSlots);
        } else {
            // Slot 7 stands for the whole fan, since throws empty it first; one missing marker
            // there renews all eight.
            if (!ikaMarkerLive(c, kIkaMarkerSlots - 1)) ikaRenewFan(c);
            setIkaRespawnCount(c, 0);
        }
    } else if (c.actionNumber >= kFirstReaction && c.actionNumber <= 60) {
        scatterFan(c);
    }
    // During a launch the count must survive, so nothing is respawned until the action changes.
    if (launching) return;
    placeHeldMarkers(c);
    ikaRespawnMarkers(c);
}
