/*
 * Parses the text in one pass: the loop splits it into lines and hands each key and value to a
 * reader that holds the frame being built. Values only change that state; a frame is stored when
 * the next FRAME_NUMBER or PATTERN_NAME line, or the end of the text, flushes it. Results gather
 * in a local table that replaces `out` only once the whole text has parsed.
 */
#include "game/anime/anime_frame_table.h"

#include <string_view>

namespace {

// Decimal: leading white space, an optional sign, digits up to the first other character.
int readInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    // Digits past the cap are skipped, so the 64-bit value cannot overflow; 4294967295 still fits
    // and wraps to -1.
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value < 100000000000LL) value = value * 10 + (text[i] - '0');
    if (negative) value = -value;
    return int(std::uint32_t(std::uint64_t(value)));  // wraps like a 32-bit accumulator
}

std::u16string widen(std::string_view text) {
    std::u16string out;
    // Without the unsigned step a signed char 0xE9 would widen to 0xFFE9 instead of 0x00E9.
    for (char c : text) out += char16_t(static_cast<unsigned char>(c));
    return out;
}

struct TableReader {
    LFrameTable& out;
    // Not reset by a flush or a new pattern, so a key left out keeps its last value.
    LAnimeFrame current{};
    int delay = 0;
    bool pending = false;

    void flush() {
        // A frame that comes before the first PATTERN_NAME is dropped, though its values stay in
        // `current`.
        if (pending && !out.animes.empty()) {
            LAnimeFrame frame = current;
            // A delay of 150 gives 2 steps; 119, zero or a negative one gives 1.
            const int steps = delay / 60;
            frame.extra = std::uint16_t(steps >= 2 ? steps : 1);
            out.animes.back().push_back(frame);
        }
        pending = false;
    }

    void apply(std::string_view key, std::string_view value) {
        if (key == "PATTERN_NAME") {
            // Must precede the new anime, or the last frame would join the wrong one.
            flush();
            out.animes.emplace_back();
            out.patternNames.push_back(widen(value));
        } else if (key == "FRAME_NUMBER") {
            flush();
            // Number -1 starts no frame; other numbers are not kept, as line order sets frame
            // order.
            pending = readInt(value) != -1;
        } else if (key == "FILENAME") {
            const std::size_t slash = value.find_last_of("/\\");
            const std::u16string name =
                widen(slash == value.npos ? value : value.substr(slash + 1));
            std::size_t i = 0;
            while (i < out.textureNames.size() && out.textureNames[i] != name) ++i;
            if (i == out.textureNames.size()) out.textureNames.push_back(name);
            current.texture = std::uint16_t(i);
        } else if (key == "SRC_X") {
            current.x = std::uint16_t(readInt(value));
        } else if (key == "SRC_Y") {
            current.y = std::uint16_t(readInt(value));
        } else if (key == "WIDTH") {
            current.width = std::uint16_t(readInt(value));
        } else if (key == "HEIGHT") {
            current.height = std::uint16_t(readInt(value));
        } else if (key == "DELAY") {
            delay = readInt(value);
        }
    }
};

}  // namespace

bool parseAnimeFrameTable(std::span<const std::uint8_t> bytes, LFrameTable& out) {
    out = {};
    if (bytes.empty()) return false;
    // A private copy less the last byte: the file's own block is never written.
    const std::string text(reinterpret_cast<const char*>(bytes.data()), bytes.size() - 1);
    const std::string_view all(text.c_str());  // a zero byte ends the text
    LFrameTable table;
    TableReader reader{table};
    std::size_t at = 0;
    while (at < all.size()) {
        const char first = all[at];
        if (first == '\r' || first == '\n') {
            ++at;
            continue;
        }
        const std::size_t end = all.find_first_of("\r\n", at);
        if (first == ';') {
            at = end == all.npos ? all.size() : end;
            continue;
        }
        // "A=1" CR LF passes because the CR remains after the LF is dropped.
        if (end == all.npos) return false;
        const std::string_view line = all.substr(at, end - at);
        const std::size_t equals = line.find('=');
        if (equals == line.npos) return false;
        // Only tabs are stripped; a key with a leading space matches nothing and is ignored.
        std::string_view key = line.substr(0, equals);
        while (!key.empty() && key.front() == '\t') key.remove_prefix(1);
        reader.apply(key, line.substr(equals + 1));
        at = end;
    }
    reader.flush();
    out = std::move(table);
    return true;
}
