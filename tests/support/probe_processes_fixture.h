// The fixture of tests that run probe programs in processes of their own beside a lobby directory
// the test serves on 127.0.0.1: the directory, its server, the children and how many were spawned.
// At the end every probe still running is told "quit" and reaped (a killed one is reaped by the
// kill); a probe that did not exit cleanly fails the test. A subclass names where each batch of
// children keeps its logs.
#pragma once

#include "platform/lobby_directory.h"
#include "platform/lobby_server.h"
#include "support/child_processes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace test_support {
class ProbeProcessesFixture : public ::testing::Test {
protected:
    // The folder of the next batch of children's logs.
    virtual std::filesystem::path childLogFolder() = 0;

    // A directory served on 127.0.0.1 and no children yet; call from SetUp.
    void startProbes(std::chrono::seconds bound) {
        bound_ = bound;
        ASSERT_NO_FATAL_FAILURE(serve({}));
        children_ = std::make_unique<ChildProcesses>(childLogFolder(), bound_);
    }

    void TearDown() override {
        if (!children_) return;  // the set-up failed before any probe
        if (HasFailure()) std::cerr << children_->logs();
        endProbes();
        children_.reset();
        server_.reset();
        directory_.reset();
    }

    // Tells every probe to quit and reaps it; the next probe spawned is child 0 again.
    void endProbes() {
        const std::string bad = quitAndReap(*children_, count_);
        EXPECT_TRUE(bad.empty()) << bad;
        children_ = std::make_unique<ChildProcesses>(childLogFolder(), bound_);
        count_ = 0;
    }

    // Serves a directory of these options in place of the one before; before the first probe.
    void serve(platform::lobby::Directory::Options options) {
        server_.reset();
        directory_ = std::make_unique<platform::lobby::Directory>(std::move(options));
        server_ =
            platform::lobby::DirectoryServer::start(*directory_, {platform::lobby::kLoopback, 0});
        ASSERT_TRUE(server_);
    }

    std::unique_ptr<platform::lobby::Directory> directory_;
    std::unique_ptr<platform::lobby::DirectoryServer> server_;
    std::unique_ptr<ChildProcesses> children_;
    int count_ = 0;

private:
    std::chrono::seconds bound_{0};
};
}  // namespace test_support
