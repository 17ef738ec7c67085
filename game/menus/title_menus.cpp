/*
 * Holds the title's menu pages as constant data and hands one out by page number. The title mode
 * draws a label, a name and a description from each entry and follows its action when it is
 * chosen. The place in the array matters: entry i is drawn with frame 2 + i of the page's picture
 * set, so reordering entries also means reordering the pictures.
 */
#include "game/menus/title_menus.h"

#include "game/app/game_mode_table.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/save/play_state.h"

namespace {
constexpr std::int32_t kNone = kNoGameMode;
}  // namespace

// Row centres lie 16 apart, one label height, and the page offset lifts them by 10: Single Play
// ends up at 146 - 10 = 136, Exit Game at 200. Entries that open a page or quit carry kNone, as
// their action is handled before nextMode is read.
const std::array<TitleMenuEntry, 5> kTitleTopMenu{{
    {kNone, kPlayNone, kConnectOffline, TitleMenuEntry::OpenSinglePlay, 0, 203, 146, 122, 134, 1,
     u"シングルプレイ", u"Single Play",
     u"一人用のプレイモードです。\n初めて遊ぶ場合はこのモードからのプレイを\nおすすめします。\n",
     u"Play the game single-player.\n"},
    {GAMEMODE_SELECT_PLAYMODE, kPlayNone, kConnectInternet, TitleMenuEntry::GoToMode, 0, 203, 162,
     134, 130, 1, u"インターネット", u"Internet Play",
     u"インターネットを使用してこのソフトを持った\n遠くのプレイヤーと協力／対戦プレイを行います。"
     u"\n\n※インターネットに接続されている必要があります\n",
     u"Play with or against others players\nover the internet.\n\n(Internet connection "
     u"required)"},
    {kModeOption, kPlayNone, kConnectOffline, TitleMenuEntry::GoToMode, 0, 203, 178, 96, 102, 1,
     u"オプション", u"Options",
     u"ゲームのプレイ環境を自分の好みに合わせて\n変更できます。\nセーブデータの初期化もここで行いま"
     u"す。\n",
     u"Adjust game settings.\n\nYou can also revert your save data\nto its original state here."},
    {kModeSetting, kPlayNone, kConnectOffline, TitleMenuEntry::GoToMode, 0, 203, 194, 140, 124, 1,
     u"システム設定", u"System Settings", u"画面やコントローラーの設定を変更できます。\n\n\n\n",
     u"Change screen and controller settings.\n\n\n\n"},
    {kNone, kPlayNone, kConnectOffline, TitleMenuEntry::Quit, 0, 203, 210, 108, 124, 1,
     u"ゲームを終了", u"Exit Game", u"ゲームを終了します。\n\n\n\n", u"Exit the game. \n\n\n\n"},
}};

// The three quest entries lead to the same mode and differ in playType, which the title stores in
// the play state before the change. backPage 1 lets B return to the top menu.
const std::array<TitleMenuEntry, 4> kTitleSinglePlayMenu{{
    {kModeSelectChara, kPlayCampaign, kConnectOffline, TitleMenuEntry::GoToMode, 1, 203, 146, 114,
     105, 1, u"シナリオ", u"Campaign",
     u"ストーリーに沿ってクエストをプレイします。\nシナリオをすすめる事で\nフリープレイでのクエスト"
     u"が追加されます。\n",
     u"Advance through the story with one\nof four characters. Cleared quests\nwill be unlocked "
     u"in Free Play.\n"},
    {GAMEMODE_SELECT_QUEST, kPlayFreePlay, kConnectOffline, TitleMenuEntry::GoToMode, 1, 203, 162,
     110, 124, 1, u"フリープレイ", u"Free Play",
     u"シナリオでクリアしたクエストをプレイします。\nクリアしてもシナリオは進行しませんが\nゴールド"
     u"とアイテム、経験値を得ることが\nできます。\n",
     u"Replay quests to earn additional\ngold, items, and experience.\nAdditional characters "
     u"are available\nfor selection.\n\n"},
    {GAMEMODE_SELECT_QUEST, kPlayBonusQuests, kConnectOffline, TitleMenuEntry::GoToMode, 1, 203,
     178, 134, 124, 1, u"追加クエスト", u"Bonus Quests",
     u"ゲームを進行させることで追加されたクエストを\nプレイします。\nゴールドとアイテム、経験値を得"
     u"ることが\nできます。\n",
     u"Play bonus quests unlocked as you\nprogress through the game.\nAdditional characters are "
     u"available\nfor selection.\n"},
    {GAMEMODE_SELECT_QUEST, kPlayTutorial, kConnectOffline, TitleMenuEntry::GoToMode, 1, 203, 194,
     94, 130, 1, u"チュートリアル", u"Tutorial",
     u"ゲームを楽しむためのチュートリアルです。\n遊びはじめる前に見ておきましょう。\n少しだけど経験"
     u"値ももらえますよ！\n\n",
     u"This mode will teach you how to\nplay the game. You will also earn\nexperience "
     u"points.\n\n"},
}};

// The span refers to the constant arrays above, so a kept page stays valid.
TitleMenuPage titleMenuPage(int page) {
    if (page == kTitleTopPage) return {kTitleTopMenu, -10, 61};
    return {kTitleSinglePlayMenu, 0, 62};
}
