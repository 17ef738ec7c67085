// What the neko's files share: the starts that do more than their descriptor, her action updates
// (one per action or family, named by the action they run) and the small motion helpers. The
// per-action word holds a 16-bit variant (78 to 81, 186, 187) or the float charge value (137,
// 138, 143, 164, 213, 215). Main thread only.
#pragma once

#include <cstdint>

#include "game/objects/character.h"

inline constexpr float kNekoUnit = 0.03f;  // the step the neko's speeds are multiples of

// The charge value in the per-action word.
float nekoCharge(const LCharacter& c);
void setNekoCharge(LCharacter& c, float v);
// The charge loses a sixteenth of itself; answers the new value.
float decayNekoCharge(LCharacter& c);
void setNekoDiveCode(LCharacter& c, std::uint8_t code);
// The probe, the input windows and the fall: false when the update is over (a handler started an
// action, or the ground was lost).
bool nekoPrologue(LCharacter& c);
// On the ground with the animation finished.
bool nekoAtEnd(const LCharacter& c);
// The red flash over the hop's landing and the dive's wind-up.
void nekoRedFlash(LCharacter& c);

// Starts with extras beyond their descriptor.
void neko_start96(LCharacter& c);
void neko_start99(LCharacter& c);
void neko_start137(LCharacter& c);
void neko_start143(LCharacter& c);
void neko_start78(LCharacter& c);
void neko_start164(LCharacter& c);
void neko_start213(LCharacter& c);
void neko_start215(LCharacter& c);
void neko_startHop187(LCharacter& c);
void neko_startDiveLeft(LCharacter& c);
void neko_startDiveRight(LCharacter& c);
void neko_startDiveDown(LCharacter& c);

// The ground combo.
void neko_updateAction65(LCharacter& c);
void neko_updateCombo66(LCharacter& c);
void neko_updateComboRecovery67(LCharacter& c);
void neko_updateAction96(LCharacter& c);
void neko_updateCombo97(LCharacter& c);
void neko_updateComboRecovery98(LCharacter& c);
void neko_updateCombo99(LCharacter& c);
void neko_updateComboRecovery100(LCharacter& c);
void neko_updateAction101(LCharacter& c);
void neko_updateDash102(LCharacter& c);

// The air combo.
void neko_updateAirCombo78(LCharacter& c);
void neko_updateAirComboRecovery79(LCharacter& c);
void neko_updateAirCombo80(LCharacter& c);

// Ground specials.
void neko_updateSlide137(LCharacter& c);
void neko_updateSlide138(LCharacter& c);
void neko_updateAction142(LCharacter& c);
void neko_updateRise143(LCharacter& c);
void neko_updateAction156(LCharacter& c);
void neko_updateDash157(LCharacter& c);
void neko_updateAction186(LCharacter& c);
void neko_updateHop187(LCharacter& c);
void neko_updateFlash188(LCharacter& c);
void neko_updateThrow191(LCharacter& c);

// The dives.
void neko_updateAction162(LCharacter& c);
void neko_updateFlash163(LCharacter& c);
void neko_updateDive164(LCharacter& c);
void neko_updateAction212(LCharacter& c);
void neko_updateDive213(LCharacter& c);
void neko_updateAction214(LCharacter& c);
void neko_updateRebound215(LCharacter& c);
