// The fast resolver must act exactly like the literal quadratic order: hit histories and the
// clash hit-stop rule depend on the order of the pairs. Thousands of random box sets are
// resolved both ways from the same state and everything the passes touch is compared, bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "game/objects/hit_resolver.h"
#include "game/objects/object_classes.h"
#include "hit_test_support.h"

namespace {

// The effects hit resolution asked for, in order.
std::vector<std::uint32_t> gEffectLog;

// Adds five words per effect: a tag, three coordinates and a size. Floats go in as raw bits,
// because a NaN never equals itself and 0 equals -0 when compared as floats.
void note(std::uint32_t what, const LVec3& at, float size) {
    for (std::uint32_t w :
         {what, std::bit_cast<std::uint32_t>(at.x), std::bit_cast<std::uint32_t>(at.y),
          std::bit_cast<std::uint32_t>(at.z), std::bit_cast<std::uint32_t>(size)})
        gEffectLog.push_back(w);
}

// Starts from the silent hooks and replaces three. The lowest two bits of the tag tell them apart:
// 1 for a sword impact, 2 for a guard mark, 3 for a burst.
LEffectHooks recordingHooks() {
    LEffectHooks hooks = silentEffectHooks();
    hooks.swordImpact = [](const LVec3& at, float size) { note(1, at, size); };
    // The damage is packed above the tag, so 5 gives 2 + 256 * 5 = 1282. The side takes the place
    // of the size, as 1 for left and 0 for right.
    hooks.guardMark = [](const LVec3& at, bool left, int damage) {
        note(2 + 256 * std::uint32_t(damage), at, float(left));
    };
    hooks.hitBurst = [](int attribute, int strength, const LVec3& at, float size) {
        note(3 + 4 * attribute + 16 * strength, at, size);
    };
    return hooks;
}

// Lets each seed choose versus play and collects the amplitudes of the camera shakes in order; the
// decay is not recorded. The shakes pointer must be set before hits are resolved, since it is used
// without a check.
class ShakeStage : public TestStage {
public:
    bool versus = false;
    std::vector<float>* shakes = nullptr;
    bool isVersusPlay() const override { return versus; }
    void raiseCameraShake(float amplitude, float decay) override { shakes->push_back(amplitude); }
};

// What the passes may change on an object.
struct HitState {
    std::array<LReceivedHit, kHitRecordCount> records;
    decltype(LHit::hitHistory) history;
    float hitStop, hitShake, hitShakeStep;
    std::uint8_t hitsDealt, hitsTaken, contactFlags;
    std::int16_t mp;
    LVec3 position;
    std::uint16_t guardGauge;
};

// The values must follow the member order of HitState. A field added there has to be added here,
// in restore and in flatten too, or the second resolver starts from a changed state or a
// difference goes unseen. The const_cast is needed only for asCharacter; nothing is written.
// Objects that are not characters report a gauge of 0.
HitState capture(const LHit& o) {
    const LCharacter* c = asCharacter(const_cast<LHit*>(&o));
    return {o.records,
            o.hitHistory,
            o.hitStop,
            o.hitShake,
            o.hitShakeStep,
            o.hitsDealt,
            o.hitsTaken,
            o.contactFlags,
            o.mp,
            o.position,
            std::uint16_t(c ? c->guardGauge : 0)};
}

void restore(LHit& o, const HitState& s) {
    o.records = s.records;
    o.hitHistory = s.history;
    o.hitStop = s.hitStop;
    o.hitShake = s.hitShake;
    o.hitShakeStep = s.hitShakeStep;
    o.hitsDealt = s.hitsDealt;
    o.hitsTaken = s.hitsTaken;
    o.contactFlags = s.contactFlags;
    o.mp = s.mp;
    o.position = s.position;
    if (LCharacter* c = asCharacter(&o)) c->guardGauge = s.guardGauge;
}

void words(std::vector<std::uint32_t>& out, const LVec3& v) {
    for (float f : {v.x, v.y, v.z}) out.push_back(std::bit_cast<std::uint32_t>(f));
}

// Turns the state into plain words so that two runs can be compared with ==. Random boxes may hold
// NaN, and comparing floats directly would then report a difference between identical results.
std::vector<std::uint32_t> flatten(const HitState& s) {
    std::vector<std::uint32_t> out;
    for (const LReceivedHit& r : s.records) {
        words(out, r.pushDir);
        words(out, r.sourceCentre);
        words(out, r.hitPoint);
        for (std::uint32_t w :
             {r.clashPartner, r.guardMet, r.guardedFrom, r.hitTarget, r.hitBy, r.pushPartner,
              std::bit_cast<std::uint32_t>(r.force), std::uint32_t(r.redSum),
              std::uint32_t(r.realSum), std::uint32_t(r.duration), std::uint32_t(r.reactionKind),
              std::uint32_t(r.chipFlag), std::uint32_t(r.statusKind), std::uint32_t(r.attribute),
              std::uint32_t(r.contactBits)})
            out.push_back(w);
    }
    // Each 64-bit history word is split into its low and high half.
    for (const auto& set : s.history)
        for (std::uint64_t bits : set)
            out.push_back(std::uint32_t(bits)), out.push_back(std::uint32_t(bits >> 32));
    for (float f : {s.hitStop, s.hitShake, s.hitShakeStep})
        out.push_back(std::bit_cast<std::uint32_t>(f));
    for (int v :
         {int(s.hitsDealt), int(s.hitsTaken), int(s.contactFlags), int(s.mp), int(s.guardGauge)})
        out.push_back(std::uint32_t(v));
    words(out, s.position);
    return out;
}

// Builds one random scene from a seed and can return it to its starting point. The order is build,
// save, first resolver, load, second resolver; state() can be read after either run. load needs an
// earlier save, because it uses the saved pools and one saved state per object.
class RandomWorld {
public:
    // All randomness comes from this generator, so a failing seed can be run again. The standard
    // leaves the distributions' algorithms open, so a seed gives the same scene only with the same
    // standard library.
    explicit RandomWorld(std::uint32_t seed) : rng_(seed) {}

    void build() {
        // At most 40 objects in a cleared table stays far below the creation limits, so makeObject
        // always gets a valid handle.
        const int objects = pick(1, 40);
        for (int i = 0; i < objects; ++i) {
            LHit* o = makeObject();
            o->team = o->currentTeam = std::uint16_t(kTeams[pick(0, int(std::size(kTeams)) - 1)]);
            o->boxKinds = std::uint8_t(pick(0, 255));
            o->guardState = std::uint8_t(pick(0, 3) == 0 ? pick(1, 2) : 0);
            // Drawn before mp, which uses it as its upper bound.
            o->maxMp = std::int16_t(pick(0, 500));
            o->mp = std::int16_t(pick(0, o->maxMp));
            o->contactFlags = std::uint8_t(pick(0, 255));
            o->hitStop = float(pick(-1, 5));
            // A history word is 0 one time in four. Otherwise the OR sets the upper 60 bits and
            // leaves only the lowest four to chance, so empty and nearly full histories both
            // occur.
            for (auto& set : o->hitHistory)
                for (std::uint64_t& bits : set)
                    bits = chance(4) ? 0 : (std::uint64_t(rng_()) << 32 | rng_()) | ~0xFull;
            if (LCharacter* c = asCharacter(o)) {
                c->guardGauge = std::uint16_t(pick(0, 110));
                c->stats[kStatDefence] = std::int16_t(pick(0, 160));
                c->controller = std::uint8_t(pick(0, 8));
            }
            objects_.push_back(o);
        }
        // A second loop, because a target can be any object of the scene, including one created
        // later or the object itself.
        for (LHit* o : objects_)
            if (chance(4)) o->lockOnTarget = objects_[pick(0, int(objects_.size()) - 1)]->handle;
        fillPools();
    }

    std::vector<std::uint32_t> state() const {
        std::vector<std::uint32_t> out;
        for (const LHit* o : objects_) {
            const std::vector<std::uint32_t> w = flatten(capture(*o));
            out.insert(out.end(), w.begin(), w.end());
        }
        // The attack entries are compared as well, since hit stop can change in the pool and not
        // only on the objects.
        const HitPool<AttackEntry>& attacks = hitPools().currentAttacks();
        for (int i = 0; i < attacks.count; ++i) out.push_back(attacks.entries[i].hitStopFrames);
        return out;
    }

    void save() {
        saved_.clear();
        for (const LHit* o : objects_) saved_.push_back(capture(*o));
        // Copies all pools as a whole. The objects themselves are not recreated on load, so the
        // owner handles inside the copied entries stay valid.
        savedPools_ = std::make_unique<HitPools>(hitPools());
    }
    void load() {
        for (std::size_t i = 0; i < objects_.size(); ++i) restore(*objects_[i], saved_[i]);
        hitPools() = *savedPools_;
    }

private:
    static constexpr int kTeams[] = {0, 1, 2, 3, 9, 10, 11, 13, 14};

    // Both ends are included, which is why index picks pass the size minus one.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    // True with a probability of 1 in oneIn: chance(4) holds a quarter of the time.
    bool chance(int oneIn) { return pick(1, oneIn) == 1; }
    float real(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(rng_);
    }

    LHit* makeObject() {
        // Character is listed twice, so two objects in five are characters on average.
        static constexpr ObjectKind kinds[] = {ObjectKind::Character, ObjectKind::Character,
                                               ObjectKind::Item, ObjectKind::Shot, ObjectKind::Hit};
        return asHit(lookupObject(createObject(kinds[pick(0, 4)], nullptr, nullptr)));
    }

    ObjectHandle someOwner() {
        if (chance(40)) return 0x12345;  // a stale or foreign handle
        return objects_[pick(0, int(objects_.size()) - 1)]->handle;
    }

    LVec3 point() {
        LVec3 p{real(0, width_), real(-1, 2), real(-1, 1)};
        // Every comparison with a NaN is false, so an overlap test written the other way round
        // would give another answer. These rare values make sure both resolvers agree there too.
        if (chance(300)) p.x = chance(2) ? NAN : INFINITY;
        return p;
    }

    LVec3 half() {
        // One box in five is flat in z, which tests touching edges and zero depth.
        LVec3 h{real(0.05f, 1.5f), real(0.05f, 1.5f), chance(5) ? 0.0f : real(0.05f, 1)};
        if (chance(400)) h.x = NAN;
        return h;
    }

    AttackEntry attack() {
        static constexpr std::uint8_t reactions[] = {0, 1, 2, 8, 15, 5};
        AttackEntry e;
        e.owner = someOwner();
        e.centre = point();
        e.half = half();
        e.recordIndex = std::uint8_t(pick(0, 3));
        e.statusKind = std::uint8_t(pick(0, 7));
        e.attribute = std::uint8_t(pick(0, 4));
        e.reactionKind = reactions[pick(0, 5)];
        e.hitStopFrames = std::uint8_t(pick(0, 12));
        e.chipFlag = std::uint8_t(pick(0, 1));
        e.dir = {real(-1, 1), real(-1, 1), 0};
        e.force = real(0, 1);
        e.duration = std::uint16_t(pick(0, 90));
        // The range reaches below zero, so powers that are negative or exactly 0 are covered too.
        e.redPower = std::int16_t(pick(-20, 600));
        e.realPower = std::int16_t(pick(-20, 600));
        return e;
    }

    // One pool in fifty gets kHitPoolSize entries; the others get up to 48, and may be empty.
    int count() { return chance(50) ? kHitPoolSize : pick(0, 48); }

    void fillPools() {
        // Must be drawn before the first entry, because point() spreads the centres over it. A
        // width near 1 piles the boxes up, one near 30 leaves many apart.
        width_ = real(1, 30);
        HitPools& pools = hitPools();
        for (int n = count(); n > 0; --n) pools.currentAttacks().add(attack());
        for (int n = count(); n > 0; --n) pools.guard.add(attack());
        for (int n = count(); n > 0; --n)
            pools.body.add({someOwner(), point(), half(), std::uint8_t(pick(0, 3))});
        // Braced values are evaluated from left to right, so the random draws come in a fixed
        // order. Ordinary function arguments would not promise that.
        for (int n = count(); n > 0; --n)
            pools.push.add(
                {someOwner(), point(), half(), std::uint8_t(pick(0, 3)), std::uint8_t(pick(0, 7))});
    }

    std::mt19937 rng_;
    float width_ = 10;
    // Plain pointers into the object table, which owns the objects. They are valid only until the
    // next clearObjects, so a world must not be used beyond its own seed.
    std::vector<LHit*> objects_;
    std::vector<HitState> saved_;
    std::unique_ptr<HitPools> savedPools_;
};

TEST(HitResolverRandom, FastEqualsTheLiteralOrder) {
    gEffectLog.clear();
    ASSERT_TRUE(stageWorld().installEffectHooks(recordingHooks()));
    int contacts = 0;
    for (std::uint32_t seed = 1; seed <= 3000; ++seed) {
        clearObjects();
        resetHitPools();
        std::vector<float> shakes;
        ShakeStage stage;
        // Every third seed runs as versus play, 1000 of the 3000.
        stage.versus = seed % 3 == 0;
        stage.shakes = &shakes;
        setStageView(&stage);
        RandomWorld world(seed);
        world.build();
        world.save();

        gEffectLog.clear();
        // The literal order runs first and its results become the expectation. They are copied out
        // before load puts the objects and pools back.
        resolveHitsReference(hitPools());
        const std::vector<std::uint32_t> expected = world.state();
        const std::vector<std::uint32_t> expectedEffects = gEffectLog;
        const std::vector<float> expectedShakes = shakes;

        world.load();
        // load restores only objects and pools, so both logs are emptied by hand before the second
        // run.
        gEffectLog.clear();
        shakes.clear();
        resolveHitsFast(hitPools());
        // ASSERT stops at the first seed that differs, and the message names it so that this scene
        // can be rebuilt alone.
        ASSERT_EQ(world.state(), expected) << "seed " << seed;
        ASSERT_EQ(gEffectLog, expectedEffects) << "seed " << seed;
        ASSERT_EQ(shakes, expectedShakes) << "seed " << seed;
        // Adds log words, five to an effect, so the check after the loop asks for more than 600
        // effects over all seeds. Without it, scenes in which nothing touches would pass as equal.
        contacts += int(expectedEffects.size());
    }
    EXPECT_GT(contacts, 3000);  // the sets really meet
    clearObjects();
    resetHitPools();
    // Puts the silent hooks back so that later tests in the same program do not write into this
    // log.
    stageWorld().installEffectHooks(silentEffectHooks());
}

}  // namespace
