// The mandora's own starts and updates, shared by its two source files. None of its starts
// turns; the lunge, the grab and the scream do nothing while any action of their own run is on
// (unless re-entry is allowed) and stop the mandora. Constant data and main-thread functions.
#pragma once

#include "game/actions/start_descriptor.h"

class LCharacter;

// The numbers of the three run starts, whose functions below test the whole run first.
inline constexpr LStart mandoraStart142Numbers{142, 2210, kStartAlways | kStartStop};
inline constexpr LStart mandoraStart147Numbers{147, 2510, kStartAlways | kStartStop};
inline constexpr LStart mandoraStart156Numbers{156, 2810, kStartAlways | kStartStop};
inline constexpr LStart startAction80Anim4010Stop{80, 4010, kStartStop};
inline constexpr LStart startAction81Anim4020{81, 4020, 0};
inline constexpr LStart startAction82Anim4030{82, 4030, 0};
inline constexpr LStart startAction158Anim2830{158, 2830, 0};
// The numbers of the beam; startAction157Anim2820ClearVariant also clears the beam's state.
inline constexpr LStart startAction157Anim2820Numbers{157, 2820, 0};

void mandora_startAction142(LCharacter& c);
void mandora_startAction147(LCharacter& c);
void mandora_startAction156(LCharacter& c);
void startAction157Anim2820ClearVariant(LCharacter& c);

void mandora_updateDrop79(LCharacter& c);
void mandora_updateAction80(LCharacter& c);
void mandora_updateAction81(LCharacter& c);
void mandora_updateAction137(LCharacter& c);
void mandora_updateChargeHold143(LCharacter& c);
void mandora_updateAction156(LCharacter& c);
void mandora_updateVoiceBeam157(LCharacter& c);
