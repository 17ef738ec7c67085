// What the heroine's files share: her action updates (one per action or family, named by the
// action they run), the starts that do more than their descriptor, and small motion helpers.
// Main thread only.
#pragma once

#include "game/objects/character.h"

// Position += velocity; the second moves x and z only, the third y and z only.
void moveByVelocity(LCharacter& c);
void moveByVelocityXZ(LCharacter& c);
void moveByVelocityYZ(LCharacter& c);
// The animation frame number lies in [from, to].
bool animFrameIn(const LCharacter& c, int from, int to);
// The variant byte of her Variant starts: 1 after an A start, 0 after a B start.
bool voskVariantA(const LCharacter& c);
// Halves the rise of a jump (the common airborne action while it plays its rise).
void halveJumpRise(LCharacter& c);

// Starts with extras beyond their descriptor.
void vosk_start124(LCharacter& c);
void vosk_start132(LCharacter& c);
void vosk_start181(LCharacter& c);
void vosk_start183(LCharacter& c);
void vosk_start184(LCharacter& c);
void vosk_airSlashB(LCharacter& c);
void vosk_airSlashA(LCharacter& c);

// The B chain and the A combination.
void vosk_updateAction65(LCharacter& c);
void vosk_updateAction66(LCharacter& c);
void vosk_updateAction96(LCharacter& c);
void vosk_updateAction98(LCharacter& c);
void vosk_updateAction99(LCharacter& c);
void vosk_updateAction100(LCharacter& c);
void vosk_updateAction101(LCharacter& c);
void vosk_updateAction127(LCharacter& c);

// Ground specials.
void vosk_updateAction132(LCharacter& c);
void vosk_updateAction137(LCharacter& c);
void vosk_updateAction147(LCharacter& c);
void vosk_updateAction148(LCharacter& c);
void vosk_updateAction156(LCharacter& c);
void vosk_updateAction186(LCharacter& c);
void vosk_updateAction191(LCharacter& c);
void vosk_updateAction199(LCharacter& c);

// Glides and the diving strike.
void vosk_updateAction174(LCharacter& c);
void vosk_updateAction175(LCharacter& c);
void vosk_updateAction180(LCharacter& c);
void vosk_updateAction181(LCharacter& c);
void vosk_updateAction182(LCharacter& c);
void vosk_updateAction183(LCharacter& c);
void vosk_updateAction184(LCharacter& c);
void vosk_updateAction185(LCharacter& c);
