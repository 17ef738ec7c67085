// Reads arbitrary bytes as a profile's web-service setting: a base it takes is http or https,
// within its length and free of spaces and control characters.
#include "platform/web_api_setting.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto base = platform::parseWebApiSetting(bytes);
    if (!base) return 0;
    if (base->size() > platform::kWebApiSettingMax) __builtin_trap();
    if (!base->starts_with("http://") && !base->starts_with("https://")) __builtin_trap();
    for (const char c : *base) {
        if (c <= ' ' || c >= 0x7f) __builtin_trap();
    }
    return 0;
}
