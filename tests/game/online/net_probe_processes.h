// net_peer probes in processes of their own over ENet on 127.0.0.1, signed on to a lobby
// directory this test serves (in memory, or over the store a test names before its first probe).
// Every probe is told "quit" at the end and reaped; one the test
// killed is reaped by the kill.
#pragma once

#include "support/net_test_mesh.h"
#include "support/probe_processes_fixture.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

class NetProbeProcesses : public test_support::ProbeProcessesFixture {
protected:
    static constexpr std::chrono::seconds kBound{240};

    static std::filesystem::path logFolder() {
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        return std::filesystem::path(base && *base ? base : "/tmp") / "net_probes" /
               (std::string(info->test_suite_name()) + "." + info->name());
    }
    std::filesystem::path childLogFolder() override { return logFolder(); }

    void SetUp() override { ASSERT_NO_FATAL_FAILURE(startProbes(kBound)); }

    // A probe signed on to the directory as the user, with more environment settings.
    void signOn(const std::string& user, std::vector<std::string> environment = {}) {
        spawnProbe("directory", user, std::move(environment), "signed on");
    }
    // A probe in the mode ("directory" or "service") at the directory, and its first line.
    void spawnProbe(const std::string& mode, const std::string& user,
                    std::vector<std::string> environment, const std::string& greeting) {
        const std::string at = "127.0.0.1:" + std::to_string(server_->port());
        environment.push_back("AMBRELLE_NET_LOOPBACK_ONLY=1");
        ASSERT_EQ(children_->spawn(AMBRELLE_NET_PEER_PATH, {mode, at, user}, environment), count_);
        ++count_;
        ASSERT_EQ(answer(count_ - 1), greeting);
    }
    // Tells the probe a line and expects its answer.
    void expect(int child, const std::string& line, const std::string& expected) {
        ASSERT_TRUE(children_->writeLine(child, line));
        ASSERT_EQ(answer(child), expected) << "after \"" << line << "\"";
    }
    std::string answer(int child) { return children_->readLine(child).value_or("(ended)"); }
};
