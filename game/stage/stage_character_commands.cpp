// The commands that change the map and load and create the players and the enemy sets.
#include <algorithm>
#include <vector>

#include "game/objects/character.h"
#include "game/objects/character_stats.h"
#include "game/stage/stage_action_starts.h"
#include "game/stage/stage_book.h"
#include "game/stage/stage_command_host.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_field.h"
#include "game/stage/stage_groups.h"
#include "game/stage/stage_host.h"
#include "game/stage/stage_spawn.h"
#include "game/stage/stage_tables.h"

namespace {

// The row the running stage mode plays; null without one.
const LStageRow* currentStageRow() {
    return runningStageRow();
}

constexpr int kPlayerKeep = 4;
constexpr int kVersusPlayerBehaviour = 7, kQuestPlayerBehaviour = 9;
// Fractions of 255: about 0.125 for versus play and 0.314 otherwise.
constexpr float kVersusAggression = 32 / 255.0f, kQuestAggression = 80 / 255.0f;

bool versusPlay() {
    const int t = stageHost().playType();
    return t >= 12 && t <= 14;
}

// Starts the load on its first run and polls the host on later ones. Without a ready area it
// finishes at once and loads nothing; an unknown scene still goes to the host, with a null path.
class LCmd_CHANGE_MAP final : public LCmd {
public:
    explicit LCmd_CHANGE_MAP(int scene) : scene_(scene) {}
    void execute() override {
        LStageCommandHost& host = stageCommandHost();
        if (phase_ == 1) {
            done_ = host.mapLoadFinished();
            return;
        }
        if (!stageField().areaReady) {
            done_ = true;
            return;
        }
        const LSceneRow* row = sceneRow(scene_);
        host.beginMapLoad(row ? row->mapPath : nullptr);
        phase_ = 1;
    }

private:
    int phase_ = 0;
    int scene_;
};

// Loads, then from the next step on waits until the cache has nothing pending.
class LCmd_LOAD_PLAYER_CHARA final : public LCmd {
public:
    void execute() override {
        LStageHost& host = stageHost();
        if (phase_ == 1) {
            done_ = !host.characterLoadPending();
            return;
        }
        // The order picks the resource slot, so members with orders 0 to 3 do not replace each
        // other's resources.
        for (const LStagePartyEntry& e : stageCommandHost().party())
            host.loadCharacterResource(partyResourceSlot(e.order), e.characterId, e.colour,
                                       kPlayerKeep, e.textureType);
        phase_ = 1;
    }

private:
    int phase_ = 0;
};

// Requests the area's preloads on the first run, then waits while any character load is pending.
// An unknown area requests nothing but still goes through the waiting step.
class LCmd_LOAD_ENEMYSET_CHARA final : public LCmd {
public:
    explicit LCmd_LOAD_ENEMYSET_CHARA(int area) : area_(area) {}
    void execute() override {
        LStageHost& host = stageHost();
        if (phase_ == 1) {
            done_ = !host.characterLoadPending();
            return;
        }
        if (const LAreaRow* row = areaRow(area_))
            for (const LAreaPreload& p : row->preloads)
                if (p.typeId)
                    host.loadCharacterResource(LStageHost::kKeyedResourceSlot, p.typeId, p.colour,
                                               p.keep, p.textureType);
        phase_ = 1;
    }

private:
    int phase_ = 0;
    int area_;
};

class LCmd_CREATE_ENEMYSET_CHARA final : public LCmd {
public:
    explicit LCmd_CREATE_ENEMYSET_CHARA(int area) : area_(area) {}
    void execute() override;

private:
    int phase_ = 0;
    int area_;
};

// The first run changes the music and the second creates the enemies, so the two fall in different
// steps. A stage flagged silent fades the music out instead of starting the area's own. An unknown
// area leaves the music alone on a stage that is not silent, and creates nothing.
void LCmd_CREATE_ENEMYSET_CHARA::execute() {
    const LAreaRow* row = areaRow(area_);
    LStageCommandHost& host = stageCommandHost();
    if (phase_ == 0) {
        const LStageRow* stage = currentStageRow();
        if (stage && (stage->flags & kStageSilent))
            host.fadeOutMusic(LStageCommandHost::kMusicFadeFrames);
        else if (row)
            host.changeMusic(row->bgm);
        phase_ = 1;
        return;
    }
    done_ = true;
    if (!row) return;
    for (const LSpawnPlacement& p : row->placements) {
        if (!p.spawnKind) continue;
        // The enemy just created uses up one of the placement's respawns: 3 adds 2 to the budget,
        // 1 adds 0. The cast to int comes before the subtraction, so 0 gives -1 instead of
        // wrapping. A failed spawn or no running mode adds nothing.
        if (spawnFromPlacement(p) && stageModeRunning())
            host.addRespawnBudget(p.typeId, int(p.respawns) - 1);
    }
}

void createPlayer(const LStagePartyEntry& e, const LPlayerStart& start) {
    const LLaneTable& lanes = stageField().lanes;
    LSpawnRequest r;
    r.kind = kSpawnPlayer;
    r.typeId = e.characterId;
    r.colour = e.colour;
    r.nonPlayerTeam = e.remote;
    // A lane beyond the table falls back to the last one: lane 5 of 3 lanes uses index 2. The
    // table must hold at least one lane.
    r.position = {start.x, 0, lanes.depths[std::min<int>(start.lane, lanes.count - 1)]};
    r.facingLeft = start.facingLeft;
    r.level = e.level;
    r.controller = e.controller;
    r.team = e.order;
    LCharacter* c = spawnCharacter(r);
    if (!c) return;
    // Multiplies the scale the spawn gave the character, so the entry's scale is relative to it.
    c->scale = {c->scale.x * e.scale, c->scale.y * e.scale, c->scale.z * e.scale};
    c->equipment = e.equipment;
    setupPlayerStats(*c);
    // A remote member gets AI settings only while the host is online, with separate values for
    // versus play and other play.
    if (e.remote && stageCommandHost().isOnline()) {
        const bool versus = versusPlay();
        setStageAiBehaviour(*c, versus ? kVersusPlayerBehaviour : kQuestPlayerBehaviour);
        setStageAiAggression(*c, versus ? kVersusAggression : kQuestAggression);
    }
}

// Does all its work in one run. The old players are released before the new ones are created, but
// just when the area is ready and a stage runs; otherwise they stay untouched.
class LCmd_CREATE_STAGE_PLAYER_CHARA final : public LCmd {
public:
    void execute() override {
        done_ = true;
        const LStageRow* stage = currentStageRow();
        if (!stageField().areaReady || !stage) return;
        releasePlayerCharacters(stageGroups());
        const std::span<const LStagePartyEntry> party = stageCommandHost().party();
        // Sorting needs a copy: the span is read-only, and its storage may be rebuilt by the next
        // party() call.
        std::vector<LStagePartyEntry> ordered(party.begin(), party.end());
        // The place in this order is the member number for playerStartIndex(), so it must not
        // depend on how the host lists the party; members of equal order keep the host's sequence.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.order < b.order; });
        const std::int32_t seed = stageCommandHost().sharedRandomSeed();
        const int size = int(ordered.size());
        for (int i = 0; i < size; ++i)
            createPlayer(ordered[i], stage->playerStarts[playerStartIndex(i, size, seed)]);
    }
};

}  // namespace

// Rotates the members over the starts by the seed. A party of 4 with seed -6 has magnitude 6 and
// rotation 2, so members 0 to 3 get 2, 3, 0 and 1. The last modulo keeps the result within the
// start table, so a party larger than the table shares starts. An empty party or negative member
// gives 0.
int playerStartIndex(int member, int partySize, std::int32_t seed) {
    if (partySize <= 0 || member < 0) return 0;
    // |seed| taken unsigned: the most negative seed has no positive twin.
    const std::uint32_t magnitude = seed < 0 ? 0u - std::uint32_t(seed) : std::uint32_t(seed);
    const std::uint32_t size = std::uint32_t(partySize);
    const std::uint32_t r = magnitude % size;
    return int((r + std::uint32_t(member) % size) % size % kPartyStartCount);
}

// Orders outside 0 to 3 share the keyed slot that enemy preloads also use.
int partyResourceSlot(int order) {
    return order >= 0 && order < 4 ? order : LStageHost::kKeyedResourceSlot;
}

void queueChangeMap(int sceneRow) {
    stageCommands().push(std::make_unique<LCmd_CHANGE_MAP>(sceneRow));
}

void queueLoadPlayerChara() {
    stageCommands().push(std::make_unique<LCmd_LOAD_PLAYER_CHARA>());
}

// The command creates the players without checking for pending loads; the waiting is done by the
// one from queueLoadPlayerChara(), which therefore belongs before it.
void queueCreateStagePlayerChara() {
    stageCommands().push(std::make_unique<LCmd_CREATE_STAGE_PLAYER_CHARA>());
}

void queueLoadEnemySetChara(int areaRow) {
    stageCommands().push(std::make_unique<LCmd_LOAD_ENEMYSET_CHARA>(areaRow));
}

// Likewise relies on queueLoadEnemySetChara() for the same area having been queued first.
void queueCreateEnemySetChara(int areaRow) {
    stageCommands().push(std::make_unique<LCmd_CREATE_ENEMYSET_CHARA>(areaRow));
}
