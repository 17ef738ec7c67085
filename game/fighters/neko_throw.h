// The neko's throw table: a draw n of 0..300 picks a recovery item (item table rows 3, 5, 2, 6
// and 4) or a small or large bomb with an attack attribute, by bands of n. The draw is a uniform
// float in [0, 1) times 301, truncated, so it never leaves the table. The table is constant data
// for any thread; the toss makes objects, main thread only.
//
//   tossNekoThrow(c, nekoThrowFor(nekoThrowNumber(gameRandom().nextFloat())), 0.5f);
#pragma once

#include <cstdint>

class LCharacter;

enum class LNekoThrowKind : std::uint8_t { Item, MiniBomb, BigBomb };

struct LNekoThrow {
    std::uint16_t last = 0;  // the band's highest n
    LNekoThrowKind kind = LNekoThrowKind::Item;
    std::uint16_t value = 0;  // the item id, or the bomb's attack attribute
};

inline constexpr int kNekoThrowLast = 300;

// The band of n; n outside 0..300 is taken as the nearest end.
LNekoThrow nekoThrowFor(int n);
// int(u x 301) for a draw u in [0, 1), held within 0..300 should rounding reach past an end.
int nekoThrowNumber(float u);
// Tosses the band's thing from the thrower's hand toward its lock-on target (or 3 ahead at its
// height without one), rising 1.5: an item or a small bomb from 0.3 ahead, a large bomb from
// bigBombAhead (units along its facing).
void tossNekoThrow(LCharacter& c, const LNekoThrow& t, float bigBombAhead);
