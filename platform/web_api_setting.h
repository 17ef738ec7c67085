// The profile's web-service setting: the file "web_api" in the profile's folder names the base
// of the web service the game asks after online play ("http://host:port" or "https://host"),
// one line of at most kWebApiSettingMax bytes with an optional line end. A base that is not
// http or https, or holds a space or control character, is ignored, as is a longer file.
// Pure functions but the readers; any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
inline constexpr std::size_t kWebApiSettingMax = 512;

// The base the file's bytes name, or nothing.
std::optional<std::string> parseWebApiSetting(std::string_view bytes);
// The setting of the folder's "web_api" file; nothing without a file or a good base.
std::optional<std::string> readWebApiSetting(const std::filesystem::path& folder);
// The setting of this process's profile (currentProfileFolder).
std::optional<std::string> profileWebApiSetting();
}  // namespace platform
