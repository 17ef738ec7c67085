/*
 * Lets a driver at the far end of a stream socket decide when frames run. admitFrame reads
 * commands once no granted frame is left, handle applies each whole line, and frameShown counts
 * the grant down and replies after its last frame. A socket_ of -1 marks the gate closed; close()
 * sets it and returns the loop to free running.
 */
#include "app/driver_step_gate.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/input_backend.h"

namespace driver_step_gate {
constexpr const char* kVariable = "AMBRELLE_STEP_GATE";
constexpr std::uint32_t kMaxGrant = 1000000;
constexpr std::size_t kMaxLine = 32;
constexpr std::string_view kHeldSuffix = ":held";
constexpr std::string_view kKeyDown = "down ", kKeyUp = "up ", kUnseen = "unseen ";

// The descriptor of a stream socket, given wholly in decimal; -1 otherwise.
int streamSocket(std::string_view text) {
    int fd = -1;
    // from_chars stops at the first character it cannot use, so the end check refuses text such as
    // "7x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), fd);
    if (error != std::errc() || end != text.data() + text.size() || fd < 0) return -1;
    int type = 0;
    socklen_t length = sizeof type;
    if (getsockopt(fd, SOL_SOCKET, SO_TYPE, &type, &length) != 0 || type != SOCK_STREAM) return -1;
    return fd;
}
}  // namespace driver_step_gate

std::unique_ptr<LDriverStepGate> LDriverStepGate::fromEnvironment() {
    using namespace driver_step_gate;
    const char* value = std::getenv(kVariable);
    if (!value) return nullptr;
    std::string_view text = value;
    const bool held = text.ends_with(kHeldSuffix);
    if (held) text.remove_suffix(kHeldSuffix.size());
    const int socket = streamSocket(text);
    if (socket < 0) {
        std::fprintf(stderr, "%s does not name a stream socket's descriptor: ignored\n", kVariable);
        return nullptr;
    }
    return std::make_unique<LDriverStepGate>(socket, held);
}

LDriverStepGate::LDriverStepGate(int socket, bool heldAtStart)
    : socket_(socket), holding_(heldAtStart) {
    // Kept from the program's own children.
    if (fcntl(socket_, F_SETFD, FD_CLOEXEC) == -1) close();
}

LDriverStepGate::~LDriverStepGate() {
    close();
}

bool LDriverStepGate::admitFrame(bool& lockstep) {
    lockstep = false;
    if (!open()) return true;
    if (framesGranted_ == 0) {
        // Taken before reading, since a command can change holding_. After a wait the frame is
        // refused once; a later call finds the grant and admits it.
        const bool waited = holding_;
        readCommands(waited);
        // What the driver did before its command (keys pressed) is handled before the frame.
        if (waited) return false;
    }
    lockstep = holding_;
    return true;
}

void LDriverStepGate::frameShown(std::uint32_t fixedSteps) {
    // The order of the tests keeps the count from wrapping below zero. A grant of 3 goes to 2 and
    // 1 silently, then to 0 and replies.
    if (!holding_ || framesGranted_ == 0 || --framesGranted_ > 0) return;
    char line[16];
    const int length = std::snprintf(line, sizeof line, "%u\n", fixedSteps);
    // MSG_NOSIGNAL turns a vanished driver into a failed send instead of a SIGPIPE, which by
    // default ends the program.
    if (send(socket_, line, std::size_t(length), MSG_NOSIGNAL) != length) close();
}

// Granted frames are counted down as they are shown: the last one running has one left.
bool LDriverStepGate::readsFrame() const {
    return !holding_ || (framesGranted_ <= 1 && !unseen_);
}

void LDriverStepGate::readCommands(bool wait) {
    pollfd ready{socket_, POLLIN, 0};
    while (poll(&ready, 1, wait ? -1 : 0) < 0) {
        if (errno != EINTR) return close();
    }
    char buffer[256];
    for (;;) {
        // MSG_DONTWAIT lets the loop end once the socket is drained, even if the socket itself is
        // blocking.
        const ssize_t got = recv(socket_, buffer, sizeof buffer, MSG_DONTWAIT);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return;
        if (got <= 0) return close();
        // A handled line can close the gate; the rest of the buffer is then dropped.
        for (ssize_t i = 0; i < got && open(); ++i) {
            if (buffer[i] != '\n') {
                pending_ += buffer[i];
                if (pending_.size() > driver_step_gate::kMaxLine) return close();
                continue;
            }
            handle(pending_);
            pending_.clear();
        }
        if (!open()) return;
    }
}

void LDriverStepGate::handle(const std::string& line) {
    using namespace driver_step_gate;
    if (line == "free") {
        holding_ = unseen_ = false;
        framesGranted_ = 0;
        return;
    }
    if (line == "look away" || line == "look") {
        lookingAway_ = line == "look away";
        return;
    }
    // A malformed key line such as "down 300" falls through to the count parser, which closes the
    // gate.
    if (driveKey(line)) return;
    std::string_view count = line;
    const bool unseen = count.starts_with(kUnseen);
    if (unseen) count.remove_prefix(kUnseen.size());
    std::uint32_t frames = 0;
    const auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), frames);
    // The outstanding count is tested before the addition, so the sum stays within 2,000,000 and
    // cannot overflow.
    if (error != std::errc() || end != count.data() + count.size() || frames == 0 ||
        frames > kMaxGrant || framesGranted_ > kMaxGrant) {
        std::fprintf(stderr, "the step gate's driver sent \"%s\": the gate closes\n", line.c_str());
        return close();
    }
    holding_ = true;
    // The grant's last frame is the one the driver may look at, unless the grant says it will not.
    unseen_ = unseen;
    // Grants read together add up: 2 and then 3 give five frames and one reply.
    framesGranted_ += frames;
}

// "down K" or "up K" with K a virtual-key code 1..255; false for any other line.
bool LDriverStepGate::driveKey(std::string_view line) {
    using namespace driver_step_gate;
    const bool down = line.starts_with(kKeyDown);
    if (!down && !line.starts_with(kKeyUp)) return false;
    line.remove_prefix(down ? kKeyDown.size() : kKeyUp.size());
    unsigned key = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), key);
    // Checked while still wide: narrowed to a byte, 256 would become 0.
    if (error != std::errc() || end != line.data() + line.size() || key == 0 || key > 255)
        return false;
    keysDown_[key] = down;
    platform::setDrivenKey(std::uint8_t(key), down);
    return true;
}

void LDriverStepGate::close() {
    // Uses the record driveKey keeps, so no key stays held once the driver is gone.
    for (std::size_t key = 1; key < keysDown_.size(); ++key)
        if (keysDown_[key]) platform::setDrivenKey(std::uint8_t(key), false);
    keysDown_.reset();
    // The -1 set below keeps a later call, such as the destructor's, from closing a descriptor
    // number since reused.
    if (socket_ >= 0) ::close(socket_);
    socket_ = -1;
    holding_ = unseen_ = lookingAway_ = false;
    framesGranted_ = 0;
}
