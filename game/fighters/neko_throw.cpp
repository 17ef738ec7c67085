// The neko's throw (191): at the end of its wind-up, on the ground, the follow-through (192)
// starts and, with 100 MP or more, she tosses what a draw of 0..300 picks from her throw table
// toward her lock-on target (or 3 ahead at her height without one) and pays 100 MP, whether or
// not the object limit let the thing be made.
#include <algorithm>
#include <array>

#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/generic_updates.h"
#include "game/fighters/neko_local.h"
#include "game/fighters/neko_starts.h"
#include "game/fighters/neko_throw.h"
#include "game/objects/game_random.h"
#include "game/objects/item.h"
#include "game/objects/item_table.h"
#include "game/shots/lob_shots.h"

namespace {

using K = LNekoThrowKind;

constexpr std::array<LNekoThrow, 13> kThrows = {{
    {14, K::Item, kItemMeat},
    {29, K::Item, kItemEther},
    {39, K::MiniBomb, 2},
    {69, K::Item, kItemHerb},
    {89, K::MiniBomb, 2},
    {109, K::BigBomb, 7},
    {129, K::BigBomb, 4},
    {149, K::BigBomb, 2},
    {199, K::MiniBomb, 7},
    {250, K::MiniBomb, 4},
    {298, K::MiniBomb, 2},
    {299, K::Item, kItemFineEther},
    {300, K::Item, kItemFineMeat},
}};
static_assert(kThrows.back().last == kNekoThrowLast);

constexpr int kSeThrowBomb = 63;
constexpr std::int16_t kThrowCost = 100;
// The neko's large bombs leave her hand 0.5 ahead.
constexpr float kBigBombAhead = 0.5f;
constexpr float kHandAhead = 0.3f, kThrowRise = 1.5f, kAimAhead = 3.0f;
constexpr float kBombSize = 1.5f;
constexpr std::int16_t kMiniBombDamage = 20;

float throwForwardOf(const LCharacter& c, float d) {
    return c.facingLeft() ? -d : d;
}

}  // namespace

LNekoThrow nekoThrowFor(int n) {
    const int k = std::clamp(n, 0, kNekoThrowLast);
    for (const LNekoThrow& t : kThrows)
        if (k <= t.last) return t;
    return kThrows.back();
}

int nekoThrowNumber(float u) {
    return std::clamp(int(u * float(kNekoThrowLast + 1)), 0, kNekoThrowLast);
}

void tossNekoThrow(LCharacter& c, const LNekoThrow& t, float bigBombAhead) {
    const float aim = throwForwardOf(c, kAimAhead);
    switch (t.kind) {
        case K::Item:
            spawnThrownItem(t.value, throwForwardOf(c, kHandAhead), c.handle, c.lockOnTarget,
                            kThrowRise, 0, aim, 0, 0);
            return;
        case K::MiniBomb:
            spawnMiniBombShot(nullptr, t.value, throwForwardOf(c, kHandAhead), c.handle,
                              c.lockOnTarget, kThrowRise, 0, aim, 0, 0, kBombSize, kMiniBombDamage);
            return;
        case K::BigBomb:
            spawnBigBombShot(nullptr, t.value, throwForwardOf(c, bigBombAhead), c.handle,
                             c.lockOnTarget, kThrowRise, 0, aim, 0, 0, kBombSize);
            return;
    }
}

void neko_updateThrow191(LCharacter& c) {
    if (!nekoPrologue(c)) return;
    if (!nekoAtEnd(c) || !start(c, startAction192Anim3520StopZ)) return;
    if (c.mp < kThrowCost) return;
    playSound(kSeThrowBomb);
    tossNekoThrow(c, nekoThrowFor(nekoThrowNumber(gameRandom().nextFloat())), kBigBombAhead);
    c.addMp(-kThrowCost);
}
