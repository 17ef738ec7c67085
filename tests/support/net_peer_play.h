// The net_peer probe's lock-step game: the fight harness's world (four fighters, the first two
// on the pads of slots 0 and 1, the other two computer-controlled) stepped by a session record
// wired to the probe's peer session. Every fixed step reads each pad from the lock-step's device
// of its slot; a step's hash folds the four devices' words into the world's state hash, and each
// applied step's frame and hash is written to a file the test compares.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class LPeerSession;

namespace net_peer_play {
class PlayRun {
public:
    // seed: the world's generator (a changed seed parts the worlds); steps: applied steps.
    PlayRun(LPeerSession& session, std::uint64_t lobby, int steps, std::uint32_t seed,
            std::string hashFile);
    ~PlayRun();
    // One turn of the probe's loop: at most one fixed step (paced on the monotonic clock) and
    // the scene tick. True once the steps were applied or the game ended; from then on a turn
    // only sends the run's last words again, for a peer still behind.
    bool turn();
    int applied() const;
    bool ended() const;
    // Written once the run is over: "played N hash H" or "ended N error E".
    std::string result() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};
}  // namespace net_peer_play
