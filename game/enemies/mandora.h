// The mandora (type 19): a rooted plant creature with an aimed bite (65), a low bite (137), a
// three-part grab (147 to 149), a charged lunge whose length A decides (142, 143 held, then 144
// or the full 146, 145), a voice beam held while it keeps screaming (156, 157 for 50 MP, 158),
// an air swipe (80 to 82) and a drop (79). A computer mandora holds its beam while its
// special-move timer runs. The charge count lives in the second per-action word, the beam's
// state in the per-action byte (0 none yet, 1 out, 2 finished, written by the beam). Constant
// data; main thread only.
#pragma once

#include <cstdint>

#include "game/actions/chara_type_registry.h"
#include "game/actions/think_rules.h"

inline constexpr std::uint16_t kMandoraTypeId = 19;
inline constexpr int kMandoraBeamMp = 50;
inline constexpr int kMandoraFullCharge = 120;  // steps of A held for the full lunge
inline constexpr float kMandoraBiteReach = 1.44f;

LCharaTypeRow mandoraTypeRow();
void mandora_init(LCharacter& c);
bool mandora_dispatchAction(LCharacter& c);
bool mandora_think(LCharacter& c);
