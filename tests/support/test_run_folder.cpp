// Every run of a test program keeps its files in a folder of its own: before any test starts,
// AMBRELLE_TEST_TMP (the build's folder for test files, named by CTest) is replaced by a new
// folder made inside it, which the run's children inherit. So two runs of one build on one
// machine, or two copies of one suite, never share a save, a profile or a lock. The folder is
// removed when every test of the run passed, and kept for a look otherwise. What every run of the
// build may share (the sample root the program drivers link) goes in the build's folder, named
// to the runs as AMBRELLE_TEST_BUILD_TMP.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Set once the folder is this process's own, so that a child started from a test (a death
// test's copy of the program, a probe) stays in its parent's folder.
constexpr const char* kRunFolderMark = "AMBRELLE_TEST_RUN_FOLDER";

class RunFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        if (!base || std::getenv(kRunFolderMark)) return;
        std::error_code error;
        std::filesystem::create_directories(base, error);
        std::string pattern = std::string(base) + "/run-XXXXXX";
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        ::setenv("AMBRELLE_TEST_BUILD_TMP", base, 1);
        ::setenv("AMBRELLE_TEST_TMP", folder_.c_str(), 1);
        ::setenv(kRunFolderMark, "1", 1);
    }
    void TearDown() override {
        if (folder_.empty() || !::testing::UnitTest::GetInstance()->Passed()) return;
        std::error_code error;
        std::filesystem::remove_all(folder_, error);
    }

private:
    std::string folder_;
};

// Set up before every other environment and test (it is registered while the program's statics
// are made, before main), and only when tests run: a listing of the tests makes no folder.
[[maybe_unused]] ::testing::Environment* const runFolderEnvironment =
    ::testing::AddGlobalTestEnvironment(new RunFolderEnvironment);

}  // namespace
