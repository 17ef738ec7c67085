// Two or more shipped programs that meet online, as players on one machine do: a lobby directory
// the test serves on a free port of 127.0.0.1, and one ProgramDriver per member, each in its own
// folder (member0, member1, ...) with its own data folder and profile (AMBRELLE_PROFILE is the
// member's index), AMBRELLE_LOBBY naming the test's directory, AMBRELLE_NET_LOOPBACK_ONLY=1 and its
// own frame trace (AMBRELLE_NET_TRACE, "frame, hash" for every lock-step frame).
//
//   ProgramParty party(2);
//   ASSERT_TRUE(party.start()) << party.error();   // the directory, then every program's window
//   ProgramDriver& host = party.member(0);
//   ...                                            // drive each member as a player would
//   party.stopAll();
//   EXPECT_GT(ProgramParty::sharedFrames(ProgramParty::readTrace(party.traceFile(0)),
//                                        ProgramParty::readTrace(party.traceFile(1))), 500);
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "support/program_driver.h"

namespace platform::lobby {
class Directory;
class DirectoryServer;
}  // namespace platform::lobby

// One line of a frame trace: the lock-step frame and the world's state hash after it.
struct TracedFrame {
    std::uint32_t frame = 0;
    std::uint64_t hash = 0;
    bool operator==(const TracedFrame&) const = default;
};

class ProgramParty {
public:
    // `members` programs below `folder`; every member's start also gets `environment` (faults,
    // say), after the party's own settings.
    ProgramParty(int members, std::filesystem::path folder, ProgramDriver::Environment environment);
    // Below ProgramDriver::testFolder(), with no further environment.
    explicit ProgramParty(int members);
    ~ProgramParty();  // stops every member still running, then the directory
    ProgramParty(const ProgramParty&) = delete;
    ProgramParty& operator=(const ProgramParty&) = delete;

    // Serves the directory, then starts every member and waits up to windowLimit for each one's
    // window. False with error() set on the first failure. `prepared`, when given, runs for each
    // member once its data root is made and its saves emptied, before it starts (to lay a save
    // there, say); false from it fails the start.
    bool start(std::chrono::milliseconds windowLimit = std::chrono::seconds(120),
               const std::function<bool(int index)>& prepared = {});
    // Every member starts held at its step gate (before start()): it runs no step before the
    // party's first, so that the members that started first do not spend the machine on their
    // titles while the others start. start() then runs each member's first step to find its
    // window.
    void holdAtStart();
    // Asks every member still running to close (ProgramDriver::stop); answers whether each ended
    // by itself with status 0.
    bool stopAll(std::chrono::milliseconds limit = std::chrono::seconds(60));

    int size() const { return int(members_.size()); }
    ProgramDriver& member(int index) { return *members_.at(std::size_t(index)); }
    // "127.0.0.1:<port>", as the members' AMBRELLE_LOBBY names it; empty before start().
    const std::string& lobbyAddress() const { return lobbyAddress_; }
    platform::lobby::Directory& directory() { return *directory_; }
    // Where the directory keeps its leaderboards (written at every upload).
    std::filesystem::path boardFile() const { return folder_ / "boards"; }

    // The member's frame trace, and its game save as the shipped program writes it.
    std::filesystem::path traceFile(int index) const;
    std::filesystem::path saveFile(int index) const;
    // A trace's frames in the order written; empty when the file is missing. A program writes
    // its trace out when its game's lock-step ends or the program ends.
    static std::vector<TracedFrame> readTrace(const std::filesystem::path& file);
    // How many frames two machines' traces share from the start: a machine stopped in the middle
    // of a game has queued a few frames more or fewer than another. -1 when they differ within
    // those.
    static long sharedFrames(const std::vector<TracedFrame>& a, const std::vector<TracedFrame>& b);

    // Lockstep play of the whole party, every member through its step gate (see the drivers'
    // stepFrames): a lock-step game waits for every machine, so the members step in turns of
    // at most ten steps each, none running a turn ahead of another. Each answers false with
    // error() set when a member fails or ends.
    //
    //   party.tap(0, "Return");                           // member 0 presses A
    //   party.stepUntil(3000, [&] { return party.mode(1) == 22; });
    //   party.walk(1, {{{"Escape", 7, 60}, {"Down"}, {"Return", 17, 4}}});

    // Every member runs `frames` more steps.
    bool step(long frames);
    // Steps every member until `done` holds, looked at every ten steps, at most `frames` steps.
    bool stepUntil(long frames, const std::function<bool()>& done);
    // The member holds the key (an X keysym name) for three of its steps; then every member
    // runs `after` steps.
    bool tap(int index, const char* key, int after = 12);
    // The game mode the member reported last (-1 before its first report).
    int mode(int index) const { return members_.at(std::size_t(index))->progress().mode; }
    // How many reports the member has written, and the modes it reported after the first
    // `from` of them, each once in a row: a mode that came and went between two looks too.
    std::size_t reportCount(int index) const;
    std::vector<int> modesSince(int index, std::size_t from) const;
    bool reportedSince(int index, std::size_t from, int mode) const;

    // One step of a walk through the menus: with kAnyMode the key tapped once and `after` steps
    // for what it opens; otherwise the key tapped until the member has reported `mode` since the
    // step began (at most `tries` taps, each followed by up to 120 steps), then 60 steps for the
    // screen to fade in.
    static constexpr int kAnyMode = -1;
    struct MenuStep {
        const char* key;
        int mode = kAnyMode;
        int tries = 1;
        int after = 20;
    };
    bool walk(int index, std::span<const MenuStep> steps);
    // The same walk for several members at once, each step's key given to every one of them in
    // the same turn: a key step taps all, a mode step taps again those not there yet.
    bool walkTogether(std::span<const int> members, std::span<const MenuStep> steps);

    // Steps every member until the member has reported the mode, at most `frames` steps.
    bool stepUntilMode(int index, int mode, long frames = 3000);

    // The member's window as it shows now: raised over the others', then drawn again (a
    // program held at its gate draws nothing, so a raised window shows what lay on it).
    ProgramPicture shown(int index);
    // Writes what the member shows beside its program, for the report of a failed check; names
    // the file: " (picture FILE)".
    std::string keepPicture(int index, const std::string& name);

    const std::string& error() const { return error_; }
    // Where the party stands, for a failure's message: each member's mode, then error().
    std::string where() const;

private:
    bool failed(int index, const std::string& what);

    std::filesystem::path folder_;
    std::vector<std::unique_ptr<ProgramDriver>> members_;
    std::unique_ptr<platform::lobby::Directory> directory_;
    std::unique_ptr<platform::lobby::DirectoryServer> server_;
    std::string lobbyAddress_;
    std::string error_;
    bool broken_ = false;  // a member failed to step or take a key
    bool held_ = false;    // the members start held at their gates
};
