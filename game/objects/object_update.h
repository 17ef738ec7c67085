// The per-step and per-frame walks over the live list. One fixed step thinks, moves and
// remembers every live object in creation order (objects made during the walk join it unless
// they were appended behind the object that was the tail when the walk passed it), then deletes
// the killed ones. Nothing here reads a clock: the same inputs give the same objects on every
// peer. Main thread only; the walks are not re-entrant.
#pragma once

// One fixed step of every live object, then the purge.
void updateAllObjects();
// Once per drawn frame: copy every live object into its scene node.
void syncAllObjects();
// Unlinks and deletes every killed object now.
void purgeDeadObjects();
