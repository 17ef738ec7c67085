/*
 * Keeps a bit set of the achievements Steam reports as unlocked and decides from it when the
 * special one is due. Starting builds a table of names, indexes and hashes, then registers three
 * Steam callbacks. A stats request is answered by a callback that rereads the whole set, and
 * achievements stored later add their bits one by one. The public functions hold the service lock
 * and take the manager's lock inside it where they touch the bits or the request state; the
 * callbacks take only the manager's.
 */
#include "engine/core/cloud/steam_achievement.h"

#include "engine/core/memory/heap.h"
#include "platform/steam_api.h"
#include "platform/steam_callbacks.h"
#include "platform/steam_user_stats.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>
#include <new>

namespace nq::steam_achievement {
namespace {
namespace steam = platform::steam;

// The index is the place in the caller's order and also the bit number in both bit sets. The name
// pointer is valid only as long as the manager's names buffer.
struct AchievementEntry {
    const char* name;  // into the names buffer
    std::uint32_t index;
    std::uint32_t hash;
};

using AchievementBits = std::array<std::uint32_t, kMaxAchievements / 32>;

// Index 37, for example, is bit 5 of word 1. The index must be below kMaxAchievements, which
// startAchievements ensures by refusing longer lists.
void setBit(AchievementBits& bits, std::uint32_t index) {
    bits[index / 32] |= 1u << (index % 32);
}
bool hasBit(const AchievementBits& bits, std::uint32_t index) {
    return (bits[index / 32] >> (index % 32)) & 1u;
}
}  // namespace

// The one service instance; it and its buffers come from heap 1.
class InternalAchievemntManager {
public:
    // Stays 0 until the table is complete; stopLocked takes 0 to mean that no callbacks were
    // registered.
    std::uint32_t appId = 0;
    std::uint32_t count = 0;
    AchievementEntry* table = nullptr;
    // Points into the table, so it is not freed on its own; null when no name matched.
    AchievementEntry* special = nullptr;
    char* names = nullptr;

    std::mutex lock;  // guards the bits and the request state below
    AchievementBits unlocked{};
    AchievementBits required{};  // every achievement but the special one
    steam::CallbackHandle statsReceived = 0;
    steam::CallbackHandle achievementStored = 0;
    steam::CallbackHandle statsStored = 0;
    std::uint32_t idle = 1;  // no stats request in flight
    std::uint32_t repairPending = 0;
    // Set while readUnlockedAchievements asks Steam without holding the lock; it keeps a second
    // read out.
    std::uint32_t reading = 0;
    // 1 after a successful read, otherwise a negated Steam result code. achievementStatsStatus
    // reports it only when no request is in flight, since 0 is its answer for waiting.
    std::int32_t lastResult = 1;

    void registerCallbacks();
    void unregisterCallbacks();
    void readUnlockedAchievements();
    void onStatsReceived(const steam::UserStatsReceived& received);
    void onAchievementStored(const steam::UserAchievementStored& stored);
    void onStatsStored(const steam::UserStatsStored& stored);

private:
    bool isOurs(std::uint64_t gameId) const { return gameId == appId; }
    // Compares hashes only, so the first entry with an equal hash is taken as the match.
    const AchievementEntry* findByHash(std::uint32_t hash) const {
        for (std::uint32_t i = 0; i < count; ++i) {
            if (table[i].hash == hash) return &table[i];
        }
        return nullptr;
    }
};

namespace {
// Guards the two variables below. Where both locks are needed, this one is taken before the
// manager's; the opposite order could deadlock.
std::mutex g_serviceLock;
InternalAchievemntManager* g_manager = nullptr;
// True only after a complete start, so g_manager is not null whenever this is set.
bool g_enabled = false;

bool hasNames() {
    return g_manager && g_manager->names;
}

// Also cleans up after a start that failed halfway. The caller holds the service lock.
void stopLocked() {
    g_enabled = false;
    if (!g_manager) return;
    if (g_manager->appId != 0) g_manager->unregisterCallbacks();
    heapFree(HEAP_DEVICE, g_manager->table);
    heapFree(HEAP_DEVICE, g_manager->names);
    // The manager was built with placement new, so its destructor must be called by hand before
    // its memory goes back to the heap.
    g_manager->~InternalAchievemntManager();
    heapFree(HEAP_DEVICE, g_manager);
    g_manager = nullptr;
}

// Copies the names into one buffer and builds the table. Caller holds the service lock.
bool fillTable(InternalAchievemntManager& m, std::span<const char* const> names,
               const char* specialName) {
    std::size_t bytes = 0;
    // Room for each name and its terminator: "A" and "BC" need 2 + 3 = 5 bytes.
    for (const char* name : names) bytes += std::strlen(name) + 1;
    m.names = static_cast<char*>(heapAlloc(HEAP_DEVICE, bytes, 4));
    m.table = static_cast<AchievementEntry*>(
        heapAlloc(HEAP_DEVICE, sizeof(AchievementEntry) * names.size(), alignof(AchievementEntry)));
    // Whichever buffer was obtained stays in the manager; startAchievements then calls stopLocked,
    // which frees it.
    if (!m.names || !m.table) return false;
    std::uint32_t specialHash = specialName ? achievementNameHash(specialName) : 0;
    char* cursor = m.names;
    for (std::uint32_t i = 0; i < names.size(); ++i) {
        std::size_t length = std::strlen(names[i]);
        std::memcpy(cursor, names[i], length + 1);
        m.table[i] = {cursor, i, achievementNameHash(names[i])};
        cursor += length + 1;
        // Only the first match becomes the special achievement, and its bit stays out of the
        // required set.
        if (specialName && !m.special && m.table[i].hash == specialHash) {
            m.special = &m.table[i];
        } else {
            setBit(m.required, i);
        }
    }
    m.count = static_cast<std::uint32_t>(names.size());
    return true;
}
}  // namespace

void InternalAchievemntManager::registerCallbacks() {
    unregisterCallbacks();
    statsReceived = steam::registerCallback<steam::UserStatsReceived>(
        [this](const steam::UserStatsReceived& r) { onStatsReceived(r); });
    achievementStored = steam::registerCallback<steam::UserAchievementStored>(
        [this](const steam::UserAchievementStored& r) { onAchievementStored(r); });
    statsStored = steam::registerCallback<steam::UserStatsStored>(
        [this](const steam::UserStatsStored& r) { onStatsStored(r); });
}

void InternalAchievemntManager::unregisterCallbacks() {
    for (steam::CallbackHandle* handle : {&statsReceived, &achievementStored, &statsStored}) {
        steam::unregisterCallback(*handle);
        *handle = 0;
    }
}

// Asks Steam about every table entry into a local set with the lock released, then publishes the
// set and the request state together under the lock. Other threads therefore see either the old
// bits or the complete new ones. An entry that Steam cannot answer for counts as locked.
void InternalAchievemntManager::readUnlockedAchievements() {
    {
        std::lock_guard guard(lock);
        if (reading) return;
        reading = 1;
    }
    steam::UserStats* stats = steam::userStats();
    if (!stats) {
        // Without the interface the request can never finish: report it failed.
        std::lock_guard guard(lock);
        idle = 1;
        repairPending = 0;
        reading = 0;
        lastResult = -steam::kResultFail;
        return;
    }
    AchievementBits fresh{};
    for (std::uint32_t i = 0; i < count; ++i) {
        bool achieved = false;
        if (stats->getAchievement(table[i].name, achieved) && achieved) setBit(fresh, i);
    }
    std::lock_guard guard(lock);
    unlocked = fresh;
    idle = 1;
    repairPending = 0;
    reading = 0;
    lastResult = 1;
}

void InternalAchievemntManager::onStatsReceived(const steam::UserStatsReceived& received) {
    if (!isOurs(received.gameId)) return;
    if (received.result == steam::kResultOk) {
        readUnlockedAchievements();
        return;
    }
    std::lock_guard guard(lock);
    // A read in progress sets the final state itself, so this failure must not overwrite it.
    if (reading) return;
    idle = 1;
    repairPending = 0;
    lastResult = -received.result;
}

void InternalAchievemntManager::onAchievementStored(const steam::UserAchievementStored& stored) {
    // Steam sends the same callback for progress notices; both progress values are 0 only for a
    // real unlock.
    if (!isOurs(stored.gameId) || stored.currentProgress != 0 || stored.maxProgress != 0) return;
    const AchievementEntry* entry = findByHash(achievementNameHash(stored.achievementName));
    if (!entry) return;
    bool unlockSpecial;
    {
        std::lock_guard guard(lock);
        setBit(unlocked, entry->index);
        // With three achievements and the special one at index 2, required is binary 011. Once 0
        // and 1 are unlocked the sets are equal and the special one is set. Its own callback then
        // makes unlocked 111, which no longer equals required, so it is not set again.
        unlockSpecial = special && unlocked == required;
    }
    steam::UserStats* stats = steam::userStats();
    if (unlockSpecial && stats && stats->setAchievement(special->name)) stats->storeStats();
}

// Repairs a special achievement that is unlocked while another one is not; only acts while a
// repair is pending, which nothing arms at present.
void InternalAchievemntManager::onStatsStored(const steam::UserStatsStored& stored) {
    {
        std::lock_guard guard(lock);
        if (!repairPending) return;
    }
    if (!isOurs(stored.gameId) || !special) return;
    readUnlockedAchievements();
    bool broken;
    {
        std::lock_guard guard(lock);
        AchievementBits missing{};
        for (std::size_t i = 0; i < missing.size(); ++i) missing[i] = required[i] & ~unlocked[i];
        broken = hasBit(unlocked, special->index) && missing != AchievementBits{};
        if (broken) repairPending = 1;
    }
    steam::UserStats* stats = steam::userStats();
    if (broken && stats && stats->clearAchievement(special->name)) stats->storeStats();
}

// The old service is stopped before anything is checked, so a failed start leaves none running.
// The table and appId must be ready before the callbacks are registered, because the handlers use
// both.
bool startAchievements(std::span<const char* const> names, const char* specialName) {
    std::lock_guard guard(g_serviceLock);
    stopLocked();
    if (!steam::userStats() || !steam::user() || !steam::utils() ||
        names.size() > kMaxAchievements) {
        return false;
    }
    void* memory = heapAlloc(HEAP_DEVICE, sizeof(InternalAchievemntManager),
                             alignof(InternalAchievemntManager));
    if (!memory) return false;
    g_manager = new (memory) InternalAchievemntManager();
    if (!fillTable(*g_manager, names, specialName)) {
        stopLocked();
        return false;
    }
    g_manager->appId = steam::utils()->appId();
    g_manager->registerCallbacks();
    g_enabled = true;
    return true;
}

void stopAchievements() {
    std::lock_guard guard(g_serviceLock);
    stopLocked();
}

bool requestAchievementStats() {
    std::lock_guard guard(g_serviceLock);
    if (!g_enabled || !hasNames() || g_manager->count == 0) return false;
    steam::User* user = steam::user();
    if (!user || !user->loggedOn()) return false;
    {
        std::lock_guard managerGuard(g_manager->lock);
        // A request already in flight serves this caller too, so no second one is sent.
        if (!g_manager->idle) return true;
    }
    steam::UserStats* stats = steam::userStats();
    if (!stats || !stats->requestCurrentStats()) return false;
    std::lock_guard managerGuard(g_manager->lock);
    g_manager->idle = 0;
    return true;
}

int achievementStatsStatus() {
    std::lock_guard guard(g_serviceLock);
    if (!g_enabled) return -1;
    std::lock_guard managerGuard(g_manager->lock);
    if (!g_manager->idle || g_manager->repairPending) return 0;
    return g_manager->lastResult;
}

bool getUnlockedAchievements(std::span<std::uint8_t, 16> unlocked) {
    std::lock_guard guard(g_serviceLock);
    if (!g_enabled) return false;
    // Bytes beyond the number of achievements stay 0.
    std::fill(unlocked.begin(), unlocked.end(), 0);
    std::lock_guard managerGuard(g_manager->lock);
    for (std::uint32_t i = 0; i < g_manager->count && i < unlocked.size(); ++i) {
        unlocked[i] = hasBit(g_manager->unlocked, i) ? 1 : 0;
    }
    return true;
}

// Does not touch the unlocked bits: the change goes to Steam, and onAchievementStored sets the bit
// when Steam confirms it. An index out of range is ignored.
void unlockAchievement(std::uint32_t index) {
    std::lock_guard guard(g_serviceLock);
    if (!g_enabled || !hasNames() || index >= g_manager->count) return;
    const AchievementEntry& entry = g_manager->table[index];
    if (&entry == g_manager->special) return;
    steam::UserStats* stats = steam::userStats();
    if (stats && stats->setAchievement(entry.name)) stats->storeStats();
}

std::string steamUiLanguage() {
    return steam::uiLanguage();
}

std::uint32_t achievementNameHash(std::string_view name) {
    std::uint32_t h = 0;
    // The cast through signed char gives the same hash whether plain char is signed or not. "AB"
    // gives 65 x 131313 + 66 = 8535411; an empty name gives 0. Overflow wraps, and the mask then
    // clears the top bit.
    for (char c : name) h = h * 131313u + static_cast<std::uint32_t>(static_cast<signed char>(c));
    return h & 0x7FFFFFFFu;
}
}  // namespace nq::steam_achievement
