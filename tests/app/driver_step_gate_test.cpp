// The program's step gate as a driver holds it: frames run only as granted, one fixed step each,
// a reply after the last granted frame is shown; anything but a grant or "free" closes the gate,
// and a closed gate lets the program run freely.
#include "app/driver_step_gate.h"

#include "platform/input_backend.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>

namespace driver_step_gate_test {

class DriverStepGate : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends_), 0); }
    void TearDown() override {
        if (ends_[0] >= 0) close(ends_[0]);
    }
    void send(const std::string& text) {
        ASSERT_EQ(::send(ends_[0], text.data(), text.size(), MSG_NOSIGNAL), ssize_t(text.size()))
            << "the gate is closed";
    }
    std::string replies() {
        char buffer[64];
        const ssize_t got = recv(ends_[0], buffer, sizeof buffer, MSG_DONTWAIT);
        return got > 0 ? std::string(buffer, std::size_t(got)) : std::string();
    }
    // Runs frames as the frame loop does (a frame the gate holds back is asked for again), each
    // one fixed step on from the last, and tells for each whether the gate's `looks` holds: 'y'
    // or 'n'.
    std::string runFrames(LDriverStepGate& gate, int frames,
                          bool (LDriverStepGate::*looks)() const = &LDriverStepGate::readsFrame) {
        std::string seen;
        bool lockstep = false;
        for (int run = 0, asked = 0; run < frames && asked <= 2 * frames; ++asked) {
            if (!gate.admitFrame(lockstep)) continue;
            seen += (gate.*looks)() ? 'y' : 'n';
            gate.frameShown(++steps_);
            ++run;
        }
        return seen;
    }

    int ends_[2] = {-1, -1};   // the driver's, the program's (the gate's once made)
    std::uint32_t steps_ = 0;  // the fixed steps of the frames runFrames ran
};

TEST_F(DriverStepGate, RunsTheGrantedFramesInLockstepAndAnswersAfterTheLast) {
    LDriverStepGate gate(ends_[1]);
    bool lockstep = false;
    EXPECT_TRUE(gate.admitFrame(lockstep)) << "free before any command";
    EXPECT_FALSE(lockstep);
    gate.frameShown(7);
    EXPECT_EQ(replies(), "");

    send("2\n");
    for (std::uint32_t steps : {8u, 9u}) {
        lockstep = false;
        ASSERT_TRUE(gate.admitFrame(lockstep));
        EXPECT_TRUE(lockstep);
        gate.frameShown(steps);
    }
    EXPECT_EQ(replies(), "9\n") << "one reply, after the last granted frame";

    // Held with nothing granted: the next command is waited for, then the loop asks again.
    send("free\n");
    EXPECT_FALSE(gate.admitFrame(lockstep));
    lockstep = true;
    EXPECT_TRUE(gate.admitFrame(lockstep));
    EXPECT_FALSE(lockstep);
    EXPECT_TRUE(gate.open());
}

// The driver looks at the window once a grant's reply came: the frames before a grant's last go
// unseen, while free frames and every frame of a closed gate are seen.
TEST_F(DriverStepGate, OnlyTheLastFrameOfAGrantIsSeen) {
    LDriverStepGate gate(ends_[1]);
    EXPECT_EQ(runFrames(gate, 2), "yy") << "free before any command";
    send("3\n");
    std::string seen = runFrames(gate, 3);
    send("1\n");
    EXPECT_EQ(seen + runFrames(gate, 1), "nnyy") << "a grant of three, then one of one";
    send("2\n");
    seen = runFrames(gate, 2);
    send("free\n");
    EXPECT_EQ(seen + runFrames(gate, 2), "nyyy") << "a grant of two, then free";
    send("5\n");
    seen = runFrames(gate, 2);
    close(ends_[0]);
    ends_[0] = -1;
    seen += runFrames(gate, 3);  // the grant's remaining frames run; the loop then reads the end
    EXPECT_EQ(seen + runFrames(gate, 2), "nnnnyyy") << "a closed gate's frames are seen";
    EXPECT_FALSE(gate.open());
}

// A driver that will not look before its next grant has none of a grant's frames drawn, its last
// neither; it is answered as a grant is. A grant of no frames closes the gate.
TEST_F(DriverStepGate, AnUnseenGrantDrawsNoneOfItsFrames) {
    LDriverStepGate gate(ends_[1]);
    std::string seen;
    for (const auto& [command, frames] : {std::pair{"unseen 3\n", 3},
                                          {"unseen 1\n", 1},
                                          {"2\n", 2},
                                          {"unseen 2\n", 2},
                                          {"free\n", 1}}) {
        send(command);
        seen += runFrames(gate, frames);
    }
    EXPECT_EQ(seen, "nnnnnynny") << "unseen grants of three and one, one of two, unseen, free";
    EXPECT_EQ(replies(), "3\n4\n6\n8\n") << "each grant answered after its last frame";
    send("unseen 0\n");
    runFrames(gate, 1);
    EXPECT_FALSE(gate.open());
}

// A driver that says it does not look at the window has no frame seen, free or granted, until it
// says it looks again; a closed gate's frames are seen.
TEST_F(DriverStepGate, ADriverThatLooksAwaySeesNoFrameUntilItLooksAgain) {
    LDriverStepGate gate(ends_[1]);
    constexpr auto looks = &LDriverStepGate::looksAtWindow;
    std::string seen = runFrames(gate, 1, looks);
    for (const auto& [command, frames] : {std::pair{"look away\n", 2},
                                          {"2\n", 2},
                                          {"free\n", 1},
                                          {"look\n", 1},
                                          {"look away\n", 1}}) {
        send(command);
        seen += runFrames(gate, frames, looks);
    }
    EXPECT_EQ(seen, "ynnnnnyn") << "looked at, away (free, granted, free), at, away";
    EXPECT_TRUE(gate.open());
    close(ends_[0]);
    ends_[0] = -1;
    EXPECT_EQ(runFrames(gate, 2, looks), "yy") << "a closed gate's frames are seen";
    EXPECT_FALSE(gate.open());
}

TEST_F(DriverStepGate, HeldAtTheStartItRunsNoFrameBeforeTheFirstGrant) {
    LDriverStepGate gate(ends_[1], true);
    send("1\n");
    bool lockstep = false;
    EXPECT_FALSE(gate.admitFrame(lockstep)) << "the first frame waits for the grant";
    ASSERT_TRUE(gate.admitFrame(lockstep));
    EXPECT_TRUE(lockstep);
    gate.frameShown(1);
    EXPECT_EQ(replies(), "1\n");
}

TEST_F(DriverStepGate, AnythingButAGrantOrFreeClosesItAndTheProgramRunsFreely) {
    for (const char* command :
         {"0\n", "-1\n", "2x\n", "1000001\n", "step 1\n", "111111111111111111111111111111111111111",
          "down 0\n", "down 256\n", "down x\n", "up\n", "down  65\n", "press 65\n"}) {
        if (ends_[0] < 0) ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends_), 0);
        LDriverStepGate gate(ends_[1]);
        send(command);
        bool lockstep = true;
        EXPECT_TRUE(gate.admitFrame(lockstep)) << command;
        EXPECT_FALSE(lockstep) << command;
        EXPECT_FALSE(gate.open()) << command;
        close(ends_[0]);
        ends_[0] = -1;
    }
}

// A key sent before a grant is down for the granted frames, read as the keyboard's keys are; the
// gate closing releases what it holds.
TEST_F(DriverStepGate, KeysSentWithAGrantAreHeldForItsFramesAndReleasedWhenItCloses) {
    using platform::inputBackend;
    constexpr int kA = platform::VKEY_A, kZ = platform::VKEY_A + 25;
    const auto keyboardHolds = [](int key) {
        std::uint8_t keys[256] = {};
        return inputBackend().keyboardState(keys) && (keys[key] & platform::kKeyStateDown) != 0;
    };
    inputBackend().asyncKeyState(kA);  // forgets an earlier press
    LDriverStepGate gate(ends_[1], true);
    send("down 65\n1\n");
    bool lockstep = false;
    EXPECT_FALSE(gate.admitFrame(lockstep));
    EXPECT_EQ(inputBackend().asyncKeyState(kA),
              platform::kKeyHeld | platform::kKeyPressedSinceQuery);
    ASSERT_TRUE(gate.admitFrame(lockstep));
    EXPECT_TRUE(keyboardHolds(kA));
    gate.frameShown(1);

    send("up 65\ndown 90\n1\n");
    EXPECT_FALSE(gate.admitFrame(lockstep));
    EXPECT_EQ(inputBackend().asyncKeyState(kA), 0);
    EXPECT_FALSE(keyboardHolds(kA));
    EXPECT_TRUE(keyboardHolds(kZ));
    ASSERT_TRUE(gate.admitFrame(lockstep));
    gate.frameShown(2);
    EXPECT_EQ(replies(), "1\n2\n");

    close(ends_[0]);
    ends_[0] = -1;
    EXPECT_FALSE(gate.admitFrame(lockstep));
    EXPECT_FALSE(gate.open());
    EXPECT_FALSE(keyboardHolds(kZ)) << "released with the gate";
}

TEST_F(DriverStepGate, TheDriverGoneClosesIt) {
    LDriverStepGate gate(ends_[1]);
    send("1\n");
    bool lockstep = false;
    ASSERT_TRUE(gate.admitFrame(lockstep));
    gate.frameShown(1);
    close(ends_[0]);
    ends_[0] = -1;
    EXPECT_FALSE(gate.admitFrame(lockstep)) << "the end is read as the next command";
    EXPECT_TRUE(gate.admitFrame(lockstep));
    EXPECT_FALSE(lockstep);
    EXPECT_FALSE(gate.open());
}

TEST_F(DriverStepGate, TheEnvironmentMustNameAStreamSocket) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const std::string socket = std::to_string(ends_[1]), notSocket = std::to_string(pipeEnds[0]);
    for (const std::string& value : {notSocket, socket + "x", socket + ":hold", socket + "held",
                                     std::string(":held"), std::string(""), std::string("-1")}) {
        setenv("AMBRELLE_STEP_GATE", value.c_str(), 1);
        EXPECT_FALSE(LDriverStepGate::fromEnvironment()) << value;
    }
    unsetenv("AMBRELLE_STEP_GATE");
    EXPECT_FALSE(LDriverStepGate::fromEnvironment());
    setenv("AMBRELLE_STEP_GATE", socket.c_str(), 1);
    const auto gate = LDriverStepGate::fromEnvironment();
    ASSERT_TRUE(gate);
    EXPECT_FALSE(gate->holding()) << "free until the driver's first command";
    int heldEnds[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, heldEnds), 0);
    setenv("AMBRELLE_STEP_GATE", (std::to_string(heldEnds[1]) + ":held").c_str(), 1);
    const auto held = LDriverStepGate::fromEnvironment();
    ASSERT_TRUE(held);
    EXPECT_TRUE(held->holding());
    close(heldEnds[0]);
    unsetenv("AMBRELLE_STEP_GATE");
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

}  // namespace driver_step_gate_test
