// The fight harness: the fight tests' flat field (support/flat_field.h) on one world of its own,
// where registered character types fight with their real operation tables. Each type's animations
// are synthetic clips made from the animation ids its starts name (frame counts, input windows,
// body boxes, attack boxes with an attack record), written with the content tools' .rbox writer and
// read by the real animation player. Pads are scripted per slot (presses, holds and direction
// sequences that go through the real command matcher); computer characters run their think every
// step. Sounds, hit effects and action-services calls are recorded; every step appends an action
// trace line and a state hash. Main thread only.
//
//   FightHarness h(enemyTypeRows());
//   LCharacter& me = h.spawn(51, 0, 1, 0, 1, false);
//   LCharacter& dummy = h.spawn(51, kControllerNone, 2, 1.0f, 1, true);
//   h.press(0, KEY_B);
//   h.run(40);
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/input/key_bits.h"
#include "game/actions/chara_type_registry.h"
#include "game/objects/character.h"
#include "game/objects/stage_world.h"
#include "support/flat_field.h"

// One synthetic animation clip.
struct FightClip {
    std::uint16_t id = 0;
    int frames = 16;
    bool loop = false;
    bool attack = false;  // an attack box on frames 4-8 with an attack record
    int windowFrom = 12;  // input windows 0xe0 open from this frame to the end
    std::uint8_t windows = 0xe0;
    bool guard = false;  // a kind-2 box over the body for the whole clip (counter stances)
};

// The clip of a type animation: attacks (x010 to x090 of the 2000s, 3000s and 4000s) swing,
// every type animation opens its windows from frame 12. Tests may replace clips per id.
FightClip defaultFightClip(std::uint16_t anim);

struct FightRecord {
    int step = 0;
    std::string what;  // "sound 42", "hit 0 1", "effect shake" ...
};

// Whether the action list holds the run of actions in order, back to back.
bool containsRun(const std::vector<int>& list, const std::vector<int>& run);
// Whether the action list holds an action numbered first or higher (the type's own from 65).
bool containsActionFrom(const std::vector<int>& list, int first);
// Eight pad words of the side direction (from idle the common moves take it first: a walk, or a
// turn and a walk), then the last word.
std::vector<KeyBits> walkThen(KeyBits side, KeyBits last);
// A handler call made ready as the input windows make it: the contact flags of the ground or the
// air, every command record's done byte clear but that of command (-1: none), and the pad holding
// held with pressed new.
void readyHandlerCall(LCharacter& c, bool air, KeyBits held, KeyBits pressed, int command);
// The handles of the world's live shots (either kind) less those in before: a handle, unlike an
// address, is never given to a new object once its shot has ended.
std::vector<ObjectHandle> liveShots(const LStageWorld& world,
                                    const std::vector<ObjectHandle>& before = {});

// A computer set on a dummy: computerAgainstDummy spawns the dummy, then the computer.
struct FightDuel {
    LCharacter& dummy;
    LCharacter& cpu;
};

class FightHarness {
public:
    // Installs the rows (merged as the program merges them), the common actions and the field.
    explicit FightHarness(std::span<const LCharaTypeRow> rows,
                          std::vector<FightClip> overrides = {});
    ~FightHarness();
    FightHarness(const FightHarness&) = delete;
    FightHarness& operator=(const FightHarness&) = delete;

    // A character of a registered type at (x, 0, lane depth); controller 0-3 a scripted pad slot,
    // 4 a dummy that gets no pad, 5 and above the type's think every step.
    LCharacter& spawn(int typeId, std::uint8_t controller, std::uint16_t team, float x, int lane,
                      bool facingLeft);
    LCharacter* character(int index) const;
    // A dummy of dummyType (no pad, team 2, facing left) at dummyX, then a computer of cpuType
    // (team 3, facing right) at cpuX on the same lane, aimed at the dummy with aggressiveness 1.
    FightDuel computerAgainstDummy(int cpuType, float cpuX, int dummyType, float dummyX,
                                   int lane = 1);
    int characterCount() const { return int(characters_.size()); }

    // Pad scripts: each call appends to the slot's queue of steps, which starts no earlier than
    // the next step.
    void press(int slot, KeyBits keys);            // held for one step
    void hold(int slot, KeyBits keys, int steps);  // held for n steps
    void idle(int slot, int steps);                // nothing held for n steps
    // A direction sequence then a button, a step apart (e.g. {KEY_DOWN, KEY_DOWN | KEY_LEFT}, B).
    void command(int slot, std::vector<KeyBits> directions, KeyBits button);
    // Random pad words for n steps from a seed (the same seed, the same words).
    void randomPad(int slot, std::uint32_t seed, int steps);

    void step();
    void run(int steps);
    // Steps until the condition holds, at most max steps; false when it never did.
    bool runUntil(const std::function<bool()>& done, int max = 200);
    // The keys pressed for one step, and that step run.
    void pressStep(int slot, KeyBits keys);
    // The button pressed every third step until the character (a scripted slot's) runs the action.
    bool mashTo(const LCharacter& c, int action, KeyBits button = KEY_B, int max = 300);

    // "step: act anim frame x y; ..." per step.
    const std::vector<std::string>& trace() const { return trace_; }
    // The action numbers a character went through, without repeats.
    std::vector<int> actions(int index) const;
    const std::vector<std::uint64_t>& hashes() const { return hashes_; }
    // A hash of the characters' fight state (action, animation, frames, words, latch, combo step,
    // position, velocity, HP, pad, commands).
    std::uint64_t stateHash() const;
    const std::vector<FightRecord>& records() const { return records_; }
    int recordCount(const std::string& what) const;
    // Live objects of the world by name or kind.
    int liveNamed(const char* name) const;
    int liveOfKind(ObjectKind kind) const;
    // The per-step hashes folded into one.
    std::uint64_t runHash() const;
    int stepCount() const { return stepCount_; }

    // The harness's world, current while it lives.
    LStageWorld world;
    FlatField stage;
    const LCharaTypeTable& table() const { return table_; }

private:
    LCharaTypeTable table_{};
    std::vector<ObjectHandle> characters_;
    std::vector<std::vector<KeyBits>> scripts_ = std::vector<std::vector<KeyBits>>(4);
    std::vector<std::string> trace_;
    std::vector<std::uint64_t> hashes_;
    std::vector<FightRecord> records_;
    std::vector<std::vector<int>> actionLists_;
    int stepCount_ = 0;
    friend struct FightRecorder;
};
