// The pads a stage step reads in a session: a network game's words on every machine alike, and
// in online play outside a running network game none of this machine's own keys.
#include <gtest/gtest.h>

#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "game/stage/stage_mode_view.h"
#include "support/held_keys_input.h"
#include "support/offline_session_stand_in.h"

namespace stage_session_pads_test {

// A session whose network game runs or not; while it runs, every slot acts through one device.
class Session : public LOfflineSessionStandIn {
public:
    RInput* playerInputDevice(int) override { return running ? device : nullptr; }
    bool running = false;
    RInput* device = nullptr;
};

TEST(StageSessionPads, OnlinePlayStepsOnlyOnTheNetworkGamesWords) {
    RInputManager input;
    input.setStarted(true);
    HeldKeysInput local, network;
    local.keys = KEY_A;
    network.keys = KEY_B;
    input.setPortInput(0, &local);
    input.setPortInput(1, &network);  // a port, so that the manager samples it
    input.poll();
    input.update();
    Session session;
    session.device = &network;

    struct Case {
        bool onlinePlay, running;
        KeyBits held;
    };
    for (const Case& c : {Case{false, false, KEY_A}, Case{true, false, 0}, Case{true, true, KEY_B},
                          Case{false, true, KEY_B}}) {
        session.running = c.running;
        CharaPad pad;
        readSessionPad(&session, c.onlinePlay, 0, pad);
        EXPECT_EQ(pad.held, c.held) << "online " << c.onlinePlay << " running " << c.running;
        EXPECT_EQ(pad.pressed, c.held) << "online " << c.onlinePlay << " running " << c.running;
    }
    CharaPad pad;
    readSessionPad(nullptr, false, 0, pad);
    EXPECT_EQ(pad.held, KEY_A) << "without a session the local port";
    input.setPortInput(0, nullptr);
    input.setPortInput(1, nullptr);
}

}  // namespace stage_session_pads_test
