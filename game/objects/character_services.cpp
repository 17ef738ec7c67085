/*
 * Holds the one table of character services, a set of function pointers that installers fill
 * through characterServices() and the character code calls through. It starts with functions that
 * do nothing, so a call through an unfilled entry is harmless rather than a jump through null. The
 * same functions serve as markers: an entry still pointing at one of them is reported as
 * uninstalled.
 */
#include "game/objects/character_services.h"

namespace {

void nothing(LCharacter&) {}
ObjectHandle noMarker(LCharacter&, ObjectHandle) {
    return 0;
}
void noGround(LCharacter&, float, float, int) {}

// Filled by position in the member order of LCharacterServices: noMarker must stay fourteenth and
// noGround fifteenth, so a member added or moved there must be matched here.
constexpr LCharacterServices kNoServices = {nothing, nothing,  nothing,  nothing, nothing, nothing,
                                            nothing, nothing,  nothing,  nothing, nothing, nothing,
                                            nothing, noMarker, noGround, nothing, nothing};

LCharacterServices gServices = kNoServices;

}  // namespace

LCharacterServices& characterServices() {
    return gServices;
}

void resetCharacterServices() {
    gServices = kNoServices;
}

std::vector<const char*> uninstalledCharacterServices() {
    using Step = LCharacterServices::Step;
    // A new Step member needs a row here too, or its absence goes unreported.
    static constexpr struct {
        const char* name;
        Step LCharacterServices::*step;
    } kSteps[] = {
        {"regenerate", &LCharacterServices::regenerate},
        {"checkDefeat", &LCharacterServices::checkDefeat},
        {"validateLockOn", &LCharacterServices::validateLockOn},
        {"validateLockers", &LCharacterServices::validateLockers},
        {"updateStatuses", &LCharacterServices::updateStatuses},
        {"promoteAttacker", &LCharacterServices::promoteAttacker},
        {"updateFade", &LCharacterServices::updateFade},
        {"updateRevival", &LCharacterServices::updateRevival},
        {"characterAiThink", &LCharacterServices::characterAiThink},
        {"registerCharacterBoxes", &LCharacterServices::registerCharacterBoxes},
        {"resetAiBlock", &LCharacterServices::resetAiBlock},
        {"setIdleAction", &LCharacterServices::setIdleAction},
        {"setInitialAction", &LCharacterServices::setInitialAction},
        {"setRecoverAction", &LCharacterServices::setRecoverAction},
        {"leaveWorld", &LCharacterServices::leaveWorld},
    };
    std::vector<const char*> names;
    for (const auto& s : kSteps)
        if (gServices.*s.step == nothing) names.push_back(s.name);
    // These two have signatures of their own, so they cannot sit in the table of Step members.
    if (gServices.spawnLockOnMarker == noMarker) names.push_back("spawnLockOnMarker");
    if (gServices.groundCollision == noGround) names.push_back("groundCollision");
    return names;
}
