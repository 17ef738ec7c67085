// The game world of a stage: everything one fixed step reads and writes. The world holds the
// object handle table with the live list, the hit pools, the frame boxes of the frame evaluated
// last, the object generator, the stage flag byte, the installed stage view and the effect hooks;
// the stage room adds its own part (field, groups, command queue, stage lock, camera, ranking) as
// one LStageStatePart that the world owns. One reset() empties all of it but the view and the
// hooks, one release() also drops the stage view, and stateHash() sums all of it up, so that two
// runs (or two peers) can compare their worlds in one number.
//
// Whoever runs stages owns a world (the mode machine in the game, each test in the tests). A
// world is the current one from its construction until its destruction, when the world that was
// current before it comes back; stageWorld() reaches the current one. A world is current again
// while its destructor deletes its objects. Main thread only.
//
//   LStageWorld world;       // the current world from here on
//   ... steps ...
//   const std::uint64_t h = world.stateHash();
//   world.reset();           // a new stage starts on an empty world
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/util/random.h"
#include "game/objects/effect_hooks.h"
#include "game/objects/frame_boxes.h"
#include "game/objects/hit_pools.h"
#include "game/objects/object_handle.h"
#include "game/objects/stage_view.h"

class LStateHasher;

// The part of the world that the stage room keeps. The world owns it, resets it with itself and
// hashes it with itself.
class LStageStatePart {
public:
    virtual ~LStageStatePart() = default;
    virtual void reset() = 0;
    virtual void hash(LStateHasher& h) const = 0;
};

class LStageWorld {
public:
    // The object generator starts from this seed and returns to it at each reset (until seeded
    // again).
    explicit LStageWorld(std::uint32_t seed = 0);
    ~LStageWorld();
    LStageWorld(const LStageWorld&) = delete;
    LStageWorld& operator=(const LStageWorld&) = delete;

    // Deletes every object without asking the stage (killed or not), zeroes every slot's
    // generation and the computer-control round robin, clears the hit pools (installing the
    // resolver) and the frame boxes, reseeds the object generator, clears the status bits of the
    // stage flag byte and resets the stage part. The stage view stays installed.
    void reset();
    // Takes the stage view away, then resets.
    void release();
    // A hash of the handle table, the live list and its objects' state, the hit pools, the
    // frame boxes, the object generator, the stage flag byte and the stage part.
    std::uint64_t stateHash() const;

    // The draws of game objects (game_random.h). Online play seeds it with the room host's state
    // (seedShared).
    RRandomXor32& random() { return random_; }
    const RRandomXor32& random() const { return random_; }
    // The generator starts again from the seed, and so does every reset.
    void seed(std::uint32_t seed);
    // The same from the state every peer of an online game shares: the state in all four words.
    void seedShared(std::uint32_t state);

    // The installed view, or the empty stage (never null).
    LStageView& view() { return view_ ? *view_ : emptyStage_; }
    // The caller keeps the view alive while installed; null goes back to the empty stage.
    void setView(LStageView* view) { view_ = view; }
    bool hasView() const { return view_ != nullptr; }
    // The effects this room shows (effect_hooks.h); reset and release keep them.
    const LEffectHooks& effects() const { return effects_; }
    // False, keeping the table installed, when a slot of hooks is empty.
    bool installEffectHooks(const LEffectHooks& hooks);

    // The stage part, or null before the stage room first made it.
    LStageStatePart* stagePart() { return stagePart_.get(); }
    const LStageStatePart* stagePart() const { return stagePart_.get(); }
    void adoptStagePart(std::unique_ptr<LStageStatePart> part) { stagePart_ = std::move(part); }

    ObjectHandleTable objects;
    HitPools hits;
    FrameBoxLists frameBoxes;
    // Bit 0 set by the party set-up; bits 2-6 the statuses running on some character
    // (character_upkeep.h).
    std::uint8_t flags = 0;

private:
    void deleteObjects();
    void unlink();

    LEmptyStageView emptyStage_;
    LStageView* view_ = nullptr;
    RRandom32::State start_{};  // what each reset gives the generator
    RRandomXor32 random_;
    LEffectHooks effects_ = silentEffectHooks();
    std::unique_ptr<LStageStatePart> stagePart_;
    LStageWorld* previous_;
};

// Makes a world the current one for its own lifetime, then brings back the world that was
// current before it: a step runs on the world it is given this way, and so does whoever sets up
// one of several worlds. The world must outlive the scope.
//
//   LStageWorldScope current(world);  // stageWorld() is world until the scope ends
class LStageWorldScope {
public:
    explicit LStageWorldScope(LStageWorld& world);
    ~LStageWorldScope();
    LStageWorldScope(const LStageWorldScope&) = delete;
    LStageWorldScope& operator=(const LStageWorldScope&) = delete;

private:
    LStageWorld* previous_;
};

// The current world. There must be one.
LStageWorld& stageWorld();
// Whether a world exists.
bool hasStageWorld();
