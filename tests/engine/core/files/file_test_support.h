// A fixture that runs each test in a fresh folder with an empty data root "fsroot/" and a
// started file system.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/file_system.h"

// The current folder belongs to the whole process, so tests with this fixture cannot run side by
// side in one process. Separate processes can, because the folder is named after suite and test.
class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
            (std::string(info->test_suite_name()) + "." + info->name());
        // Removes what an aborted earlier run may have left.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fsroot");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        fs_ = std::make_unique<RFileSystem>();
        // If this fails, the test body is skipped, but TearDown still runs.
        ASSERT_TRUE(fs_->start());
    }
    void TearDown() override {
        // The file system ends first, then the current folder is left, and only then is it
        // removed.
        fs_.reset();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }

    // Writes a file below the data root ("/a/b" is fsroot/a/b).
    void writeData(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        // Dropping the leading slash matters: appending an absolute path would replace the folder
        // instead of extending it.
        writeFile(folder_ / "fsroot" / path.substr(1), bytes);
    }
    void writeData(const std::string& path, std::string_view text) {
        writeData(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    static void writeFile(const std::filesystem::path& path,
                          const std::vector<std::uint8_t>& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path folder_, previous_;
    std::unique_ptr<RFileSystem> fs_;
};

// The text "<null>" keeps a null block apart from an empty one.
inline std::string bytesOf(const RRef<RMemBlock>& block) {
    return block ? std::string(reinterpret_cast<const char*>(block->data()), block->size())
                 : "<null>";
}
