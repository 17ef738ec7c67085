/*
 * Holds the process's scene pointers in a table indexed by id, beside a fixed table of the
 * switches between scenes. The switch table is also the list of valid ids: placing, removing and
 * finding a scene check it before they touch the pointers. A new scene therefore needs a row here
 * even when it leads nowhere, as kNgsLogoff does.
 */
#include "game/online/scenes/net_scene_registry.h"

#include <algorithm>
#include <array>
#include <atomic>

namespace net_scene_registry {
// One more than the highest id, 34, because ids index the array directly; a scene with a higher id
// needs a larger limit.
constexpr std::uint16_t kIdLimit = 35;
std::array<std::atomic<NetScene*>, kIdLimit> scenes{};

using Id = NetSceneId;
// Up to four targets; unused places hold 0, which names no scene.
struct Switches {
    Id from;
    std::array<Id, 4> to;
};
// Every scene but the exits and the logoff may fall into the error scene.
const Switches kSwitches[] = {
    {Id::kNgsLogin, {Id::kSelectNgsSession, Id::kError}},
    {Id::kSelectNgsSession,
     {Id::kNgsCreating, Id::kNgsConnecting, Id::kExitNetZSession, Id::kError}},
    {Id::kNgsCreating, {Id::kSelectNetZSession, Id::kExitNetZSession, Id::kError}},
    {Id::kNgsConnecting, {Id::kSelectNetZSession, Id::kExitNetZSession, Id::kError}},
    {Id::kSelectNetZSession,
     {Id::kSessionCreating, Id::kSessionJoining, Id::kExitNetZSession, Id::kError}},
    {Id::kSessionCreating, {Id::kSessionMaster, Id::kExitNetZSession, Id::kError}},
    {Id::kSessionJoining, {Id::kSessionParticipant, Id::kExitNetZSession, Id::kError}},
    {Id::kSessionParticipant, {Id::kExitNetZSession, Id::kError}},
    {Id::kSessionMaster, {Id::kExitNetZSession, Id::kError}},
    {Id::kError, {Id::kExitNetZSession}},
    {Id::kExitNetZSession, {Id::kExitNgsSession, Id::kError}},
    {Id::kExitNgsSession, {Id::kSelectNgsSession, Id::kNgsLogoff}},
    {Id::kNgsLogoff, {}},
};
}  // namespace net_scene_registry

bool isNetSceneId(std::uint16_t id) {
    using namespace net_scene_registry;
    return std::any_of(std::begin(kSwitches), std::end(kSwitches),
                       [id](const Switches& row) { return std::uint16_t(row.from) == id; });
}

// The release store pairs with the acquire load in findNetScene, so a thread that finds the scene
// also sees it fully set up.
bool placeNetScene(std::uint16_t id, NetScene& scene) {
    if (!isNetSceneId(id)) return false;
    net_scene_registry::scenes[id].store(&scene, std::memory_order_release);
    return true;
}

void removeNetScene(std::uint16_t id, NetScene& scene) {
    if (!isNetSceneId(id)) return;
    NetScene* expected = &scene;
    // Clears the place only if it still holds this scene; one placed later under the same id
    // stays.
    net_scene_registry::scenes[id].compare_exchange_strong(expected, nullptr);
}

NetScene* findNetScene(NetSceneId id) {
    if (!isNetSceneId(std::uint16_t(id))) return nullptr;
    return net_scene_registry::scenes[std::uint16_t(id)].load(std::memory_order_acquire);
}

bool isNetSceneSwitch(NetSceneId from, NetSceneId to) {
    using namespace net_scene_registry;
    // Only the first row for an id is read, so all its targets must stand in one row.
    for (const Switches& row : kSwitches) {
        if (row.from == from) return std::find(row.to.begin(), row.to.end(), to) != row.to.end();
    }
    return false;
}
