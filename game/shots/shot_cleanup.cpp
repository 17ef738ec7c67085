/*
 * Walks the stage's object list and kills every shot whose handle still resolves to it.
 */
#include "game/shots/shot_cleanup.h"

#include "game/objects/object_factory.h"
#include "game/objects/object_handle.h"
#include "game/objects/stage_world.h"

void killAllShots() {
    LObject* next = nullptr;
    for (LObject* object = stageWorld().objects.head; object; object = next) {
        // Read before the kill, so the walk does not depend on a killed object's link.
        next = object->next;
        if (lookupObject(object->handle) == object && object->isKindOf(ObjectKind::Shot))
            killObject(object);
    }
}
