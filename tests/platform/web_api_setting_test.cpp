// The profile's web-service setting: the base in its "web_api" file is taken only when it is one
// http or https line without spaces or control characters, within its length.
#include "platform/web_api_setting.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {
namespace fs = std::filesystem;

TEST(ProfileWebApiSetting, ABaseIsTakenOnlyWhenItIsOneCleanHttpLine) {
    const std::string longest = "http://" + std::string(platform::kWebApiSettingMax - 7, 'h');
    const struct {
        std::string bytes;
        const char* base;  // null: ignored
    } cases[] = {
        {"http://192.168.1.20:27015", "http://192.168.1.20:27015"},
        {"https://api.example.org/\n", "https://api.example.org/"},
        {"http://10.0.0.2:27015\r\n", "http://10.0.0.2:27015"},
        {longest, longest.c_str()},
        {longest + "h", nullptr},
        {"", nullptr},
        {"http://", nullptr},
        {"ftp://10.0.0.2/", nullptr},
        {"file:///etc/passwd", nullptr},
        {"http://a b", nullptr},
        {"http://a\nhttp://b", nullptr},
        {"http://a\n\n", nullptr},
        {std::string("http://a\0b", 10), nullptr},
        {"http://caf\xc3\xa9", nullptr},
    };
    for (const auto& c : cases) {
        const auto base = platform::parseWebApiSetting(c.bytes);
        if (c.base) {
            EXPECT_EQ(base, std::optional<std::string>(c.base)) << c.bytes;
        } else {
            EXPECT_EQ(base, std::nullopt) << c.bytes;
        }
    }
}

TEST(ProfileWebApiSetting, TheFileOfTheFolderIsRead) {
    const char* tmp = std::getenv("AMBRELLE_TEST_TMP");
    const fs::path folder =
        (tmp && *tmp ? fs::path(tmp) : fs::temp_directory_path()) / "web_api_setting";
    fs::remove_all(folder);
    fs::create_directories(folder);
    EXPECT_EQ(platform::readWebApiSetting(folder), std::nullopt) << "no file";
    EXPECT_EQ(platform::readWebApiSetting({}), std::nullopt) << "no folder";
    const auto write = [&](const std::string& bytes) {
        std::ofstream(folder / "web_api", std::ios::binary) << bytes;
    };
    write("http://127.0.0.1:27015\n");
    EXPECT_EQ(platform::readWebApiSetting(folder), "http://127.0.0.1:27015");
    write("http://" + std::string(1 << 20, 'h'));
    EXPECT_EQ(platform::readWebApiSetting(folder), std::nullopt) << "a longer file";
    fs::remove_all(folder);
}
}  // namespace
