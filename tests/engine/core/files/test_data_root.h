// A fresh folder "<name>" under AMBRELLE_TEST_TMP with an empty data root "fsroot/", the current
// folder while it lives, and a file system over it. Destruction ends the file system, goes back
// to the folder it came from and removes the test's folder. For fixtures whose base class is
// another test's (FileTest is the fixture for the plain file tests).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files/file_system.h"

class TestDataRoot {
public:
    explicit TestDataRoot(const std::string& name) {
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        folder_ =
            std::filesystem::path(base ? base : std::filesystem::temp_directory_path()) / name;
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "fsroot");
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        files_ = std::make_unique<RFileSystem>();
    }
    ~TestDataRoot() {
        files_.reset();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    TestDataRoot(const TestDataRoot&) = delete;
    TestDataRoot& operator=(const TestDataRoot&) = delete;

    bool start() { return files_->start(); }
    const std::filesystem::path& folder() const { return folder_; }
    // Writes a file below the data root ("/a/b" is fsroot/a/b), making its folders.
    void write(const std::string& path, const std::vector<std::uint8_t>& bytes) const {
        const std::filesystem::path file = folder_ / "fsroot" / path.substr(1);
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

private:
    std::filesystem::path folder_, previous_;
    std::unique_ptr<RFileSystem> files_;
};
