// The stage props (types 62 to 73 and 75 to 78): barrels, fences, boxes, trees, bamboo,
// mushrooms, a rock, fires, a mist, a stone, a light pillar and three dummies. They share one
// operation table: the common actions only, no handlers, no think. Each type's set-up installs
// it with the prop's kind (1 or 2), and some keep their placed depth, draw additively or are
// scaled. Every step the dispatcher runs the common action, picks the shown animation (the
// breakable props show animation 10 until they are defeated, the fires and the mist their idle
// animation while idle) and zeroes the velocity: props never move. The same animation pick runs
// once when a spawn set places a prop (the row's placement hook). Constant data; main thread only.
#pragma once

#include <cstdint>
#include <span>

#include "game/actions/chara_type_registry.h"

inline constexpr std::uint16_t kStageObjectAnim = 10;  // what a breakable prop shows

// The prop type rows, by type id.
std::span<const LCharaTypeRow> stageObjectTypeRows();

bool stageObject_dispatchAction(LCharacter& c);
void stageObject_selectAnimation(LCharacter& c);

void taru_init(LCharacter& c);
void saku_init(LCharacter& c);
void hako_init(LCharacter& c);
void ki_init(LCharacter& c);
void take_init(LCharacter& c);
void kinoko_init(LCharacter& c);
void Iwa_init(LCharacter& c);
void hono_s_init(LCharacter& c);
void hono_s2_init(LCharacter& c);
void hono_b_init(LCharacter& c);
void bag_init(LCharacter& c);
void istone_init(LCharacter& c);
void shining_init(LCharacter& c);
void dummy1_init(LCharacter& c);
void dummy2_init(LCharacter& c);
void dummy3_init(LCharacter& c);
