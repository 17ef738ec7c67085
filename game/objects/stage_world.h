// The game world of a stage: the object handle table with the live list, the hit pools, the
// frame boxes of the frame evaluated last and the installed stage view, in one object. The
// per-piece accessors (objectTable, hitPools, frameBoxes, stageView) reach into the one world;
// the mode machine empties it with reset() when a game mode starts and release() when it ends,
// and tests do the same before and after each case. stateHash() sums up everything a step
// changes, so that two runs (or two peers) can compare their worlds in one number. The draws of
// game objects come from the engine's object generator, which the world reaches (random()) and
// counts in the hash but never reseeds. Main thread only.
//
//   stageWorld().reset();   // a game mode starts on an empty world
//   ... steps ...
//   const std::uint64_t h = stageWorld().stateHash();
//   stageWorld().release(); // the mode ends: the stage view is gone too
#pragma once

#include <cstdint>

#include "game/objects/effect_hooks.h"
#include "game/objects/frame_boxes.h"
#include "game/objects/hit_pools.h"
#include "game/objects/object_handle.h"
#include "game/objects/stage_view.h"

class RRandomXor32;

class LStageWorld {
public:
    // Deletes every object without asking the stage (killed or not), zeroes every slot's
    // generation and the computer-control round robin, clears the hit pools (installing the
    // resolver) and the frame boxes. The stage view stays installed.
    void reset();
    // Takes the stage view away, then resets.
    void release();
    // A hash of the handle table, the live list and its objects' state, the hit pools, the
    // frame boxes and the object generator.
    std::uint64_t stateHash() const;

    RRandomXor32& random() const;
    // The installed view, or the empty stage (never null).
    LStageView& view() { return view_ ? *view_ : emptyStage_; }
    // The caller keeps the view alive while installed; null goes back to the empty stage.
    void setView(LStageView* view) { view_ = view; }
    bool hasView() const { return view_ != nullptr; }
    // The effects this room shows (effect_hooks.h); reset and release keep them.
    const LEffectHooks& effects() const { return effects_; }
    // False, keeping the table installed, when a slot of hooks is empty.
    bool installEffectHooks(const LEffectHooks& hooks);

    ObjectHandleTable objects;
    HitPools hits;
    FrameBoxLists frameBoxes;

private:
    LStageView emptyStage_;
    LStageView* view_ = nullptr;
    LEffectHooks effects_ = silentEffectHooks();
};

// The one world.
LStageWorld& stageWorld();
