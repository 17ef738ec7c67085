#include "game/objects/stage_world.h"

#include <bit>

#include "engine/core/util/random.h"
#include "game/objects/game_object.h"
#include "game/objects/hit_resolver.h"

namespace {

LStageWorld gWorld;

// FNV-1a over the words it is given.
class StateHasher {
public:
    void add(std::uint64_t word) {
        for (int i = 0; i < 8; ++i) {
            hash_ = (hash_ ^ ((word >> (8 * i)) & 0xFF)) * 0x100000001B3ull;
        }
    }
    void add(float f) { add(std::uint64_t(std::bit_cast<std::uint32_t>(f))); }
    void add(const LVec3& v) {
        add(v.x);
        add(v.y);
        add(v.z);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xCBF29CE484222325ull;
};

void hashObject(StateHasher& h, const LObject& object) {
    h.add(std::uint64_t(object.handle));
    h.add(std::uint64_t(object.kind()));
    h.add(std::uint64_t(object.dead) | std::uint64_t(object.state) << 8 |
          std::uint64_t(object.objectFlags) << 16 |
          std::uint64_t(std::uint16_t(object.frameCounter)) << 24);
    if (object.isKindOf(ObjectKind::Move)) {
        const auto& moving = static_cast<const LMove&>(object);
        h.add(moving.position);
        h.add(moving.velocity);
    }
}

template <class Entry>
void hashPool(StateHasher& h, const HitPool<Entry>& pool) {
    h.add(std::uint64_t(pool.count));
    for (int i = 0; i < pool.count; ++i) {
        h.add(std::uint64_t(pool.entries[i].owner));
        h.add(pool.entries[i].centre);
        h.add(pool.entries[i].half);
    }
}

}  // namespace

bool LStageWorld::installEffectHooks(const LEffectHooks& hooks) {
    if (!effectHooksComplete(hooks)) return false;
    effects_ = hooks;
    return true;
}

LStageWorld& stageWorld() {
    return gWorld;
}

RRandomXor32& LStageWorld::random() const {
    return objectRandom();
}

// Every object is killed before any is deleted, so no kill meets a deleted object; objects
// made while killing join the end of the list and go with the rest.
void LStageWorld::reset() {
    for (LObject* object = objects.head; object; object = object->next) {
        if (!object->dead) object->onKill();
    }
    while (LObject* object = objects.head) {
        objects.head = object->next;
        delete object;
    }
    objects = ObjectHandleTable{};
    hits = HitPools{};
    hits.resolver = resolveHitsFast;
    frameBoxes = FrameBoxLists{};
}

void LStageWorld::release() {
    view_ = nullptr;
    reset();
}

std::uint64_t LStageWorld::stateHash() const {
    StateHasher h;
    for (int slot = 0; slot < kObjectSlotCount; ++slot) {
        h.add(std::uint64_t(objects.generations[slot]) << 1 | (objects.objects[slot] != nullptr));
    }
    h.add(std::uint64_t(objects.liveCount) | std::uint64_t(objects.computerRunning) << 32 |
          std::uint64_t(objects.computerTurn) << 40 | std::uint64_t(objects.computerCount) << 48);
    for (const LObject* object = objects.head; object; object = object->next) {
        hashObject(h, *object);
    }
    for (const auto& pool : hits.attack) hashPool(h, pool);
    hashPool(h, hits.guard);
    hashPool(h, hits.body);
    hashPool(h, hits.push);
    h.add(std::uint64_t(hits.current));
    for (const FrameBoxList& list : frameBoxes.lists) {
        h.add(std::uint64_t(list.count));
        for (int i = 0; i < list.count; ++i) {
            h.add(list.boxes[i].centre);
            h.add(list.boxes[i].half);
        }
    }
    for (std::uint8_t byte : frameBoxes.attack) h.add(std::uint64_t(byte));
    h.add(std::uint64_t(frameBoxes.attackOn));
    const RRandom32::State state = random().getState();
    h.add(std::uint64_t(state.w) << 32 | state.x);
    h.add(std::uint64_t(state.y) << 32 | state.z);
    return h.value();
}
