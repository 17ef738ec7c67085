#include "game/objects/effect_hooks.h"

#include <array>

namespace {

// Every slot of the table in one list, so that a new slot cannot be left out of the check.
std::array<bool, 16> filledSlots(const LEffectHooks& h) {
    return {h.guardMark != nullptr,      h.hitBurst != nullptr,      h.swordImpact != nullptr,
            h.magicCircles != nullptr,   h.pickupSparkle != nullptr, h.burnFlame != nullptr,
            h.shockSpark != nullptr,     h.rockDebris != nullptr,    h.darkParticle != nullptr,
            h.poisonParticle != nullptr, h.skillStart != nullptr,    h.skillEnd != nullptr,
            h.skillCircles != nullptr,   h.skillRise != nullptr,     h.modifierMark != nullptr,
            h.alertMark != nullptr};
}
static_assert(sizeof(LEffectHooks) == 16 * sizeof(void (*)()),
              "a new slot of LEffectHooks must be added to filledSlots");

LEffectHooks makeSilent() {
    LEffectHooks h;
    h.guardMark = [](const LVec3&, bool, int) {};
    h.hitBurst = [](int, int, const LVec3&, float) {};
    h.swordImpact = [](const LVec3&, float) {};
    h.magicCircles = [](const LDisplay&, const LVec3&, float, float, std::uint32_t, int, bool) {};
    h.pickupSparkle = [](const LDisplay&) {};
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

const LEffectHooks& silentEffectHooks() {
    static const LEffectHooks silent = makeSilent();
    return silent;
}
