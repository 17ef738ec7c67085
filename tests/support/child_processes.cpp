/*
 * Runs child programs over pipes while a second thread enforces a time bound. spawn() forks a
 * child into its own process group and lists it; writeLine() and readLine() then talk to it, and
 * kill() or wait() reaps it and keeps its status. The mutex covers the growth of the child list
 * and the flags shared with the watchdog thread, which on reaching the bound kills the groups and
 * thereby ends blocked reads and waits.
 */
#include "support/child_processes.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

namespace test_support {
ChildProcesses::ChildProcesses(std::filesystem::path logFolder, std::chrono::seconds bound)
    : logFolder_(std::move(logFolder)), deadline_(std::chrono::steady_clock::now() + bound) {
    // The folder must exist before spawn(): O_CREAT makes a child's log file but not its folder.
    std::filesystem::create_directories(logFolder_);
    // A child that died leaves a broken pipe, which a write must report rather than end us.
    ::signal(SIGPIPE, SIG_IGN);
    // Started last, because the thread uses the deadline, the mutex and the child list at once.
    watchdog_ = std::thread([this] { watch(); });
}

ChildProcesses::~ChildProcesses() {
    {
        // Set under the mutex so that watch() cannot test the flag, miss the notify and then sleep
        // until the deadline. The lock is dropped before the join, since the watchdog needs it to
        // wake.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stop_.notify_all();
    watchdog_.join();
    // Kills before reaping, because waitpid on a child that still runs would block.
    killAll();
    for (Child& child : children_) {
        reap(child);
        if (child.input >= 0) ::close(child.input);
        if (child.output >= 0) ::close(child.output);
    }
}

void ChildProcesses::watch() {
    std::unique_lock lock(mutex_);
    // False means that the deadline passed with stopping_ still unset; a normal shutdown returns
    // true and kills nothing here.
    if (!stop_.wait_until(lock, deadline_, [this] { return stopping_; })) {
        boundReached_ = true;
        // killAll() takes the same mutex, which is not recursive, so holding it here would
        // deadlock.
        lock.unlock();
        killAll();
    }
}

void ChildProcesses::killAll() {
    std::lock_guard lock(mutex_);
    for (const Child& child : children_) {
        // The negated pid signals the whole group, grandchildren included; a pid of 0 would signal
        // the test's own group.
        if (child.pid > 0) {
            ::kill(-child.pid, SIGKILL);
        }
    }
}

void ChildProcesses::reap(Child& child) {
    // A child can be waited for only once; later calls keep the status stored by the first.
    if (child.reaped || child.pid <= 0) {
        return;
    }
    while (::waitpid(child.pid, &child.status, 0) < 0 && errno == EINTR) {
    }
    child.reaped = true;
}

int ChildProcesses::spawn(const std::string& program, const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment) {
    // Close-on-exec keeps later children from inheriting these ends, which would hold a pipe open
    // after its owner closed it. The dup2 copies on 0 and 1 do not carry the flag.
    int toChild[2], fromChild[2];
    if (::pipe2(toChild, O_CLOEXEC) != 0) return -1;
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        return -1;
    }
    std::filesystem::path log = logFolder_ / ("child" + std::to_string(children_.size()) + ".log");
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // Points into the strings of argv, so argv must not grow from here on; settings and envp below
    // follow the same rule.
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    // The environment is made before fork: the child only calls what is safe after it.
    std::vector<std::string> settings;
    for (char** at = environ; *at; ++at) {
        std::string_view setting(*at);
        // The name keeps its '=', so an extra "PATHS=x" does not replace "PATH=/bin".
        std::string_view name = setting.substr(0, setting.find('=') + 1);
        bool replaced = false;
        for (const auto& extra : environment) replaced |= extra.starts_with(name);
        if (!replaced) settings.emplace_back(setting);
    }
    settings.insert(settings.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (auto& s : settings) envp.push_back(s.data());
    envp.push_back(nullptr);
    // Held from the fork until the child is listed, so killAll() cannot run in between and miss
    // it.
    std::lock_guard lock(mutex_);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(toChild[0], 0);
        ::dup2(fromChild[1], 1);
        // Without a log file the child keeps the test's standard error.
        if (logFd >= 0) ::dup2(logFd, 2);
        ::execve(program.c_str(), args.data(), envp.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (pid < 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        return -1;
    }
    // Set here too, so that the group exists before anyone signals it.
    ::setpgid(pid, pid);
    Child child;
    child.pid = pid;
    child.input = toChild[1];
    child.output = fromChild[0];
    child.log = log;
    children_.push_back(std::move(child));
    return static_cast<int>(children_.size()) - 1;
}

bool ChildProcesses::writeLine(int child, const std::string& line) {
    std::string text = line + "\n";
    const char* at = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A pipe may take only part of the text, so the loop goes on from where the last write
        // stopped.
        ssize_t wrote = ::write(children_[child].input, at, left);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        at += wrote;
        left -= static_cast<std::size_t>(wrote);
    }
    return true;
}

std::optional<std::string> ChildProcesses::readLine(int child) {
    Child& c = children_[child];
    for (;;) {
        // One read may bring several lines. After "a\nb\nc" the first call returns "a", the next
        // "b" without reading, and "c" waits for its newline; if the output ends first, "c" is not
        // returned.
        std::size_t end = c.buffered.find('\n');
        if (end != std::string::npos) {
            std::string line = c.buffered.substr(0, end);
            c.buffered.erase(0, end + 1);
            return line;
        }
        char chunk[4096];
        // The watchdog's SIGKILL closes the pipe, which ends this read at the bound.
        ssize_t got = ::read(c.output, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return std::nullopt;
        c.buffered.append(chunk, static_cast<std::size_t>(got));
    }
}

void ChildProcesses::kill(int child) {
    children_[child].killed = true;
    ::kill(-children_[child].pid, SIGKILL);
    reap(children_[child]);
}

int ChildProcesses::wait(int child) {
    reap(children_[child]);
    return children_[child].status;
}

pid_t ChildProcesses::processGroup(int child) const {
    return children_[child].pid;
}

bool ChildProcesses::killed(int child) const {
    std::lock_guard lock(mutex_);
    // Once the bound is reached this holds for every child, even one that had exited by itself
    // before.
    return children_[child].killed || boundReached_;
}

std::string ChildProcesses::log(int child) const {
    std::ifstream in(children_[child].log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ChildProcesses::logs() const {
    std::string all;
    for (std::size_t i = 0; i < children_.size(); ++i) {
        all += "--- child " + std::to_string(i) + " log ---\n" + log(static_cast<int>(i));
    }
    return all;
}

bool ChildProcesses::boundReached() const {
    std::lock_guard lock(mutex_);
    return boundReached_;
}

bool ChildProcesses::groupAlive(pid_t group) {
    // Signal 0 delivers nothing and only tests for existence; EPERM means that the group exists
    // but may not be signalled.
    return ::kill(-group, 0) == 0 || errno == EPERM;
}

std::string quitAndReap(ChildProcesses& children, int count, const std::string& line) {
    // All are told to quit before the first wait, so they shut down side by side.
    for (int i = 0; i < count; ++i) {
        if (!children.killed(i)) children.writeLine(i, line);
    }
    std::ostringstream bad;
    for (int i = 0; i < count; ++i) {
        const int status = children.wait(i);
        // killed() is asked again after the wait, since the bound may have ended the child
        // meanwhile.
        if (!children.killed(i) && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
            bad << "child " << i << " ended with status " << status << "\n" << children.log(i);
    }
    return bad.str();
}
}  // namespace test_support
