// Writes sound banks (".rarc"): a 24-byte header, the entry table right after it, then each
// entry's bytes aligned to 32. A null entry is written as an empty one (offset 0).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

using SoundBankEntry = std::optional<std::vector<std::uint8_t>>;

std::vector<std::uint8_t> writeSoundBank(const std::vector<SoundBankEntry>& entries);
