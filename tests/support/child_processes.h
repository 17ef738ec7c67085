// Child processes for the multi-process tests. Each child runs in a process group of its own,
// talks to the test by lines on its standard input and output, and writes its log (standard
// error) to a file the test can show. A watchdog kills every group with SIGKILL once the bound
// given at construction has passed, so a hung child cannot hang the test; the destructor kills
// what still runs and reaps every child, also when the test failed or threw half-way.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace test_support {
class ChildProcesses {
public:
    ChildProcesses(std::filesystem::path logFolder, std::chrono::seconds bound);
    ~ChildProcesses();
    ChildProcesses(const ChildProcesses&) = delete;
    ChildProcesses& operator=(const ChildProcesses&) = delete;

    // Starts the program with the arguments and the extra environment ("NAME=value"); the
    // child's index, or -1 when it could not start.
    int spawn(const std::string& program, const std::vector<std::string>& arguments,
              const std::vector<std::string>& environment = {});
    bool writeLine(int child, const std::string& line);
    // The child's next output line; none once its output ended (exited, killed, or the bound).
    std::optional<std::string> readLine(int child);
    // SIGKILLs the child's whole group and reaps the child.
    void kill(int child);
    // Waits for the child to exit (the watchdog ends the wait at the bound); its wait status.
    int wait(int child);
    pid_t processGroup(int child) const;
    // Whether kill() or the bound ended the child.
    bool killed(int child) const;
    // The child's log, and every child's log headed by its index.
    std::string log(int child) const;
    std::string logs() const;
    bool boundReached() const;

    // Whether any process of the group still exists.
    static bool groupAlive(pid_t group);

private:
    struct Child {
        pid_t pid = -1;
        int input = -1;   // the child's standard input
        int output = -1;  // the child's standard output
        std::string buffered;
        std::filesystem::path log;
        bool reaped = false;
        bool killed = false;
        int status = 0;
    };
    void watch();
    void killAll();
    void reap(Child& child);

    std::filesystem::path logFolder_;
    std::chrono::steady_clock::time_point deadline_;
    std::vector<Child> children_;
    mutable std::mutex mutex_;
    std::condition_variable stop_;
    bool stopping_ = false;
    bool boundReached_ = false;
    std::thread watchdog_;
};

// Tells each of children 0..count-1 that kill() did not end the line (its quit command), then
// reaps every one. Names each child that did not exit with status 0, with its log; empty when
// all did.
std::string quitAndReap(ChildProcesses& children, int count, const std::string& line = "quit");
}  // namespace test_support
