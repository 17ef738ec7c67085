#include "game/objects/hit_resolver.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "game/objects/hit_object.h"
#include "game/objects/hit_pairs_local.h"
#include "game/objects/stage_view.h"
#include "game/objects/stage_world.h"

namespace {

LHit* ownerOf(ObjectHandle handle) {
    return asHit(lookupObject(handle));
}

HitPassContext passContext() {
    const LStageView& view = stageWorld().view();
    HitPassContext context;
    context.versus = view.isVersusPlay();
    context.frozen = view.lockState() == kStageLockFrozen;
    for (std::size_t team = 0; team < context.slotSides.size(); ++team)
        context.slotSides[team] = view.sideOfTeam(int(team));
    return context;
}

}  // namespace

bool opposedTeams(int t, int u) {
    const LStageView& view = stageWorld().view();
    return view.sideOfTeam(t) != view.sideOfTeam(u);
}

void resolveHitsReference(HitPools& pools) {
    const HitPassContext context = passContext();
    HitPool<AttackEntry>& attacks = pools.currentAttacks();
    for (int i = 0; i < attacks.count; ++i)
        for (int j = i + 1; j < attacks.count; ++j)
            clashPair(attacks.entries[i], attacks.entries[j], ownerOf(attacks.entries[i].owner),
                      ownerOf(attacks.entries[j].owner), context);
    for (int i = 0; i < attacks.count; ++i)
        for (int g = 0; g < pools.guard.count; ++g)
            guardPair(attacks.entries[i], pools.guard.entries[g], ownerOf(attacks.entries[i].owner),
                      ownerOf(pools.guard.entries[g].owner), context);
    for (int i = 0; i < attacks.count; ++i)
        for (int b = 0; b < pools.body.count; ++b)
            bodyPair(attacks.entries[i], pools.body.entries[b], ownerOf(attacks.entries[i].owner),
                     ownerOf(pools.body.entries[b].owner), context);
    for (int i = 0; i < pools.push.count; ++i)
        for (int j = i + 1; j < pools.push.count; ++j)
            pushPair(pools.push.entries[i], pools.push.entries[j],
                     ownerOf(pools.push.entries[i].owner), ownerOf(pools.push.entries[j].owner),
                     context);
}

namespace {

// Boxes of one pool ordered by centre x, for finding the boxes that may overlap a box along x.
// Boxes with a non-finite or enormous centre or half width are kept apart and offered to every
// box: their separation test (which may overflow) is not decided by their x order.
bool ordinary(float centre, float half) {
    return std::fabs(centre) < 1e30f && std::fabs(half) < 1e30f;
}

struct XIndex {
    struct Item {
        float x;
        std::uint8_t index;
    };
    std::array<Item, kHitPoolSize> sorted;
    int sortedCount = 0;
    std::array<std::uint8_t, kHitPoolSize> odd;
    int oddCount = 0;
    float widest = 0;  // largest half width of the sorted boxes

    template <class Entry>
    void build(const HitPool<Entry>& pool) {
        sortedCount = oddCount = 0;
        widest = 0;
        for (int i = 0; i < pool.count; ++i) {
            const Entry& e = pool.entries[i];
            if (ordinary(e.centre.x, e.half.x)) {
                sorted[sortedCount++] = {e.centre.x, std::uint8_t(i)};
                widest = std::max(widest, std::fabs(e.half.x));
            } else {
                odd[oddCount++] = std::uint8_t(i);
            }
        }
        std::sort(sorted.begin(), sorted.begin() + sortedCount,
                  [](const Item& a, const Item& b) { return a.x < b.x; });
    }

    // Writes to out (ascending) every index whose box may overlap [x - half, x + half] along x,
    // generously: the exact test follows. Indexes at or below after are left out. The indexes
    // are marked in a bit set and read back in order, which costs a few words where a sort of a
    // long list (a crowd of shots in one place) would dominate the whole resolution.
    template <class Entry>
    int candidates(const Entry& e, int after, std::uint8_t* out) const {
        IndexSet marks{};
        if (!ordinary(e.centre.x, e.half.x)) {
            for (int k = 0; k < sortedCount; ++k) mark(marks, sorted[k].index, after);
        } else {
            const double reach = (double(std::fabs(e.half.x)) + widest) * 1.0001 + 1e-4;
            const double low = double(e.centre.x) - reach, high = double(e.centre.x) + reach;
            const Item* first =
                std::lower_bound(sorted.data(), sorted.data() + sortedCount, low,
                                 [](const Item& item, double v) { return double(item.x) < v; });
            for (const Item* it = first; it != sorted.data() + sortedCount && double(it->x) <= high;
                 ++it)
                mark(marks, it->index, after);
        }
        for (int k = 0; k < oddCount; ++k) mark(marks, odd[k], after);
        return readAscending(marks, out);
    }

private:
    using IndexSet = std::array<std::uint64_t, kHitPoolSize / 64>;
    static_assert(kHitPoolSize % 64 == 0 && kHitPoolSize <= 256);

    static void mark(IndexSet& marks, std::uint8_t index, int after) {
        if (index > after) marks[index / 64] |= std::uint64_t(1) << (index % 64);
    }
    static int readAscending(const IndexSet& marks, std::uint8_t* out) {
        int n = 0;
        for (std::size_t w = 0; w < marks.size(); ++w)
            for (std::uint64_t bits = marks[w]; bits != 0; bits &= bits - 1)
                out[n++] = std::uint8_t(w * 64 + std::size_t(std::countr_zero(bits)));
        return n;
    }
};

struct FastState {
    XIndex attackIndex, guardIndex, bodyIndex, pushIndex;
    std::array<LHit*, kHitPoolSize> attackOwner, guardOwner, bodyOwner, pushOwner;
    std::array<std::uint8_t, kHitPoolSize> scratch;
};

FastState gFast;

template <class Entry>
void resolveOwners(const HitPool<Entry>& pool, std::array<LHit*, kHitPoolSize>& owners) {
    for (int i = 0; i < pool.count; ++i) owners[i] = ownerOf(pool.entries[i].owner);
}

}  // namespace

// Owners are resolved once: nothing is deleted during resolution, and an object made by an
// effect spawn cannot take a stale handle's generation.
void resolveHitsFast(HitPools& pools) {
    const HitPassContext context = passContext();
    FastState& s = gFast;
    HitPool<AttackEntry>& attacks = pools.currentAttacks();
    resolveOwners(attacks, s.attackOwner);
    resolveOwners(pools.guard, s.guardOwner);
    resolveOwners(pools.body, s.bodyOwner);
    resolveOwners(pools.push, s.pushOwner);
    s.attackIndex.build(attacks);
    s.guardIndex.build(pools.guard);
    s.bodyIndex.build(pools.body);
    s.pushIndex.build(pools.push);
    std::uint8_t* out = s.scratch.data();

    for (int i = 0; i < attacks.count; ++i) {
        const int n = s.attackIndex.candidates(attacks.entries[i], i, out);
        for (int k = 0; k < n; ++k)
            clashPair(attacks.entries[i], attacks.entries[out[k]], s.attackOwner[i],
                      s.attackOwner[out[k]], context);
    }
    for (int i = 0; i < attacks.count; ++i) {
        const int n = s.guardIndex.candidates(attacks.entries[i], -1, out);
        for (int k = 0; k < n; ++k)
            guardPair(attacks.entries[i], pools.guard.entries[out[k]], s.attackOwner[i],
                      s.guardOwner[out[k]], context);
    }
    for (int i = 0; i < attacks.count; ++i) {
        const int n = s.bodyIndex.candidates(attacks.entries[i], -1, out);
        for (int k = 0; k < n; ++k)
            bodyPair(attacks.entries[i], pools.body.entries[out[k]], s.attackOwner[i],
                     s.bodyOwner[out[k]], context);
    }
    for (int i = 0; i < pools.push.count; ++i) {
        const int n = s.pushIndex.candidates(pools.push.entries[i], i, out);
        for (int k = 0; k < n; ++k)
            pushPair(pools.push.entries[i], pools.push.entries[out[k]], s.pushOwner[i],
                     s.pushOwner[out[k]], context);
    }
}
