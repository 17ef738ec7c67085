// What the tests of the heavy enemies (the ogre, the undead and the stone giant) share: the fight
// harness with the clips their actions key to (long enough for every keyed frame, the advance
// exactly 80 frames), the effect textures their rings and shots need, a field that counts the
// camera shakes, the paces under which frame events must fire once, the handler tables on fresh
// characters, and the live objects of a name.
// Main thread only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "game/actions/action_local.h"
#include "game/actions/action_starts.h"
#include "game/actions/generic_updates.h"
#include "game/enemies/enemy_type_rows.h"
#include "support/action_table_check.h"
#include "support/fight_harness.h"
#include "support/memory_effect_textures.h"

// The clips that run longer than the defaults; their input windows stay shut.
inline std::vector<FightClip> heavyClips() {
    std::vector<FightClip> clips;
    for (auto [id, frames] : {std::pair{2010, 60},
                              {2410, 66},
                              {2510, 90},
                              {2610, 80},
                              {2640, 24},
                              {3410, 72},
                              {3420, 48},
                              {3510, 44},
                              {4130, 24}}) {
        FightClip c = defaultFightClip(std::uint16_t(id));
        c.frames = frames;
        c.windowFrom = frames;
        clips.push_back(c);
    }
    return clips;
}

// Normal steps, time rate 2 (the animation steps over frames), and every frame held for a second
// update.
enum class Pace { Normal, Double, Held };
inline constexpr Pace kPaces[] = {Pace::Normal, Pace::Double, Pace::Held};

class HeavyFightBase : public ::testing::Test {
protected:
    FightHarness h{enemyTypeRows(), heavyClips()};
    ShakeCountingField field{h.stage};
    Pace pace_ = Pace::Normal;

    HeavyFightBase() { h.world.setView(&field); }

    // A character standing idle on the ground at x, facing right, pad slot 0.
    LCharacter& standing(int typeId, float x = 0) {
        LCharacter& c = h.spawn(typeId, 0, 1, x, 1, false);
        h.run(2);
        return c;
    }
    void pressNow(KeyBits keys) { h.pressStep(0, keys); }
    // Through the real pad and command matcher: down, down-forward, down-forward with the button
    // (facing right), or down, (nothing), down, down with the button.
    void downForward(KeyBits button) {
        for (KeyBits k : {KEY_DOWN, KEY_DOWN | KEY_RIGHT, KEY_DOWN | KEY_RIGHT | button})
            pressNow(k);
    }
    void downDown(KeyBits button) {
        for (KeyBits k : {KEY_DOWN, 0u, KEY_DOWN, KEY_DOWN | button}) pressNow(k);
    }
    // Idle, facing right, long after the last action's effects ended.
    void quiet(LCharacter& c) {
        setFacingLeft(c, false);
        setIdleAction(c);
        h.idle(0, 30);
        h.run(30);
    }
    // The handler tables, each case on a fresh character of the type.
    void expectHandlers(int typeId, std::span<const HandlerCase> cases) {
        expectHandlerCases(cases, [&]() -> LCharacter& {
            LCharacter& c = h.spawn(typeId, 0, 1, 0, 1, false);
            c.actionNumber = 1;
            return c;
        });
    }
    void pace(LCharacter& c, Pace p) {
        pace_ = p;
        c.timeScale = p == Pace::Double ? 2.0f : 1.0f;
        c.timeAccumulator = 0;
    }
    // One step; a held frame is one more update of the same action on the same frames.
    void advance(LCharacter& c) {
        const std::uint16_t action = c.actionNumber;
        h.step();
        if (pace_ != Pace::Held || c.actionNumber != action || animationFinished(c)) return;
        const KeyBits pressedWord = c.pad.pressed;
        c.pad.pressed = 0;
        c.typeOps->run(kOpDispatchAction, c);
        c.pad.pressed = pressedWord;
    }
    // Steps while the character is in one of the actions (at most 600).
    void runOut(LCharacter& c, std::initializer_list<int> actions) {
        for (int i = 0; i < 600; ++i) {
            if (std::find(actions.begin(), actions.end(), c.actionNumber) == actions.end()) return;
            advance(c);
        }
        FAIL() << "still in " << c.actionNumber;
    }
    // The handles of the live objects of a name.
    std::set<ObjectHandle> namedHandles(const char* name) const {
        std::set<ObjectHandle> handles;
        for (LObject* o = h.world.objects.head; o; o = o->next)
            if (o->name && std::strcmp(o->name, name) == 0 && !o->dead) handles.insert(o->handle);
        return handles;
    }
    // How many live objects of a name are not among the earlier ones.
    int newNamed(const std::set<ObjectHandle>& before, const char* name) const {
        int n = 0;
        for (ObjectHandle handle : namedHandles(name)) n += before.count(handle) == 0;
        return n;
    }
    static bool armoured(const LCharacter& c) { return (c.statusGuards & kGuardSuperArmour) != 0; }
};

// The textures outlive the harness's world (the base is made first and dropped last).
class HeavyFight : public MemoryEffectTextures, public HeavyFightBase {};
