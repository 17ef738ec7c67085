/*
 * Keeps the music list as constant rows and hands it out as a fixed-size view, so that a music id
 * is simply an index into it.
 */
#include "game/app/bgm_table.h"

#include <iterator>

namespace {
// Rows must keep their order, since the position is the id. File numbers do not follow it: TRX_05
// has two files, so BGM_ZOZOKO is id 7 but plays TRX_06. BGM_19 has no file yet holds id 20, which
// keeps the later ids in place. Volume 115 of 255 is about 0.45.
constexpr LBgmRow kBgmRows[] = {
    {u"BGM_NONE", nullptr, 100},
    {u"BGM_OPENNING", u"/TRX_01.wav", 115},
    {u"BGM_ENDING", u"/TRX_02.wav", 115},
    {u"BGM_VOSK", u"/TRX_03.wav", 115},
    {u"BGM_ARI", u"/TRX_04.wav", 115},
    {u"BGM_ASOBI_01", u"/TRX_05_01.wav", 115},
    {u"BGM_ASOBI_02", u"/TRX_05_02.wav", 115},
    {u"BGM_ZOZOKO", u"/TRX_06.wav", 115},
    {u"BGM_ANI", u"/TRX_07.wav", 115},
    {u"BGM_SAMURAI", u"/TRX_08.wav", 115},
    {u"BGM_MR_T", u"/TRX_09.wav", 115},
    {u"BGM_SIS", u"/TRX_10.wav", 115},
    {u"BGM_NEKO", u"/TRX_11.wav", 115},
    {u"BGM_IKA", u"/TRX_12.wav", 115},
    {u"BGM_KOKOA", u"/TRX_13.wav", 115},
    {u"BGM_MAOU", u"/TRX_14.wav", 115},
    {u"BGM_DATN", u"/TRX_15.wav", 115},
    {u"BGM_THIEVES", u"/TRX_16.wav", 115},
    {u"BGM_BOSS1", u"/TRX_17.wav", 115},
    {u"BGM_UI", u"/TRX_18.wav", 115},
    {u"BGM_19", nullptr, 115},
    {u"BGM_JOY", u"/TRX_20.wav", 115},
    {u"BGM_ANGER", u"/TRX_21.wav", 115},
    {u"BGM_SORROW_KOMI", u"/TRX_22.wav", 115},
    {u"BGM_SORROW_SIRI", u"/TRX_23.wav", 115},
    {u"BGM_HAPPY", u"/TRX_24.wav", 115},
    {u"BGM_COMON", u"/TRX_25.wav", 115},
    {u"BGM_LOVE", u"/TRX_26_01.wav", 115},
    {u"BGM_LOVE_JAZ", u"/TRX_26_02.wav", 115},
    {u"BGM_FLASHBACK", u"/TRX_27.wav", 115},
    {u"BGM_MYSTERY", u"/TRX_28.wav", 115},
    {u"BGM_LVUP", u"/TRX_29.wav", 115},
    {u"BGM_INCREASE", u"/TRX_30.wav", 115},
    {u"BGM_GAMEOVER", u"/TRX_31.wav", 115},
    {u"BGM_CONTRACT", u"/TRX_32.wav", 115},
    {u"BGM_COMPLETE", u"/TRX_33.wav", 115},
};
// The array takes its size from the rows, so this catches a row added or removed without changing
// kBgmCount.
static_assert(std::size(kBgmRows) == kBgmCount);
}  // namespace

// The view points at static data, so it stays valid for the whole run.
std::span<const LBgmRow, kBgmCount> bgmTable() {
    return kBgmRows;
}
