/*
 * Checks tables of effect functions and supplies the silent one. Both checks turn a table into a
 * list of 16 answers, one per slot, and walk that list. They answer different questions: the
 * silent table is complete, while a table of null slots is incomplete yet has no silent slots.
 */
#include "game/objects/effect_hooks.h"

#include <array>

namespace {

// Every slot of the table in one list, so that a new slot cannot be left out of the checks.
std::array<bool, 16> filledSlots(const LEffectHooks& h) {
    return {h.guardMark != nullptr,      h.hitBurst != nullptr,      h.swordImpact != nullptr,
            h.magicCircles != nullptr,   h.pickupSparkle != nullptr, h.burnFlame != nullptr,
            h.shockSpark != nullptr,     h.rockDebris != nullptr,    h.darkParticle != nullptr,
            h.poisonParticle != nullptr, h.skillStart != nullptr,    h.skillEnd != nullptr,
            h.skillCircles != nullptr,   h.skillRise != nullptr,     h.modifierMark != nullptr,
            h.alertMark != nullptr};
}
// Which slots of two tables hold the same function.
std::array<bool, 16> sameSlots(const LEffectHooks& a, const LEffectHooks& b) {
    return {a.guardMark == b.guardMark,         a.hitBurst == b.hitBurst,
            a.swordImpact == b.swordImpact,     a.magicCircles == b.magicCircles,
            a.pickupSparkle == b.pickupSparkle, a.burnFlame == b.burnFlame,
            a.shockSpark == b.shockSpark,       a.rockDebris == b.rockDebris,
            a.darkParticle == b.darkParticle,   a.poisonParticle == b.poisonParticle,
            a.skillStart == b.skillStart,       a.skillEnd == b.skillEnd,
            a.skillCircles == b.skillCircles,   a.skillRise == b.skillRise,
            a.modifierMark == b.modifierMark,   a.alertMark == b.alertMark};
}
// The struct holds nothing but function pointers, so its size gives the slot count. An added slot
// stops the build here until this number changes; filledSlots, sameSlots and makeSilent need the
// slot too.
static_assert(sizeof(LEffectHooks) == 16 * sizeof(void (*)()),
              "a new slot of LEffectHooks must be added to filledSlots");

// Each slot needs a function, since one left out would stay null and could not be called. The
// lambdas capture nothing, which is what lets them become plain function pointers.
LEffectHooks makeSilent() {
    LEffectHooks h;
    h.guardMark = [](const LVec3&, bool, int) {};
    h.hitBurst = [](int, int, const LVec3&, float) {};
    h.swordImpact = [](const LVec3&, float) {};
    h.magicCircles = [](const LDisplay&, const LVec3&, float, float, std::uint32_t, int, bool) {};
    h.pickupSparkle = [](const LDisplay&) {};
    // The nine slots with this signature share one function, as the pointer is passed along from
    // right to left.
    h.burnFlame = h.shockSpark = h.rockDebris = h.darkParticle = h.poisonParticle = h.skillStart =
        h.skillEnd = h.skillCircles = h.alertMark = [](const LCharacter&) {};
    h.skillRise = [](const LCharacter&, int) {};
    h.modifierMark = [](const LCharacter&, int, float) {};
    return h;
}

}  // namespace

bool effectHooksComplete(const LEffectHooks& hooks) {
    for (bool filled : filledSlots(hooks))
        if (!filled) return false;
    return true;
}

int silentEffectHookSlots(const LEffectHooks& hooks) {
    int n = 0;
    // Each match adds 1: a copy of the silent table with only guardMark replaced gives 15. A null
    // slot matches nothing and is not counted.
    for (bool same : sameSlots(hooks, silentEffectHooks())) n += same;
    return n;
}

const LEffectHooks& silentEffectHooks() {
    // Built on the first call, so it does not depend on the order in which files initialise their
    // globals.
    static const LEffectHooks silent = makeSilent();
    return silent;
}
