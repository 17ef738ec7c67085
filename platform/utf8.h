// UTF-16 to UTF-8 at the edge to the operating system and SDL. Any thread may call.
#pragma once

#include <string>
#include <string_view>

namespace platform {
// Unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);
}  // namespace platform
