// The sample root as the generator writes it, made once per test program, copies of its files as
// memory blocks for the engine's readers, and the root written to a folder of a test's own where
// the engine's file system reads it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/files/file_system.h"
#include "engine/core/memory/mem_block.h"
#include "engine/graphics/gl_limits.h"
#include "engine/graphics/rtex_reader.h"
#include "tools/samplegen/sample_root.h"

namespace sample_test {

// A kept word's text in UTF-8, for a test's messages (the words are of the Basic Multilingual
// Plane).
inline std::string utf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | c >> 6), out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xE0 | c >> 12), out += char(0x80 | (c >> 6 & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

inline const SampleRoot& generatedRoot() {
    static const SampleRoot generated = generateSampleRoot();
    return generated;
}

// A copy of one generated file; null when the root has no such file.
inline RRef<RMemBlock> generatedBlock(std::string_view path) {
    const std::vector<std::uint8_t>* bytes = generatedRoot().find(path);
    if (!bytes) return nullptr;
    RRef<RMemBlock> b = RMemBlock_heap::create(bytes->size());
    std::copy(bytes->begin(), bytes->end(), b->data());
    return b;
}

// Opens a generated picture in the reader and decodes it; false when the root has no such file or
// it does not read. The settings sheets are wider than the limit the reader keeps before a
// context tells it the real one; the game's contexts take them.
inline bool openGeneratedPicture(std::string_view path, RRtexReader& reader) {
    const RRef<RMemBlock> file = generatedBlock(path);
    const float version = glVersion();
    const int limit = maxTextureSize();
    setGlLimits(version, 4096);
    const bool opened = file && reader.open(file);
    setGlLimits(version, limit);
    return opened && (!reader.needsDecode() || reader.decode(0)) && reader.pixelData();
}

// The generated root written as fsroot/ in a folder of the running test's own below
// AMBRELLE_TEST_TMP (ctest runs a suite's tests side by side), which becomes the working folder,
// with the engine's file system started over it; leave() puts the working folder back and
// removes the test's.
class WrittenRoot {
public:
    void enter() {
        const char* base = std::getenv("AMBRELLE_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::path(base ? base : std::filesystem::temp_directory_path()) /
                  (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(folder_);
        ASSERT_TRUE(writeSampleRoot(generatedRoot(), folder_ / "fsroot"));
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_);
        fs_ = std::make_unique<RFileSystem>();
        ASSERT_TRUE(fs_->start());
    }
    void leave() {
        if (!fs_) return;
        fs_.reset();
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(folder_);
    }
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_, previous_;
    std::unique_ptr<RFileSystem> fs_;
};

}  // namespace sample_test
