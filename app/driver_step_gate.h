// The frame gate a driving process holds through a stream socket, so that it can play the
// program in lockstep: a test sees every frame it asks for, however busy the machine. The program
// is given its end by the environment variable AMBRELLE_STEP_GATE="<fd>", a connected stream
// socket it inherits; without it the program runs freely and no gate exists. "<fd>:held" holds
// the program from its first frame, which then waits for the driver's first grant, so that not
// even the frames before the driver's first command run at the machine's pace.
//
// Commands, one a line, from the driver: a count N (1..1,000,000) runs N more frames of one fixed
// step each, and after the last of them is shown the program writes its fixed-step count since
// start-up as a decimal line, then waits for the next command (the driver looks at the window
// only then: the frames of a grant before its last are not drawn); "unseen N" runs N frames as a
// count does but draws none of them, not even the last, for a driver that will not look before
// its next grant; "free" lets the loop run freely again (the program still reads commands between
// frames); "down K" and "up K" hold and release the key of virtual-key code K (1..255) as the
// keyboard would, from the next frame on, so that a key sent before a grant is seen by exactly the
// granted frames; "look away" tells that the driver no longer looks at the window, so that no
// frame is drawn (free ones sleep out their period), and "look" that it looks again. End of file,
// a broken pipe or any other line closes the gate for good: the keys it holds are released and the
// program then runs freely, every frame drawn.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/app/app_base.h"

class LDriverStepGate final : public RFrameGate {
public:
    // The gate the environment names; null when it names none or its value is not a connected
    // stream socket's descriptor (a message says why).
    static std::unique_ptr<LDriverStepGate> fromEnvironment();
    // Takes the socket; the gate closes it when it closes. A gate held at the start runs no frame
    // before its first grant.
    explicit LDriverStepGate(int socket, bool heldAtStart = false);
    ~LDriverStepGate() override;
    LDriverStepGate(const LDriverStepGate&) = delete;
    LDriverStepGate& operator=(const LDriverStepGate&) = delete;

    bool admitFrame(bool& lockstep) override;
    void frameShown(std::uint32_t fixedSteps) override;
    // Every frame but those of a grant before its last and those of an unseen grant.
    bool readsFrame() const override;
    // Until the driver says "look away", and again once it says "look".
    bool looksAtWindow() const override { return !lookingAway_; }

    bool open() const { return socket_ >= 0; }
    bool holding() const { return holding_; }

private:
    // Reads what the pipe holds, waiting for it when wait is set; handles every whole line.
    void readCommands(bool wait);
    void handle(const std::string& line);
    bool driveKey(std::string_view line);
    void close();

    int socket_;
    bool holding_ = false;             // lockstep: frames run only as granted
    std::uint32_t framesGranted_ = 0;  // lockstep frames left before the next reply
    bool unseen_ = false;              // the grant's last frame goes undrawn too
    bool lookingAway_ = false;         // the driver does not look at the window
    std::string pending_;              // a command's start, before its line ends
    std::bitset<256> keysDown_;        // virtual-key codes held through the gate
};
