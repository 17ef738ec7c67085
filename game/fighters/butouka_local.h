// What the brawler's files share: his action updates (one per action or family, named by the
// action they run), the starts that do more than their descriptor, the flashes, rings, orb,
// stream and flares his actions show, and small motion helpers. Main thread only.
#pragma once

#include "game/objects/character.h"

// MP prices.
inline constexpr std::int16_t kButoukaPowerUpCost = 200;
inline constexpr std::int16_t kButoukaStreamCost = 200;
inline constexpr std::int16_t kButoukaFlareCost = 50;       // from the air attack's second part
inline constexpr std::int16_t kButoukaHighFlareCost = 100;  // from its third part

// The speed of 187, 200 and 201: the per-action word as a float.
float butoukaSpeed(const LCharacter& c);
void setButoukaSpeed(LCharacter& c, float speed);
// d toward the facing (d < 0: backward) as an x offset.
float butoukaForward(const LCharacter& c, float d);
// True once any of attack box 0's three contact words is non-zero; it then clears them.
bool takeBoxContact(LCharacter& c);

// Starts with extras beyond their descriptor.
void butouka_start174(LCharacter& c);
void butouka_start187(LCharacter& c);
void butouka_start200(LCharacter& c);
void butouka_start215(LCharacter& c);
void butouka_start221(LCharacter& c);

// What the actions show and fire (butouka_shows.cpp). The power-up and the stream take their
// price; the flares' prices are their actions'.
enum class LPunchFlash : std::uint8_t { Jab, Straight, Finisher };  // P1 (132), P2 (128), P3 (149)
void showPunchFlash(const LCharacter& c, LPunchFlash flash);
void showGroundRing(const LCharacter& c);
void powerUp(LCharacter& c);
void showEnergyOrb(const LCharacter& c);
void fireBlueStream(LCharacter& c);
void fireHomingFlare(LCharacter& c, float height);

// The B chain and the A chain.
void butouka_updateAction65(LCharacter& c);
void butouka_updateAction66(LCharacter& c);
void butouka_updateAction124(LCharacter& c);
void butouka_updateAction125(LCharacter& c);
void butouka_updateAction126(LCharacter& c);
void butouka_updateAction127(LCharacter& c);
void butouka_updateAction128(LCharacter& c);

// Ground specials.
void butouka_updateAction132(LCharacter& c);
void butouka_updateAction137(LCharacter& c);
void butouka_updateAction147(LCharacter& c);
void butouka_updateAction149(LCharacter& c);
void butouka_updateAction156(LCharacter& c);
void butouka_updateAction186(LCharacter& c);
void butouka_updateAction187(LCharacter& c);
void butouka_updateAction188(LCharacter& c);
void butouka_updateAction191(LCharacter& c);
void butouka_updateAction199(LCharacter& c);
void butouka_updateAction200(LCharacter& c);
void butouka_updateAction201(LCharacter& c);
void butouka_updateAction204(LCharacter& c);
void butouka_updateAction205(LCharacter& c);

// Air moves.
void butouka_updateAction78(LCharacter& c);
void butouka_updateAction79(LCharacter& c);
void butouka_updateAction80(LCharacter& c);
void butouka_updateAction212(LCharacter& c);
void butouka_updateAction213(LCharacter& c);
void butouka_updateAction214(LCharacter& c);
void butouka_updateAction217(LCharacter& c);
void butouka_updateAction218(LCharacter& c);
void butouka_updateAction219(LCharacter& c);
