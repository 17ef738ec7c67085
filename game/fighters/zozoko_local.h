// What the zozoko's files share: its action updates (one per action or family, named by the
// action they run), the starts that do more than their descriptor, the teleport and the forward
// helper. Main thread only.
#pragma once

#include "game/objects/character.h"

// d along the facing (-d when facing left).
inline float zozokoForward(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

// Starts with extras beyond their descriptor.
void zozoko_start133(LCharacter& c);
void zozoko_start79(LCharacter& c);
void zozoko_start222(LCharacter& c);
void zozoko_start232(LCharacter& c);
// After 186 and 204: in front of the lock-on target and facing it, h above it (h absolute
// without a target; nothing with a stale one).
void zozoko_teleport(LCharacter& c, float h);

// The B chain.
void zozoko_updateAction65(LCharacter& c);
void zozoko_updateAction66(LCharacter& c);
void zozoko_updateAction67(LCharacter& c);
void zozoko_updateAction68(LCharacter& c);
void zozoko_updateAction69(LCharacter& c);
void zozoko_updateAction70(LCharacter& c);
void zozoko_updateAction71(LCharacter& c);

// The flare barrages and their lead-ins.
void zozoko_updateAction78(LCharacter& c);
void zozoko_updateAction79(LCharacter& c);
void zozoko_updateAction132(LCharacter& c);
void zozoko_updateAction133(LCharacter& c);

// Single casts: blue explosions, the guide beam, the magic circle.
void zozoko_updateAction143(LCharacter& c);
void zozoko_updateAction148(LCharacter& c);
void zozoko_updateAction157(LCharacter& c);
void zozoko_updateAction174(LCharacter& c);
void zozoko_updateAction175(LCharacter& c);

// The flare streams.
void zozoko_updateAction192(LCharacter& c);
void zozoko_updateAction199(LCharacter& c);
void zozoko_updateAction200(LCharacter& c);
void zozoko_updateAction217(LCharacter& c);
void zozoko_updateAction218(LCharacter& c);
void zozoko_updateAirStreamEnd(LCharacter& c);  // 219 and 230
void zozoko_updateAction228(LCharacter& c);
void zozoko_updateAction229(LCharacter& c);

// The teleports and the hover.
void zozoko_updateAction186(LCharacter& c);
void zozoko_updateAction204(LCharacter& c);
void zozoko_updateAction232(LCharacter& c);
