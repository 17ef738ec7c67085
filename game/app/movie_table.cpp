/*
 * Holds the movie rows and looks a file up by using the movie's id as the row index.
 */
#include "game/app/movie_table.h"

// A row's position is its id: MOVIE_OP is 1 and MOVIE_09_STAF is 12, so a row put in the middle
// shifts the ids after it. The array's size comes from kMovieCount: too many rows do not compile,
// and rows left out become null pointers.
const std::array<LMovieRow, kMovieCount> kMovieTable{{
    {u"MOVIE_NONE", u"-", nullptr},
    {u"MOVIE_OP", u"オープニング", u"/spec_win/movie/vosk_op.webm"},
    {u"MOVIE_00_KATARI EN", u"０章・かたり", u"/spec_win/movie/c0000_prologue_en.webm"},
    {u"MOVIE_00_KATARI JP", u"０章・かたり", u"/spec_win/movie/c0000_prologue_jp.webm"},
    {u"MOVIE_00_JOMON", u"０章・開門・お城全景", u"/spec_win/movie/c0001_joumon.webm"},
    {u"MOVIE_00_SWORD", u"０章・剣抜く", u"/spec_win/movie/c0025_ken_nuki.webm"},
    {u"MOVIE_00_DEAI", u"０章・剣抜く", u"/spec_win/movie/c0040_deai.webm"},
    {u"MOVIE_03_F_RUIN", u"３章・ルーイン光る", u"/spec_win/movie/c0580_flash_ruin.webm"},
    {u"MOVIE_03_TOBASARE", u"３章・吹き飛ばされる", u"/spec_win/movie/c0879_huttobasare.webm"},
    {u"MOVIE_05_NIGERU", u"終章・魔王逃走", u"/spec_win/movie/c1195_maou_escape.webm"},
    {u"MOVIE_05_MANALOST", u"終章・魔法消滅", u"/spec_win/movie/c1297_mahou_ga_kieru.webm"},
    {u"MOVIE_05_SWORD_IN", u"エピローグ・剣が刺さる", u"/spec_win/movie/c1330_ken_no_saidan.webm"},
    {u"MOVIE_09_STAF", u"スタッフクレジット", u"/spec_win/movie/trxcr.webm"},
    {u"MOVIE_SAMPLE01", u"サンプル01", nullptr},
    {u"MOVIE_SAMPLE02", u"サンプル02", nullptr},
}};
static_assert(kMovieTable.size() == kMovieCount);

const char16_t* moviePath(int movieId) {
    // The range is checked before the array is indexed. Ids 0, 13 and 14 pass it and still give
    // null, from their rows.
    if (movieId < 0 || movieId >= kMovieCount) return nullptr;
    return kMovieTable[movieId].path;
}
