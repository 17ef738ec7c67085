// One fixed step of stage play: the stage mode's whole update (rule, stage commands, every
// object's think and move with its animation, the hits, the camera) on the sample stage with 4
// fighters and 32 enemies in the fight, and the same with 256 characters. Every character runs
// the common actions over a fixed animation source; the fighters' pads walk them about and
// attack, and each character enters its body, push and attack boxes every step as its frame
// boxes would, so the hit resolution meets real contacts. The frame the step must fit into is
// 16,683 us.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "bench/support/bench_heaps.h"
#include "engine/core/input/key_bits.h"
#include "engine/core/util/random.h"
#include "game/actions/common_actions.h"
#include "game/objects/anime_source.h"
#include "game/objects/chara_type_ops.h"
#include "game/objects/character.h"
#include "game/objects/command_input.h"
#include "game/objects/game_random.h"
#include "game/objects/hit_pools.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_world.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_view.h"
#include "game/stage/stage_spawn.h"

namespace {

// Every animation 12 looping frames.
class FixedAnimeSource : public LAnimeSource {
public:
    bool hasFrameTable() const override { return true; }
    int frameCount(std::uint16_t) const override { return 12; }
    bool isLooping(std::uint16_t) const override { return true; }
    std::uint16_t frameId(std::uint16_t animId, int frame, std::uint16_t) const override {
        return std::uint16_t(animId * 16 + frame);
    }
    bool loadImage(int, std::uint16_t, const LPalette4444&) override { return true; }
};

bool noOp(LCharacter&) {
    return false;
}

// The common actions as a type's operations.
constexpr LCharaTypeOps kCommonOps = {{commonCharacterProcess, commonActionHandler,
                                       mapCharacterInput, checkCommonMoveInput, noOp, noOp, noOp,
                                       noOp, noOp}};

class BenchHost : public LStageHost {
public:
    RRef<FixedAnimeSource> source = makeRef<FixedAnimeSource>();
    ObjectHandle slots[4] = {};

    int playType() const override { return 1; }
    int localPlayerSlot() const override { return 0; }
    ObjectHandle playerSlotCharacter(int slot) const override { return slots[slot & 3]; }
    void setPlayerSlotCharacter(int slot, ObjectHandle h) override { slots[slot & 3] = h; }
    void loadCharacterResource(int, int, int, int, int) override {}
    bool characterLoadPending() override { return false; }
    bool hasCharacterResource(int, int) const override { return true; }
    void bindCharacterAnimation(LCharacter& c) override {
        c.animePlayer.bind(source, nullptr);
        c.typeOps = &kCommonOps;
    }
    void setupCamera(int) override {}
};

// The stage with its fighters and enemies, stepped once before the measurement starts.
class Fight {
    LStageWorld world_;  // first made, last dropped

public:
    explicit Fight(int enemies) {
        benchHeaps();
        installCommonActions();
        resetHitPools();
        setStageHost(&host_);
        gameRandom().seed(2026);
        mode_ = std::make_unique<LGameMode_stage>(
            1, [this](int slot, CharaPad& pad) { fighterPad(slot, pad); });
        mode_->start();
        mode_->beginNextArea();
        mode_->setStageWait(1 << 30);  // the fight, not the rule's script, is measured
        stageCommands().clear();
        stageLock() = 0;
        for (int i = 0; i < 4; ++i) spawn(kSpawnPlayer, i, 1, -8.0f + 2.0f * float(i), i);
        for (int i = 0; i < enemies; ++i) {
            const float x = -10.0f + 20.0f * float(i % 16) / 16;
            if (i < 32)
                spawn(kSpawnEnemy, 6, 22, x, i);
            else
                extra(x, i);  // beyond the stage's lists: the computer's allies of no list
        }
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (LCharacter* c = asCharacter(o); c && !c->dead) characters_.push_back(c->handle);
        step();
    }
    ~Fight() {
        mode_->finish();
        mode_.reset();
        stageGroups().clear();
        killAllObjects();
        purgeDeadObjects();
        setStageHost(nullptr);
    }

    void step() {
        enterBoxes();
        mode_->update();
        ++steps_;
    }
    std::size_t characterCount() const { return characters_.size(); }
    // The characters whose received-hit records show a hit or a push after the last step: the
    // boxes did meet.
    int contacts() const {
        int n = 0;
        for (ObjectHandle h : characters_)
            if (const LCharacter* c = asCharacter(lookupObject(h)))
                for (const LReceivedHit& r : c->records)
                    if (r.contactBits & (kContactHit | kContactWasHit | kContactPush)) ++n;
        return n;
    }

private:
    void spawn(int kind, int team, int type, float x, int i) {
        LSpawnRequest r;
        r.kind = kind;
        r.typeId = type;
        r.team = team;
        r.position = {x, 0, -4.0f * float(i % 3)};
        r.facingLeft = i % 2 != 0;
        if (LCharacter* c = spawnCharacter(r)) c->setAllHp(30000);
    }
    void extra(float x, int i) {
        const ObjectHandle h = createCharacterById(22, 0, kControllerNone, std::uint16_t(1 + i % 2),
                                                   0, x, 0, -4.0f * float(i % 3), i % 2 != 0, 1);
        if (LCharacter* c = asCharacter(lookupObject(h))) {
            host_.bindCharacterAnimation(*c);
            c->setAllHp(30000);
        }
    }
    // Walks one way for a second, then the other, attacking every few steps.
    void fighterPad(int slot, CharaPad& pad) const {
        const int phase = (steps_ / 60 + slot) % 2;
        pad.held = phase ? KEY_RIGHT : KEY_LEFT;
        if ((steps_ + slot) % 9 == 0) pad.held = pad.pressed = KEY_A;
    }
    void enterBoxes() {
        HitPools& pools = stageWorld().hits;
        for (ObjectHandle h : characters_) {
            const LCharacter* c = asCharacter(lookupObject(h));
            if (!c) continue;
            const LVec3 centre{c->position.x, c->position.y + 0.9f, c->position.z};
            pools.body.add({h, centre, {0.4f, 0.9f, 0.5f}, 0});
            pools.push.add({h, centre, {0.3f, 0.9f, 0.4f}, 0, 0});
            if ((steps_ + int(h)) % 6 != 0) continue;
            AttackEntry attack;
            attack.owner = h;
            attack.centre = {centre.x + (c->facingLeft() ? -0.8f : 0.8f), centre.y, centre.z};
            attack.half = {0.5f, 0.4f, 0.6f};
            attack.hitStopFrames = 4;
            attack.force = 0.3f;
            attack.duration = 10;
            attack.redPower = 20;
            attack.realPower = 10;
            pools.currentAttacks().add(attack);
        }
    }

    BenchHost host_;
    std::unique_ptr<LGameMode_stage> mode_;
    std::vector<ObjectHandle> characters_;
    int steps_ = 0;
};

void runSteps(benchmark::State& state, int enemies) {
    Fight fight(enemies);
    for (auto _ : state) fight.step();
    state.counters["characters"] = double(fight.characterCount());
    state.counters["contacts"] = double(fight.contacts());
}

void BM_StageStepFull(benchmark::State& state) {
    runSteps(state, 32);
}
BENCHMARK(BM_StageStepFull)->Unit(benchmark::kMicrosecond);

// 4 fighters, 32 enemies and 220 more characters outside the stage's lists: 256.
void BM_StageStep256(benchmark::State& state) {
    runSteps(state, 252);
}
BENCHMARK(BM_StageStep256)->Unit(benchmark::kMicrosecond);

}  // namespace
