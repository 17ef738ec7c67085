#include "platform/web_api_setting.h"

#include "platform/profile.h"

#include <fstream>

namespace platform {
namespace web_api_setting {
// The line end a text editor leaves: "\n" or "\r\n".
std::string_view withoutLineEnd(std::string_view bytes) {
    if (bytes.ends_with('\n')) bytes.remove_suffix(1);
    if (bytes.ends_with('\r')) bytes.remove_suffix(1);
    return bytes;
}
}  // namespace web_api_setting

std::optional<std::string> parseWebApiSetting(std::string_view bytes) {
    const std::string_view base = web_api_setting::withoutLineEnd(bytes);
    if (base.size() > kWebApiSettingMax) return std::nullopt;
    std::string_view rest = base;
    if (rest.starts_with("https://")) {
        rest.remove_prefix(8);
    } else if (rest.starts_with("http://")) {
        rest.remove_prefix(7);
    } else {
        return std::nullopt;
    }
    if (rest.empty()) return std::nullopt;
    for (const char c : base) {
        if (c <= ' ' || c >= 0x7f) return std::nullopt;
    }
    return std::string(base);
}

std::optional<std::string> readWebApiSetting(const std::filesystem::path& folder) {
    if (folder.empty()) return std::nullopt;
    std::ifstream in(folder / "web_api", std::ios::binary);
    if (!in) return std::nullopt;
    // One byte past the longest base with its line end tells a longer file.
    std::string bytes(kWebApiSettingMax + 3, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in.gcount()));
    if (bytes.size() > kWebApiSettingMax + 2) return std::nullopt;
    return parseWebApiSetting(bytes);
}

std::optional<std::string> profileWebApiSetting() {
    return readWebApiSetting(currentProfileFolder());
}
}  // namespace platform
