/*
 * Runs a short menu as a state machine that update advances one state per call. start picks one of
 * three row tables from the connection and the play type; the chosen row then passes through the
 * password step and, for a host, the choice step before its next mode is requested. While a dialog
 * is open the machine rests in kWaitAnswer, and onResult or onPassword moves it on. The answers go
 * straight into the save data's play state, which the next mode reads. The cursors and last
 * choices live in globals so that they outlast the mode object.
 */
#include "game/online_modes/matching_top_menu.h"

#include <string_view>

#include "engine/core/input/key_bits.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_mode_kit.h"
#include "game/save/play_state.h"
#include "game/ui/dialog_launchers.h"

namespace matching_top_menu {
// Remembered across visits: each table's cursor (internet, ranked, local), the last quest type
// and the last number of opponents.
std::array<int, 3> g_cursors{};
// An index into kMatchingQuestTypes, not a play type.
int g_questType = 0;
// An index into the opponents texts, so 0 stands for a match of two players.
int g_opponents = 0;

constexpr int kChoiceSkin = 28;
// These numbers are also the indices into g_cursors, so a new table needs a new slot there.
constexpr int kTableInternet = 0, kTableRanked = 1, kTableLocal = 2;
// The order carries meaning: onResult turns the row index into a match size by adding 2, so row 2,
// the 4P match, gives 4. The Japanese list must keep the same order.
constexpr std::u16string_view kOpponentsEn[] = {u"2P Match", u"3P Match", u"4P Match"};
constexpr std::u16string_view kOpponentsJa[] = {u"２人対戦", u"３人対戦", u"４人対戦"};

constexpr const char16_t* kJoinJa = u"ルームをさがす";
constexpr const char16_t* kJoinEn = u"Join a Lobby";
constexpr const char16_t* kJoinInternetJa =
    u"ネット上に作成されているルームを検索します。\nルームが見つかったら、入室しましょう。\n";
constexpr const char16_t* kJoinInternetEn = u"Search for a game lobby over the\ninternet.\n";
constexpr const char16_t* kCreateJa = u"ルームを作る";
constexpr const char16_t* kCreateEn = u"Create a Lobby";
constexpr const char16_t* kCreateDescriptionJa =
    u"ルームを作成します。\nルームの設置後は、他の人たちが入室してくるのをまちましょう。\n";
constexpr const char16_t* kCreateInternetEn =
    u"Create a new game lobby and wait\nfor other players to join.";
}  // namespace matching_top_menu

using namespace matching_top_menu;

// The tables differ in length, and a row is known by its index alone. askPassword reads the role
// and the password mark from the chosen row, and the kLeave state reads its next mode. Here rows 1
// and 3 ask for a password.
const std::array<MatchingMenuEntry, 4> kMatchingInternetMenu{{
    {1, 0, kRoomGuest, GAMEMODE_NET_INIT, kJoinJa, kJoinEn, kJoinInternetJa, kJoinInternetEn},
    {1, 1, kRoomGuest, GAMEMODE_NET_INIT, u"ルームをさがす（ＰＡＳＳ）", u"Join a Lobby (Password)",
     u"ネット上でパスワードが設定されているルームを検索します。\nルームが見つかったら、入室しましょ"
     u"う。\n（入室にはパスワードが必要です）",
     u"Search for a password-protected\ngame lobby."},
    {1, 0, kRoomHost, GAMEMODE_SELECT_QUEST, kCreateJa, kCreateEn, kCreateDescriptionJa,
     kCreateInternetEn},
    {1, 1, kRoomHost, GAMEMODE_SELECT_QUEST, u"ルームを作る（ＰＡＳＳ）",
     u"Create a Lobby (Password)",
     u"パスワード付きのルームを作成します。\nルームの設置後は、他の人たちが入室してくるのをまちま"
     u"しょう。\n（入室する相手は、あなたの設定したパスワードが必要です）",
     u"Create a password-protected game\nlobby and wait for players to join."},
}};

const std::array<MatchingMenuEntry, 2> kMatchingRankedMenu{{
    {1, 0, kRoomGuest, GAMEMODE_NET_INIT, kJoinJa, kJoinEn, kJoinInternetJa, kJoinInternetEn},
    {1, 0, kRoomHost, GAMEMODE_SELECT_QUEST, kCreateJa, kCreateEn, kCreateDescriptionJa,
     kCreateInternetEn},
}};

const std::array<MatchingMenuEntry, 2> kMatchingLocalMenu{{
    {1, 0, kRoomGuest, GAMEMODE_NET_INIT, kJoinJa, kJoinEn,
     u"近くで作成されているルームを検索します。\nルームが見つかったら、入室しましょう。\n",
     u"Search for a game lobby near you.\n"},
    {1, 0, kRoomHost, GAMEMODE_SELECT_QUEST, kCreateJa, kCreateEn, kCreateDescriptionJa,
     u"Create a new game lobby and wait\nfor nearby players to join.\n"},
}};

// The dialog's answer is used directly as an index into this table, so the rows shown and the rows
// applied cannot drift apart. Choice 2, for instance, writes the three-player bonus play type and
// a match size of 3.
const std::array<MatchingQuestType, 4> kMatchingQuestTypes{{
    {kPlayOnlineFree2, 2, u"2P Free Quest", u"２人用フリープレイ"},
    {kPlayOnlineBonus2, 2, u"2P Bonus Quest", u"２人用追加クエスト"},
    {kPlayOnlineBonus3, 3, u"3P Bonus Quest", u"３人用追加クエスト"},
    {kPlayOnlineBonus4, 4, u"4P Bonus Quest", u"４人用追加クエスト"},
}};

void LGameMode_matchingTopMenu::forgetRemembered() {
    g_cursors = {};
    g_questType = 0;
    g_opponents = 0;
}

void LGameMode_matchingTopMenu::start() {
    LGameData& data = app_.services().save->gameData();
    PlayState& play = data.play;
    state_ = kBegin;
    purpose_ = kNoPurpose;
    play.passwordFlag = 0;
    backMode_ = play.playType == kPlayVersusRanked ? GAMEMODE_SELECT_CHARA : GAMEMODE_EQUIP;
    // The connection is tested before the play type, so a ranked play type on a local connection
    // still gets the local table.
    if (play.connectMode != kConnectInternet) {
        table_ = kTableLocal;
        entries_ = kMatchingLocalMenu;
    } else if (play.playType == kPlayVersusRanked) {
        table_ = kTableRanked;
        entries_ = kMatchingRankedMenu;
    } else {
        table_ = kTableInternet;
        entries_ = kMatchingInternetMenu;
    }
    // The cursor is remembered per table because the lengths differ: row 3 exists in the internet
    // table but would run past the end of the two-row ones.
    cursor_ = g_cursors[std::size_t(table_)];
    // No row has the index -1, so the first update finds a difference and draws the list.
    drawnCursor_ = -1;
    firstRow_ = scrollListWindow(cursor_, 0, kOnlineListRows, int(entries_.size())).first;
    screen_.build({}, data.record.gold);
}

// Returns 1 when the mode is over, which happens after the next mode has been requested or when a
// finish request is met in the list. The open dialog's state has no case here and falls to the
// default, so the list simply waits.
int LGameMode_matchingTopMenu::update() {
    const LMenuModeKit kit(app_);
    switch (state_) {
        case kBegin:
            kit.startMenuMusicAndFadeIn();
            state_ = kFadedIn;
            break;
        case kFadedIn:
            state_ = kList;
            break;
        case kList:
            // A finish request is looked at in the list state alone, so a choice already under way
            // runs to its end.
            if (finishRequested) return 1;
            listStep();
            break;
        case kChosen:
            state_ = kAskPassword;
            break;
        case kAskPassword:
            askPassword();
            break;
        case kAskChoice:
            askChoice();
            break;
        case kLeave:
            // The cursor is stored before leaving, because the next start reads it back from the
            // global.
            rememberCursor();
            app_.requestGameMode(entries_[std::size_t(cursor_)].nextMode, 0);
            return 1;
        case kBack:
            // The mode change is held back until a running fade has ended.
            if (!kit.fading()) state_ = kBackLeave;
            break;
        case kBackLeave:
            rememberCursor();
            app_.requestGameMode(backMode_, 0);
            return 1;
        default:
            break;
    }
    if (cursor_ != drawnCursor_) redraw();
    return 0;
}

void LGameMode_matchingTopMenu::listStep() {
    const int count = int(entries_.size());
    // A is tested before B and wins when both are pressed. On a disabled row A is swallowed: there
    // is no sound, no step and no cursor move in that update.
    if (menu_.pressed(KEY_A) && cursor_ >= 0 && cursor_ < count) {
        if (entries_[std::size_t(cursor_)].enabled) {
            menu_.playSoundEffect(kSeDecide);
            state_ = kChosen;
        }
        return;
    }
    if (menu_.pressed(KEY_B)) {
        menu_.playSoundEffect(kSeCancel);
        state_ = kBack;
        return;
    }
    moveOnlineListCursor(menu_, cursor_, firstRow_, count);
}

// The row's role; a row that asks for a password opens the entry and waits for its answer.
void LGameMode_matchingTopMenu::askPassword() {
    PlayState& play = app_.services().save->gameData().play;
    const MatchingMenuEntry& entry = entries_[std::size_t(cursor_)];
    // The role is written before any dialog opens, so it stays in the play state even when the
    // password is cancelled; the next chosen row overwrites it.
    play.roomRole = entry.roomRole;
    const bool host = entry.roomRole == kRoomHost;
    if (!entry.password || (!host && entry.roomRole != kRoomGuest)) {
        // Without a password a host still has the choice step ahead, while a guest has nothing
        // more to answer and leaves for the row's next mode.
        state_ = host ? kAskChoice : kLeave;
        return;
    }
    purpose_ = host ? kCreatePassword : kJoinPassword;
    // The entry's listener moves the step on.
    state_ = kWaitAnswer;
    // When the entry cannot be opened no answer will ever come, so the mode must go back to the
    // list instead of staying in kWaitAnswer. The state is set before the call so that an answer
    // is not overwritten afterwards.
    if (!openPasswordDialog(this, u"Password:", play.password)) state_ = kList;
}

// A room to create: the quest type or the number of opponents, by the play type.
void LGameMode_matchingTopMenu::askChoice() {
    PlayState& play = app_.services().save->gameData().play;
    const bool jp = menu_.japanese();
    // This play type has a fixed match size and needs no question. The range tests below rely on
    // the order of the play type values. A type outside them leaves with the match size untouched.
    if (play.playType == kPlayOnlineQuestOther) {
        play.matchSize = 2;
        state_ = kLeave;
    } else if (play.playType >= kPlayVersusFree && play.playType <= kPlayVersusUltimate) {
        purpose_ = kOpponents;
        state_ = kWaitAnswer;
        menu_.openDialog(jp ? u"対戦人数を選択してください" : u"Choose number of opponents...",
                         jp ? kOpponentsJa : kOpponentsEn, g_opponents, kChoiceSkin, this);
    } else if (play.playType >= kPlayOnlineBonus2 && play.playType <= kPlayCoop) {
        purpose_ = kQuestType;
        state_ = kWaitAnswer;
        std::array<std::u16string_view, kMatchingQuestTypes.size()> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = jp ? kMatchingQuestTypes[i].textJa : kMatchingQuestTypes[i].textEn;
        menu_.openDialog(jp ? u"クエストの種類を選択してください" : u"Choose a quest type...",
                         texts, g_questType, kChoiceSkin, this);
    } else {
        state_ = kLeave;
    }
}

void LGameMode_matchingTopMenu::onResult(std::int32_t choice) {
    PlayState& play = app_.services().save->gameData().play;
    // A cancelled choice returns to the list with the play type, the match size and the remembered
    // choice unchanged.
    if (choice < 0) {
        state_ = kList;
        return;
    }
    // purpose_ tells which dialog is answering. An index beyond that dialog's rows ends in the
    // last branch, which writes nothing and returns to the list.
    if (purpose_ == kQuestType && choice < int(kMatchingQuestTypes.size())) {
        g_questType = choice;
        play.playType = kMatchingQuestTypes[std::size_t(choice)].playType;
        play.matchSize = kMatchingQuestTypes[std::size_t(choice)].matchSize;
    } else if (purpose_ == kOpponents && choice < 3) {
        g_opponents = choice;
        // Row 0 is the 2P match, so choice 1 gives 3 players.
        play.matchSize = 2 + choice;
    } else {
        state_ = kList;
        return;
    }
    state_ = kLeave;
}

void LGameMode_matchingTopMenu::onPassword(bool cancelled, std::int32_t value) {
    PlayState& play = app_.services().save->gameData().play;
    if (!cancelled && (purpose_ == kCreatePassword || purpose_ == kJoinPassword)) {
        // A host must still pick the quest type or the number of opponents; a joining guest is
        // finished.
        state_ = purpose_ == kCreatePassword ? kAskChoice : kLeave;
        play.passwordFlag = 1;
    }
    // The value is kept on a cancel too, and the next password entry is opened with it. The flag
    // is left alone in that case.
    play.password = value;
    if (cancelled) state_ = kList;
}

void LGameMode_matchingTopMenu::rememberCursor() {
    g_cursors[std::size_t(table_)] = cursor_;
}

void LGameMode_matchingTopMenu::redraw() {
    drawnCursor_ = cursor_;
    const int count = int(entries_.size());
    // The window is worked out from the previous first row, so the list scrolls from where it
    // stood. The row on the screen is then the entry index less the first row: entry 3 with first
    // row 1 is drawn at row 2.
    const LListWindow window = scrollListWindow(cursor_, firstRow_, kOnlineListRows, count);
    firstRow_ = window.first;
    screen_.setMoreArrows(window.moreAbove, window.moreBelow);
    // The marker is taken away first and put back by the loop when it reaches the cursor's entry,
    // which also supplies the description.
    screen_.placeCursor(-1);
    screen_.listText.clear();
    screen_.descriptionText.clear();
    const bool jp = menu_.japanese();
    for (int r = 0; r < kOnlineListRows && firstRow_ + r < count; ++r) {
        const int e = firstRow_ + r;
        const MatchingMenuEntry& entry = entries_[std::size_t(e)];
        const float y = LOnlineListScreen::rowY(r);
        screen_.listText.setColor(entry.enabled ? kOnlineListWhite : kOnlineListGrey);
        screen_.listText.setPen(float(kOnlineListX + 18), y - 1.0f, 0.0f);
        screen_.listText.append(jp ? entry.nameJa : entry.nameEn);
        if (e != cursor_) continue;
        screen_.descriptionText.setText(jp ? entry.descriptionJa : entry.descriptionEn);
        screen_.placeCursor(r);
    }
}
