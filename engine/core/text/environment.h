// Environment variables as wide strings, and expansion of ${NAME} references. Reads the process
// environment; call while no thread changes it.
#pragma once

#include <string>
#include <string_view>

// The variable's value (its UTF-8 bytes widened); empty when it does not exist.
std::u16string getEnvironment(std::u16string_view name);

// The text with every ${NAME} replaced by the variable's value, itself expanded. A missing
// variable gives nothing; "$" not followed by "{" and an unclosed "${" are copied as they are.
// A reference met again while its own value is being expanded, or nested past
// kMaxEnvironmentDepth, is copied as it is, so a variable that names itself cannot loop.
std::u16string expandEnvironment(std::u16string_view text);

inline constexpr int kMaxEnvironmentDepth = 16;
