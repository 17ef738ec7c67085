// Writer of KEY=VALUE anime frame tables (8-bit text). Each frame writes every key it has, so
// a table read back gives the frames as written.
#pragma once

#include <string>
#include <vector>

struct FrameTableFrame {
    int number = 0;
    std::string fileName;  // may carry folders; the reader keeps the part after the last '/'
    int sourceX = 0, sourceY = 0, width = 0, height = 0;
    int delay = 0;  // 1/60 s units
};

struct FrameTablePattern {
    std::string name;
    std::vector<FrameTableFrame> frames;
};

// lineEnd ends every line ("\r\n" as the game's tables are written).
std::string writeFrameTable(const std::vector<FrameTablePattern>& patterns,
                            const std::string& lineEnd = "\r\n");
