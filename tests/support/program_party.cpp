/*
 * Runs several copies of a program side by side against a lobby directory held in the test's own
 * process, and plays them by keys in small turns. The constructor opens the directory and builds
 * the drivers, start() launches them one after another, and tapping, waiting and menu walks all
 * rest on step(), which moves the whole party. Walks steer by the modes that members report, not
 * by pictures. A failure while stepping or tapping goes through failed(), which adds to error_ and
 * sets broken_, so that a wait that merely ran out can be told from it.
 */
#include "support/program_party.h"

// A unity build may put this file after the driver's, whose Xlib headers make Success a macro; the
// lobby's protocol names a value so.
#ifdef Success
#undef Success
#endif

#include "platform/lobby_directory.h"
#include "platform/lobby_server.h"
#include "platform/lobby_socket.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <system_error>

namespace program_party {
std::filesystem::path memberFolder(const std::filesystem::path& party, int index) {
    return party / ("member" + std::to_string(index));
}
}  // namespace program_party
using namespace program_party;

ProgramParty::ProgramParty(int members, std::filesystem::path folder,
                           ProgramDriver::Environment environment)
    : folder_(std::move(folder)) {
    namespace lobby = platform::lobby;
    // Served from the start, so that every member's environment can name its port.
    lobby::Directory::Options options;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    // Boards left in the folder by an earlier run would otherwise be there when the directory
    // starts.
    std::filesystem::remove(boardFile(), ec);
    options.boardFile = boardFile();
    directory_ = std::make_unique<lobby::Directory>(options);
    // Port 0 lets the system choose a free port, which is read back below.
    server_ = lobby::DirectoryServer::start(*directory_, {lobby::kLoopback, 0});
    // Without a server the address stays empty, and start() reports the failure, as a constructor
    // has no result to give.
    if (server_) lobbyAddress_ = "127.0.0.1:" + std::to_string(server_->port());
    for (int i = 0; i < members; ++i) {
        ProgramDriver::Environment own = {{"AMBRELLE_PROFILE", std::to_string(i)},
                                          {"AMBRELLE_LOBBY", lobbyAddress_},
                                          {"AMBRELLE_NET_LOOPBACK_ONLY", "1"},
                                          {"AMBRELLE_NET_TRACE", traceFile(i).string()}};
        own.insert(own.end(), environment.begin(), environment.end());
        members_.push_back(std::make_unique<ProgramDriver>(memberFolder(folder_, i), own));
    }
}

ProgramParty::ProgramParty(int members) : ProgramParty(members, ProgramDriver::testFolder(), {}) {}

// The order matters: the members go first, while their lobby still answers, and the server goes
// before the directory it was started on.
ProgramParty::~ProgramParty() {
    for (auto& member : members_)
        if (member->running()) member->stop(std::chrono::seconds(10));
    members_.clear();
    if (server_) server_->stop();
    server_.reset();
    directory_.reset();
}

bool ProgramParty::start(std::chrono::milliseconds windowLimit,
                         const std::function<bool(int index)>& prepared) {
    // Members launched before a failure are left running; stopAll() or the destructor ends them.
    error_.clear();
    if (!server_) {
        error_ = "the lobby directory cannot listen on 127.0.0.1";
        return false;
    }
    for (int i = 0; i < size(); ++i) {
        std::error_code ec;
        // A trace from an earlier run must not be read as this one's.
        std::filesystem::remove(traceFile(i), ec);
        ProgramDriver& m = member(i);
        // With `prepared` the launch is split in two, so that the callback works on a folder
        // already laid out and the program starts only if it agrees.
        const bool started = prepared ? m.prepare() && prepared(i) && m.startAgain() : m.start();
        // A held member must take its first step before the wait, or its window would not come
        // within the limit.
        if (!started || (held_ && m.stepFrames(1) < 0) || !m.waitForWindow(windowLimit)) {
            error_ = "member " + std::to_string(i) + ": " + m.error();
            return false;
        }
    }
    return true;
}

void ProgramParty::holdAtStart() {
    held_ = true;
    for (auto& member : members_) member->setHeldAtStart(true);
}

bool ProgramParty::stopAll(std::chrono::milliseconds limit) {
    bool clean = true;
    for (int i = 0; i < size(); ++i) {
        ProgramDriver& m = member(i);
        // Read before stop(), since afterwards no member would count as having been running.
        const bool wasRunning = m.running();
        const int status = m.stop(limit);
        if (wasRunning && status != 0) {
            clean = false;
            error_ += "member " + std::to_string(i) + " ended with " + std::to_string(status) +
                      (m.error().empty() ? "" : " (" + m.error() + ")") + "; ";
        }
    }
    return clean;
}

std::filesystem::path ProgramParty::traceFile(int index) const {
    return memberFolder(folder_, index) / "frames.trace";
}

std::filesystem::path ProgramParty::saveFile(int index) const {
    const std::filesystem::path data = memberFolder(folder_, index) / "data/ambrelle";
    // Member 0 has no profile folder: its save lies in data/ambrelle/cloud, member 1's in
    // data/ambrelle/profile1/cloud.
    const std::filesystem::path profile =
        index == 0 ? data : data / ("profile" + std::to_string(index));
    return profile / "cloud/vosk00/data.sav";
}

// Reading ends at the first line that does not parse as a decimal frame and a hexadecimal hash;
// the frames before it are kept.
std::vector<TracedFrame> ProgramParty::readTrace(const std::filesystem::path& file) {
    std::vector<TracedFrame> frames;
    std::FILE* in = std::fopen(file.c_str(), "r");
    if (!in) return frames;
    TracedFrame f;
    while (std::fscanf(in, "%" SCNu32 ", %" SCNx64, &f.frame, &f.hash) == 2) frames.push_back(f);
    std::fclose(in);
    return frames;
}

// Traces of 500 and 503 equal frames give 500, one differing frame among the first 500 gives -1,
// and an empty trace gives 0.
long ProgramParty::sharedFrames(const std::vector<TracedFrame>& a,
                                const std::vector<TracedFrame>& b) {
    const std::size_t shared = std::min(a.size(), b.size());
    return std::equal(a.begin(), a.begin() + long(shared), b.begin()) ? long(shared) : -1;
}

// Always answers false, so that a caller can return it directly.
bool ProgramParty::failed(int index, const std::string& what) {
    broken_ = true;
    error_ += "member " + std::to_string(index) + ": " + what + " (mode " +
              std::to_string(mode(index)) + ")" +
              (member(index).error().empty() ? "" : ", " + member(index).error()) + "; ";
    return false;
}

std::size_t ProgramParty::reportCount(int index) const {
    return members_.at(std::size_t(index))->progressReports().size();
}

std::string ProgramParty::where() const {
    std::string at;
    for (int i = 0; i < size(); ++i)
        at += "member " + std::to_string(i) + " in mode " + std::to_string(mode(i)) + ", ";
    return at + error_;
}

// For reported modes 3, 7, 7, 3 and `from` 1 the answer is 7, 3. A `from` at or past the end gives
// an empty list.
std::vector<int> ProgramParty::modesSince(int index, std::size_t from) const {
    std::vector<int> modes;
    const std::vector<ProgramProgress> reports = members_.at(std::size_t(index))->progressReports();
    for (std::size_t i = from; i < reports.size(); ++i)
        if (modes.empty() || modes.back() != reports[i].mode) modes.push_back(reports[i].mode);
    return modes;
}

bool ProgramParty::reportedSince(int index, std::size_t from, int mode) const {
    const std::vector<int> modes = modesSince(index, from);
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

// For 25 frames the turns are 10, 10 and 5, each given to every member before the next begins.
bool ProgramParty::step(long frames) {
    for (long done = 0; done < frames; done += 10)
        for (int i = 0; i < size(); ++i)
            if (member(i).stepFrames(int(std::min(10L, frames - done))) < 0)
                return failed(i, "stepping");
    return true;
}

// `done` is asked before the first turn, so a condition that already holds costs no step, and once
// more after the last. False may mean that the frames ran out or that a member failed; only the
// latter sets broken_.
bool ProgramParty::stepUntil(long frames, const std::function<bool()>& done) {
    for (long taken = 0; taken < frames; taken += 10) {
        if (done()) return true;
        if (!step(10)) return false;
    }
    return done();
}

bool ProgramParty::tap(int index, const char* key, int after) {
    // The other members stand still during these three steps.
    if (member(index).holdKeyForFrames(key, 3) < 0) return failed(index, key);
    return step(after);
}

bool ProgramParty::walk(int index, std::span<const MenuStep> steps) {
    return walkTogether(std::span(&index, 1), steps);
}

bool ProgramParty::walkTogether(std::span<const int> members, std::span<const MenuStep> steps) {
    // Taps the key for each member that `skip` does not excuse; `skip` takes the position in
    // `members`, not the member's index.
    const auto tapEach = [&](const char* key, const std::function<bool(std::size_t)>& skip) {
        for (std::size_t k = 0; k < members.size(); ++k)
            if (!skip(k) && member(members[k]).holdKeyForFrames(key, 3) < 0)
                return failed(members[k], key);
        return true;
    };
    for (const MenuStep& s : steps) {
        if (s.mode == kAnyMode) {
            if (!tapEach(s.key, [](std::size_t) { return false; }) || !step(s.after)) return false;
            continue;
        }
        // Counted before the first tap, so that a mode reported in an earlier step of the walk
        // does not pass for this one's.
        std::vector<std::size_t> since;
        for (const int i : members) since.push_back(reportCount(i));
        // The current mode counts too: a member already there when the step begins gets no tap.
        const auto there = [&](std::size_t k) {
            return mode(members[k]) == s.mode || reportedSince(members[k], since[k], s.mode);
        };
        const auto allThere = [&] {
            for (std::size_t k = 0; k < members.size(); ++k)
                if (!there(k)) return false;
            return true;
        };
        // Each try costs up to 132 steps, 12 for the key to act and 120 of waiting, and ends early
        // once all have arrived.
        for (int i = 0; i < s.tries && !allThere(); ++i) {
            if (!tapEach(s.key, there) || !step(12)) return false;
            // Not there yet is no failure: the key is tapped again.
            if (!stepUntil(120, allThere) && broken_) return false;
        }
        // Names the first member that did not arrive.
        for (std::size_t k = 0; k < members.size(); ++k)
            if (!there(k))
                return failed(members[k],
                              std::string(s.key) + " led not to mode " + std::to_string(s.mode));
        if (!step(60)) return false;
    }
    return true;
}

bool ProgramParty::stepUntilMode(int index, int mode, long frames) {
    return stepUntil(frames, [&] { return this->mode(index) == mode; });
}

ProgramPicture ProgramParty::shown(int index) {
    // This picture is thrown away; it is taken to raise the window before the two steps redraw it.
    member(index).picture();
    step(2);
    return member(index).picture();
}

// Taking the picture moves the whole party on by two steps.
std::string ProgramParty::keepPicture(int index, const std::string& name) {
    const auto file = member(index).folder() / (name + ".ppm");
    ProgramDriver::writePicture(shown(index), file);
    return " (picture " + file.string() + ")";
}
