/*
 * Registers the service scenes when the set is built and unregisters the same list when it goes.
 */
#include "game/online/scenes/net_service_scenes.h"

#include <array>

namespace net_service_scenes {
// The size must match the list: an unfilled place would be null, and both loops dereference every
// entry.
std::array<NetScene*, 7> all(NetServiceScenes& set) {
    return {&set.login(),     &set.serviceMenu(), &set.creating(), &set.connecting(),
            &set.lobbyExit(), &set.logoff(),      &set.error()};
}
}  // namespace net_service_scenes

NetServiceScenes::NetServiceScenes(NetPlaySessionData& session, NetSceneMailbox& mailbox,
                                   std::uint32_t netPlayVersionId)
    : shared_{session, mailbox, netPlayVersionId} {
    for (NetScene* scene : net_service_scenes::all(*this)) registerNetScene(*scene);
}

NetServiceScenes::~NetServiceScenes() {
    for (NetScene* scene : net_service_scenes::all(*this)) unregisterNetScene(*scene);
}
