#include "support/program_driver.h"

#include "game/save/save_record.h"
#include "game/save/save_record_codec.h"
#include "platform/input_backend.h"

// Before Xlib, whose macros (None, Bool) break GoogleTest's headers.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/XTest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kPollStep = std::chrono::milliseconds(20);

// Windows of other tests on the same display come and go while the tree is walked.
int ignoreWalkErrors(Display*, XErrorEvent*) {
    return 0;
}

// The process environment with the given names replaced (or removed when the value is null); of
// a name changed twice, the later change holds.
std::vector<std::string> environmentWith(
    const std::vector<std::pair<std::string, const char*>>& changes) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view text(*entry);
        const std::string_view name = text.substr(0, text.find('='));
        bool changed = false;
        for (const auto& change : changes) changed = changed || change.first == name;
        if (!changed) result.emplace_back(text);
    }
    for (auto change = changes.begin(); change != changes.end(); ++change) {
        const bool changedLater = std::any_of(
            change + 1, changes.end(), [&](const auto& c) { return c.first == change->first; });
        if (change->second && !changedLater) result.push_back(change->first + "=" + change->second);
    }
    return result;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs argv in folder with its output appended to log; answers the exit status, -1 when it could
// not run or did not exit.
int runToEnd(const std::vector<std::string>& argv, const std::filesystem::path& log) {
    std::vector<std::string> args = argv;
    std::vector<char*> pointers = pointersTo(args);
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execv(pointers[0], pointers.data());
        _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int shiftOf(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

std::uint8_t channel(unsigned long pixel, unsigned long mask) {
    if (!mask) return 0;
    const unsigned long value = (pixel & mask) >> shiftOf(mask);
    const unsigned long top = mask >> shiftOf(mask);
    return std::uint8_t(value * 255 / top);
}

// The menus' screens as the sample data root draws them in the 1280 x 720 window. A screen counts
// as shown once its colours are whole, after any fade.
using Rgb = ProgramPicture::Rgb;
constexpr Rgb kMenuGold{240, 200, 90};    // the title's menu frame and cursor arrows
constexpr Rgb kPanelWalnut{114, 57, 52};  // the quest list's description panel
constexpr Rgb kCursorBlue{80, 140, 240};  // the list cursor's ball
// The character screens' sheet (4 bits a channel): a level bar's inside, the Done label's face.
constexpr Rgb kLevelBarInside{68, 68, 85};
constexpr Rgb kLabelFace{34, 51, 85};

// The program's virtual-key code of a key name the tests use (letters, digits, Return, Escape,
// the arrows); 0 for any other.
int virtualKeyOf(std::string_view name) {
    struct Named {
        std::string_view name;
        int key;
    };
    constexpr Named kNamed[] = {
        {"Return", platform::VKEY_RETURN}, {"Escape", platform::VKEY_ESCAPE},
        {"Left", platform::VKEY_LEFT},     {"Right", platform::VKEY_RIGHT},
        {"Up", platform::VKEY_UP},         {"Down", platform::VKEY_DOWN}};
    for (const Named& n : kNamed)
        if (n.name == name) return n.key;
    if (name.size() != 1) return 0;
    const char c = name[0];
    if (c >= 'a' && c <= 'z') return platform::VKEY_A + (c - 'a');
    if (c >= '0' && c <= '9') return platform::VKEY_0 + (c - '0');
    return 0;
}

// The title's rows by their cursor arrows' centre lines in the window; Single Play's is read 6
// lines below its arrows' centre (408), clear of the single-play frame's top border (402 to 407).
bool titleOnSinglePlay(const ProgramPicture& p) {
    return titleCursorOn(p, 414);
}
bool titleOnCampaign(const ProgramPicture& p) {
    return titleCursorOn(p, 438);
}
bool titleOnFreePlay(const ProgramPicture& p) {
    return titleCursorOn(p, 486);
}
bool titleOnBonusQuests(const ProgramPicture& p) {
    return titleCursorOn(p, 534);
}
bool panelShown(const ProgramPicture& p) {
    return countNear(p, 200, 1100, 600, 700, kPanelWalnut, 24) > 40000;
}
// The list cursor beside the first row, or beside the equipment's Done row: its gem, 13 menu
// pixels across, swaying between x 2 and 18 of the menu's 400.
bool cursorOnFirstRow(const ProgramPicture& p) {
    return countNear(p, 0, 135, 120, 205, kCursorBlue, 60) > 300;
}
bool cursorOnDoneRow(const ProgramPicture& p) {
    return countNear(p, 0, 135, 410, 495, kCursorBlue, 60) > 300;
}
// The character list: the cursor on the first row and that row's level bar.
bool charactersShown(const ProgramPicture& p) {
    return cursorOnFirstRow(p) && countNear(p, 572, 732, 136, 152, kLevelBarInside, 6) > 1500;
}
bool questListShown(const ProgramPicture& p) {
    return panelShown(p) && cursorOnFirstRow(p) && !charactersShown(p);
}
// The equipment: the cursor beside the Done label, whose plate stands about its middle at
// (118, 142) of the menu's 400 x 240.
bool equipmentShown(const ProgramPicture& p) {
    return cursorOnDoneRow(p) && countNear(p, 310, 478, 410, 444, kLabelFace, 6) > 2000;
}
}  // namespace

bool near(Rgb c, Rgb to, int tolerance) {
    return std::abs(c.r - to.r) <= tolerance && std::abs(c.g - to.g) <= tolerance &&
           std::abs(c.b - to.b) <= tolerance;
}

int countNear(const ProgramPicture& p, int x0, int x1, int y0, int y1, Rgb to, int tolerance) {
    if (p.width < x1 || p.height < y1) return 0;
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) count += near(p.at(x, y), to, tolerance) ? 1 : 0;
    return count;
}

bool titleCursorOn(const ProgramPicture& p, int y) {
    return countNear(p, 380, 920, y - 6, y + 6, kMenuGold, 16) > 100;
}

struct ProgramDriver::XState {
    Display* display = nullptr;
    Window window = 0;
    int (*oldHandler)(Display*, XErrorEvent*) = nullptr;
    // The window's pixels are read into memory shared with the server when it offers that: a
    // picture then costs the server one copy rather than a trip through the socket.
    XImage* shared = nullptr;
    XShmSegmentInfo segment{};
    bool sharingFailed = false;  // the server shares no memory with this driver

    ~XState() {
        if (!display) return;
        dropShared();
        XCloseDisplay(display);
        XSetErrorHandler(oldHandler);
    }

    void dropShared() {
        if (!shared) return;
        XShmDetach(display, &segment);
        XSync(display, False);
        XDestroyImage(shared);
        shmdt(segment.shmaddr);
        shared = nullptr;
        segment = {};
    }
    // The shared image for a window of that size and visual; null when the server shares none.
    XImage* sharedImage(const XWindowAttributes& window) {
        if (shared && shared->width == window.width && shared->height == window.height)
            return shared;
        dropShared();
        if (sharingFailed || !XShmQueryExtension(display)) {
            sharingFailed = true;
            return nullptr;
        }
        sharingFailed = true;  // until it is attached
        XImage* image =
            XShmCreateImage(display, window.visual, unsigned(window.depth), ZPixmap, nullptr,
                            &segment, unsigned(window.width), unsigned(window.height));
        if (!image) return nullptr;
        segment.shmid =
            shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * std::size_t(image->height),
                   IPC_CREAT | 0600);
        void* memory =
            segment.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(segment.shmid, nullptr, 0);
        if (memory == reinterpret_cast<void*>(-1)) {
            if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
            XDestroyImage(image);
            segment = {};
            return nullptr;
        }
        segment.shmaddr = image->data = static_cast<char*>(memory);
        segment.readOnly = False;
        const bool attached = XShmAttach(display, &segment);
        XSync(display, False);
        // Removed once both ends hold it: it goes with the last detach, a crash's too.
        shmctl(segment.shmid, IPC_RMID, nullptr);
        if (!attached) {
            XDestroyImage(image);
            shmdt(memory);
            segment = {};
            return nullptr;
        }
        sharingFailed = false;
        shared = image;
        return shared;
    }

    bool ownedBy(Window candidate, pid_t owner) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
        if (XGetWindowProperty(display, candidate, pidAtom, 0, 1, False, XA_CARDINAL, &type,
                               &format, &count, &remaining, &data) != Success) {
            return false;
        }
        const bool owned =
            data && count == 1 && format == 32 &&
            *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(owner);
        if (data) XFree(data);
        return owned;
    }

    bool shown(Window candidate) const {
        XWindowAttributes attributes{};
        return XGetWindowAttributes(display, candidate, &attributes) &&
               attributes.map_state == IsViewable && attributes.width > 1;
    }

    Window find(Window parent, pid_t owner) const {
        Window root = 0, ignored = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, parent, &root, &ignored, &children, &count)) return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i) {
            if (ownedBy(children[i], owner) && shown(children[i])) found = children[i];
            if (!found) found = find(children[i], owner);
        }
        if (children) XFree(children);
        return found;
    }
};

ProgramDriver::ProgramDriver(std::filesystem::path folder) : folder_(std::move(folder)) {}

ProgramDriver::ProgramDriver(std::filesystem::path folder, Environment environment)
    : folder_(std::move(folder)), environment_(std::move(environment)) {}

ProgramDriver::~ProgramDriver() {
    if (pid_ > 0) stop(std::chrono::seconds(10));
    closeGate();
    delete x_;
}

std::filesystem::path ProgramDriver::testFolder() {
    const char* base = std::getenv("AMBRELLE_TEST_TMP");
    const std::filesystem::path root =
        base && *base ? std::filesystem::path(base) : std::filesystem::temp_directory_path();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return root / "program" / (std::string(info->test_suite_name()) + "." + info->name());
}

bool ProgramDriver::makeDataRoot() {
    std::error_code ec;
    std::filesystem::remove_all(folder_ / "fsroot", ec);
    std::filesystem::remove_all(folder_ / "data", ec);
    std::filesystem::create_directories(folder_ / "data", ec);
    if (ec) {
        error_ = "cannot make " + folder_.string() + ": " + ec.message();
        return false;
    }
    const std::filesystem::path shared = sharedDataRoot(folder_, error_);
    if (shared.empty()) return false;
    std::filesystem::create_directory_symlink(shared, folder_ / "fsroot", ec);
    if (ec) {
        error_ = "cannot link the sample root: " + ec.message();
        return false;
    }
    return true;
}

std::filesystem::path ProgramDriver::sharedDataRoot(const std::filesystem::path& fallback,
                                                    std::string& error) {
    namespace fs = std::filesystem;
    const char* build = std::getenv("AMBRELLE_TEST_BUILD_TMP");
    const char* run = std::getenv("AMBRELLE_TEST_TMP");
    const fs::path base = build && *build ? fs::path(build)
                          : run && *run   ? fs::path(run)
                                          : fallback;
    struct stat made {};
    if (::stat(AMBRELLE_SAMPLEGEN_PATH, &made) != 0) {
        error = std::string("no samplegen at ") + AMBRELLE_SAMPLEGEN_PATH;
        return {};
    }
    const std::string prefix = "sample-root-";
    const std::string name = prefix + std::to_string(made.st_size) + "-" +
                             std::to_string(made.st_mtim.tv_sec) + "." +
                             std::to_string(made.st_mtim.tv_nsec);
    std::error_code ec;
    fs::create_directories(base, ec);
    // The threads of one process wait on the mutex, the processes of the build's runs on the
    // lock file's lock, which ends with its descriptor (also when the process dies).
    static std::mutex generating;
    const std::lock_guard<std::mutex> hold(generating);
    struct LockFile {
        int fd;
        ~LockFile() {
            if (fd >= 0) ::close(fd);
        }
    } const lock{::open((base / "sample-root.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)};
    if (lock.fd < 0) {
        error = "cannot open " + (base / "sample-root.lock").string() + ": " + std::strerror(errno);
        return {};
    }
    while (::flock(lock.fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            error = "cannot lock the sample root: " + std::string(std::strerror(errno));
            return {};
        }
    }
    const fs::path shared = base / name;
    if (fs::is_directory(shared / "fsroot", ec)) return shared / "fsroot";
    for (const fs::directory_entry& entry : fs::directory_iterator(base, ec)) {
        const std::string other = entry.path().filename().string();
        if (other.starts_with(prefix) && other != name) fs::remove_all(entry.path(), ec);
    }
    fs::remove_all(shared, ec);
    fs::create_directories(shared, ec);
    if (ec) {
        error = "cannot make " + shared.string() + ": " + ec.message();
        return {};
    }
    // Written under another name and renamed when whole, so that a root cut short by a failure
    // is never linked.
    const fs::path log = shared / "samplegen.log";
    const int status = runToEnd({AMBRELLE_SAMPLEGEN_PATH, (shared / "partial").string()}, log);
    if (status != 0) {
        error = "samplegen ended with " + std::to_string(status) + " (see " + log.string() + ")";
        return {};
    }
    fs::rename(shared / "partial", shared / "fsroot", ec);
    if (ec) {
        error = "cannot name the sample root: " + ec.message();
        return {};
    }
    return shared / "fsroot";
}

bool ProgramDriver::launch() {
    closeGate();
    int gate[2] = {-1, -1};
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gate) != 0) {
        error_ = "cannot make the step gate's socket";
        return false;
    }
    const std::string dataHome = (folder_ / "data").string();
    const std::string gateEnd = std::to_string(gate[1]) + (heldAtStart_ ? ":held" : "");
    std::vector<std::pair<std::string, const char*>> changes = {
        {"SDL_AUDIODRIVER", "dummy"},
        {"AMBRELLE_STEP_REPORT", "1"},
        {"LANG", "en_US.UTF-8"},
        {"LC_ALL", nullptr},
        {"LC_MESSAGES", nullptr},
        {"XDG_DATA_HOME", dataHome.c_str()},
        {"AMBRELLE_STEP_GATE", gateEnd.c_str()}};
    for (const auto& [name, value] : environment_) changes.emplace_back(name, value.c_str());
    std::vector<std::string> env = environmentWith(changes);
    std::vector<char*> envp = pointersTo(env);
    std::string program = AMBRELLE_PROGRAM_PATH;
    char* argv[] = {program.data(), nullptr};
    const std::string log = (folder_ / "program.log").string();
    // The last start's reports are gone before this start's begin.
    if (const int emptied = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); emptied >= 0)
        close(emptied);
    logRead_ = 0;
    lastProgress_ = {};
    pid_ = fork();
    if (pid_ < 0) {
        close(gate[0]);
        close(gate[1]);
        error_ = "fork failed";
        return false;
    }
    if (pid_ == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        if (chdir(folder_.c_str()) != 0 || fcntl(gate[1], F_SETFD, 0) != 0) _exit(126);
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    close(gate[1]);
    gate_ = gate[0];
    return true;
}

void ProgramDriver::closeGate() {
    if (gate_ >= 0) close(gate_);
    gate_ = -1;
    gateReply_.clear();
}

bool ProgramDriver::sendToGate(const std::string& line) {
    const std::string command = line + "\n";
    if (gate_ < 0 ||
        send(gate_, command.data(), command.size(), MSG_NOSIGNAL) != ssize_t(command.size())) {
        error_ = "the program's step gate is closed";
        return false;
    }
    return true;
}

// The window is raised as for an X key, though the key needs no focus: the frames that follow
// draw it on top, so that its pictures show its own pixels where other windows of the display
// overlap it.
bool ProgramDriver::pressKeyAtNextFrame(const char* name) {
    if (x_ && x_->window) focus();
    const int key = virtualKeyOf(name);
    if (key == 0) error_ = std::string("no virtual key for ") + name;
    return key != 0 && sendToGate("down " + std::to_string(key));
}

bool ProgramDriver::releaseKeyAtNextFrame(const char* name) {
    const int key = virtualKeyOf(name);
    if (key == 0) error_ = std::string("no virtual key for ") + name;
    return key != 0 && sendToGate("up " + std::to_string(key));
}

long ProgramDriver::stepFrames(int frames, std::chrono::milliseconds limit) {
    return frames < 1 ? -1 : grant(std::to_string(frames), limit);
}

long ProgramDriver::stepUnseenFrames(int frames) {
    return frames < 1 ? -1 : grant("unseen " + std::to_string(frames), std::chrono::seconds(300));
}

long ProgramDriver::grant(const std::string& command, std::chrono::milliseconds limit) {
    if (!sendToGate(command)) return -1;
    const auto end = Clock::now() + limit;
    while (gateReply_.find('\n') == std::string::npos) {
        if (!running() || Clock::now() > end) {
            error_ = running() ? "no frames shown within the limit" : "the program ended";
            return -1;
        }
        pollfd ready{gate_, POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0) continue;
        char buffer[64];
        const ssize_t got = recv(gate_, buffer, sizeof buffer, 0);
        if (got <= 0) {
            error_ = "the program closed its step gate";
            return -1;
        }
        gateReply_.append(buffer, std::size_t(got));
    }
    const std::size_t lineEnd = gateReply_.find('\n');
    const long steps = std::strtol(gateReply_.substr(0, lineEnd).c_str(), nullptr, 10);
    gateReply_.erase(0, lineEnd + 1);
    return steps;
}

long ProgramDriver::holdKeyForFrames(const char* name, int frames) {
    if (!pressKeyAtNextFrame(name)) return -1;
    const long steps = stepFrames(frames);
    return releaseKeyAtNextFrame(name) ? steps : -1;
}

// The server has sent the key's event to the program by the time XSync returns, before the grant
// that follows: the program reads its pending events before it runs a granted frame.
long ProgramDriver::holdWindowKeyForFrames(const char* name, int frames) {
    if (!pressKey(name)) {
        error_ = std::string("cannot press ") + name;
        return -1;
    }
    const long steps = stepFrames(frames);
    if (!releaseKey(name)) {
        error_ = std::string("cannot release ") + name;
        return -1;
    }
    return steps;
}

bool ProgramDriver::runFreely() {
    return sendToGate("free");
}

bool ProgramDriver::watchWindow(bool watched) {
    return sendToGate(watched ? "look" : "look away");
}

bool ProgramDriver::start() {
    return prepare() && launch();
}

bool ProgramDriver::prepare() {
    error_.clear();
    if (!std::getenv("DISPLAY")) {
        error_ = "no DISPLAY";
        return false;
    }
    return makeDataRoot();
}

bool ProgramDriver::startAgain() {
    error_.clear();
    if (running()) {
        error_ = "the program is still running";
        return false;
    }
    return launch();
}

std::vector<ProgramProgress> ProgramDriver::progressReports() const {
    std::vector<ProgramProgress> reports;
    std::FILE* log = std::fopen((folder_ / "program.log").c_str(), "r");
    if (!log) return reports;
    char line[256];
    while (std::fgets(line, sizeof line, log)) {
        ProgramProgress p;
        if (std::sscanf(line, "step %ld mode %d stage %d", &p.step, &p.mode, &p.stage) == 3)
            reports.push_back(p);
    }
    std::fclose(log);
    return reports;
}

// Read on from where the last call stopped, whole lines only: the roads ask many times a second
// over a log of thousands of lines.
ProgramProgress ProgramDriver::progress() const {
    std::FILE* log = std::fopen((folder_ / "program.log").c_str(), "r");
    if (!log) return lastProgress_;
    if (std::fseek(log, 0, SEEK_END) != 0 || std::ftell(log) < logRead_) logRead_ = 0;
    if (logRead_ == 0) lastProgress_ = {};
    if (std::fseek(log, logRead_, SEEK_SET) == 0) {
        char* line = nullptr;
        std::size_t capacity = 0;
        for (ssize_t length; (length = getline(&line, &capacity, log)) > 0;) {
            if (line[length - 1] != '\n') break;  // a line still being written
            logRead_ = std::ftell(log);
            ProgramProgress p;
            if (std::sscanf(line, "step %ld mode %d stage %d", &p.step, &p.mode, &p.stage) != 3)
                continue;
            p.modeChanges = lastProgress_.modeChanges + (p.mode != lastProgress_.mode);
            lastProgress_ = p;
        }
        std::free(line);
    }
    std::fclose(log);
    return lastProgress_;
}

bool ProgramDriver::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    exitStatus_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    pid_ = -1;
    return false;
}

bool ProgramDriver::waitForWindow(std::chrono::milliseconds limit) {
    if (!x_) {
        x_ = new XState;
        x_->display = XOpenDisplay(nullptr);
        if (!x_->display) {
            error_ = "cannot open the display";
            return false;
        }
        x_->oldHandler = XSetErrorHandler(ignoreWalkErrors);
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(x_->display, &event, &error, &major, &minor)) {
            error_ = "the display has no XTEST extension";
            return false;
        }
    }
    const auto end = Clock::now() + limit;
    while (!x_->window) {
        if (!running()) {
            error_ = "the program ended with " + std::to_string(exitStatus_) + " before its window";
            return false;
        }
        if (Clock::now() > end) {
            error_ = "no window within the limit";
            return false;
        }
        x_->window = x_->find(DefaultRootWindow(x_->display), pid_);
        if (!x_->window) std::this_thread::sleep_for(kPollStep);
    }
    return true;
}

// Other tests' windows share the display: keys go to the focused window and hidden parts of a
// window have no pixels, so the program's window is raised and focused first.
bool ProgramDriver::focus() {
    if (!x_ || !x_->window) {
        error_ = "no window";
        return false;
    }
    XRaiseWindow(x_->display, x_->window);
    XSetInputFocus(x_->display, x_->window, RevertToParent, CurrentTime);
    XSync(x_->display, False);
    return true;
}

bool ProgramDriver::pressKey(const char* name) {
    const KeySym symbol = XStringToKeysym(name);
    if (symbol == NoSymbol || !focus()) return false;
    const KeyCode code = XKeysymToKeycode(x_->display, symbol);
    if (code == 0) return false;
    XTestFakeKeyEvent(x_->display, code, True, CurrentTime);
    XSync(x_->display, False);
    return true;
}

bool ProgramDriver::releaseKey(const char* name) {
    const KeySym symbol = XStringToKeysym(name);
    if (symbol == NoSymbol || !x_ || !x_->display) return false;
    const KeyCode code = XKeysymToKeycode(x_->display, symbol);
    if (code == 0) return false;
    XTestFakeKeyEvent(x_->display, code, False, CurrentTime);
    XSync(x_->display, False);
    return true;
}

bool ProgramDriver::tapKey(const char* name, std::chrono::milliseconds hold) {
    if (!pressKey(name)) return false;
    std::this_thread::sleep_for(hold);
    return releaseKey(name);
}

ProgramPicture ProgramDriver::picture() {
    ProgramPicture picture;
    if (!focus()) return picture;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x_->display, x_->window, &attributes)) return picture;
    XImage* shared = x_->sharedImage(attributes);
    if (shared && !XShmGetImage(x_->display, x_->window, shared, 0, 0, AllPlanes)) {
        x_->dropShared();
        x_->sharingFailed = true;
        shared = nullptr;
    }
    XImage* image = shared ? shared
                           : XGetImage(x_->display, x_->window, 0, 0, unsigned(attributes.width),
                                       unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return picture;
    picture.width = attributes.width;
    picture.height = attributes.height;
    picture.pixels.resize(std::size_t(picture.width) * std::size_t(picture.height));
    // The usual 32-bit little-endian layout is read straight from the image's rows; any other
    // goes pixel by pixel through Xlib, which is many times slower.
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst &&
                        image->red_mask == 0xff0000 && image->green_mask == 0xff00 &&
                        image->blue_mask == 0xff;
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(image->data) +
                          std::size_t(y) * std::size_t(image->bytes_per_line);
        ProgramPicture::Rgb* out = &picture.pixels[std::size_t(y) * std::size_t(picture.width)];
        for (int x = 0; x < picture.width; ++x) {
            if (direct) {
                const std::uint8_t* bgrx = row + std::size_t(x) * 4;
                out[x] = {bgrx[2], bgrx[1], bgrx[0]};
                continue;
            }
            const unsigned long pixel = XGetPixel(image, x, y);
            out[x] = {channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                      channel(pixel, image->blue_mask)};
        }
    }
    if (image != shared) XDestroyImage(image);
    return picture;
}

bool ProgramDriver::writePicture(const ProgramPicture& picture, const std::filesystem::path& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::fprintf(file, "P6\n%d %d\n255\n", picture.width, picture.height);
    for (const ProgramPicture::Rgb& c : picture.pixels) {
        const std::uint8_t rgb[3] = {c.r, c.g, c.b};
        std::fwrite(rgb, 1, 3, file);
    }
    return std::fclose(file) == 0;
}

int ProgramDriver::stop(std::chrono::milliseconds limit) {
    closeGate();  // a program held in lockstep runs freely and sees its window close
    if (pid_ <= 0) return exitStatus_;
    if (x_ && x_->display && x_->window) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = x_->window;
        event.xclient.message_type = XInternAtom(x_->display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] =
            static_cast<long>(XInternAtom(x_->display, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(x_->display, x_->window, False, NoEventMask, &event);
        XSync(x_->display, False);
    } else {
        ::kill(pid_, SIGTERM);
    }
    const auto end = Clock::now() + limit;
    while (running()) {
        if (Clock::now() > end) {
            ::kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
            exitStatus_ = -1;
            error_ = "the program did not end by itself and was killed";
            break;
        }
        std::this_thread::sleep_for(kPollStep);
    }
    if (x_) x_->window = 0;
    return exitStatus_;
}

void ProgramDriver::kill() {
    closeGate();
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    pid_ = -1;
    exitStatus_ = -1;
    if (x_) x_->window = 0;
}

// The way a road to the first quest goes at the program's pace: a tap of a key, a short look
// interval and whether the road's budget is spent. Free-running it is wall-clock time; in lockstep
// it is a count of the program's own frames.
struct ProgramDriver::Pace {
    std::function<bool(const char*)> tap;
    std::function<bool()> pause;  // about a fifth of a second of play
    std::function<bool()> spent;
};

bool ProgramDriver::playToFirstQuest(std::chrono::milliseconds limit,
                                     const std::function<bool(const ProgramPicture&)>& arrived,
                                     ProgramPicture& picture) {
    const auto end = Clock::now() + limit;
    Pace pace{[this](const char* key) { return tapKey(key); },
              [] { return std::this_thread::sleep_for(std::chrono::milliseconds(200)), true; },
              [end] { return Clock::now() >= end; }};
    return playToFirstQuestAt(pace, arrived, picture);
}

bool ProgramDriver::playToFirstQuestInSteps(
    long frames, const std::function<bool(const ProgramPicture&)>& arrived,
    ProgramPicture& picture) {
    constexpr int kKeyFrames = 6, kPauseFrames = 12;
    long ran = 0;
    Pace pace{[this, &ran](const char* key) {
                  ran += kKeyFrames;
                  return holdKeyForFrames(key, kKeyFrames) >= 0;
              },
              [this, &ran] {
                  ran += kPauseFrames;
                  return stepFrames(kPauseFrames) >= 0;
              },
              [&ran, frames] { return ran >= frames; }};
    return playToFirstQuestAt(pace, arrived, picture);
}

// Each step presses its key and waits for the screen it leads to; a press the game missed (a
// slow frame, a fade still running) is repeated a few times before the step gives up.
bool ProgramDriver::playToFirstQuestAt(const Pace& pace,
                                       const std::function<bool(const ProgramPicture&)>& arrived,
                                       ProgramPicture& picture) {
    // Looks (one a pause) until the screen shows, up to `pauses` of them.
    auto showsWithin = [&](bool (*shown)(const ProgramPicture&), int pauses) {
        for (int i = 0;; ++i) {
            picture = this->picture();
            if (shown(picture)) return true;
            if (i >= pauses || pace.spent() || !pace.pause()) return false;
        }
    };
    auto step = [&](const char* key, bool (*shown)(const ProgramPicture&), const char* screen,
                    int tries, int pauses) {
        for (int i = 0; i < tries && !pace.spent(); ++i) {
            if (!pace.tap(key)) return false;
            if (showsWithin(shown, pauses)) return true;
        }
        error_ = std::string("no ") + screen + " after " + key;
        return false;
    };
    struct Step {
        const char* key;
        bool (*shown)(const ProgramPicture&);
        const char* screen;
    };
    // Escape skips the logo and the movie and does nothing on the title's first page.
    constexpr Step kSteps[] = {
        {"Return", titleOnCampaign, "Single Play page"},
        {"Down", titleOnFreePlay, "cursor on Free Play"},
        {"Down", titleOnBonusQuests, "cursor on Bonus Quests"},
        {"Return", questListShown, "quest list"},
        {"Return", charactersShown, "character list"},
        {"Return", equipmentShown, "equipment"},
    };
    if (!step("Escape", titleOnSinglePlay, "title", 1000, 1)) return false;
    for (const Step& s : kSteps)
        if (!step(s.key, s.shown, s.screen, 4, 25)) return false;
    // The stage loads, then the guide talks and asks whether to start.
    while (!pace.spent()) {
        picture = this->picture();
        if (arrived(picture)) return true;
        if (!pace.tap("Return") || !pace.pause()) return false;
    }
    error_ = "the stage did not show after the equipment";
    return false;
}

bool readProgramSave(const std::filesystem::path& file, SaveRecord& record) {
    std::ifstream in(file, std::ios::binary);
    std::array<std::uint8_t, kSaveRecordBytes> bytes{};
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size())))
        return false;
    if (!isValidSaveRecord(bytes)) return false;
    decodeSaveRecord(bytes, record);
    return true;
}

bool writeProgramSave(const std::filesystem::path& file, const SaveRecord& record) {
    std::array<std::uint8_t, kSaveRecordBytes> bytes{};
    encodeSaveRecord(record, bytes);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    return bool(
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size())));
}
