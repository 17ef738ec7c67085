// One fixed step of stage play: the stage mode's whole update (rule, stage commands, every
// object's think and move with its animation, the hits, the camera) on the sample stage with 4
// fighters and 32 enemies in the fight, and the same with 256 characters. Every character runs
// the common actions over a fixed animation source; the fighters' pads walk them about and
// attack, and each character enters its body, push and attack boxes every step as its frame
// boxes would, so the hit resolution meets real contacts. The saturated figures run the real
// action sets instead, with the object table at its cap: the demon lord in its second phase, the
// dragon's hover stream, a thunder circle and four computer fighters, every shot live; the idle
// figure holds the same characters standing, with no shots. BM_StageStep adds to each step the
// world's state hash that lock-step peers compare, and the hash figures time it alone. The frame
// the step must fit into is 16,683 us.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

#include "bench/support/stage_fight.h"

#include "bench/support/bench_heaps.h"
#include "engine/core/input/key_bits.h"
#include "engine/core/util/random.h"
#include "game/actions/chara_type_registry.h"
#include "game/actions/common_actions.h"
#include "game/actions/shared_starts.h"
#include "game/enemies/dragon.h"
#include "game/enemies/enemy_type_rows.h"
#include "game/fighters/fighter_type_rows.h"
#include "game/objects/anime_source.h"
#include "game/objects/chara_type_ops.h"
#include "game/objects/character.h"
#include "game/objects/command_input.h"
#include "game/objects/game_random.h"
#include "game/objects/hit_pools.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_world.h"
#include "game/shots/effect_install.h"
#include "game/shots/effect_texture_cache.h"
#include "game/shots/effect_texture_table.h"
#include "game/shots/flare_shots.h"
#include "game/shots/magic_circle_shots.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_view.h"
#include "game/stage/stage_spawn.h"
#include "tests/support/action_services_stand_in.h"
#include "tests/support/stage_stand_ins.h"

namespace {
using namespace stage_fight;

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

// The step as lock-step play runs it: the same fight, each step followed by the world's state
// hash that peers compare. Against BM_StageStepFull in the same run, the difference is the
// hash's cost per step.
void BM_StageStep(benchmark::State& state) {
    Fight fight(32);
    std::uint64_t hashes = 0;
    for (auto _ : state) {
        fight.step();
        hashes ^= stageWorld().stateHash();
    }
    benchmark::DoNotOptimize(hashes);
    state.counters["characters"] = double(fight.characterCount());
}
BENCHMARK(BM_StageStep)->Unit(benchmark::kMicrosecond);

// The world's state hash alone, over the fight after a second of play.
void BM_StageHash(benchmark::State& state) {
    Fight fight(32);
    for (int i = 0; i < 60; ++i) fight.step();
    for (auto _ : state) benchmark::DoNotOptimize(stageWorld().stateHash());
    state.counters["objects"] = double(stageWorld().objects.liveCount);
}
BENCHMARK(BM_StageHash)->Unit(benchmark::kMicrosecond);

// 4 fighters, 32 enemies and 220 more characters outside the stage's lists: 256.
void BM_StageStep256(benchmark::State& state) {
    runSteps(state, 252);
}
BENCHMARK(BM_StageStep256)->Unit(benchmark::kMicrosecond);

// Every effect picture, small and in memory, for the shots and effects of the real action sets.
class BenchTextures final : public LEffectTextureHost {
public:
    BenchTextures() {
        setEffectTextureService(&cache_);
        for (std::uint32_t id = 1; id <= kLastEffectSpriteId; ++id)
            cache_.preloadEffectTexture(id, false);
    }
    ~BenchTextures() override { setEffectTextureService(nullptr); }

    std::int32_t currentLanguage() const override { return 0; }
    bool networked() const override { return false; }
    RRef<RTexture> loadFile(std::u16string_view) override {
        RRef<RTexture> t = makeRef<RTexture>();
        t->createPixels(32, 16);
        return t;
    }
    RRef<RTexture> whiteTexture() override { return loadFile(u""); }

private:
    LEffectTextureCache cache_{*this};
};

// The game's merged character types, installed while the object lives.
class InstalledTypes {
public:
    InstalledTypes() {
        static const LCharaTypeTable types = mergeCharaTypeRows(fighterTypeRows(), enemyTypeRows());
        static const LCharaTypeInitTable inits = charaTypeInitsOf(types);
        setCharaTypeInits(&inits);
    }
    ~InstalledTypes() { setCharaTypeInits(nullptr); }
};

constexpr int kMaou2Type = 17;
constexpr std::int16_t kBossHp = 30000;
constexpr std::array<int, 4> kComputerFighters = {1, 3, 5, 7};
constexpr int kHeadroom = 16;  // slots left free for what one step spawns

// The real action sets with the object table at its cap: maou2 in its second phase (HP at an
// eighth of its maximum), the dragon hovering and sending its flare stream, a thunder circle of
// maou2's and four computer fighters, the rest of the table filled with the dragon's homing breath
// flares, every shot live, warmed up for 400 steps. Each step keeps it so: the flares that ended
// are replaced, the dragon starts a new hover when its stream has run out, a circle that has
// closed is cast again and hit points are topped up, so that nobody leaves. Idle, the same
// characters stand with no pad and nothing is cast.
class SaturatedFight {
    LStageWorld world_;  // first made, last dropped

public:
    explicit SaturatedFight(bool busy) : busy_(busy) {
        benchHeaps();
        installCommonActions();
        installEffects(stageWorld());
        resetHitPools();
        setStageHost(&host_);
        gameRandom().seed(2026);
        mode_ = std::make_unique<LGameMode_stage>(1, [](int, CharaPad& pad) { pad = {}; });
        mode_->start();
        mode_->beginNextArea();
        mode_->setStageWait(1 << 30);
        stageCommands().clear();
        stageLock() = 0;
        const int boss = busy ? 5 : kControllerNone;
        maou_ = spawn(kSpawnBossA, kMaou2Type, boss, 4.0f, 0);
        dragon_ = spawn(kSpawnBossA, kDragonTypeId, boss, -2.0f, 1);
        for (int i = 0; i < 4; ++i)
            fighters_[i] = spawn(kSpawnComputerAlly, kComputerFighters[i],
                                 busy ? 6 : kControllerNone, -8.0f + 1.5f * float(i), i % 3);
        aim();
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            if (LCharacter* c = asCharacter(o); c && !c->dead) characters_.push_back(c->handle);
        for (int i = 0; i < (busy ? 400 : 1); ++i) step();
    }
    ~SaturatedFight() {
        mode_->finish();
        mode_.reset();
        stageGroups().clear();
        killAllObjects();
        purgeDeadObjects();
        setStageHost(nullptr);
    }

    void step() {
        if (busy_) keepBusy();
        keepAlive();
        enterCharacterBoxes(characters_, steps_);
        mode_->update();
        ++steps_;
    }
    std::size_t characterCount() const { return characters_.size(); }
    int contacts() const { return countContacts(characters_); }
    int liveObjects(ObjectKind kind) const {
        int n = 0;
        for (LObject* o = stageWorld().objects.head; o; o = o->next)
            n += !o->dead && o->isKindOf(kind);
        return n;
    }

private:
    ObjectHandle spawn(int kind, int type, int controller, float x, int lane) {
        LSpawnRequest r;
        r.kind = kind;
        r.typeId = type;
        r.controller = controller;
        r.level = 20;
        r.position = {x, 0, -4.0f * float(lane)};
        r.facingLeft = x > 0;
        LCharacter* c = spawnCharacter(r);
        if (!c) return 0;
        c->setMaxHp(kBossHp);
        c->setAllHp(kBossHp);
        c->setMaxMp(999);
        c->setAllMp(999);
        return c->handle;
    }
    // The fighters go for the bosses, the bosses for the first two fighters.
    void aim() {
        for (int i = 0; i < 4; ++i)
            if (LCharacter* f = asCharacter(lookupObject(fighters_[i]))) {
                f->ai.aiTarget = i % 2 ? maou_ : dragon_;
                f->ai.aggressiveness = 1;
            }
        for (ObjectHandle boss : {maou_, dragon_})
            if (LCharacter* b = asCharacter(lookupObject(boss))) {
                b->ai.aiTarget = boss == maou_ ? fighters_[0] : fighters_[1];
                b->ai.aggressiveness = 1;
            }
    }
    // The dragon's stream, maou2's circle and breath flares of the dragon's up to the cap (less a
    // little room for what the step spawns: the stream's flares, the bolts, the hit marks).
    void keepBusy() {
        fillWithFlares();
        if (LCharacter* d = asCharacter(lookupObject(dragon_))) {
            d->mp = d->maxMp;
            if (d->actionNumber != 174 && d->actionNumber != 175) {
                d->position.y = 4.0f;
                d->velocity = {};
                leaveGroundForHover(*d);
            }
        }
        if (!lookupObject(circle_))
            if (const LCharacter* m = asCharacter(lookupObject(maou_)))
                spawnThunderMagicCircleShot(&circle_, m->position.x - 6.0f, maou_, fighters_[0], 0,
                                            m->position.z);
    }
    void fillWithFlares() {
        const LCharacter* d = asCharacter(lookupObject(dragon_));
        if (!d) return;
        const float ahead = d->facingLeft() ? -1.0f : 1.0f;
        for (int n = liveObjects(ObjectKind::Object); n < kObjectSlotCount - kHeadroom; ++n) {
            const float spread = float(n % 16) * 0.25f;
            ObjectHandle h = 0;
            spawnHomingFlareShot(&h, 50, d->position.x + ahead * (3.6f + spread), dragon_,
                                 fighters_[std::size_t(n % 4)], d->position.y + 5.0f - spread,
                                 d->position.z, ahead, -0.5f, 0, 0.2f, 15, 1);
            if (!h) break;
        }
    }
    static void leaveGroundForHover(LCharacter& d) {
        d.contactFlags &= std::uint8_t(~kContactOnGround);
        start(d, startAction174Anim4110TurnStop);
    }
    // Nobody leaves the fight: hit points topped up, maou2 held at an eighth of its maximum.
    void keepAlive() {
        for (ObjectHandle h : characters_)
            if (LCharacter* c = asCharacter(lookupObject(h)); c && c->hp < kBossHp / 2)
                c->hp = kBossHp;
        if (LCharacter* m = asCharacter(lookupObject(maou_)))
            m->hp = std::int16_t(std::min<int>(m->hp, m->maxHp / 8));
    }

    BenchHost host_{true};
    BenchServices services_;
    InstalledTypes types_;
    BenchTextures textures_;
    std::unique_ptr<LGameMode_stage> mode_;
    bool busy_;
    ObjectHandle maou_ = 0, dragon_ = 0, circle_ = 0;
    std::array<ObjectHandle, 4> fighters_{};
    std::vector<ObjectHandle> characters_;
    int steps_ = 0;
};

void runSaturated(benchmark::State& state, bool busy) {
    SaturatedFight fight(busy);
    for (auto _ : state) fight.step();
    state.counters["characters"] = double(fight.characterCount());
    state.counters["contacts"] = double(fight.contacts());
    state.counters["objects"] = double(fight.liveObjects(ObjectKind::Object));
    state.counters["shots"] = double(fight.liveObjects(ObjectKind::Shot));
}

// One step with the object table at its cap (256 objects).
void BM_StageStepSaturated(benchmark::State& state) {
    runSaturated(state, true);
}
BENCHMARK(BM_StageStepSaturated)->Unit(benchmark::kMicrosecond);

// The state hash alone of the world at its cap, after a second of the saturated fight.
void BM_StageHashSaturated(benchmark::State& state) {
    SaturatedFight fight(true);
    for (int i = 0; i < 60; ++i) fight.step();
    for (auto _ : state) benchmark::DoNotOptimize(stageWorld().stateHash());
    state.counters["objects"] = double(stageWorld().objects.liveCount);
}
BENCHMARK(BM_StageHashSaturated)->Unit(benchmark::kMicrosecond);

// The same characters standing idle, with no shots.
void BM_StageStepSaturatedIdle(benchmark::State& state) {
    runSaturated(state, false);
}
BENCHMARK(BM_StageStepSaturatedIdle)->Unit(benchmark::kMicrosecond);

}  // namespace
