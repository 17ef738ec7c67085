// Two peer sessions in processes of their own, each the net_peer probe over ENet on 127.0.0.1,
// meeting in a lobby of a directory this test serves: the host starts, the guest connects by
// hello and reply, both commit, the host measures a ping run, and the guest hears the host's
// close in the game.
#include "net_probe_processes.h"

using PeerSessionProcesses = NetProbeProcesses;

TEST_F(PeerSessionProcesses, HostAndGuestConnectPingAndTheGuestHearsTheHostsClose) {
    const std::string host = "8001", guest = "8002";
    signOn(host);
    signOn(guest);
    ASSERT_TRUE(children_->writeLine(0, "create"));
    const std::string created = answer(0);
    ASSERT_TRUE(created.starts_with("lobby ")) << created;
    const std::string lobby = created.substr(6);
    expect(0, "session host", "host started");
    expect(1, "join " + lobby, "joined " + lobby);
    expect(0, "listed " + guest, "listed " + guest);
    expect(1, "session join", "join ok");
    expect(1, "session connected " + host, "connected " + host);
    expect(1, "session commit", "committed");
    expect(0, "session connected " + guest, "connected " + guest);
    expect(0, "session commit", "committed");
    expect(0, "session ping", "ping " + guest + " sent 4 lost 0");
    expect(1, "session game", "in game");
    expect(0, "session close", "closed");
    expect(1, "session closing", "closing");
    expect(1, "session end", "ended");
    expect(0, "session end", "ended");
}
