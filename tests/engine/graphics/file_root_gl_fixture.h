// A text drawing test over a folder of its own: the folder (under AMBRELLE_TEST_TMP, named after
// the suite and the test) holds the file system's root "fsroot" and is the current folder while
// the test runs. A test writes its files, then starts files_; tear-down stops it, goes back to
// the folder it came from and removes the test's folder.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/files/file_system.h"
#include "engine/graphics/text_layout_fixture.h"

class FileRootGlTest : public TextGlTest {
protected:
    void SetUp() override {
        TextGlTest::SetUp();
        if (IsSkipped()) return;
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
            (std::string(test->test_suite_name()) + "." + test->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fsroot");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        if (!previous_.empty()) {
            files_.stop();
            std::filesystem::current_path(previous_);
            std::filesystem::remove_all(folder_);
        }
        TextGlTest::TearDown();
    }
    // A file under the root, by its path there.
    void write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        std::ofstream(folder_ / "fsroot" / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path folder_, previous_;
    RFileSystem files_;
};
