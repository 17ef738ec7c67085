/*
 * Runs characters in a small world without the real stage, from scripted pads and made-up
 * animation clips. The constructor installs services, recorders and clips in globals, so one
 * harness lives at a time, and the destructor takes them out again. Tests spawn characters and
 * queue keys per slot; step() then feeds the pads, updates the objects, resolves hits and stores a
 * trace line and a state hash. Computer characters get their turn through the think hook during
 * the update, and sounds and effects come back as text records stamped with the step number.
 */
#include "support/fight_harness.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>

#include "engine/core/util/random.h"
#include "game/actions/action_local.h"
#include "game/actions/ai_control.h"
#include "game/actions/common_actions.h"
#include "game/objects/anime_source.h"
#include "game/objects/character_services.h"
#include "game/objects/display_node.h"
#include "game/objects/game_random.h"
#include "game/objects/hit_pools.h"
#include "game/objects/hit_resolver.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_world.h"
#include "game/objects/target_search.h"
#include "support/action_services_stand_in.h"
#include "tools/content/rbox_writer.h"

namespace {

// Frame counts of the common actions' animations.
constexpr std::pair<std::uint16_t, int> kCommonClips[] = {
    {110, 30},  {310, 6},   {420, 24},  {610, 4},   {620, 12},  {630, 6},   {640, 6},   {710, 3},
    {720, 10},  {730, 4},   {740, 4},   {810, 4},   {820, 8},   {830, 4},   {910, 4},   {920, 8},
    {930, 4},   {1010, 4},  {1020, 40}, {1030, 6},  {1040, 40}, {1050, 4},  {1410, 10}, {2710, 20},
    {2715, 20}, {3210, 4},  {3220, 30}, {3230, 6},  {3240, 4},  {5110, 12}, {5120, 8},  {5210, 12},
    {5220, 8},  {5410, 12}, {5420, 8},  {5510, 12}, {5520, 8},  {5710, 12}, {5720, 8},  {5810, 20},
    {5820, 20}, {5830, 10}, {5840, 10}, {5850, 20}, {5860, 20}, {5870, 12}, {5910, 20}, {5920, 20},
    {5930, 10}, {5940, 10}, {5950, 20}, {5960, 20}, {5970, 12}, {6010, 10}, {7110, 12}, {7210, 20},
    {7230, 20}, {7310, 20}, {7330, 20}};
// Each number here also stands in kCommonClips; the constructor sets the loop flag through the
// map's operator[], which would otherwise create a clip without its frame count.
constexpr std::uint16_t kLoopingCommon[] = {110,  420,  620,  720,  1020, 1040, 3220, 5810,
                                            5820, 5830, 5840, 5910, 5920, 5930, 5940};

// One source serves all characters of the harness. An animation without a clip has 0 frames and
// does not loop.
class FightAnimeSource : public LAnimeSource {
public:
    std::map<std::uint16_t, FightClip> clips;

    bool hasFrameTable() const override { return true; }
    int frameCount(std::uint16_t id) const override {
        auto it = clips.find(id);
        return it == clips.end() ? 0 : it->second.frames;
    }
    bool isLooping(std::uint16_t id) const override {
        auto it = clips.find(id);
        return it != clips.end() && it->second.loop;
    }
    std::uint16_t frameId(std::uint16_t animId, int frame, std::uint16_t) const override {
        // Frame 2 of animation 310 is 312. Numbers of long clips can meet others: frame 10 of 1020
        // is 1030, also frame 0 of 1030.
        return std::uint16_t(animId + frame);
    }
    bool loadImage(int, std::uint16_t, const LPalette4444&) override { return true; }
};

std::vector<std::uint8_t> attackRecord() {
    std::array<std::uint8_t, 20> r{};
    r[3] = 4;   // hit-stop frames
    r[5] = 1;   // attack on
    r[6] = 90;  // forward
    const float force = 0.3f;
    std::uint32_t bits;
    std::memcpy(&bits, &force, 4);
    // Writes the float's bits low byte first by shifting, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) r[8 + i] = std::uint8_t(bits >> (8 * i));
    r[12] = 10;          // reaction frames
    r[14] = r[16] = 20;  // power
    return rboxAttackPayload(r);
}

// Shared tracks: 0 the body box, 1 the attack box, 2 the guard box (the body box as kind 2).
// Shared entries: 0 the body box, 1 no attack box for 4 frames, 2 the attack box for 5 frames,
// 3 no box to the end, 4 the attack record for 5 frames, 5 no event to the end.
RboxContent clipBoxes(const std::map<std::uint16_t, FightClip>& clips) {
    RboxContent c;
    c.boxes = {{0, 0.95f, 0, 0.4f, 0.95f, 0.3f}, {0.9f, 1.0f, 0, 0.7f, 0.5f, 0.5f}};
    // Entries 1 and 3 name the same box as entry 2; the 0x8000 in their duration is what makes
    // them stretches without a box.
    c.entries = {{0x7fff, rboxBoxesPayload({0})},
                 {0x8000 | 4, rboxBoxesPayload({1})},
                 {5, rboxBoxesPayload({1})},
                 {0x8000 | 0x7ff, rboxBoxesPayload({1})},
                 {5, attackRecord()},
                 {0x7fff, {7, 0}}};
    // Each track is a kind and the entries it plays in order. The attack track plays 1, 2, 3: 4
    // frames without a box, 5 with it, then none.
    c.tracks = {{3, {0}}, {1, {1, 2, 3}}, {2, {0}}};
    for (const auto& [id, clip] : clips) {
        std::vector<std::uint16_t> tracks = {0};
        if (clip.attack) tracks.push_back(1);
        if (clip.guard) tracks.push_back(2);
        std::vector<std::uint16_t> events;
        // Adds an entry of the clip's own and returns its index; the first one after the six
        // shared entries is 6.
        auto entry = [&c](std::uint16_t duration, std::vector<std::uint8_t> payload) {
            c.entries.push_back({duration, std::move(payload)});
            return std::uint16_t(c.entries.size() - 1);
        };
        int at = 0;
        if (clip.attack) {
            // Four empty frames and then the shared attack record for 5 put the record on frames 4
            // to 8, the same frames as the attack box. The next event can start at frame 9.
            events.push_back(entry(4, {7, 0}));
            events.push_back(4);
            at = 9;
        }
        // The window opens at windowFrom, with an empty entry filling the gap: in an attack clip a
        // windowFrom of 12 adds 3 frames after frame 9. A windowFrom of 9 or less there opens it
        // at 9, after the attack record.
        if (clip.windows) {
            if (clip.windowFrom > at)
                events.push_back(entry(std::uint16_t(clip.windowFrom - at), {7, 0}));
            events.push_back(entry(0x7fff, rboxPermissionPayload(clip.windows)));
        } else {
            events.push_back(5);
        }
        // Every clip gets an event track of its own, numbered from 3 because the shared tracks
        // take 0 to 2.
        c.tracks.push_back({9, events});
        tracks.push_back(std::uint16_t(c.tracks.size() - 1));
        c.animations.push_back({id, std::uint16_t(clip.frames), tracks});
    }
    return c;
}

// The harness in use (one at a time) and its clips.
FightHarness* gHarness = nullptr;
// Bound to each character by harnessInit; the destructor drops both references once the world is
// released.
RRef<FightAnimeSource> gFightSource;
RRef<RMemBlock> gFightBoxes;

}  // namespace

struct FightRecorder : LNoPresentation, LActionServicesStandIn {
    void note(std::string what) {
        // step() raises the count only at its end, so what happens during step 7 is stamped 7,
        // like that step's trace line.
        if (gHarness) gHarness->records_.push_back({gHarness->stepCount_, std::move(what)});
    }
    void playFrameSoundCue(const LDisplay&, int kind, int id) override {
        note("cue " + std::to_string(kind) + " " + std::to_string(id));
    }
    void playSoundEffect(int id) override { note("sound " + std::to_string(id)); }
    void shakePoint(const LVec3&) override { note("effect shake"); }
};

namespace {

FightRecorder gRecorder;

// The world's effects, recorded instead of shown: hit bursts and guard marks by what they were.
LEffectHooks recordingEffects() {
    LEffectHooks hooks = silentEffectHooks();
    // Gives texts such as "hit 0 2", attribute then strength, which recordCount() must be given
    // exactly.
    hooks.hitBurst = [](int attribute, int strength, const LVec3&, float) {
        gRecorder.note("hit " + std::to_string(attribute) + " " + std::to_string(strength));
    };
    hooks.guardMark = [](const LVec3&, bool, int) { gRecorder.note("guard"); };
    return hooks;
}

// The init table holds plain functions that carry no data, so the type number is a template
// argument and the row is looked up in the current harness. The clips are bound after the row's
// own setUp, so they are the last binding made here.
template <int Id>
void harnessInit(LCharacter& c) {
    if (!gHarness) return;
    const LCharaTypeRow& row = gHarness->table()[Id];
    if (row.setUp) row.setUp(c);
    c.animePlayer.bind(gFightSource, gFightBoxes);
}

// Makes one init per type number in ascending order, so that entry n sets up type n.
template <std::size_t... Ids>
constexpr LCharaTypeInitTable makeInits(std::index_sequence<Ids...>) {
    return {harnessInit<int(Ids)>...};
}
constexpr LCharaTypeInitTable kHarnessInits =
    makeInits(std::make_index_sequence<kCharaTypeIdCount>());

// When the think wrote nothing, the computer walks toward its target while it is more than 2
// away or off its lane, as the stage's computer behaviour goes on with its own movement.
void approachTarget(LCharacter& c) {
    const LCharacter* target = asCharacter(lookupObject(c.ai.aiTarget));
    // Keys written by the think win: with any of them set, no walking is added.
    if (!target || c.pad.pressed != 0 || c.pad.held != 0) return;
    // A target 3 to the right on the same lane holds only RIGHT. One 1.5 to the left and 1 lower
    // in z holds only DOWN, since 1.5 is within the 2 allowed.
    const float dx = target->position.x - c.position.x, dz = target->position.z - c.position.z;
    if (dx > 2) c.pad.held |= KEY_RIGHT;
    if (dx < -2) c.pad.held |= KEY_LEFT;
    if (dz >= 1) c.pad.held |= KEY_UP;
    if (dz <= -1) c.pad.held |= KEY_DOWN;
}

// The computer's target as the stage's computer behaviour keeps it: a target that is gone,
// defeated or on the character's own team gives way to the first live player-driven character
// (controller 0-3) of another team, and, in fights without one, to the nearest opponent.
ObjectHandle stageTarget(const LCharacter& c) {
    const LCharacter* kept = aiTargetIfAlive(c.ai.aiTarget);
    if (kept && kept->team != c.team) return kept->handle;
    // Goes in spawn order, so the earliest spawned player that fits is taken, not the nearest.
    for (int i = 0; gHarness && i < gHarness->characterCount(); ++i) {
        const LCharacter* p = gHarness->character(i);
        if (p && p->controller <= kControllerLastPlayer && p->hp > 0 && p->team != c.team)
            return p->handle;
    }
    return findNearestTarget(c.currentTeam, c.position, {1e6f, 1e6f, 1e6f});
}

// Every step is each computer character's turn: the pad is cleared, the target kept or picked
// again as the stage does (a think may clear it by its own rules), and the think runs.
void everyStepThink(LCharacter& c) {
    // Cleared first, so that approachTarget() sees only keys from this step's think and not those
    // of the step before.
    c.pad = {};
    c.ai.aiTarget = stageTarget(c);
    c.typeOps->run(kOpComputerThink, c);
    approachTarget(c);
}

// FNV-1a over 64-bit values, eight bytes each with the low byte first. Order counts, so the same
// values added in another order give another hash.
class Hasher {
public:
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) hash_ = (hash_ ^ ((v >> (8 * i)) & 0xff)) * 0x100000001b3ull;
    }
    void addFloat(float f) {
        // Hashes the exact bits, so the smallest drift in a position shows, and 0.0 and -0.0
        // differ.
        std::uint32_t bits;
        std::memcpy(&bits, &f, 4);
        add(bits);
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

FightClip defaultFightClip(std::uint16_t anim) {
    FightClip clip;
    clip.id = anim;
    // Families 2 to 4 attack when the last two digits are 10, 30, 50, 70 or 90. So 2310 attacks
    // (10 % 20 is 10), 2320 does not (20 % 20 is 0), and 5110 does not for its family.
    const int family = anim / 1000, ten = anim % 100;
    clip.attack = family >= 2 && family <= 4 && ten % 20 == 10;
    return clip;
}

FightHarness::FightHarness(std::span<const LCharaTypeRow> rows, std::vector<FightClip> overrides) {
    table_ = mergeCharaTypeRows(rows, {});
    world.seed(1);
    world.setView(&stage);
    // The resets come before the installs below, which they would otherwise undo.
    resetHitPools();
    resetCharacterServices();
    installCommonActions();
    FlatField::installServices();
    characterServices().characterAiThink = everyStepThink;
    setObjectPresentation(&gRecorder);
    setActionServices(&gRecorder);
    world.installEffectHooks(recordingEffects());
    // Must be set before the first spawn, because harnessInit does nothing without a harness.
    gHarness = this;
    setCharaTypeInits(&kHarnessInits);  // characters made by characters (summons) are its types

    gFightSource = makeRef<FightAnimeSource>();
    auto& clips = gFightSource->clips;
    // Clips are laid down in three layers: the common ones, then defaults for start animations
    // that have none yet, then the test's overrides.
    for (const auto& [id, frames] : kCommonClips) clips[id] = {id, frames, false, false, 0, 0};
    for (std::uint16_t id : kLoopingCommon) clips[id].loop = true;
    for (const LCharaTypeRow& row : table_)
        for (const LStart* start : row.starts)
            if (start && !clips.count(start->anim))
                clips[start->anim] = defaultFightClip(start->anim);
    // An override replaces the whole clip, not single fields; of two with one number the later
    // wins.
    for (const FightClip& clip : overrides) clips[clip.id] = clip;
    // Frame counts, boxes and windows are written into the block here, so the clips must be final
    // by now.
    const std::vector<std::uint8_t> bytes = writeRbox(clipBoxes(clips));
    gFightBoxes = RMemBlock_heap::create(bytes.size());
    std::copy(bytes.begin(), bytes.end(), gFightBoxes->data());
}

FightHarness::~FightHarness() {
    // Released first, while the services, the recorder and the clips that its objects use are
    // still in place.
    world.release();
    resetCharacterServices();
    resetHitPools();
    setObjectPresentation(nullptr);
    setActionServices(nullptr);
    setCharaTypeInits(nullptr);
    gFightSource = nullptr;
    gFightBoxes = nullptr;
    gHarness = nullptr;
}

LCharacter& FightHarness::spawn(int typeId, std::uint8_t controller, std::uint16_t team, float x,
                                int lane, bool facingLeft) {
    const ObjectHandle h = createCharacterById(
        typeId, 0, controller, team, 0, x, 0, stage.laneDepth(lane), facingLeft, 10, kHarnessInits);
    // Keeps the handle instead of a pointer, since the character may go away during the fight. The
    // action list added next to it shares its index.
    characters_.push_back(h);
    actionLists_.emplace_back();
    LCharacter* c = asCharacter(lookupObject(h));
    // Puts the character on the ground from the start, before a first update could find that out.
    c->contactFlags |= kContactOnGround | kContactCollision;
    return *c;
}

LCharacter* FightHarness::character(int index) const {
    return asCharacter(lookupObject(characters_[std::size_t(index)]));
}

void FightHarness::press(int slot, KeyBits keys) {
    hold(slot, keys, 1);
}

void FightHarness::hold(int slot, KeyBits keys, int steps) {
    auto& script = scripts_[std::size_t(slot)];
    // A script is indexed by step number. At step 10 a script of 4 entries is filled with empty
    // steps up to 10, so the keys begin with the next step; a script that already reaches further
    // gets them queued behind.
    if (script.size() < std::size_t(stepCount_)) script.resize(std::size_t(stepCount_), 0);
    for (int i = 0; i < steps; ++i) script.push_back(keys);
}

void FightHarness::idle(int slot, int steps) {
    // Queued as real steps without keys, so presses added afterwards wait until they have passed.
    hold(slot, 0, steps);
}

void FightHarness::command(int slot, std::vector<KeyBits> directions, KeyBits button) {
    // The last direction is held again together with the button: DOWN, RIGHT with A takes three
    // steps, DOWN, RIGHT, RIGHT+A. Without directions it is the button alone for one step.
    for (KeyBits d : directions) press(slot, d);
    press(slot, directions.empty() ? button : directions.back() | button);
}

void FightHarness::randomPad(int slot, std::uint32_t seed, int steps) {
    static constexpr KeyBits kKeys[] = {0,        KEY_A,     KEY_B,    KEY_Y,
                                        KEY_LEFT, KEY_RIGHT, KEY_DOWN, KEY_UP};
    RRandomXor32 random;
    random.seed(seed);
    for (int i = 0; i < steps; ++i) {
        KeyBits held = 0;
        // Two draws are joined, so a step holds no key, one or two; LEFT and RIGHT may come
        // together. The same seed gives the same script.
        for (int k = 0; k < 2; ++k) held |= kKeys[random.nextInt() % 8];
        press(slot, held);
    }
}

void FightHarness::step() {
    for (std::size_t slot = 0; slot < 4; ++slot) {
        auto& script = scripts_[slot];
        // A slot whose script has run out holds nothing.
        const KeyBits held =
            std::size_t(stepCount_) < script.size() ? script[std::size_t(stepCount_)] : 0;
        stage.holdPad(int(slot), held);
    }
    updateAllObjects();
    // Hits are resolved after all objects moved, and the trace and hash below are taken after
    // both, so they show the step's result.
    resolveHits();
    std::string line = std::to_string(stepCount_) + ":";
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        const LCharacter* c = character(int(i));
        // A character that is gone keeps its place in the line, so the others stay in the same
        // column.
        if (!c) {
            line += " -;";
            continue;
        }
        auto& list = actionLists_[i];
        // Only changes are listed: 110, 110, 2310, 110 over four steps becomes 110, 2310, 110. An
        // action that starts and ends within one step is not seen.
        if (list.empty() || list.back() != c->actionNumber) list.push_back(c->actionNumber);
        line += " " + std::to_string(c->actionNumber) + " " + std::to_string(c->animId) + " " +
                std::to_string(c->frameInfo.frameIndex) + " " + std::to_string(c->position.x) +
                " " + std::to_string(c->position.y) + ";";
    }
    trace_.push_back(line);
    hashes_.push_back(stateHash());
    ++stepCount_;
}

void FightHarness::run(int steps) {
    for (int i = 0; i < steps; ++i) step();
}

bool FightHarness::runUntil(const std::function<bool()>& done, int max) {
    for (int i = 0; i < max; ++i) {
        // Asked before each step, so a condition that already holds runs no step; the last
        // question comes after step number max.
        if (done()) return true;
        step();
    }
    return done();
}

void FightHarness::pressStep(int slot, KeyBits keys) {
    press(slot, keys);
    step();
}

bool FightHarness::mashTo(const LCharacter& c, int action, KeyBits button, int max) {
    for (int i = 0; i < max; ++i) {
        if (c.actionNumber == action) return true;
        // One step pressed and two released, so that each press is a new one and not a held
        // button. The character must be driven by pad slot 0 to 3, the slots step() reads.
        if (i % 3 == 0) press(c.controller, button);
        step();
    }
    return false;
}

int FightHarness::recordCount(const std::string& what) const {
    return int(std::count_if(records_.begin(), records_.end(),
                             [&](const FightRecord& r) { return r.what == what; }));
}

int FightHarness::liveNamed(const char* name) const {
    int n = 0;
    // Counts what is in the world's list without looking at the dead mark, which liveShots() does
    // check.
    for (LObject* o = world.objects.head; o; o = o->next) n += std::strcmp(o->name, name) == 0;
    return n;
}

int FightHarness::liveOfKind(ObjectKind kind) const {
    int n = 0;
    for (LObject* o = world.objects.head; o; o = o->next) n += o->kind() == kind;
    return n;
}

std::uint64_t FightHarness::runHash() const {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    // Folds the step hashes in order, so two runs agree only if their steps do, short of a hash
    // collision.
    for (std::uint64_t step : hashes_) hash = (hash ^ step) * 0x100000001b3ull;
    return hash;
}

bool containsRun(const std::vector<int>& list, const std::vector<int>& run) {
    // The run must be unbroken: 1, 2, 3, 4 contains 2, 3 but not 2, 4.
    return std::search(list.begin(), list.end(), run.begin(), run.end()) != list.end();
}

bool containsActionFrom(const std::vector<int>& list, int first) {
    return std::any_of(list.begin(), list.end(), [first](int a) { return a >= first; });
}

void readyHandlerCall(LCharacter& c, bool air, KeyBits held, KeyBits pressed, int command) {
    c.contactFlags = air ? kContactCollision : kContactCollision | kContactOnGround;
    // Clears the done mark of all commands first, so that only the one asked for can start
    // something; -1 leaves none.
    for (CommandRecord& r : c.commands) r.done = 0;
    if (command >= 0) c.commands[std::size_t(command)].done = 1;
    c.pad = {held, pressed, 0};
}

std::vector<KeyBits> walkThen(KeyBits side, KeyBits last) {
    // Gives nine steps: eight of the side alone, then the last keys, which hold the side only if
    // they include it.
    std::vector<KeyBits> steps(8, side);
    steps.push_back(last);
    return steps;
}

std::vector<ObjectHandle> liveShots(const LStageWorld& world,
                                    const std::vector<ObjectHandle>& before) {
    std::vector<ObjectHandle> shots;
    for (const LObject* o = world.objects.head; o; o = o->next) {
        if ((o->kind() != ObjectKind::Shot && o->kind() != ObjectKind::Shot2) || o->dead) continue;
        // Shots whose handles were listed before are left out, so a list taken ahead of a move
        // leaves just the shots that came since.
        if (std::find(before.begin(), before.end(), o->handle) == before.end())
            shots.push_back(o->handle);
    }
    return shots;
}

FightDuel FightHarness::computerAgainstDummy(int cpuType, float cpuX, int dummyType, float dummyX,
                                             int lane) {
    // The dummy is spawned first, so in a fresh harness it is character 0 and the computer
    // character 1. They are on teams 2 and 3, which lets stageTarget() keep the dummy as target
    // while it lives.
    LCharacter& dummy = spawn(dummyType, kControllerNone, 2, dummyX, lane, true);
    LCharacter& cpu = spawn(cpuType, 5, 3, cpuX, lane, false);
    cpu.ai.aiTarget = dummy.handle;
    cpu.ai.aggressiveness = 1;
    return {dummy, cpu};
}

std::vector<int> FightHarness::actions(int index) const {
    return actionLists_[std::size_t(index)];
}

std::uint64_t FightHarness::stateHash() const {
    Hasher h;
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        const LCharacter* c = character(int(i));
        if (!c) {
            // A missing character still adds a value, so the ones after it keep their place in the
            // hash.
            h.add(0);
            continue;
        }
        // Packs four values into one word, from bits 0, 16, 32 and 48.
        h.add(c->actionNumber | std::uint64_t(c->animId) << 16 |
              std::uint64_t(c->frameInfo.frameIndex) << 32 |
              std::uint64_t(std::uint16_t(c->actionFrame)) << 48);
        for (std::int32_t w : {c->work.word, c->work.word2, c->work.float1, c->work.float2})
            h.add(std::uint32_t(w));
        h.add(c->connectLatch | std::uint64_t(c->comboStep) << 16 |
              std::uint64_t(c->charaFlags) << 24 | std::uint64_t(c->contactFlags) << 32);
        for (float f : {c->position.x, c->position.y, c->position.z, c->velocity.x, c->velocity.y,
                        c->velocity.z})
            h.addFloat(f);
        // Cut to 16 bits first, because a negative hp would otherwise spread its sign over the
        // bits of the held keys.
        h.add(std::uint64_t(std::uint16_t(c->hp)) | std::uint64_t(c->pad.held) << 16);
        // Half-entered commands count too: they change what later steps do although the trace line
        // does not show them.
        for (const CommandRecord& r : c->commands) h.add(r.step | r.frames << 8 | r.done << 16);
    }
    return h.value();
}
