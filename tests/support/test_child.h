// Runs this test program again as a child process that runs one (usually disabled) test, for
// process tests: the child gets the environment plus the given variables, its standard output
// goes to /dev/null, and each (parent descriptor, child descriptor) pair is handed over as the
// child's descriptor. The caller reaps the child.
//
//   pid_t child = spawnTestChild("Suite.DISABLED_Child", {"MY_VARIABLE=1"}, {{pipeEnd, 3}});
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

// -1 when it could not start.
inline pid_t spawnTestChild(const std::string& childTest, std::vector<std::string> variables,
                            const std::vector<std::pair<int, int>>& descriptors) {
    std::string self = std::filesystem::read_symlink("/proc/self/exe");
    std::string filter = "--gtest_filter=" + childTest;
    std::string alsoDisabled = "--gtest_also_run_disabled_tests";
    std::vector<char*> env;
    for (char** e = environ; *e; ++e) env.push_back(*e);
    for (std::string& variable : variables) env.push_back(variable.data());
    env.push_back(nullptr);
    char* argv[] = {self.data(), filter.data(), alsoDisabled.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    for (auto [from, to] : descriptors) posix_spawn_file_actions_adddup2(&actions, from, to);
    pid_t pid = -1;
    const int failed = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, env.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? -1 : pid;
}

// A child test that reports on a pipe (as its descriptor `reportFd`) and runs until the release
// pipe (its descriptor `releaseFd`) closes, as a copy of the program that holds what it took.
struct HeldChild {
    pid_t pid = -1;
    int report = -1;   // read the child's reports here
    int release = -1;  // closing it lets the child end
};

inline HeldChild spawnHeldChild(const std::string& childTest, std::vector<std::string> variables,
                                int reportFd, int releaseFd) {
    HeldChild child;
    int report[2], release[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return child;
    if (::pipe2(release, O_CLOEXEC) != 0) {
        ::close(report[0]);
        ::close(report[1]);
        return child;
    }
    child.pid = spawnTestChild(childTest, std::move(variables),
                               {{report[1], reportFd}, {release[0], releaseFd}});
    ::close(report[1]);
    ::close(release[0]);
    child.report = report[0];
    child.release = release[1];
    return child;
}

// Lets the child end and reaps it; its wait status (-1 when it was never started).
inline int releaseHeldChild(HeldChild& child) {
    ::close(child.release);
    ::close(child.report);
    int status = -1;
    if (child.pid > 0 && ::waitpid(child.pid, &status, 0) != child.pid) status = -1;
    child.pid = -1;
    return status;
}
