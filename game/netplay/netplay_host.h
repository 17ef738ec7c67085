// What the netplay helpers reach of the running game beyond the save data and the session
// record: the busy indicator, a sound effect, the screens, the mode machine, the stage and the
// game's random generator; and the network manager's state. The program wires its application
// in (game/play); tests wire small fakes. Main thread only.
#pragma once

class RRandom32;

class LNetplayHost {
public:
    virtual ~LNetplayHost() = default;
    // The application's busy count (0..2): shown while above 0.
    virtual bool busyShown() const = 0;
    // Raises the count (at most 2), restarting the spin when it becomes 1.
    virtual void showBusy() = 0;
    // Lowers the count by one.
    virtual void hideBusy() = 0;
    // Count 0, the indicator hidden at once.
    virtual void clearBusy() = 0;
    virtual void playSoundEffect(int id) = 0;
    // Opaque black over every enabled screen of the current layout, at once.
    virtual void coverAllScreens() = 0;
    // Every stacked sub-mode and the current mode finish; mode follows with stage number 0.
    virtual void requestMode(int mode) = 0;
    // The same, with the stage mode to follow on that stage.
    virtual void requestStageMode(int stage) = 0;
    // A stage mode runs and its quest or match is in play.
    virtual bool stageInPlay() const = 0;
    // Defeats the live character of the player slot at once when its hit points are above 0.
    virtual void defeatPlayerSlot(int slot) = 0;
    // The generator the session seeds from the room host's state: every machine draws alike.
    virtual RRandom32& gameRandom() = 0;
    virtual bool japanese() const = 0;
};

// The network manager as the helpers poll it.
class LNetplayManagerView {
public:
    virtual ~LNetplayManagerView() = default;
    virtual bool running() const = 0;
    // Runs the matchmaking service (mode 2) with its client logged in and no fatal error.
    virtual bool serviceReady() const = 0;
};

class NetworkManager;

// The program's manager behind the view.
class LNetworkManagerView final : public LNetplayManagerView {
public:
    explicit LNetworkManagerView(const NetworkManager& manager) : manager_(manager) {}
    bool running() const override;
    bool serviceReady() const override;

private:
    const NetworkManager& manager_;
};
