// The sample stage in a fight, for the benchmarks that time a fixed step of stage play or
// measure another per-frame cost beside it: the stage mode's whole update with 4 fighters and a
// number of enemies, every character running the common actions over a fixed animation source,
// the fighters' pads walking them about and attacking, each character entering its boxes every
// step as its frame boxes would.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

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

namespace bench_stage_fight {

// Every animation 12 frames, all looping, or (for the real action sets, whose actions end with
// their animations) only the standing, walking and running ones.
class FixedAnimeSource : public LAnimeSource {
public:
    explicit FixedAnimeSource(bool actionsEnd = false) : actionsEnd_(actionsEnd) {}
    bool hasFrameTable() const override { return true; }
    int frameCount(std::uint16_t) const override { return 12; }
    bool isLooping(std::uint16_t id) const override {
        if (!actionsEnd_) return true;
        constexpr std::uint16_t kLooping[] = {20, 110, 420, 610, 620, 820, 920};
        return std::find(std::begin(kLooping), std::end(kLooping), id) != std::end(kLooping);
    }
    std::uint16_t frameId(std::uint16_t animId, int frame, std::uint16_t) const override {
        return std::uint16_t(animId * 16 + frame);
    }
    bool loadImage(int, std::uint16_t, const LPalette4444&) override { return true; }

private:
    bool actionsEnd_;
};

inline bool noOp(LCharacter&) {
    return false;
}

// The common actions as a type's operations.
inline constexpr LCharaTypeOps kCommonOps = {{commonCharacterProcess, commonActionHandler,
                                              mapCharacterInput, checkCommonMoveInput, noOp, noOp,
                                              noOp, noOp, noOp}};

// realTypes: characters keep their type's operations; a type not built yet runs the common ones.
class BenchHost : public LStageHost {
public:
    explicit BenchHost(bool realTypes = false)
        : realTypes_(realTypes), source(makeRef<FixedAnimeSource>(realTypes)) {}

    bool realTypes_;
    RRef<FixedAnimeSource> source;

    int playType() const override { return 1; }
    int localPlayerSlot() const override { return 0; }
    void loadCharacterResource(int, int, int, int, int) override {}
    bool characterLoadPending() override { return false; }
    bool hasCharacterResource(int, int) const override { return true; }
    void bindCharacterAnimation(LCharacter& c) override {
        c.animePlayer.bind(source, nullptr);
        if (!realTypes_ || c.typeOps->ops[0] == noCharaOp) c.typeOps = &kCommonOps;
    }
    void setupCamera(int) override {}
};

// The stage's services besides its host and the common actions' services, as the tests'
// stand-ins: an offline game where nothing is loaded, saved or shown.
struct BenchServices {
    BenchServices() {
        setStageRecordHost(&records);
        setStageModeServices(&services);
        setStageCommandHost(&commands);
    }
    ~BenchServices() {
        setStageRecordHost(nullptr);
        setStageModeServices(nullptr);
        setStageCommandHost(nullptr);
    }
    BenchServices(const BenchServices&) = delete;
    BenchServices& operator=(const BenchServices&) = delete;

    LStageRecordHostStandIn records;
    LStageModeServicesStandIn services;
    LStageCommandHostStandIn commands;
    ActionServicesStandIn actions;
};

// Each character enters its body, push and (every sixth step) attack boxes as its frame boxes
// would.
inline void enterCharacterBoxes(const std::vector<ObjectHandle>& characters, int steps) {
    HitPools& pools = stageWorld().hits;
    for (ObjectHandle h : characters) {
        const LCharacter* c = asCharacter(lookupObject(h));
        if (!c) continue;
        const LVec3 centre{c->position.x, c->position.y + 0.9f, c->position.z};
        pools.body.add({h, centre, {0.4f, 0.9f, 0.5f}, 0});
        pools.push.add({h, centre, {0.3f, 0.9f, 0.4f}, 0, 0});
        if ((steps + int(h)) % 6 != 0) continue;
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

// The characters whose received-hit records show a hit or a push after the last step: the boxes
// did meet.
inline int countContacts(const std::vector<ObjectHandle>& characters) {
    int n = 0;
    for (ObjectHandle h : characters)
        if (const LCharacter* c = asCharacter(lookupObject(h)))
            for (const LReceivedHit& r : c->records)
                if (r.contactBits & (kContactHit | kContactWasHit | kContactPush)) ++n;
    return n;
}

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
        enterCharacterBoxes(characters_, steps_);
        mode_->update();
        ++steps_;
    }
    std::size_t characterCount() const { return characters_.size(); }
    int contacts() const { return countContacts(characters_); }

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
    BenchHost host_;
    BenchServices services_;
    std::unique_ptr<LGameMode_stage> mode_;
    std::vector<ObjectHandle> characters_;
    int steps_ = 0;
};

}  // namespace bench_stage_fight
