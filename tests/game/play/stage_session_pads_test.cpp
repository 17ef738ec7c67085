// The input record a stage step reads in a session: a network game's record on every machine
// alike, and in online play outside a running network game none of this machine's own keys.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/input/input.h"
#include "engine/core/input/input_manager.h"
#include "game/objects/step_input.h"
#include "game/stage/stage_mode_view.h"
#include "support/held_keys_input.h"
#include "support/offline_session_stand_in.h"

namespace stage_session_pads_test {

// A session whose network game runs or not; while it runs, it hands the lock-step's record of
// the step: slot 0 holds B, the other slots nothing.
class Session : public LOfflineSessionStandIn {
public:
    bool stepInput(LStepInput& out) override {
        if (!running) return false;
        out.frame = kRecordFrame;
        out.pads = {};
        out.pads[0] = {KEY_B, KEY_B, 0};
        return true;
    }
    static constexpr std::uint32_t kRecordFrame = 77;
    bool running = false;
};

TEST(StageSessionPads, OnlinePlayStepsOnlyOnTheNetworkGamesWords) {
    RInputManager input;
    input.setStarted(true);
    HeldKeysInput local, other;
    local.keys = KEY_A;
    other.keys = KEY_X;
    input.setPortInput(0, &local);
    input.setPortInput(1, &other);
    input.poll();
    input.update();
    Session session;

    struct Case {
        bool onlinePlay, running;
        KeyBits slot0, slot1;
        std::uint32_t frame;
    };
    constexpr std::uint32_t kEdgeFrame = 5;  // the stage mode's own count
    for (const Case& c :
         {Case{false, false, KEY_A, KEY_X, kEdgeFrame}, Case{true, false, 0, 0, kEdgeFrame},
          Case{true, true, KEY_B, 0, Session::kRecordFrame},
          Case{false, true, KEY_B, 0, Session::kRecordFrame}}) {
        session.running = c.running;
        LStepInput in;
        in.frame = kEdgeFrame;
        readSessionInput(&session, c.onlinePlay, in);
        const std::string where =
            "online " + std::to_string(c.onlinePlay) + " running " + std::to_string(c.running);
        EXPECT_EQ(in.pads[0].held, c.slot0) << where;
        EXPECT_EQ(in.pads[0].pressed, c.slot0) << where;
        EXPECT_EQ(in.pads[1].held, c.slot1) << where;
        EXPECT_EQ(in.frame, c.frame) << where;
    }
    LStepInput in;
    readSessionInput(nullptr, false, in);
    EXPECT_EQ(in.pads[0].held, KEY_A) << "without a session the local port";
    input.setPortInput(0, nullptr);
    input.setPortInput(1, nullptr);
}

}  // namespace stage_session_pads_test
