// A redis-server of a test's own: on 127.0.0.1 at a free port, in a temporary folder, with no
// persistence. Never the system's service. A missing or failing redis-server fails the test; the
// destructor kills the server and reaps it, also when the test failed.
#pragma once

#include "platform/lobby_redis.h"
#include "platform/lobby_socket.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

namespace lobby_test {
class RedisServer {
public:
    // Null (with the reason reported as a failure) when no server starts.
    static std::unique_ptr<RedisServer> start() {
        for (int attempt = 0; attempt < 5; ++attempt) {
            auto server = std::unique_ptr<RedisServer>(new RedisServer());
            if (server->launch()) return server;
        }
        ADD_FAILURE() << "redis-server did not start on 127.0.0.1";
        return nullptr;
    }
    ~RedisServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }
    platform::lobby::Endpoint endpoint() const { return {platform::lobby::kLoopback, port_}; }

private:
    RedisServer() {
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        std::filesystem::path root = base ? base : std::filesystem::temp_directory_path();
        std::filesystem::create_directories(root);
        std::string pattern = (root / "redis-XXXXXX").string();
        if (::mkdtemp(pattern.data())) folder_ = pattern;
    }

    bool launch() {
        if (folder_.empty()) return false;
        const int fd = platform::lobby::listenTcp({platform::lobby::kLoopback, 0});
        port_ = platform::lobby::boundPort(fd);
        platform::lobby::closeSocket(fd);
        const std::string port = std::to_string(port_);
        const std::string log = (folder_ / "redis.log").string();
        pid_ = ::fork();
        if (pid_ < 0) return false;
        if (pid_ == 0) {
            // The server holds none of the test's pipes and dies with the test.
            const int null = ::open("/dev/null", O_RDWR);
            for (int fd = 0; fd < 3; ++fd) ::dup2(null, fd);
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::execlp("redis-server", "redis-server", "--bind", "127.0.0.1", "--port", port.c_str(),
                     "--dir", folder_.c_str(), "--save", "", "--appendonly", "no", "--logfile",
                     log.c_str(), "--daemonize", "no", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Waits for the server to answer, or to end (a missing program, a taken port).
        for (int poll = 0; poll < 5000; ++poll) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
                    ADD_FAILURE() << "redis-server is not installed";
                return false;
            }
            platform::lobby::redis::Connection probe(endpoint(), 500);
            auto pong = probe.run({"PING"});
            if (platform::lobby::redis::textOf(pong.get(), 8) == "PONG") return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }

    std::filesystem::path folder_;
    std::uint16_t port_ = 0;
    pid_t pid_ = -1;
};
}  // namespace lobby_test
