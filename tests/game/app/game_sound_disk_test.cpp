// The sound path heard end to end: the game's sound interface, the sound system and its voices,
// the mixer and SDL's audio device, with SDL's disk driver writing what the device would play.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/files/file_system.h"
#include "engine/sound/sound_engine.h"
#include "engine/sound/sound_system.h"
#include "engine/sound/voice.h"
#include "game/app/game_sound_player.h"
#include "tools/content/riff_writer.h"
#include "tools/content/sound_bank_writer.h"

namespace {
constexpr std::uint32_t kEffectFrames = 4800;  // 0.1 s at the device's 48 kHz
constexpr std::uintmax_t kDeviceBlockBytes = 1024 * 2 * sizeof(float);  // one mix of the device

std::uintmax_t fileSize(const std::filesystem::path& file) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    return error ? 0 : size;
}

std::filesystem::path testFolder() {
    const char* base = std::getenv("AMBRELLE_TEST_TMP");
    return std::filesystem::path(base ? base : std::filesystem::temp_directory_path()) /
           "GameSoundDisk";
}

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<float> readFloats(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}
}  // namespace

TEST(GameSoundDisk, AnEffectReachesTheDevice) {
    const std::filesystem::path folder = testFolder();
    std::filesystem::remove_all(folder);
    const std::vector<std::int16_t> samples(kEffectFrames, 16384);
    writeFile(folder / "fsroot/spec_win/sound/COMMON_SE.rarc",
              writeSoundBank({std::nullopt, writePcmWave(1, 48000, 16, pcm16Bytes(samples))}));
    const std::filesystem::path output = folder / "device.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    {
        RFileSystem fs;
        ASSERT_TRUE(fs.start());
        RSoundSystem system;
        std::array<RVoice, 16> voices;
        {
            std::lock_guard guard(system.lock());
            ASSERT_TRUE(system.startEngine());
            system.setStarted(true);
        }
        for (int i = 0; i < 16; ++i) {
            voices[std::size_t(i)].init();
            system.assignVoice(i, &voices[std::size_t(i)]);
        }
        LGameSoundPlayer player;
        ASSERT_TRUE(player.init());
        player.playSoundEffect(1);
        ASSERT_NE(voices[8].sound(), nullptr);
        // The device plays in real time: wait for the voice to report its end.
        for (int i = 0; i < 20000 && voices[8].sound(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            system.update();
        }
        EXPECT_EQ(voices[8].sound(), nullptr);
        // The block that ended the effect may not be written yet, and the driver's writes pass
        // through a stdio buffer: wait until the file has grown past both.
        const std::uintmax_t atEnd = fileSize(output);
        const std::uintmax_t margin = 2 * (BUFSIZ + kDeviceBlockBytes);
        for (int i = 0; i < 20000 && fileSize(output) < atEnd + margin; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        player.term();
        system.releaseVoices();
        system.shutdown();
    }
    std::filesystem::current_path(previous);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");

    // Stereo float frames: silence, the effect at 0.5 x 127 / 255 in both channels, silence.
    const std::vector<float> written = readFloats(output);
    const float expected = 0.5f * 127 * 0.003921569f;
    std::size_t sounding = 0;
    for (std::size_t i = 0; i + 1 < written.size(); i += 2) {
        if (written[i] == 0.0f && written[i + 1] == 0.0f) continue;
        ++sounding;
        EXPECT_NEAR(written[i], expected, 1e-4f);
        EXPECT_NEAR(written[i + 1], expected, 1e-4f);
    }
    EXPECT_EQ(sounding, kEffectFrames);
    std::filesystem::remove_all(folder);
}
