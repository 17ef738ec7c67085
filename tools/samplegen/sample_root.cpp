/*
 * Collects generated files in memory by path, then writes them to disk. generateSampleRoot hands
 * one shared SampleRoot to the producers in list order, so a later producer sees what earlier ones
 * stored and replaces a file by adding its path again. Drawn words are kept in a separate map,
 * which writeSampleRoot does not write out. Writing stops at the first failure, and the version
 * stamp goes last.
 */
#include "tools/samplegen/sample_root.h"

#include <cstdio>
#include <fstream>
#include <utility>

#include "tools/samplegen/producers.h"

void SampleRoot::add(std::string path, std::vector<std::uint8_t> data) {
    files_[std::move(path)] = std::move(data);
}

// Stores the characters as they are, with no terminator added.
void SampleRoot::add(std::string path, const std::string& text) {
    add(std::move(path), std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Null when the path is absent. The pointer leads into the map, so adding other paths leaves it
// valid.
const std::vector<std::uint8_t>* SampleRoot::find(std::string_view path) const {
    auto it = files_.find(path);
    return it == files_.end() ? nullptr : &it->second;
}

// Replaces the words already kept for the path, whereas addImageWords appends; called after it,
// this drops what it gathered.
void SampleRoot::addWords(std::string path, std::vector<DrawnWord> words) {
    words_[std::move(path)] = std::move(words);
}

void SampleRoot::addImageWords(const std::string& path, const std::vector<DrawnWord>& words,
                               int image, int cutX, int cutY) {
    std::vector<DrawnWord>& kept = words_[path];
    for (DrawnWord word : words) {
        word.image = image;
        // Moves strokes from the drawing's coordinates to the cut picture's: with a cut at x =
        // 100, a stroke at 130 becomes 30.
        for (WordStroke& s : word.strokes) s.x -= cutX, s.y -= cutY;
        kept.push_back(std::move(word));
    }
}

std::uint64_t SampleRoot::totalBytes() const {
    std::uint64_t total = 0;
    for (const auto& [path, data] : files_) total += data.size();
    return total;
}

// The one list of producers: a new kind of content adds its line here.
const std::vector<SampleProducer>& sampleProducers() {
    static const std::vector<SampleProducer> producers = {
        {"fonts", produceFonts},
        {"characters", produceCharacters},
        {"character preview", produceCharaPreview},
        {"ui", produceUi},
        {"quest targets", produceQuestTargets},
        {"access picture", produceAccessPicture},
        {"quest messages", produceQuestMessages},
        {"panel pictures", producePanelPictures},
        {"portraits", producePortraits},
        {"sounds", produceSounds},
        {"sound banks", produceSoundBanks},
        {"maps", produceMaps},
        {"quest maps", produceQuestMaps},
        {"movies", produceMovies},
        {"effects", produceEffects},
        {"settings screen", produceSettingsScreen},
        {"feelers", produceFeelers},
        {"option sheet", produceOptionSheet},
        {"mode list sheet", produceModeListSheet},
        {"result sheet", produceResultSheet},
        {"ranking sheet", produceRankingSheet},
        {"level-up sheet", produceLevelUpSheet},
    };
    return producers;
}

SampleRoot generateSampleRoot() {
    SampleRoot root;
    for (const SampleProducer& producer : sampleProducers()) producer.produce(root);
    return root;
}

namespace {
bool writeFile(const std::filesystem::path& file, const std::uint8_t* data, std::size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // Closing flushes the buffer, so a write that fails only then still shows in the check below.
    out.close();
    if (out) return true;
    std::fprintf(stderr, "samplegen: cannot write %s\n", file.string().c_str());
    return false;
}
}  // namespace

bool writeSampleRoot(const SampleRoot& root, const std::filesystem::path& folder) {
    std::error_code error;
    for (const auto& [path, data] : root.files()) {
        // relative_path strips the leading slash; joining an absolute path would discard folder
        // and write at the file system's root.
        const std::filesystem::path file = folder / std::filesystem::path(path).relative_path();
        // The error is not read here: if the folder could not be made, opening the file fails and
        // writeFile reports it.
        std::filesystem::create_directories(file.parent_path(), error);
        if (!writeFile(file, data.data(), data.size())) return false;
    }
    // Reached only once every file is written, so a run that fails earlier does not write the new
    // version.
    const std::string stamp = std::string(kSampleGeneratorVersion) + "\n";
    return writeFile(folder / kSampleStampName, reinterpret_cast<const std::uint8_t*>(stamp.data()),
                     stamp.size());
}
