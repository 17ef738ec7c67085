#include "game/objects/character_services.h"

namespace {

void nothing(LCharacter&) {}
ObjectHandle noMarker(LCharacter&, ObjectHandle) {
    return 0;
}
void noGround(LCharacter&, float, float, int) {}

constexpr LCharacterServices kNoServices = {nothing, nothing,  nothing,  nothing, nothing, nothing,
                                            nothing, nothing,  nothing,  nothing, nothing, nothing,
                                            nothing, noMarker, noGround, nothing};

LCharacterServices gServices = kNoServices;

}  // namespace

LCharacterServices& characterServices() {
    return gServices;
}

void resetCharacterServices() {
    gServices = kNoServices;
}
