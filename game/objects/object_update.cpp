/*
 * Walks the live list to step, sync and purge its objects. A step thinks and moves them one by
 * one, deletes the dead after the walk and then passes on the computer characters' turn. Deletion
 * waits for the end of the walk, so a callback can kill objects without breaking the links being
 * followed.
 */
#include "game/objects/object_update.h"

#include "game/objects/game_object.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

void unlink(LObject* object) {
    ObjectHandleTable& table = stageWorld().objects;
    if (object->prev)
        object->prev->next = object->next;
    else
        table.head = object->next;
    if (object->next)
        object->next->prev = object->prev;
    else
        table.tail = object->prev;
    object->prev = object->next = nullptr;
}

// When frozen, think and the frame counter stand still, but move and storePrevious still run.
void stepObject(LObject* object, bool frozen) {
    if (!frozen) {
        ++object->frameCounter;
        object->think();
    }
    // think may have killed its own object, which must then not move.
    if (object->dead) return;
    object->move();
    object->storePrevious();
}

// The computer-controlled characters counted in this step share the next step's think turn.
void advanceComputerTurn() {
    ObjectHandleTable& table = stageWorld().objects;
    table.computerCount = table.computerRunning ? table.computerRunning : 1;
    // With three characters counted, the turn runs 0, 1, 2 and back to 0. A turn left too high by
    // a shrinking count also returns to 0.
    ++table.computerTurn;
    if (table.computerTurn >= table.computerCount) table.computerTurn = 0;
}

}  // namespace

void updateAllObjects() {
    ObjectHandleTable& table = stageWorld().objects;
    const bool frozen = stageWorld().view().lockState() == kStageLockFrozen;
    table.computerRunning = 0;
    for (LObject* object = table.head; object;) {
        LObject* successor = object->next;
        if (!object->dead) stepObject(object, frozen);
        object = successor;
    }
    purgeDeadObjects();
    if (!frozen) advanceComputerTurn();
}

void syncAllObjects() {
    for (LObject* object = stageWorld().objects.head; object; object = object->next)
        if (!object->dead) object->syncNode();
}

void purgeDeadObjects() {
    for (LObject* object = stageWorld().objects.head; object;) {
        // Read before the delete, which frees the object and its links.
        LObject* successor = object->next;
        if (object->dead) {
            unlink(object);
            // An object that marked itself dead in its think still holds its slot.
            releaseObjectSlot(object->handle, object);
            delete object;
        }
        object = successor;
    }
}
