/*
 * Holds one row per game mode, with the row's position serving as the mode's id, and builds mode
 * objects on request. The factory does not read the table: it checks the id against the range
 * alone and makes the same class for each valid id. Inserting or moving a row shifts the ids after
 * it, and they have to go on matching LGameModeId; GAMEMODE_STAGE, for instance, is the ninth row
 * and so has id 8.
 */
#include "game/app/game_mode_table.h"

namespace {
// Every mode is built alike until its own class exists: it finishes when asked.
class LGameMode_placeholder final : public LGameMode {};
}  // namespace

// The display names are the game's own ("Connectoin" included).
const std::array<LGameModeRow, kGameModeCount> kGameModeTable{{
    {0, u"GAMEMODE_INIT", u"起動モード", u"Boot Mode"},
    {0, u"GAMEMODE_TITLE_DEBUG", u"デバッグ用タイトル画面", u"Debug Title"},
    {0, u"GAMEMODE_DEBUG_LANGUAGE_SELECT", u"表示言語の選択", u"Language Select"},
    {0, u"GAMEMODE_DEBUG_AGING_SPEED_SELECT", u"エージング速度の選択", u"Aging Speed Select"},
    {0, u"GAMEMODE_SETTING", u"システム設定画面", u"System Setting"},
    {0, u"GAMEMODE_BOOT_LOGO", u"ブートロゴ", u"Boot Logo"},
    {0, u"GAMEMODE_OP_MOVIE", u"オープニングムービー", u"Opening Movie"},
    {2, u"GAMEMODE_TITLE", u"タイトル画面", u"Title Screen"},
    {8, u"GAMEMODE_STAGE", u"ステージ画面", u"Stage Screen"},
    {5, u"GAMEMODE_SELECT_QUEST", u"クエスト選択画面", u"Quest Select Screen"},
    {5, u"GAMEMODE_SELECT_CHARA", u"キャラ選択画面", u"Character Select Screen"},
    {9, u"GAMEMODE_QUEST_RESULT", u"リザルト画面", u"Result Screen"},
    {4, u"GAMEMODE_LEVELUP", u"レベルアップ画面", u"Levelup Screen"},
    {5, u"GAMEMODE_EQUIP", u"装備選択画面", u"Equip Select Screen"},
    {5, u"GAMEMODE_SHOP", u"ショップ画面", u"Shop Screen"},
    {3, u"GAMEMODE_OPTION", u"オプション画面", u"Option Screen"},
    {5, u"GAMEMODE_OPTION_SELECT_INIT_CHARA", u"オプション用キャラ選択",
     u"Option Character Select"},
    {5, u"GAMEMODE_SELECT_PLAYMODE", u"プレイモード選択画面", u"Play Mode Select Screen"},
    {5, u"GAMEMODE_MATCHING_TOP_MENU", u"マッチングトップメニュー画面",
     u"Matching Top Menu Screen"},
    {0, u"GAMEMODE_NET_INIT", u"通信：入り口", u"Connection: Entrance"},
    {0, u"GAMEMODE_NET_EXIT", u"通信：出口", u"Connectoin: Exit"},
    {5, u"GAMEMODE_NET_ROOM_LIST", u"通信：ルーム一覧画面", u"Connection: Room List"},
    {6, u"GAMEMODE_NET_ROOM", u"通信：ルーム参加画面", u"Connectoin: Room Entry Screen"},
    {0, u"GAMEMODE_NET_SETUP_GAME", u"通信：ゲームセットアップ", u"Connection: Game Setup Screen"},
    {7, u"GAMEMODE_NET_RANKING", u"通信：ランキング画面", u"Connection: Ranking Screen"},
    {9, u"GAMEMODE_NET_RANK_VERSUS_RESULT", u"通信：ランク対戦リザルト画面",
     u"Connection: Ranking VS Result Screen"},
    {0, u"GAMEMODE_TEST_PREVIEW_CHARACTER", u"キャラクタープレビュー", u"Character Preview"},
    {0, u"GAMEMODE_TEST_PREVIEW_STAGE", u"ステージプレビュー", u"Stage Preview"},
    {0, u"GAMEMODE_TEST_TAMSEL", u"Tamselテスト", u"Tamsel Test"},
    {0, u"GAMEMODE_TEST_WENDRO", u"Wendroテスト", u"Wendro Test"},
    {0, u"GAMEMODE_TEST_FENNO", u"Fennoテスト", u"Fenno Test"},
    {0, u"GAMEMODE_TEST_ORVIK", u"Orvikテスト", u"Orvik Test"},
    {0, u"GAMEMODE_TEST_LISBORT", u"Lisbortテスト", u"Lisbort Test"},
    {0, u"GAMEMODE_TEST_SAMPLE", u"ゲームモード作成サンプル", u"GameModeSample"},
    {0, u"GAMEMODE_TEST_001", u"テスト画面001", u"Test 001"},
    {0, u"GAMEMODE_TEST_002", u"テスト画面002", u"Test 002"},
    {0, u"GAMEMODE_TEST_003", u"テスト画面003", u"Test 003"},
    {0, u"GAMEMODE_TEST_004", u"テスト画面004", u"Test 004"},
    {0, u"GAMEMODE_TEST_005", u"テスト画面005", u"Test 005"},
    {0, u"GAMEMODE_TEST_006", u"テスト画面006", u"Test 006"},
    {0, u"GAMEMODE_TEST_007", u"テスト画面007", u"Test 007"},
    {0, u"GAMEMODE_TEST_008", u"テスト画面008", u"Test 008"},
}};
// The array type already fixes the size, so this ties kGameModeCount to kNoGameMode: the last row
// is 41, and 42 is the first id that isGameModeId refuses. Too many rows fail to compile, but too
// few would pass and leave zeroed rows with null strings at the end.
static_assert(kGameModeTable.size() == kNoGameMode);

std::unique_ptr<LGameMode> createGameMode(LGameModeOperation operation, int id) {
    // The id test compares as unsigned, so one comparison covers both ends: 41 passes, 42 fails,
    // and -1 turns into a huge value and fails too.
    if (operation != LGameModeOperation::Create || !isGameModeId(id)) return nullptr;
    // The id is not handed to the new object, so two modes made for different ids start out alike.
    return std::make_unique<LGameMode_placeholder>();
}
