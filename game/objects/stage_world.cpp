/*
 * Holds the pointer to the current stage world and runs a world's life from construction to
 * release. Construction puts a world at the head of a chain linked through previous_, and
 * destruction takes it out wherever it sits; a scope only swaps the pointer and puts it back.
 * Teardown and reset both kill and delete the objects first, while the rest of the world is still
 * there for them to use. The hash feeds the same state to a hasher in a fixed order, so the order
 * is part of the result.
 */
#include "game/objects/stage_world.h"

#include <cassert>

#include "game/objects/character_upkeep.h"
#include "game/objects/game_object.h"
#include "game/objects/hit_resolver.h"
#include "game/objects/state_hasher.h"

namespace {

LStageWorld* gCurrent = nullptr;

// reset() clears only these bits, so the rest of the flag byte carries over into the next stage.
constexpr std::uint8_t kStatusFlags = kStageFlagBurning | kStageFlagShocked | kStageFlagPetrified |
                                      kStageFlagDark | kStageFlagPoisoned;

// Fields are packed by value instead of hashing raw memory, so padding bytes never reach the sum.
template <class Entry>
void hashBox(LStateHasher& h, const Entry& e) {
    h.add(std::uint64_t(e.owner) | std::uint64_t(e.recordIndex) << 32);
    h.add(e.centre);
    h.add(e.half);
}

void hashEntry(LStateHasher& h, const AttackEntry& e) {
    hashBox(h, e);
    h.add(std::uint64_t(e.spare) | std::uint64_t(e.statusKind) << 32 |
          std::uint64_t(e.attribute) << 40 | std::uint64_t(e.reactionKind) << 48 |
          std::uint64_t(e.hitStopFrames) << 56);
    h.add(e.dir);
    h.add(e.force);
    // Going through 16 unsigned bits keeps a negative power from spreading ones over the fields
    // above it: a redPower of -1 fills bits 24 to 39 and no more.
    h.add(std::uint64_t(e.chipFlag) | std::uint64_t(e.duration) << 8 |
          std::uint64_t(std::uint16_t(e.redPower)) << 24 |
          std::uint64_t(std::uint16_t(e.realPower)) << 40);
    h.add(std::uint64_t(e.attackId));
}

void hashEntry(LStateHasher& h, const BodyEntry& e) {
    hashBox(h, e);
}

void hashEntry(LStateHasher& h, const PushEntry& e) {
    hashBox(h, e);
    h.add(std::uint64_t(e.pushFlags));
}

template <class Entry>
void hashPool(LStateHasher& h, const HitPool<Entry>& pool) {
    // The count goes in first, and entries past it are left out because they may hold leftovers of
    // earlier steps.
    h.add(std::uint64_t(pool.count));
    for (int i = 0; i < pool.count; ++i) hashEntry(h, pool.entries[i]);
}

void hashObjects(LStateHasher& h, const ObjectHandleTable& objects) {
    for (int slot = 0; slot < kObjectSlotCount; ++slot) {
        // Only whether a slot is filled is hashed, not the pointer, as addresses differ between
        // runs: generation 3 gives 7 with an object and 6 without.
        h.add(std::uint64_t(objects.generations[slot]) << 1 | (objects.objects[slot] != nullptr));
    }
    h.add(std::uint64_t(objects.liveCount) | std::uint64_t(objects.computerRunning) << 32 |
          std::uint64_t(objects.computerTurn) << 40 | std::uint64_t(objects.computerCount) << 48);
    // The walk follows the list, so the same objects linked in another order give another hash.
    for (const LObject* object = objects.head; object; object = object->next) {
        object->hashState(h);
    }
}

// The attack buffers by role, not by index: which of the two is being filled is a count of the
// steps run, sync waits included, and those differ between machines while their worlds do not.
void hashHits(LStateHasher& h, const HitPools& hits) {
    hashPool(h, hits.resolvedAttacks());
    hashPool(h, hits.attack[std::size_t(hits.current)]);
    hashPool(h, hits.guard);
    hashPool(h, hits.body);
    hashPool(h, hits.push);
    hashEntry(h, hits.attackStaging);
    hashEntry(h, hits.pushStaging);
}

void hashFrameBoxes(LStateHasher& h, const FrameBoxLists& frameBoxes) {
    for (const FrameBoxList& list : frameBoxes.lists) {
        h.add(std::uint64_t(list.count));
        for (int i = 0; i < list.count; ++i) {
            h.add(list.boxes[i].centre);
            h.add(list.boxes[i].half);
        }
    }
    for (std::uint8_t byte : frameBoxes.attack) h.add(std::uint64_t(byte));
    h.add(std::uint64_t(frameBoxes.attackOn));
}

}  // namespace

LStageWorld& stageWorld() {
    assert(gCurrent && "no stage world: make one (LStageWorld) before touching game objects");
    return *gCurrent;
}

bool hasStageWorld() {
    return gCurrent != nullptr;
}

// Scopes must end in the reverse order of their start, since each one restores the pointer it
// found.
LStageWorldScope::LStageWorldScope(LStageWorld& world) : previous_(gCurrent) {
    gCurrent = &world;
}

LStageWorldScope::~LStageWorldScope() {
    gCurrent = previous_;
}

bool LStageWorld::installEffectHooks(const LEffectHooks& hooks) {
    if (!effectHooksComplete(hooks)) return false;
    effects_ = hooks;
    return true;
}

LStageWorld::LStageWorld(std::uint32_t seed) : previous_(gCurrent) {
    random_.seed(seed);
    // The state is kept after seeding, so a reset can put the four words back without the seed.
    start_ = random_.getState();
    hits.resolver = resolveHitsFast;
    gCurrent = this;
}

// Objects reach their world through stageWorld() while they die, so the world stays current
// until they are gone.
LStageWorld::~LStageWorld() {
    // May be this world or another one; it is restored before unlink(), which starts its search
    // from gCurrent.
    LStageWorld* const current = gCurrent;
    gCurrent = this;
    // With the view gone first, dying objects that ask for it get the empty stage. The stage part
    // goes only after them, so it is still there during their kills.
    view_ = nullptr;
    deleteObjects();
    stagePart_.reset();
    gCurrent = current;
    unlink();
}

// A world that ends out of order is taken out of the chain, so no pointer to it remains.
void LStageWorld::unlink() {
    if (gCurrent == this) {
        gCurrent = previous_;
        return;
    }
    // With C current, then B, then A, destroying B makes C point to A.
    for (LStageWorld* w = gCurrent; w; w = w->previous_) {
        if (w->previous_ == this) {
            w->previous_ = previous_;
            return;
        }
    }
}

void LStageWorld::seed(std::uint32_t seed) {
    random_.seed(seed);
    start_ = random_.getState();
}

void LStageWorld::seedShared(std::uint32_t state) {
    random_.setState(state, state, state, state);
    start_ = random_.getState();
}

// Every object is killed before any is deleted, so no kill meets a deleted object; objects
// made while killing join the end of the list and go with the rest.
void LStageWorld::deleteObjects() {
    // next is read after onKill() returns, which lets the walk reach objects that the kill
    // appended. Objects already dead are not killed twice.
    for (LObject* object = objects.head; object; object = object->next) {
        if (!object->dead) object->onKill();
    }
    while (LObject* object = objects.head) {
        // The head moves on before the delete, so the list does not start at a freed object while
        // a destructor runs.
        objects.head = object->next;
        delete object;
    }
    objects = ObjectHandleTable{};
}

// The world must be the current one here, as objects being killed look it up through stageWorld();
// unlike the destructor, this does not see to it. The generator is restored after the deletion, so
// draws made by dying objects leave no trace in the next stage.
void LStageWorld::reset() {
    deleteObjects();
    hits = HitPools{};
    // The fresh pools have lost the resolver the constructor set, so it is installed again.
    hits.resolver = resolveHitsFast;
    frameBoxes = FrameBoxLists{};
    random_.setState(start_.w, start_.x, start_.y, start_.z);
    flags &= std::uint8_t(~kStatusFlags);
    if (stagePart_) stagePart_->reset();
}

void LStageWorld::release() {
    view_ = nullptr;
    reset();
}

std::uint64_t LStageWorld::stateHash() const {
    LStateHasher h;
    hashObjects(h, objects);
    hashHits(h, hits);
    hashFrameBoxes(h, frameBoxes);
    const RRandom32::State state = random_.getState();
    h.add(std::uint64_t(state.w) << 32 | state.x);
    h.add(std::uint64_t(state.y) << 32 | state.z);
    h.add(std::uint64_t(flags));
    if (stagePart_) stagePart_->hash(h);
    return h.value();
}
