/*
 * Runs characters through scripted steps on a test stage and records each step as a line of text,
 * which can be held against a stored golden file. The constructor resets the global object world,
 * hit pools and services, then installs the actions and the computer's think; the destructor
 * clears them again, so only one Arena can be in use at a time. Spawned characters get one shared
 * set of made-up animations and boxes and an op table whose button slots start the attacks. A step
 * feeds the pads from the scripts, updates the objects, resolves the hits and then writes the
 * trace.
 */
#include "arena.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "game/actions/action_local.h"
#include "game/actions/action_numbers.h"
#include "game/actions/action_starts.h"
#include "game/actions/common_actions.h"
#include "game/objects/character_services.h"
#include "game/objects/hit_pools.h"
#include "game/objects/object_factory.h"
#include "game/objects/object_test_support.h"
#include "game/objects/object_update.h"
#include "game/objects/stage_world.h"
#include "game/objects/target_search.h"
#include "tools/content/rbox_writer.h"

namespace {

// Each row feeds both the animation source and the box data, so the frame counts of the two agree.
struct AnimRow {
    std::uint16_t id;
    int frames;
    bool loop;
};

// Frame counts of the animations the common actions show.
constexpr AnimRow kAnims[] = {
    {110, 30, true},   {310, 6, false},   {420, 24, true},   {610, 4, false},   {620, 12, true},
    {630, 6, false},   {640, 6, false},   {710, 3, false},   {720, 10, true},   {730, 4, false},
    {740, 4, false},   {810, 4, false},   {820, 8, false},   {830, 4, false},   {910, 4, false},
    {920, 8, false},   {930, 4, false},   {1010, 4, false},  {1020, 40, true},  {1030, 6, false},
    {1040, 40, true},  {1050, 4, false},  {1410, 10, false}, {2010, 16, false}, {2020, 8, false},
    {2030, 16, false}, {2040, 8, false},  {2050, 16, false}, {2060, 8, false},  {2710, 20, false},
    {3210, 4, false},  {3220, 30, true},  {3230, 6, false},  {3240, 4, false},  {5110, 12, false},
    {5120, 8, false},  {5210, 12, false}, {5220, 8, false},  {5410, 12, false}, {5420, 8, false},
    {5510, 12, false}, {5520, 8, false},  {5710, 12, false}, {5720, 8, false},  {5810, 20, true},
    {5820, 20, true},  {5830, 10, true},  {5840, 10, true},  {5850, 20, false}, {5860, 20, false},
    {5870, 12, false}, {5910, 20, true},  {5920, 20, true},  {5930, 10, true},  {5940, 10, true},
    {5950, 20, false}, {5960, 20, false}, {5970, 12, false}, {6010, 10, false}, {7110, 12, false},
    {7210, 20, true},  {7230, 20, true},  {7310, 20, true},  {7330, 20, true},
};

// The anim must also have a row in kAnims: arenaBoxes finds swings by going through those rows, so
// one without a row would get no attack track.
struct Swing {
    std::uint16_t anim;
    std::int16_t angle;  // degrees: 0 up, 90 forward
    float force;
    std::int16_t power;
};
// The combo's three swings and the lock-on swing: a flinch, a knock-back, a blow-away.
constexpr Swing kSwings[] = {
    {2010, 90, 0.3f, 40}, {2030, 60, 0.2f, 40}, {2050, 45, 3.0f, 60}, {2710, 90, 0.3f, 30}};

// Numbers go in low byte first, and bytes not set here stay 0. A force of 3.0 has the bits
// 0x40400000, so bytes 8 to 11 become 0, 0, 0x40, 0x40.
std::vector<std::uint8_t> attackRecord(const Swing& s) {
    std::array<std::uint8_t, 20> r{};
    r[1] = 0;  // attribute: blow
    r[3] = 4;  // hit-stop frames
    r[5] = 1;  // attack on
    r[6] = std::uint8_t(s.angle), r[7] = std::uint8_t(s.angle >> 8);
    std::uint32_t bits;
    std::memcpy(&bits, &s.force, 4);
    for (int i = 0; i < 4; ++i) r[8 + i] = std::uint8_t(bits >> (8 * i));
    r[12] = 10;  // duration
    // The power is stored twice, each time with a high byte of 0, so it has to stay within 0 to
    // 255.
    for (int at : {14, 16}) r[at] = std::uint8_t(s.power), r[at + 1] = 0;
    return rboxAttackPayload(r);
}

// Every animation has the body box; the guards add a guard box in front, the swings an attack
// box on frames 4-8, their record and the B permission from frame 10.
RboxContent arenaBoxes() {
    RboxContent c;
    c.boxes = {{0, 0.95f, 0, 0.4f, 0.95f, 0.3f},
               {1.0f, 1.0f, 0, 0.8f, 0.4f, 0.4f},
               {0.3f, 0.95f, 0, 0.3f, 0.95f, 0.4f}};
    c.entries = {{0x7fff, rboxBoxesPayload({0})},
                 {0x8000 | 4, rboxBoxesPayload({1})},
                 {5, rboxBoxesPayload({1})},
                 {0x8000 | 30, rboxBoxesPayload({1})},
                 {10, {7, 0}},
                 {30, rboxPermissionPayload(0x80)},
                 {4, {7, 0}},
                 {0x7fff, rboxBoxesPayload({2})}};
    // Tracks name entries by their position above, so moving an entry means renumbering here.
    // Entry 6 is in none of these tracks: it is the four-frame lead-in that the attack track of
    // each swing shares.
    c.tracks = {{3, {0}}, {1, {1, 2, 3}}, {9, {4, 5}}, {2, {7}}};
    for (const AnimRow& row : kAnims) {
        std::vector<std::uint16_t> tracks = {0};
        if (row.id == 3210 || row.id == 3220 || row.id == 3230) tracks = {0, 3};
        for (const Swing& s : kSwings) {
            if (s.anim != row.id) continue;
            // Both indices are taken before the push, so they name the element about to be added.
            // The first match, 2010, gets entries 8 and 9 and track 4; the next, 2030, gets
            // entries 10 and 11 and track 5.
            const auto record = std::uint16_t(c.entries.size());
            c.entries.push_back({5, attackRecord(s)});
            c.entries.push_back({30, {7, 0}});
            const auto track = std::uint16_t(c.tracks.size());
            c.tracks.push_back({9, {6, record, std::uint16_t(record + 1)}});
            tracks = {0, 1, 2, track};
        }
        c.animations.push_back({row.id, std::uint16_t(row.frames), tracks});
    }
    return c;
}

// Built by the first character that binds and kept for the whole program, so later characters and
// later arenas share them.
RRef<TestAnimeSource> gSource;
RRef<RMemBlock> gBoxes;

void bindArenaAnimations(LCharacter& c) {
    if (!gSource) {
        gSource = makeRef<TestAnimeSource>();
        for (const AnimRow& row : kAnims) gSource->anims[row.id] = {row.frames, row.loop};
        const std::vector<std::uint8_t> bytes = writeRbox(arenaBoxes());
        gBoxes = RMemBlock_heap::create(bytes.size());
        std::copy(bytes.begin(), bytes.end(), gBoxes->data());
    }
    c.animePlayer.bind(gSource, gBoxes);
}

// The box is centred half the reach ahead and extends half the reach to each side, so it starts at
// the character itself. With reach 3 at x 0 it covers 0 to 3 facing right and -3 to 0 facing left.
// A zero handle means that nobody was found.
ObjectHandle nearTarget(const LCharacter& c, float reach) {
    const float ahead = c.facingLeft() ? -reach / 2 : reach / 2;
    return findNearestTarget(c.currentTeam,
                             {c.position.x + ahead, c.position.y + 0.95f, c.position.z},
                             {reach / 2, 1.0f, 0.5f});
}

// Slot 4: B starts the first swing; a chained combo (comboStep 2) goes on to the next.
bool arenaButtonB(LCharacter& c) {
    // The limit ends the combo at its third swing: 2010 goes on to 2030 and 2030 to 2050, but 2050
    // has no successor.
    const bool chain = c.actionNumber == kActBasicAttack && c.comboStep == 2 && c.animId < 2050;
    if (!chain && !(c.pad.pressed & KEY_B)) return false;
    // A press of B during a swing that can't chain yet is refused, or it would restart the combo
    // from 2010.
    if (c.actionNumber == kActBasicAttack && !chain) return false;
    const std::uint16_t anim = chain ? std::uint16_t(c.animId + 20) : 2010;
    // Has to be read before animId is overwritten below; 0 marks a first swing.
    const std::uint16_t previous = chain ? c.animId : 0;
    beginAction(c, true);
    c.actionNumber = kActBasicAttack;
    c.animId = anim;
    c.velocity = {};
    c.work.word2 = previous;
    c.work.float1 = std::int32_t(nearTarget(c, 3));
    c.work.word = 8;
    return true;
}

// Judges from the character's state whether the lock-on action began: the number changed, or the
// frame is 0, which also covers the same action starting over.
bool arenaButtonY(LCharacter& c) {
    if (!(c.pad.pressed & KEY_Y)) return false;
    const std::uint16_t before = c.actionNumber;
    setLockOnAction(c);
    return c.actionNumber != before || c.actionFrame == 0;
}

// Slot 8: presses B every 20 steps while a target stands within reach ahead.
bool arenaComputerThink(LCharacter& c) {
    // Clearing the pad first makes each B last a single think, at life counts 0, 20, 40 and so on.
    c.pad = {};
    if (c.lifeCounter % 20 == 0 && nearTarget(c, 2)) c.pad = {KEY_B, KEY_B, 0};
    return false;
}

// The ops are found by position, so the order is fixed: B is slot 4, Y slot 6 and the computer's
// think slot 8, with noCharaOp holding the places between.
constexpr LCharaTypeOps kArenaOps = {{commonCharacterProcess, commonActionHandler,
                                      mapCharacterInput, checkCommonMoveInput, arenaButtonB,
                                      noCharaOp, arenaButtonY, noCharaOp, arenaComputerThink}};

void arenaInit(LCharacter& c) {
    c.typeOps = &kArenaOps;
    c.laneFramesBack = c.laneFramesFront = 8;
    bindArenaAnimations(c);
}

// Fills every row, so a character gets arenaInit whichever row its id selects.
constexpr LCharaTypeInitTable makeArenaInits() {
    LCharaTypeInitTable t{};
    for (LCharaTypeInit& row : t) row = arenaInit;
    return t;
}
constexpr LCharaTypeInitTable kArenaInits = makeArenaInits();

// Small negative values such as -0.00001 print as "-0.0000"; they are written without the sign so
// that a mere change of sign around zero doesn't alter a golden file.
std::string number(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", double(v));
    return std::string(text) == "-0.0000" ? "0.0000" : text;
}

// The build names the source tree: a compiler cache may shorten __FILE__ to a relative path,
// and the build folder may lie anywhere.
std::filesystem::path goldenFolder() {
    return std::filesystem::path(AMBRELLE_SOURCE_DIR) / "tests/game/actions/golden";
}

}  // namespace

// The resets have to come before the installs, since resetting the services afterwards would drop
// what was just installed.
Arena::Arena() {
    clearObjects();
    stageWorld().setView(&stage);
    resetHitPools();
    resetCharacterServices();
    installCommonActions();
    FlatField::installServices();
    characterServices().characterAiThink = [](LCharacter& c) {
        c.typeOps->run(kOpComputerThink, c);
    };
}

Arena::~Arena() {
    clearObjects();
    resetCharacterServices();
    resetHitPools();
}

// The order of the spawn calls sets the index for character() and the place in each trace line.
// The ground flags are set by hand so that the character counts as standing from its first step.
LCharacter& Arena::spawn(std::uint8_t controller, std::uint16_t team, float x, int lane,
                         bool facingLeft) {
    const ObjectHandle h = createCharacterById(1, 0, controller, team, 0, x, 0,
                                               stage.laneDepth(lane), facingLeft, 10, kArenaInits);
    characters_.push_back(h);
    LCharacter* c = asCharacter(lookupObject(h));
    c->contactFlags |= kContactOnGround | kContactCollision;
    return *c;
}

// Spans count from step 0 of the arena, not from this call: a script set at step 10 has already
// used up its first 10 steps.
void Arena::setScript(int slot, PadScript script) {
    scripts_[slot] = std::move(script);
}

LCharacter* Arena::character(int index) const {
    return asCharacter(lookupObject(characters_[index]));
}

void Arena::step() {
    for (int slot = 0; slot < 4; ++slot) {
        KeyBits held = 0;
        // Takes off the length of each span that is over. With spans of 10 and 5 steps, step 12
        // leaves 2 after the first and so falls in the second; past the last span nothing is held.
        int at = stepCount_;
        for (const PadSpan& span : scripts_[slot]) {
            if (at < span.steps) {
                held = span.held;
                break;
            }
            at -= span.steps;
        }
        stage.holdPad(slot, held);
    }
    // The pads must be set before this update reads them, and the trace is written after the hits,
    // so a line shows the state they leave behind.
    updateAllObjects();
    resolveHits();
    std::string line = std::to_string(stepCount_);
    line += ':';
    for (std::size_t i = 0; i < characters_.size(); ++i) {
        const LCharacter* c = character(int(i));
        if (!c) {
            // A character that is gone keeps its place in the line, so those after it don't shift.
            line += " -;";
            continue;
        }
        line += " " + std::to_string(c->actionNumber) + " " + number(c->position.x) + " " +
                number(c->position.y) + " " + number(c->position.z) + ";";
    }
    trace_.push_back(line);
    ++stepCount_;
}

void Arena::run(int steps) {
    for (int i = 0; i < steps; ++i) step();
}

std::string Arena::traceText() const {
    std::string text;
    for (const std::string& line : trace_) text += line + "\n";
    return text;
}

// With the environment variable starting with 1, the text replaces the golden file and nothing is
// compared. Otherwise a file that can't be opened fails the test, but the assertion leaves only
// this function and the caller runs on.
void expectGolden(const std::string& name, const std::string& text) {
    const std::filesystem::path path = goldenFolder() / (name + ".txt");
    if (const char* update = std::getenv("AMBRELLE_UPDATE_GOLDEN"); update && *update == '1') {
        std::ofstream(path) << text;
        return;
    }
    std::ifstream in(path);
    ASSERT_TRUE(in) << path;
    std::stringstream golden;
    golden << in.rdbuf();
    EXPECT_EQ(golden.str(), text) << name;
}
