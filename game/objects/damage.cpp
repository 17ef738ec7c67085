/*
 * Works out one hit's damage in integers: a base from power and defence, then a factor for
 * affinity and one for class. Each lookup answers no change for values it does not list. The two
 * factors combine, so a hit can end near a quarter of the base or at four times it.
 */
#include "game/objects/damage.h"

namespace {

enum class Factor { None, Halve, Double };

// Status kinds 2, 3 and 4 form a ring against the affinities of the same numbers: each affinity
// halves one kind, doubles another and leaves its own unchanged.
Factor affinityFactor(int affinity, int statusKind) {
    switch (affinity) {
        case 2:
            return statusKind == 3   ? Factor::Halve
                   : statusKind == 4 ? Factor::Double
                                     : Factor::None;
        case 3:
            return statusKind == 2   ? Factor::Double
                   : statusKind == 4 ? Factor::Halve
                                     : Factor::None;
        case 4:
            return statusKind == 3   ? Factor::Double
                   : statusKind == 2 ? Factor::Halve
                                     : Factor::None;
        case 5:
            return statusKind == 6 ? Factor::Halve : Factor::None;
        case 6:
            if (statusKind >= 2 && statusKind <= 4) return Factor::Halve;
            return statusKind == 5 ? Factor::Double : Factor::None;
        default:
            return Factor::None;
    }
}

Factor classFactor(int cls, int attribute) {
    switch (cls) {
        case 6:
            return attribute == 0 ? Factor::Halve : attribute == 1 ? Factor::Double : Factor::None;
        case 7:
            return attribute == 0 ? Factor::Double : attribute == 1 ? Factor::Halve : Factor::None;
        case 8:
            if (attribute == 0 || attribute == 1) return Factor::Halve;
            return attribute == 3 ? Factor::Double : Factor::None;
        default:
            return Factor::None;
    }
}

std::uint16_t apply(std::uint16_t value, Factor factor) {
    switch (factor) {
        case Factor::Halve:
            // Read as signed, so a negative value stays negative; the fraction is dropped, 7
            // giving 3.
            return std::uint16_t(std::int16_t(value) / 2);
        case Factor::Double:
            return std::uint16_t(value * 2);
        default:
            return value;
    }
}

}  // namespace

std::uint16_t computeDamage(int power, int statusKind, int affinity, int attribute, int cls,
                            int defence) {
    const int divisor = defence + 3 > 0 ? defence + 3 : 1;
    // Power 10 against defence 5 gives 80 / 8 = 10. Affinity 2 against status kind 4 doubles it to
    // 20, then class 6 against attribute 0 halves it to 10.
    std::uint16_t damage = std::uint16_t(power * 8 / divisor);
    damage = apply(damage, affinityFactor(affinity, statusKind));
    return apply(damage, classFactor(cls, attribute));
}
