// The stage's local player slot in the program: this machine's own slot of an online game, so
// that its camera, heads-up display and pick-ups follow its own player; slot 0 offline.
#include <gtest/gtest.h>

#include "game/play/stage_app_host.h"
#include "support/netplay_machine.h"

namespace stage_app_host_local_slot_test {
using namespace netplay_test;

TEST(StageAppHostLocalSlot, IsThisMachinesSlotOfTheOnlineGame) {
    Machine host, guest;
    host.data.play.chosenStage = kCoopStage;
    host.joinRoom(kHostId, {kGuestId}, kCoopStage, 0);
    guest.joinRoom(kGuestId, {kGuestId}, kCoopStage, 0);
    host.setStatus(net_status::kPlaying);
    guest.setStatus(net_status::kPlaying);
    ASSERT_EQ(host.netplay.buildPartyFromRoom(), 1);
    ASSERT_EQ(guest.netplay.buildPartyFromRoom(), 1);
    EXPECT_EQ(LStageAppHost().localPlayerSlot(), 0) << "no helpers";
    for (Machine* m : {&host, &guest}) {
        const LStageAppHost stage(nullptr, nullptr, &m->netplay);
        EXPECT_EQ(stage.localPlayerSlot(), m == &host ? 0 : 1);
    }
    const LStageAppHost stage(nullptr, nullptr, &guest.netplay);
    guest.data.play.connectMode = kConnectOffline;
    EXPECT_EQ(stage.localPlayerSlot(), 0) << "offline";
}

}  // namespace stage_app_host_local_slot_test
