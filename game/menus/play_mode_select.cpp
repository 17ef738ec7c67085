/*
 * Shows the list of multiplayer play modes and turns the chosen entry into a play type and a next
 * game mode. start() picks the local or internet table by the connect mode, and update() then
 * steps through opening, list and leaving, with listStep() reading the keys. redraw() rebuilds the
 * visible rows when the cursor moves or an invitation arrives. entryLit() decides both the colour
 * of a row and whether A accepts it. The remembered cursors are shared by all instances, and the
 * invitation listener is held from start() to finish().
 */
#include "game/menus/play_mode_select.h"

#include "engine/core/input/key_bits.h"
#include "game/app/game_app.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_mode_kit.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/save/play_state.h"
#include "game/ui/anime_layer.h"

namespace play_mode_select {
// Kept apart because the tables differ in length: index 5 exists in the internet table but not in
// the local one.
std::array<int, 2> g_cursors{};  // local table, internet table

constexpr std::uint16_t kRowSet = 39, kSidePanelFrame = 16;
constexpr RColor kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr RColor kGrey{128.0f / 255.0f, 128.0f / 255.0f, 128.0f / 255.0f, 1.0f};
using Select = LGameMode_selectPlayMode;
// Covers the opening and the waits before leaving; update() handles kList, kChosenLeave and
// kBackLeave itself.
constexpr std::array kSelectSteps{
    LMenuStep{.state = Select::kBegin, .kind = LMenuStepKind::openMenu, .next = Select::kFadedIn},
    LMenuStep{.state = Select::kFadedIn, .kind = LMenuStepKind::pass, .next = Select::kList},
    LMenuStep{
        .state = Select::kChosen, .kind = LMenuStepKind::afterFade, .next = Select::kChosenLeave},
    LMenuStep{
        .state = Select::kBack, .kind = LMenuStepKind::afterFade, .next = Select::kBackLeave}};
}  // namespace play_mode_select

// The array order is both the screen order and the meaning of the cursor index. playType is what
// update() stores in the play state when the row is chosen.
const std::array<PlayModeMenuEntry, 2> kPlayModeLocalMenu{{
    {kModeSelectChara, kPlayCoop, 1, u"協力プレイ", u"Co-op",
     u"遊びたいクエストを選んで協力プレイします。\n（ローカル通信、２人～４人）\n\n",
     u"Play together on the same team.\n(Local connection, 2-4 players)\n\n"},
    {kModeSelectChara, kPlayVersusFree, 1, u"対戦", u"Versus",
     u"遊びたいステージを選んでプレイヤー同士で対戦します。\n（ローカル通信、２人～４人）\n\n",
     u"Play against your opponents.\n(Local connection, 2-4 players)\n\n"},
}};

// Leaderboards is the one row whose next mode is not the character select. The invitation row is
// enabled here, but entryLit() also asks for a waiting invitation.
const std::array<PlayModeMenuEntry, 6> kPlayModeInternetMenu{{
    {kModeSelectChara, kPlayJoinInvitation, 1, u"招待に参加", u"Join The Invitation",
     u"招待してくれたユーザーと遊びます。\n",
     u"Play with a user that has sent you an invitation.\n"},
    {kModeSelectChara, kPlayCoop, 1, u"協力プレイ", u"Co-op",
     u"遊びたいクエストを選んで協力プレイします。\n（インターネットへ接続、２人～４人）\n\n",
     u"Play together on the same team.\n(Internet connection required, 2-4 players)\n\n"},
    {kModeSelectChara, kPlayVersusRanked, 1, u"対戦（ランク）", u"Versus (Ranked Play)",
     u"プレイヤー同士で対戦し、ランキングの順位を競います。\n（インターネットへ接続、２人～４人）"
     u"\n\n",
     u"Compete for the highest ranking.\n(Internet connection required, 2-4 players)\n\n"},
    {kModeSelectChara, kPlayVersusFree, 1, u"対戦（フリー）", u"Versus (Free Play)",
     u"遊びたいステージを選んでプレイヤー同士で対戦します。\n（インターネットへ接続、２人～４人）"
     u"\n\n",
     u"Play against your opponents.\n(Internet connection required, 2-4 players)\n\n"},
    {kModeSelectChara, kPlayVersusUltimate, 1, u"対戦（アルティメット）", u"Versus (Ultimate)",
     u"カスタムキャラを使用してプレイヤー同士で対戦します。\n（インターネットへ接続、２人～４人）"
     u"\n\n",
     u"Use your custom characters against your opponents.\n(Internet connection required, 2-4 "
     u"players)\n\n"},
    {GAMEMODE_NET_INIT, kPlayLeaderboards, 1, u"ランキング", u"Leaderboards",
     u"対戦（ランク）の順位を確認します。\n（インターネットへ接続）\n\n",
     u"View your ranking.\n(Internet connection required)\n\n"},
}};

void LGameMode_selectPlayMode::forgetRememberedCursors() {
    using namespace play_mode_select;
    g_cursors = {};
}

LGameMode_selectPlayMode::LGameMode_selectPlayMode(GameApp& app, LMenuContext& menu)
    : app_(app), menu_(menu) {}

// finish() may already have run; its listening_ test makes the second call harmless. Without the
// removal the manager would keep a pointer to a destroyed listener.
LGameMode_selectPlayMode::~LGameMode_selectPlayMode() {
    finish();
}

void LGameMode_selectPlayMode::start() {
    using namespace play_mode_select;
    state_ = kBegin;
    const bool internet = app_.services().save->gameData().play.connectMode == kConnectInternet;
    if (internet)
        entries_ = kPlayModeInternetMenu;
    else
        entries_ = kPlayModeLocalMenu;
    cursor_ = g_cursors[internet ? 1 : 0];
    // Differs from any valid cursor, so the first update draws the list.
    drawnCursor_ = -1;
    // Starting from row 0, this finds the first visible row that brings the remembered cursor into
    // view.
    firstRow_ = scrollListWindow(cursor_, 0, kListVisibleRows, int(entries_.size())).first;
    screen_.build({.sidePanelFrame = kSidePanelFrame, .ornament = true},
                  app_.services().save->gameData().record.gold);
    // Registered after the screen is built, because an arriving invitation redraws it straight
    // away. The manager can be absent; the list then works with the invitation row grey.
    if (SteamInvitationManImpl* invitations = invitationMan())
        listening_ = invitations->addListener(this);
}

void LGameMode_selectPlayMode::finish() {
    if (!listening_) return;
    // The manager is fetched again instead of being stored, as it may be gone by now.
    if (SteamInvitationManImpl* invitations = invitationMan()) invitations->removeListener(this);
    listening_ = false;
}

bool LGameMode_selectPlayMode::invitationWaiting() const {
    const SteamInvitationManImpl* invitations = invitationMan();
    return invitations && invitations->pendingCount() > 0;
}

// An index outside the table counts as not lit, so callers may pass any number.
bool LGameMode_selectPlayMode::entryLit(int index) const {
    if (index < 0 || index >= int(entries_.size())) return false;
    const PlayModeMenuEntry& entry = entries_[std::size_t(index)];
    if (!entry.enabled) return false;
    return entry.playType != kPlayJoinInvitation || invitationWaiting();
}

void LGameMode_selectPlayMode::onInvitationReceived(std::uint64_t) {
    // Called directly because update() redraws only on a cursor move, and an invitation leaves the
    // cursor where it is.
    redraw();
}

int LGameMode_selectPlayMode::update() {
    using namespace play_mode_select;
    const LMenuModeKit kit(app_);
    PlayState& play = app_.services().save->gameData().play;
    switch (state_) {
        case kList:
            // A finish request is honoured only while the list is open; once an entry or B is
            // taken, the leaving steps run to their end.
            if (finishRequested) return 1;
            listStep();
            break;
        case kChosenLeave: {
            const PlayModeMenuEntry& entry = entries_[std::size_t(cursor_)];
            play.playType = entry.playType;
            // The cursor is remembered only when an entry is chosen, so leaving with B keeps the
            // earlier position. The index is stored under the connect mode that selected the table
            // in start().
            if (play.connectMode == kConnectLocal) g_cursors[0] = cursor_;
            if (play.connectMode == kConnectInternet) g_cursors[1] = cursor_;
            app_.requestGameMode(entry.nextMode, 0);
            return 1;
        }
        case kBackLeave:
            play.playType = kPlayNone;
            app_.requestGameMode(GAMEMODE_NET_EXIT, 0);
            return 1;
        default:
            runMenuStep(kSelectSteps, kit, state_);
    }
    // Runs after the state step, so a cursor moved by listStep() is drawn in the same update.
    if (cursor_ != drawnCursor_) redraw();
    return 0;
}

// A comes before B and B before cursor movement, with at most one of them handled per update. A on
// a grey entry makes no sound and changes nothing, but still ends the step.
void LGameMode_selectPlayMode::listStep() {
    const int count = int(entries_.size());
    if (menu_.pressed(KEY_A) && cursor_ >= 0 && cursor_ < count) {
        // Asks for the present state, not the drawn colour, so an invitation no longer waiting is
        // refused.
        if (entryLit(cursor_)) {
            menu_.playSoundEffect(kSeDecide);
            state_ = kChosen;
        }
        return;
    }
    if (menu_.pressed(KEY_B)) {
        menu_.playSoundEffect(kSeCancel);
        LMenuModeKit(app_).fadeToBlack(kMenuFadeSteps);
        state_ = kBack;
        return;
    }
    if (!stepMenuCursor(menu_, cursor_, count, kListVisibleRows)) return;
    // Continues from the current first row, so the window scrolls from where it stands.
    firstRow_ = scrollListWindow(cursor_, firstRow_, kListVisibleRows, count).first;
}

void LGameMode_selectPlayMode::redraw() {
    using namespace play_mode_select;
    drawnCursor_ = cursor_;
    const int count = int(entries_.size());
    const LListWindow window = scrollListWindow(cursor_, firstRow_, kListVisibleRows, count);
    firstRow_ = window.first;
    screen_.setMoreArrows(window.moreAbove, window.moreBelow);
    // Cleared first and set again at the end, once the loop has found which visible row holds the
    // cursor.
    screen_.placeCursor(-1);
    // Both texts are built anew on each call; without clearing, the appended names would pile up.
    screen_.listText.clear();
    screen_.descriptionText.clear();
    const bool jp = menu_.japanese();
    int cursorRow = -1;
    for (int r = 0; r < kListVisibleRows; ++r) {
        const int e = firstRow_ + r;
        LAnimeLayer* row = screen_.row(r);
        // Set before the hidden-row test, so a row past the end of the table reads as not white.
        drawnWhite_[std::size_t(r)] = e < count && entryLit(e);
        if (e >= count) {
            row->setVisible(false);
            continue;
        }
        row->sprite()->animeId = kRowSet;
        row->sprite()->position = 0;
        row->sprite()->applyFrame();
        row->setVisible(true);
        const PlayModeMenuEntry& entry = entries_[std::size_t(e)];
        const float y = LQuestListScreen::rowY(r);
        screen_.listText.setColor(drawnWhite_[std::size_t(r)] ? kWhite : kGrey);
        screen_.listText.setPen(float(kQuestListX + 18), y - 1.0f, 0.0f);
        screen_.listText.append(jp ? entry.nameJa : entry.nameEn);
        // The description is shown for the cursor's entry only. With firstRow_ 1 and cursor_ 3,
        // the match falls on r = 2, which becomes cursorRow.
        if (e != cursor_) continue;
        cursorRow = r;
        screen_.descriptionText.setText(jp ? entry.descriptionJa : entry.descriptionEn);
    }
    screen_.placeCursor(cursorRow);
}
