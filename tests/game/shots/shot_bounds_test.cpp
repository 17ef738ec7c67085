// Every spawner of shots and effects given values that are no number or infinite: whatever it
// makes ends at once (by its second step), adds no attack entry that is not a finite box, and no
// conversion of such a value to a count goes out of range (the sanitized build stops on one). A
// shot or effect that kept a slot with such values would hold it and hurt nowhere for ever.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "game/objects/character.h"
#include "game/shots/effect_spawners.h"
#include "game/shots/flare_shots.h"
#include "game/shots/guide_beam_shots.h"
#include "game/shots/lob_shots.h"
#include "game/shots/magic_circle_shots.h"
#include "game/shots/owner_bound_shots.h"
#include "game/shots/shot_spawners.h"
#include "game/shots/stage_bomb_shots.h"
#include "game/shots/standing_shots.h"
#include "game/shots/thrown_shots.h"
#include "shot_test_support.h"

namespace shot_bounds_test {

// p goes into the positions and offsets, v into every other float (speeds, ranges, sizes,
// directions, displacements, extents); the owner is a live bare character.
using Spawn = std::function<void(float p, float v, LCharacter& owner)>;

// One row of a table that both tests below can walk. The name goes into the failure trace, spawn
// is called with a place value, a motion value and the owner, and bound is the number of steps
// handed to runOut. Rows are filled by position, so one that sets takesMotion must also write its
// bound, as in "2, false"; the rest leave both out and get 2 and true.
struct SpawnerCase {
    const char* name;
    Spawn spawn;
    // Steps within which what it made is gone when a value is no number: 2 is at once (ended at
    // the first step, removed at the second); a kind that reads such a size as 0 lives out its
    // own short life (a flame burst's 36 steps, a circle's 151).
    int bound = 2;
    // When false, the pass with ordinary places and bad motion is skipped. Such a spawner ignores
    // v, so that pass would build an ordinary object from p = 1 and then wrongly expect it to be
    // gone.
    bool takesMotion = true;  // it takes floats other than positions
};

// The colour stays finite in each row that uses it, so a bad colour is not among the values tried
// here.
const LColour kWhite{1, 1, 1, 1};

// Rows pass nullptr for the out handle where the spawner has one, because the tests judge by
// counting live objects and never look a shot up. Counts, durations and packed colours are fixed
// ordinary numbers; only the floats vary. In a new row, put p in each position and offset and v in
// the other floats, or the two passes no longer tell place from motion.
const SpawnerCase kSpawners[] = {
    // Shots.
    {"explosion",
     [](float p, float v, LCharacter& o) {
         spawnExplosionShot(nullptr, 40, p, o.handle, 0, p, p, v, v, v, v, v, v, true);
     }},
    {"blue explosion",
     [](float p, float v, LCharacter& o) {
         spawnBlueExplosionShot(nullptr, 40, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"power flare",
     [](float p, float v, LCharacter& o) {
         spawnPowerFlareShot(nullptr, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"kunai",
     [](float p, float v, LCharacter& o) {
         spawnKunaiShot(nullptr, 20, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"ink blob",
     [](float p, float v, LCharacter& o) {
         spawnIkaSumiShot(nullptr, 20, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"rising kunai",
     [](float p, float v, LCharacter& o) {
         // Set before the spawn, on the owner obtained for this pass. Each pass asks for its own
         // owner, so the action number does not carry over to the other rows.
         o.actionNumber = 79;
         spawnShouryuKunaiShot(nullptr, 20, p, p, o.handle, p, v, v, 1);
     }},
    {"homing flare",
     [](float p, float v, LCharacter& o) {
         spawnHomingFlareShot(nullptr, 20, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"curving flare",
     [](float p, float v, LCharacter& o) {
         spawnCurvingFlareShot(nullptr, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"streak flare",
     [](float p, float v, LCharacter& o) {
         // The order differs from the rows above: the floats around the owner handle are motion
         // values, and the three places come together after them. In the pass with ordinary places
         // these early floats are therefore already bad.
         spawnStreakFlareShot(nullptr, 20, v, o.handle, 0, v, v, p, p, p, v, v, v, v, v, v);
     }},
    {"flare shard",
     [](float p, float v, LCharacter& o) {
         // Two motion values stand before the owner and one after it, then the three places. The
         // cluster flare row below has the same order.
         spawnFlareShardShot(nullptr, 20, v, v, o.handle, v, p, p, p, v, v, v, v, v, v);
     }},
    {"blue flare",
     [](float p, float v, LCharacter& o) {
         spawnBlueFlareShot(nullptr, 20, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"pale flare",
     [](float p, float v, LCharacter& o) {
         spawnPaleFlareShot(nullptr, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"exploding flare",
     [](float p, float v, LCharacter& o) {
         spawnExplodingFlareShot(nullptr, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"multi-exploding flare",
     [](float p, float v, LCharacter& o) {
         spawnMultiExplodingFlareShot(nullptr, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"cluster flare",
     [](float p, float v, LCharacter& o) {
         spawnClusterFlareShot(nullptr, 20, v, v, o.handle, v, p, p, p, v, v, v, v, v, v);
     }},
    {"flare stream",
     [](float p, float v, LCharacter& o) {
         spawnFlareStreamEmitter(nullptr, 20, p, o.handle, 0, p, p, v, v, v, v, v, 30, 0xffffffff);
     }},
    {"flare stream particle",
     [](float p, float v, LCharacter& o) {
         (void)p;
         // No place goes into this call, so p is unused and the passes with badPlace false and
         // true make the same call.
         spawnFlareStreamParticle(nullptr, 20, v, v, o.handle, v, v, 30, 0xffffffff);
     }},
    {"guide beam",
     [](float p, float v, LCharacter& o) {
         spawnGuideBeamShot(nullptr, 20, p, o.handle, 0, p, p, v, v, v, v);
     }},
    {"flame wall",
     [](float p, float v, LCharacter& o) { spawnFlameWallShot(0, p, p, p, o.handle, v, v, 20); }},
    {"flame",
     [](float p, float v, LCharacter& o) { spawnFlameShot(nullptr, 20, p, o.handle, 0, p, p, v, v); }, 40},
    {"mini bomb",
     [](float p, float v, LCharacter& o) {
         spawnMiniBombShot(nullptr, 1, p, o.handle, 0, p, p, v, v, v, v, 20);
     }},
    {"big bomb",
     [](float p, float v, LCharacter& o) {
         spawnBigBombShot(nullptr, 1, p, o.handle, 0, p, p, v, v, v, v);
     }},
    {"mini bomb 2",
     [](float p, float v, LCharacter& o) {
         spawnMiniBomb2Shot(nullptr, 1, p, o.handle, 0, p, p, v, v, v, v);
     }},
    {"big bomb 2",
     [](float p, float v, LCharacter& o) {
         spawnBigBomb2Shot(nullptr, 1, p, o.handle, 0, p, p, v, v, v, v);
     }},
    {"rap kobomb",
     [](float p, float v, LCharacter& o) {
         spawnRapKobombShot(nullptr, p, o.handle, 0, p, p, v, v, v, v);
     }},
    {"rock throw",
     [](float p, float v, LCharacter& o) {
         spawnRockThrowShot(nullptr, p, o.handle, 0, p, p, v, v, v, v);
     }},
    {"poison homing",
     [](float p, float v, LCharacter& o) {
         spawnDokuHomingShot(nullptr, p, o.handle, 0, p, p, v, v, v, v);
     }},
    {"poison",
     [](float p, float v, LCharacter& o) {
         spawnDokuShot(nullptr, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"kobomb",
     [](float p, float v, LCharacter& o) {
         spawnKobombShot(nullptr, p, o.handle, 0, p, p, v, v, v, v, v, v);
     }},
    {"rap poison",
     [](float p, float v, LCharacter& o) {
         spawnRapDokuShot(nullptr, p, o.handle, 0, p, p, v, v, v, v);
     }},
    {"mud shot",
     [](float p, float v, LCharacter& o) {
         spawnMudandouShot(nullptr, 20, p, o.handle, 0, p, p, v, v, v, v, v);
     }},
    {"kobold big bomb",
     [](float p, float v, LCharacter& o) { spawnKoboldBigBombShot(nullptr, p, o.handle, 0, p, v); }},
    {"stream magic circle",
     [](float p, float, LCharacter& o) {
         // The float after p is unnamed because nothing here takes a motion value, which is why
         // the row ends in false. The 2 only repeats the default so that the false lands in the
         // right field.
         spawnStreamMagicCircleShot(nullptr, 0, p, o.handle, 0, p, p, 20, 0xffffffff);
     }, 2, false},
    {"thunder magic circle",
     [](float p, float, LCharacter& o) {
         spawnThunderMagicCircleShot(nullptr, p, o.handle, 0, p, p);
     }, 2, false},
    {"yellow magic circle",
     [](float p, float v, LCharacter& o) {
         // The bound of 160 leaves 9 steps beyond the 151 a circle may live. runOut counts what is
         // left only after its last step, so a circle ending anywhere within the bound passes.
         spawnYellowMagicCircleShot(nullptr, 20, p, o.handle, 0, p, p, v);
     }, 160},
    {"magenta magic circle",
     [](float p, float v, LCharacter& o) {
         spawnMagentaMagicCircleShot(nullptr, p, o.handle, 0, p, p, v);
     }, 160},
    {"thunder",
     [](float p, float v, LCharacter& o) {
         spawnThunderShot(nullptr, 3, p, o.handle, 0, p, p, v, v, v, v, v, 20);
     }},
    {"feeler",
     [](float p, float, LCharacter& o) { spawnFeelerShot(nullptr, 0, p, o.handle, 0, p, p); }, 2, false},
    {"root feeler",
     [](float p, float v, LCharacter& o) {
         spawnRootFeelerShot(nullptr, p, o.handle, 0, p, p, v);
     }},
    {"voice beam",
     [](float p, float v, LCharacter& o) {
         spawnVoiceBeamShot(nullptr, p, o.handle, 0, p, p, v, v, v);
     }},
    {"spell beam",
     [](float p, float v, LCharacter& o) {
         spawnSpellBeamShot(nullptr, p, o.handle, 0, p, p, v, v, v);
     }},
    {"stone tower",
     [](float p, float v, LCharacter& o) {
         spawnStoneTowerShot(nullptr, 20, p, o.handle, 0, p, p, v);
     }},
    {"heal aura",
     [](float p, float v, LCharacter& o) {
         spawnHealAuraShot(nullptr, 20, p, o.handle, 0, p, p, v, 60);
     }},
    // Effects.
    {"zoom",
     [](float p, float v, LCharacter&) {
         // Each vector gets v in all three components, so the row tries a wholly bad vector, not
         // one with a single bad component.
         spawnZoomEffect(nullptr, 4, p, p, 0, p, {v, v, v}, {v, v, v}, v, v, v, 2, kTexFlare, 30,
                         kWhite);
     }},
    {"scaling zoom",
     [](float p, float v, LCharacter&) {
         spawnScalingZoomEffect(nullptr, p, p, 0, p, {v, v, v}, {v, v, v}, {v, v, v}, {v, v, v},
                                v, 2, kTexFlare, 30, kWhite);
     }},
    {"spinning zoom",
     [](float p, float v, LCharacter&) {
         spawnSpinningZoomEffect(nullptr, 4, p, p, 0, p, {v, v, v}, {v, v, v}, {v, v, v},
                                 {v, v, v}, {v, v, v}, {v, v, v}, 2, kTexFlare, 30, kWhite);
     }},
    {"fading zoom",
     [](float p, float v, LCharacter&) {
         spawnFadingZoomEffect(nullptr, p, p, 0, p, {v, v, v}, {v, v, v}, {v, v, v}, {v, v, v},
                               {v, v, v}, {v, v, v}, 2, kTexFlare, 30, kWhite);
     }},
    {"animated zoom",
     [](float p, float v, LCharacter&) {
         spawnAnimatedZoomEffect(nullptr, p, p, 0, p, {v, v, v}, {v, v, v}, {v, v, v}, {v, v, v},
                                 v, 2, 4, v, 30, kWhite);
     }},
    {"scale",
     [](float p, float v, LCharacter&) {
         spawnScaleEffect(nullptr, p, p, 0, p, {v, v, v}, {v, v, v}, v, v, v, 4, v, kWhite);
     }},
    {"random colour ring",
     [](float p, float v, LCharacter&) {
         spawnRandomColourRingEffect(nullptr, p, p, 0, p, {v, v, v}, {v, v, v}, v, v, v, v);
     }},
    {"guard mark", [](float p, float, LCharacter&) { spawnHitEffect(nullptr, p, p, p, 0, 60); }, 2, false},
    {"blow hit", [](float p, float v, LCharacter&) { spawnBlowHitEffect(p, p, p, v, 1); }},
    {"slash hit", [](float p, float v, LCharacter&) { spawnSlashHitEffect(p, p, p, v, 1); }},
    {"sword impact", [](float p, float v, LCharacter&) { spawnSwordImpactEffect(p, p, p, v); }},
    {"metal impact", [](float p, float v, LCharacter&) { spawnMetalImpactEffect(p, p, p, v); }},
    {"hit count", [](float p, float, LCharacter&) { spawnHitCountEffect(123, p, p, p, 0); }, 2, false},
    {"energy orb",
     [](float p, float v, LCharacter&) { spawnGenkidamaEffect(p, p, p, 0, v, 30, kWhite); }},
    {"rock debris",
     [](float p, float v, LCharacter& o) { spawnRockDebrisEffect(nullptr, p, p, o.handle, p, v); }},
    {"dark explosion",
     [](float p, float v, LCharacter&) { spawnDarkExplosionEffect(p, p, p, v, v, v, v); }},
    {"ink smoke", [](float p, float v, LCharacter&) { spawnIkaSmokeEffect(p, p, p, v, v, v, v); }},
    {"flame effect",
     [](float p, float v, LCharacter&) { spawnFlameEffect(p, p, p, 0, v, v, v, v); }},
    {"smoke ring", [](float p, float v, LCharacter&) { spawnSmokeRingEffect(p, p, p, v); }},
    {"smoke", [](float p, float v, LCharacter&) { spawnSmokeEffect(p, p, p, v, 30); }},
    {"splash",
     [](float p, float v, LCharacter&) { spawnSplashEffect(p, p, p, v, v, v, v, kWhite); }},
    {"splash 2",
     [](float p, float v, LCharacter&) { spawnSplash2Effect(p, p, p, v, v, v, v, kWhite); }},
    {"magic circle",
     [](float p, float v, LCharacter&) {
         spawnMagicCircleEffect(nullptr, 30, p, p, p, v, v, kWhite);
     }},
    {"spinning magic circle",
     [](float p, float v, LCharacter&) {
         spawnSpinningMagicCircleEffect(nullptr, 30, p, p, p, v, v, kWhite);
     }},
};

// The markers follow a character: placed at a position that is no number they end too.
const SpawnerCase kMarkers[] = {
    {"lock-on marker", [](float, float, LCharacter& o) { spawnLockOnEffect(nullptr, &o); }},
    {"script lock-on marker",
     [](float, float, LCharacter& o) { spawnScriptLockOnEffect(nullptr, &o); }},
    {"skill marker", [](float, float, LCharacter& o) { spawnSkillEffect(nullptr, &o); }},
    {"kunai marker", [](float, float, LCharacter& o) { spawnKunaiEffect(nullptr, &o); }},
};

// Adds the measuring part to the common shot fixture. A pass drops everything, makes an owner,
// spawns, then lets runOut step the world and return what is left. The helpers are static because
// they work on the one shared stage world, and so anything left there by an earlier pass would be
// counted too.
class ShotBounds : public ShotTest {
protected:
    // Live objects but the owner.
    static int othersLive(const LCharacter& owner) {
        int n = 0;
        // The condition is added as 0 or 1. Objects marked dead but still linked in the list do
        // not count: with the owner, one live shot and one dead shot in the list, the result is 1.
        for (LObject* o = stageWorld().objects.head; o; o = o->next) n += !o->dead && o != &owner;
        return n;
    }
    // isfinite is false for NaN and for both infinities, so a single bad component rejects the
    // vector.
    static bool finite(const LVec3& v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
    // Steps bound times; every attack entry of each step is a finite box. The objects left but
    // the owner.
    static int runOut(const LCharacter& owner, int bound) {
        // Runs the full bound even if nothing is left earlier, so an attack entry added in a later
        // step is still checked.
        for (int i = 0; i < bound; ++i) {
            // Emptied before the step, so that the loop below sees only what this step added.
            clearAttacks();
            steps(1);
            // The check inside has to be an EXPECT: the fatal ASSERT macros need a function
            // returning void, and this one returns the count. A bad box is reported and the
            // stepping goes on.
            for (const AttackEntry& e : attacks())
                EXPECT_TRUE(finite(e.centre) && finite(e.half) && finite(e.dir) &&
                            std::isfinite(e.force));
        }
        // Returned, not checked here, so that the caller compares it and the failure is reported
        // at the caller's line.
        return othersLive(owner);
    }
};

// Every ordered comparison with NaN is false, so a range test such as x > max lets it through,
// while infinity is caught by it. That is why both kinds are tried.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
const float kBadValues[] = {kNaN, kInf, -kInf};

TEST_F(ShotBounds, EveryKindEndsAtOnceOnValuesThatAreNoNumber) {
    for (const SpawnerCase& t : kSpawners) {
        for (const float bad : kBadValues) {
            // False gives places of 1 with bad motion; true makes both bad. With three bad values,
            // a row that takes motion runs 6 passes and one that does not runs 3.
            for (const bool badPlace : {false, true}) {
                if (!badPlace && !t.takesMotion) continue;
                // The trace lasts to the end of the pass, so failures inside runOut also name the
                // spawner and the value.
                SCOPED_TRACE(::testing::Message() << t.name << " with " << bad
                                                  << (badPlace ? " everywhere" : " in its motion"));
                // Dropped at the start of a pass, so leftovers of a failed pass are not counted
                // against the next one.
                dropAll();
                // The owner itself stands at a finite place, so the bad values reach the spawner
                // only through its arguments.
                LCharacter& owner = character(1, 5, 5, {1, 1, 1});
                t.spawn(badPlace ? bad : 1.0f, bad, owner);
                EXPECT_EQ(runOut(owner, t.bound), 0);
            }
        }
    }
    // A marker takes its place from the character, so here the owner is put at the bad position
    // and the two float arguments are ignored.
    for (const SpawnerCase& t : kMarkers) {
        for (const float bad : kBadValues) {
            SCOPED_TRACE(::testing::Message() << t.name << " at " << bad);
            dropAll();
            LCharacter& owner = character(1, 5, 5, {bad, bad, bad});
            t.spawn(bad, bad, owner);
            EXPECT_EQ(runOut(owner, 2), 0);
        }
    }
    // Each pass drops only what came before it, so the owner of the last pass is still there and
    // is removed here.
    dropAll();
}

// The same spawners with ordinary values still make something that lives past its second step
// (so the test above sees them end, not fail to begin).
TEST_F(ShotBounds, OrdinaryValuesStillMakeEveryKind) {
    for (const SpawnerCase& t : kSpawners) {
        SCOPED_TRACE(t.name);
        dropAll();
        LCharacter& owner = character(1, 5, 5, {1, 1, 1});
        // Both values are 1, so the calls differ from those of the test above only in the floats.
        // The markers are not run here.
        t.spawn(1.0f, 1.0f, owner);
        // More than 0, not an exact number, as how many objects a spawner makes does not matter
        // here. The owner is left out of the count, since it alone would otherwise satisfy the
        // check.
        EXPECT_GT(othersLive(owner), 0);
    }
    dropAll();
}

}  // namespace shot_bounds_test
