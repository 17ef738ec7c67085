// What a network scene reads of the network play that runs it: whether the matchmaking service
// is up, the fatal flag, the session context with the lobby's flags, and the clock that stamps
// a scene's entry. The network manager answers it; the scenes reach the process's one through
// netSceneRunner(), which reads the owner of online play, so that the scene base need not know
// the manager that drives it. Any thread may read it while network play runs.
#pragma once

#include <cstdint>

class NetSessionContext;

class NetSceneRunner {
public:
    // True unless the matchmaking service runs with its client logged in and not failed.
    virtual bool isServiceDown() const = 0;
    virtual bool fatalNetworkFlag() const = 0;
    // Null while network play is stopped.
    virtual NetSessionContext* sessionContext() const = 0;
    // Microseconds of the clock network play is paced by.
    virtual std::uint64_t nowUs() const = 0;

protected:
    ~NetSceneRunner() = default;
};

// The manager of the process's owner of online play; null while none exists.
NetSceneRunner* netSceneRunner();
