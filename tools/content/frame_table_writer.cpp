/*
 * Writes patterns and their frames as a flat run of KEY=VALUE lines. Nothing marks the end of a
 * pattern or frame, so the order of lines alone tells which frame belongs to which pattern.
 */
#include "tools/content/frame_table_writer.h"

std::string writeFrameTable(const std::vector<FrameTablePattern>& patterns,
                            const std::string& lineEnd) {
    std::string out = ";frame table" + lineEnd;
    auto line = [&](const char* key, const std::string& value) {
        out += key;
        out += '=';
        out += value;
        out += lineEnd;
    };
    for (const FrameTablePattern& pattern : patterns) {
        line("PATTERN_NAME", pattern.name);
        for (const FrameTableFrame& f : pattern.frames) {
            // The number comes from the frame, not from its place in the list.
            line("FRAME_NUMBER", std::to_string(f.number));
            line("FILENAME", f.fileName);
            line("SRC_X", std::to_string(f.sourceX));
            line("SRC_Y", std::to_string(f.sourceY));
            line("WIDTH", std::to_string(f.width));
            line("HEIGHT", std::to_string(f.height));
            // FrameTableFrame has no destination, so both offsets are fixed at 0.
            line("DEST_X", "0");
            line("DEST_Y", "0");
            line("DELAY", std::to_string(f.delay));
        }
    }
    return out;
}
