// What the thief's files share: its action updates (one per action or family, named by the
// action they run), the starts that write more than their descriptor, the gadgets and small
// motion helpers. Main thread only.
#pragma once

#include "game/objects/character.h"

// J: the jump take-off speed of the type's parameter row, read at each start that uses it.
float touzokuJump(const LCharacter& c);
// +d facing right, -d facing left.
float touzokuForward(const LCharacter& c, float d);

// Starts with extras beyond their descriptor.
void touzoku_start106(LCharacter& c);
void touzoku_start192(LCharacter& c);
void touzoku_start205(LCharacter& c);
void touzoku_start218(LCharacter& c);
void touzoku_start221(LCharacter& c);
void touzoku_start226(LCharacter& c);
void touzoku_start229(LCharacter& c);
void touzoku_start233(LCharacter& c);
void touzoku_start20(LCharacter& c);
void touzoku_start23(LCharacter& c);
void touzoku_start234(LCharacter& c);
void touzoku_start235(LCharacter& c);
void touzoku_start236(LCharacter& c);
void touzoku_start237(LCharacter& c);
void touzoku_start238(LCharacter& c);
void touzoku_start239(LCharacter& c);

// The gadgets (touzoku_gadgets.cpp): each pays its price after making its objects.
void touzokuThrowBomb(LCharacter& c);
void touzokuOverheadExplosion(LCharacter& c);
void touzokuBurst(LCharacter& c);
// The dust of a dive's landing; spread is the largest extra upward speed.
void touzokuDustBurst(const LCharacter& c, float spread);
// The speed streak behind the dash lunge.
void touzokuSpeedStreak(const LCharacter& c);

// The ground chain (65 to 107), the command chain (186 to 189) and the dive chain (223 to 227).
void touzoku_updateAction66(LCharacter& c);
void touzoku_updateAction96(LCharacter& c);
void touzoku_updateAction98(LCharacter& c);
void touzoku_updateAction99(LCharacter& c);
void touzoku_updateAction100(LCharacter& c);
void touzoku_updateAction101(LCharacter& c);
void touzoku_updateAction103(LCharacter& c);
void touzoku_updateAction104(LCharacter& c);
void touzoku_updateAction106(LCharacter& c);
void touzoku_updateAction186(LCharacter& c);
void touzoku_updateAction187(LCharacter& c);
void touzoku_updateAction188(LCharacter& c);
void touzoku_updateAction223(LCharacter& c);
void touzoku_updateAction224(LCharacter& c);
void touzoku_updateAction225(LCharacter& c);
void touzoku_updateAction226(LCharacter& c);

// Ground specials.
void touzoku_updateAction132(LCharacter& c);
void touzoku_updateAction138(LCharacter& c);
void touzoku_updateAction142(LCharacter& c);
void touzoku_updateAction157(LCharacter& c);
void touzoku_updateAction191(LCharacter& c);
void touzoku_updateAction192(LCharacter& c);
void touzoku_updateAction204(LCharacter& c);
void touzoku_updateAction209(LCharacter& c);
void touzoku_updateAction210(LCharacter& c);

// In the air.
void touzoku_updateAction78(LCharacter& c);
void touzoku_updateAction79(LCharacter& c);
void touzoku_updateAction80(LCharacter& c);
void touzoku_updateAction81(LCharacter& c);
void touzoku_updateAction174(LCharacter& c);
void touzoku_updateAction217(LCharacter& c);
void touzoku_updateAction218(LCharacter& c);
void touzoku_updateAction221(LCharacter& c);
void touzoku_updateAction222(LCharacter& c);
void touzoku_updateAction228(LCharacter& c);
void touzoku_updateAction229(LCharacter& c);
void touzoku_updateAction232(LCharacter& c);
void touzoku_updateAction19(LCharacter& c);
void touzoku_updateAction20(LCharacter& c);
void touzoku_updateAction22(LCharacter& c);
void touzoku_updateAction23(LCharacter& c);
void touzoku_updateAction234(LCharacter& c);
void touzoku_updateAction236(LCharacter& c);
void touzoku_updateAction238(LCharacter& c);
