// The ranking board's rows read as text, for the board's and the screen's tests.
#pragma once

#include <string>

#include "game/online_modes/ranking_board.h"

// The rows' ranks as one line: "1 2 3 ...".
inline std::u16string rankLine(const LRankingRows& rows) {
    std::u16string line;
    for (const LRankingRow& row : rows) line += (line.empty() ? u"" : u" ") + row.rank;
    return line;
}
