#include "tools/samplegen/sample_root.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace {

std::filesystem::path tempFolder(const char* name) {
    const char* base = std::getenv("AMBRELLE_TEST_TMP");
    std::filesystem::path folder =
        std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
        "samplegen" / name;
    std::filesystem::remove_all(folder);
    return folder;
}

std::vector<std::uint8_t> readAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The generated root, made once for the suite: generation is the slow part.
const SampleRoot& sampleRoot() {
    static const SampleRoot root = generateSampleRoot();
    return root;
}

// Two generations give the same files byte for byte, and the written folder holds exactly them
// and the stamp: a producer that reads the clock, an unordered container or uninitialised
// memory breaks the first check.
TEST(SampleRoot, GenerationIsDeterministicAndWrittenWhole) {
    const SampleRoot second = generateSampleRoot();
    ASSERT_EQ(sampleRoot().files().size(), second.files().size());
    for (const auto& [path, data] : sampleRoot().files()) {
        const std::vector<std::uint8_t>* again = second.find(path);
        ASSERT_TRUE(again) << path;
        EXPECT_TRUE(*again == data) << path;
    }
    const std::filesystem::path folder = tempFolder("written");
    ASSERT_TRUE(writeSampleRoot(second, folder));
    std::size_t written = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        const std::string relative =
            "/" + std::filesystem::relative(entry.path(), folder).generic_string();
        if (relative == "/" + std::string(kSampleStampName)) continue;
        const std::vector<std::uint8_t>* data = second.find(relative);
        ASSERT_TRUE(data) << relative;
        EXPECT_TRUE(readAll(entry.path()) == *data) << relative;
        ++written;
    }
    EXPECT_EQ(written, second.files().size());
    const std::vector<std::uint8_t> stamp = readAll(folder / kSampleStampName);
    EXPECT_EQ(std::string(stamp.begin(), stamp.end()), std::string(kSampleGeneratorVersion) + "\n");
}

// Every character type brings its own drawings, so the budget is per character file beside one
// for everything else (about 1.5 MiB of it the character preview, whose every picture fills the
// canvas of its largest figure).
TEST(SampleRoot, StaysSmall) {
    std::uint64_t rest = 0;
    for (const auto& [path, bytes] : sampleRoot().files()) {
        if (path.starts_with("/chara/"))
            EXPECT_LT(bytes.size(), 2u << 20) << path;
        else
            rest += bytes.size();
    }
    EXPECT_LT(rest, 30u << 20);
}

}  // namespace
