// What the session record reaches outside online play, each through a narrow interface: the
// network manager, the matchmaking client's lobby, and the game's side of a step (the local
// pad, the shared-input flag, the random generator, the world's hash, the busy indicator, the
// input ports). The program wires its own objects in; tests wire small fakes.
#pragma once

#include <cstdint>

class RInput;

class LNetManagerControl {
public:
    virtual ~LNetManagerControl() = default;
    // Starts the manager with its login scene first; false when it cannot start.
    virtual bool start() = 0;
    virtual void stop(bool resetState) = 0;
    virtual bool running() const = 0;
    // The manager's service mode (2 while the game session runs).
    virtual int serviceMode() const = 0;
};

class LNetLobbyState {
public:
    virtual ~LNetLobbyState() = default;
    // The matchmaking client's lobby; 0 when the client is absent or in no lobby.
    virtual std::uint64_t clientLobbyId() const = 0;
    // The session context exists and its lobby flag is set.
    virtual bool lobbyFlag() const = 0;
};

class LNetGameHost {
public:
    virtual ~LNetGameHost() = default;
    // Set while this machine's keys answer a dialog of its own: the lock-step sends its player's
    // word empty meanwhile.
    virtual bool sharedInputFlag() const = 0;
    // The state (its first word) of the game generator the stage world steps with: the frame
    // check's value.
    virtual std::uint32_t randomState() const = 0;
    // Seeds that generator from the room host's state, the same on every machine.
    virtual void seedRandom(std::uint32_t state) = 0;
    // A fresh draw of the engine generator, for the host's shared values.
    virtual std::uint32_t drawRandom() = 0;
    // The engine generator's state (its first word) after the draws: the room host's state.
    virtual std::uint32_t engineRandomState() const = 0;
    // The stage world's state hash (the frame check of test builds and the trace).
    virtual std::uint64_t stateHash() const = 0;
    virtual void showBusyIndicator(bool shown) = 0;
    // The object of input port 0..7; null for a port without one (port 7 holds none).
    virtual RInput* portInput(int port) = 0;
};
