/*
 * Holds the constant names, reward items and achievement rows of the announced medals, looked up
 * by position.
 */
#include "game/menus/medal_table.h"

// Row i is medal 13 + i, so medal 16 is row 3, the first 2P quest. Inserting or moving a row
// shifts the medals after it, and a row left out would compile with null names.
const std::array<LMedalRow, kAnnouncedMedalCount> kMedalTable{{
    {u"Cleared 100 Quests", u"クエストを１００回クリア", 25, 7},
    {u"Cleared 500 Quests", u"クエストを５００回クリア", 136, 8},
    {u"Cleared 1000 Quests", u"クエストを１０００回クリア", 37, 9},
    {u"Cleared a 2P Quest", u"はじめて２人用クエストをクリア", 170, -1},
    {u"Cleared 100 2P Quests", u"２人用クエストを１００回クリア", 16, -1},
    {u"Cleared a 3P Quest", u"はじめて３人用クエストをクリア", 156, -1},
    {u"Cleared a 4P Quest", u"はじめて４人用クエストをクリア", 152, -1},
    {u"Won a Versus Match", u"はじめて対戦で勝利", 33, -1},
    {u"Won 100 Versus Matches", u"対戦で１００回勝利", 138, -1},
    {u"Promoted to Soldier!", u"はじめて兵士になった", 78, -1},
    {u"Promoted to Knight!", u"はじめて騎士になった", 80, -1},
    {u"Promoted to Guardian!", u"はじめて親衛隊になった", 82, -1},
    {u"Promoted to Hero!", u"はじめて英雄になった", 84, -1},
    {u"Promoted to Lord!", u"はじめて四天王になった", 86, -1},
    {u"Promoted to King!", u"はじめて王様になった", 88, -1},
}};
