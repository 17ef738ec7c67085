#include "game/objects/character.h"

LCharacter::LCharacter() {
    objectFlags |= kObjectTargetable;
    moveFlags |= 0x3;
}

LCharacter* asCharacter(LObject* object) {
    return object && object->isKindOf(ObjectKind::Character) ? static_cast<LCharacter*>(object)
                                                             : nullptr;
}
