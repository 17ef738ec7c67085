/*
 * Builds an object from its kind, gives it a handle and puts it at the end of the live list;
 * killing takes the handle back but leaves the object linked. Kind and live count are checked
 * before anything is constructed.
 */
#include "game/objects/object_factory.h"

#include <array>

#include "game/objects/character.h"
#include "game/objects/object_classes.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

using Constructor = LObject* (*)();

template <class T>
LObject* construct() {
    return new T;
}

// By ObjectKind; kind 8 names no class.
constexpr std::array<Constructor, kObjectKindCount> kConstructors = {
    construct<LObject>, construct<LMove>,      construct<LDisplay>,
    construct<LHit>,    construct<LCharacter>, construct<LShot>,
    construct<LShot2>,  construct<LItem>,      nullptr,
    construct<LEffect>, construct<LEffect2>,
};
static_assert(kConstructors.size() == kObjectKindCount);

// The lower limits leave room for other kinds: with 230 objects alive a shot is refused, while an
// item or a character can still be made.
int limitOf(int kind) {
    switch (ObjectKind(kind)) {
        case ObjectKind::Shot:
        case ObjectKind::Shot2:
        case ObjectKind::Effect:
        case ObjectKind::Effect2:
            return kShotEffectLimit;
        case ObjectKind::Item:
            return kItemLimit;
        default:
            return kObjectSlotCount;
    }
}

void appendToLiveList(LObject* object) {
    ObjectHandleTable& table = stageWorld().objects;
    object->prev = table.tail;
    object->next = nullptr;
    if (table.tail)
        table.tail->next = object;
    else
        table.head = object;
    table.tail = object;
}

}  // namespace

ObjectHandle createObject(int kind, ObjectThink think, const char* name) {
    if (kind < 0 || kind >= kObjectKindCount || !kConstructors[kind]) return 0;
    if (stageWorld().objects.liveCount >= limitOf(kind)) return 0;
    LObject* object = kConstructors[kind]();
    if (!object) return 0;
    const ObjectHandle handle = allocObjectSlot(object);
    // A full table gives handle 0, which never resolves. The object is not in the live list yet,
    // so it is deleted here and not left to the purge.
    if (!lookupObject(handle)) {
        delete object;
        return 0;
    }
    object->thinkCallback = think;
    object->handle = handle;
    setObjectName(*object, name);
    appendToLiveList(object);
    // Runs last, when handle, name and list links are all in place.
    object->onCreate();
    return handle;
}

ObjectHandle createObject(ObjectKind kind, ObjectThink think, const char* name) {
    return createObject(int(kind), think, name);
}

void killObject(LObject* object) {
    if (!object) return;
    // Asked before onKill, so a refused character keeps its handle and is left untouched.
    if (LCharacter* character = asCharacter(object); character && stageWorld().hasView())
        if (!stageWorld().view().approveRemoval(*character)) return;
    object->onKill();
    // onKill has run while the handle still resolved. Zeroing the handle afterwards makes the
    // purge's own release do nothing.
    releaseObjectSlot(object->handle, object);
    object->handle = 0;
}

void killAllObjects() {
    for (LObject* object : stageWorld().objects.objects)
        if (object) killObject(object);
}

void killAllEffects() {
    // killObject does not unlink, so the next pointer can still be followed after a kill.
    for (LObject* object = stageWorld().objects.head; object; object = object->next)
        if (!object->dead && object->isKindOf(ObjectKind::Effect)) killObject(object);
}
