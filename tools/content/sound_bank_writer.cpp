/*
 * Lays out the header and a zeroed entry table first, then appends each sound and patches its
 * offset and size back into the table.
 */
#include "tools/content/sound_bank_writer.h"

namespace {
constexpr std::size_t kAlign = 32;

void put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}
}  // namespace

std::vector<std::uint8_t> writeSoundBank(const std::vector<SoundBankEntry>& entries) {
    const std::size_t table = 24;
    std::vector<std::uint8_t> out(table + 12 * entries.size(), 0);
    const char magic[] = "RARC";
    for (int i = 0; i < 4; ++i) out[std::size_t(i)] = std::uint8_t(magic[i]);
    put32(out, 16, std::uint32_t(entries.size()));
    put32(out, 20, std::uint32_t(table));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The skipped entry keeps its zeroed slot, so later entries keep their indices.
        if (!entries[i]) continue;
        // Padding comes before the offset is taken from the buffer's size. With two entries the
        // table ends at 48, so the first sound starts at 64.
        out.resize((out.size() + kAlign - 1) / kAlign * kAlign, 0);
        put32(out, table + 12 * i, std::uint32_t(out.size()));
        put32(out, table + 12 * i + 4, std::uint32_t(entries[i]->size()));
        out.insert(out.end(), entries[i]->begin(), entries[i]->end());
    }
    return out;
}
