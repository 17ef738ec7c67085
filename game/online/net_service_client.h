// The matchmaking service as the network manager sees it: started with network play, stopped
// with it, and asked whether it is logged in. The matchmaking client implements it; the
// program gives the manager a factory for it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class LNetServiceClient {
public:
    virtual ~LNetServiceClient() = default;
    // False when the client cannot run; network play then does not start.
    virtual bool start() = 0;
    // Returns once the client's threads have ended.
    virtual void stop() = 0;
    // Any thread.
    virtual bool loggedIn() const = 0;
    virtual bool failed() const = 0;
    // The lobby the client is in; 0 for none. Any thread.
    virtual std::uint64_t lobbyId() const = 0;
};

using LNetServiceClientFactory = std::function<std::unique_ptr<LNetServiceClient>()>;
