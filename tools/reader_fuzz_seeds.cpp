// Writes the seed inputs of the image, sound and record reader fuzz harnesses: the images with the
// tests' image writers, the sounds with the content writers, the records with the game's own
// encoders.
//   reader_fuzz_seeds <corpus folder>   (e.g. fuzz/corpus)
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/cloud/cloud_directory.h"
#include "game/save/save_defaults.h"
#include "game/save/save_game_data.h"
#include "game/save/save_record_codec.h"
#include "platform/steam_leaderboard_file.h"
#include "tests/engine/graphics/image_fixtures.h"
#include "tools/content/ogg_vorbis_writer.h"
#include "tools/content/riff_writer.h"
#include "tools/content/sound_bank_writer.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void save(const std::filesystem::path& file, const Bytes& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A harness whose first byte chooses how the rest is read gets that byte before the file.
Bytes led(std::uint8_t first, const Bytes& rest) {
    Bytes out{first};
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
}

// A 4 x 3 gradient, `components` bytes a pixel.
Bytes gradient(int components) {
    Bytes pixels;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            for (int c = 0; c < components; ++c)
                pixels.push_back(std::uint8_t(x * 60 + y * 20 + c * 7));
    return pixels;
}

void writeImages(const std::filesystem::path& root) {
    using namespace fixtures;
    save(root / "png_reader" / "rgb.png", png(4, 3, gradient(3), {}));
    PngOptions rgba;
    rgba.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    save(root / "png_reader" / "rgba.png", png(4, 3, gradient(4), rgba));
    PngOptions indexed;
    indexed.colourType = PNG_COLOR_TYPE_PALETTE;
    indexed.palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    indexed.transAlpha = {0, 255};
    save(root / "png_reader" / "palette.png",
         png(4, 3, Bytes{0, 1, 2, 3, 3, 2, 1, 0, 1, 1, 2, 2}, indexed));
    save(root / "jpeg_reader" / "rgb.jpg", jpeg(4, 3, 3, gradient(3)));
    save(root / "jpeg_reader" / "grey.jpg", jpeg(4, 3, 1, gradient(1)));
    save(root / "tga_reader" / "rgb24.tga", tga(2, 4, 3, 24, 0, gradient(3)));
    save(root / "tga_reader" / "rgba32_top.tga", tga(2, 4, 3, 32, 0x28, gradient(4)));
    save(root / "tga_reader" / "mapped.tga",
         tga(1, 4, 3, 8, 0, Bytes{0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0},
             Bytes{0, 0, 0, 255, 255, 255}, 2, 24));
    // .rtex: raw 32-bit colour (format 1), and a compressed 16-bit image (format 13).
    save(root / "rtex_reader" / "rgba.rtex", rtex(4, 3, 4, 3, 1, 16, gradient(4)));
    const Bytes raw16(4 * 4 * 2, 0x5A);
    save(root / "rtex_reader" / "packed.rtex", rtex(4, 4, 4, 4, 13, 8, rzBlock(raw16, 32)));
}

void writeSounds(const std::filesystem::path& root) {
    std::vector<std::int16_t> tone;
    for (int i = 0; i < 64; ++i) tone.push_back(std::int16_t((i % 16 - 8) * 1000));
    const Bytes wave = writePcmWave(1, 22050, 16, pcm16Bytes(tone));
    const Bytes looped =
        writePcmWave(1, 22050, 16, pcm16Bytes(tone), {{"smpl", smplPayload(8, 56, 0), {}}});
    // The sound header harness: first byte 1 reads the rest as a whole file with the WAVE hint.
    save(root / "sound_header" / "pcm.bin", led(1, wave));
    save(root / "sound_header" / "loop.bin", led(1, looped));
    // ... and 128 assembles chunk records (id 0 "fmt ", id 1 "data") into a WAVE file.
    const Bytes fmt = waveFmtPayload(1, 1, 22050, 16, 2);
    Bytes chunks{0, std::uint8_t(fmt.size() / 4), 0};
    chunks.insert(chunks.end(), fmt.begin(), fmt.end());
    chunks.insert(chunks.end(), {1, 8, 0});
    chunks.insert(chunks.end(), 32, 0x40);
    save(root / "sound_header" / "chunks.bin", led(128, chunks));
    save(root / "sound_bank" / "two.rarc", writeSoundBank({wave, std::nullopt, looped}));
    // The Ogg harness reads a byte below 128 and then the file as it stands.
    save(root / "ogg_vorbis" / "mono.bin",
         led(0, encodeOggVorbis(testSignal(1, 8000, 800), {1, 8000, 0.1f})));
    // ... and 128 or more corrupts its own encoded sample: flip one byte, set the checksums.
    save(root / "ogg_vorbis" / "flipped.bin", led(128 + 2, {0x01, 0x00, 0x90, 0x55}));
}

void writeRecords(const std::filesystem::path& root) {
    LGameData data;
    resetGameRecord(data, true, false);
    std::array<std::uint8_t, kSaveRecordBytes> record{};
    encodeSaveRecord(data.record, record);
    save(root / "save_record" / "new_game.sav", Bytes(record.begin(), record.end()));

    namespace detail = platform::steam::detail;
    detail::LeaderboardFile boards;
    boards.boards.push_back({"AMBRELLE_RANKED_VERSUS", {{7, 1200, 1, {3}}, {9, 1000, 2, {}}}});
    boards.boards.push_back({"EMPTY", {}});
    const std::string file = detail::encodeLeaderboardFile(boards);
    save(root / "leaderboard_file" / "two_boards", Bytes(file.begin(), file.end()));

    savedata_steam::CloudDirectory directory;
    directory.setStoredSize(std::size_t(directory.append("data.sav")), 8176);
    directory.setStoredSize(std::size_t(directory.append("option.sav")), 64);
    const auto bytes = directory.bytes();
    save(root / "cloud_directory" / "two_files",
         Bytes(bytes.begin(), bytes.begin() + savedata_steam::kDirectoryReadBytes));
}

void writeGlVersions(const std::filesystem::path& root) {
    const char* versions[] = {"4.5 (Core Profile) Mesa 22.3.6", "3.1 Mesa 22.3.6",
                              "OpenGL ES 3.2 Mesa 22.3.6", "2.1 NVIDIA 525.147.05"};
    int n = 0;
    for (const std::string text : versions)
        save(root / "gl_version" / ("version" + std::to_string(n++)),
             Bytes(text.begin(), text.end()));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: reader_fuzz_seeds <corpus folder>\n");
        return 2;
    }
    const std::filesystem::path root = argv[1];
    writeImages(root);
    writeSounds(root);
    writeRecords(root);
    writeGlVersions(root);
    return 0;
}
