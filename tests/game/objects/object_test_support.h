// Shared set-up of the game-object tests: an empty world before and after each test, a
// stage view whose lock state, lanes, slots and lists a test sets, and an animation source with
// fixed frame counts.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/objects/anime_source.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

class TestStage : public LEmptyStageView {
public:
    int lock = 0;
    float lanes = 0;
    ObjectHandle slots[4] = {};
    std::vector<ObjectHandle> players, enemies, allies;
    bool approve = true;
    int removalQuestions = 0;

    int lockState() const override { return lock; }
    float laneSpacing() const override { return lanes; }
    ObjectHandle playerSlotCharacter(int slot) const override { return slots[slot]; }
    std::span<const ObjectHandle> groupList(LStageList list) const override {
        return list == LStageList::Players   ? players
               : list == LStageList::Enemies ? enemies
                                             : allies;
    }
    bool approveRemoval(LCharacter&) override {
        ++removalQuestions;
        return approve;
    }
};

class TestAnimeSource : public LAnimeSource {
public:
    struct Anim {
        int frames;
        bool loop;
    };
    std::map<std::uint16_t, Anim> anims;
    bool frameTable = true;

    bool hasFrameTable() const override { return frameTable; }
    int frameCount(std::uint16_t id) const override {
        auto it = anims.find(id);
        return it == anims.end() ? 0 : it->second.frames;
    }
    bool isLooping(std::uint16_t id) const override {
        auto it = anims.find(id);
        return it != anims.end() && it->second.loop;
    }
    std::uint16_t frameId(std::uint16_t animId, int frame, std::uint16_t) const override {
        return std::uint16_t(animId * 100 + frame);
    }
    bool loadImage(int, std::uint16_t, const LPalette4444&) override { return true; }
};

// The stage view goes first: it may already be gone.
inline void clearObjects() {
    stageWorld().release();
}

// Every test makes its own world and drops it at the end; the view goes first, as it may
// already be gone.
class ObjectTest : public ::testing::Test {
protected:
    void TearDown() override { world.release(); }

    LStageWorld world;
};
