// The sample data root: every file the game reads, made by a list of producers over the
// content writers. Generation is deterministic (same bytes on every run), single-threaded and
// keeps everything in memory until written.
//
//   SampleRoot root = generateSampleRoot();
//   writeSampleRoot(root, "fsroot");
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "tools/samplegen/rgba_image.h"

// Bump when the generated files change, so ./run regenerates an older root.
constexpr std::string_view kSampleGeneratorVersion = "samplegen 51";
// The file in the root's folder that holds the version of the generator that made it.
constexpr std::string_view kSampleStampName = ".samplegen-version";

// Files by data-root path ("/spec_win/font/higago_b.fnt"), in path order.
class SampleRoot {
public:
    // A second file of the same path replaces the first.
    void add(std::string path, std::vector<std::uint8_t> data);
    void add(std::string path, const std::string& text);
    const std::vector<std::uint8_t>* find(std::string_view path) const;
    const std::map<std::string, std::vector<std::uint8_t>, std::less<>>& files() const {
        return files_;
    }
    std::uint64_t totalBytes() const;
    // The words drawn into the picture stored at the path, where it stores them; a reader of the
    // root may tell by them whether they read.
    void addWords(std::string path, std::vector<DrawnWord> words);
    // Adds the words drawn into picture `image` of the file at the path, stored cut from
    // (cutX, cutY) of the picture they were drawn in.
    void addImageWords(const std::string& path, const std::vector<DrawnWord>& words, int image,
                       int cutX = 0, int cutY = 0);
    const std::map<std::string, std::vector<DrawnWord>, std::less<>>& words() const {
        return words_;
    }

private:
    std::map<std::string, std::vector<std::uint8_t>, std::less<>> files_;
    std::map<std::string, std::vector<DrawnWord>, std::less<>> words_;
};

struct SampleProducer {
    const char* name;
    void (*produce)(SampleRoot& root);
};

// Every producer, in the order they run.
const std::vector<SampleProducer>& sampleProducers();

SampleRoot generateSampleRoot();
// Writes the files under folder (made when missing) and the version stamp; false with a message
// on stderr when a file cannot be written.
bool writeSampleRoot(const SampleRoot& root, const std::filesystem::path& folder);
