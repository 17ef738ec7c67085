// The squid bosses' kunai fan: eight marker effects in the per-type handle slots 0-7 that hover
// around the boss, are renewed, spent one at a time or all at once as rising kunai, and scatter
// when the boss is struck. A slot is live while its handle resolves to an effect that is not
// already finishing; a stale or zero handle is an empty slot. Spawning into a slot first finishes
// a marker that still lives there, so no slot ever holds two. State lives in the character
// record; main thread only.
//
//   ikaRenewFan(boss);                 // finish the live markers, eight new ones
//   if (ikaTakeTopMarker(boss)) ...    // spend the topmost live marker
//   ikaFanUpkeep(boss, false);         // once per dispatcher run, after the action's update
#pragma once

#include <cstdint>

class LCharacter;
class LEffect;
class LObject;

inline constexpr int kIkaMarkerSlots = 8;
inline constexpr int kIkaVictimSlot = 8;  // the handle slot after the fan

// The object as an effect, or null when it is none (or null).
LEffect* asEffect(LObject* object);

// The marker of slot i when it is live, else null.
LEffect* ikaMarker(const LCharacter& c, int slot);
bool ikaMarkerLive(const LCharacter& c, int slot);
// Ends a marker (object state 3); its own think removes it.
void ikaFinishMarker(LEffect& marker);
void ikaFinishAllMarkers(LCharacter& c);
// New markers into slots 0 .. n-1, each finishing a marker still alive in its slot first.
void ikaSpawnMarkers(LCharacter& c, int n);
// Finish the live markers, then spawn eight.
void ikaRenewFan(LCharacter& c);
// Finishes the live marker of the highest slot; false when none was live.
bool ikaTakeTopMarker(LCharacter& c);
// Every live marker, slot 0 to 7, becomes a rising kunai at its slot's angle (the respawn count
// counts them).
void ikaLaunchFan(LCharacter& c, std::int16_t damage);

// The respawn count: how many markers the last launch spent (low byte of air counter 3).
std::int8_t ikaRespawnCount(const LCharacter& c);
void setIkaRespawnCount(LCharacter& c, int n);
// Spawns the clamped respawn count into slots 0.. and clears it.
void ikaRespawnMarkers(LCharacter& c);

// The upkeep after every dispatcher run: burst-mode renewal, scatter in the damage reactions,
// placement of the held markers and the respawn. airLaunch counts action 79 as a launch.
void ikaFanUpkeep(LCharacter& c, bool airLaunch);
