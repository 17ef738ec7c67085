/*
 * Steps the found-rooms screen as a state machine, one state per update, from the fade-in through
 * the list to one of two exits. start() builds the layers and fills rooms_ from the mailbox; after
 * that listStep() reads the mailbox status first and the keys second, and tryJoin() sends the join
 * request. rooms_, cursor_ and firstRow_ are the shared state that drawing works from, so code
 * that changes them must lead to a redraw. Drawing also has an effect outside the screen: the row
 * under the cursor updates the HUD and may set the play state's room wish.
 */
#include "game/online_modes/room_list_mode.h"

#include <algorithm>
#include <string_view>

#include "engine/core/input/key_bits.h"
#include "game/anime/anime_sprite.h"
#include "game/app/game_app.h"
#include "game/app/game_mode_table.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_cursor.h"
#include "game/menus/menu_mode_kit.h"
#include "game/menus/menu_screen_kit.h"
#include "game/netplay/netplay.h"
#include "game/online/lobby/invitation_man.h"
#include "game/online/scenes/net_scene_status.h"
#include "game/online/session/net_game_code.h"
#include "game/online/session/net_play_session_data.h"
#include "game/online/session/net_scene_mailbox.h"
#include "game/save/play_state.h"
#include "game/stage/stage_tables.h"
#include "game/ui/anime_layer.h"
#include "game/ui/layer_behavior.h"

namespace room_list_mode {
namespace st = net_status;
constexpr std::uint16_t kScreenSet = 72, kHintFrame = 26, kRowIconSet = 38, kClearIconSet = 40;
// The hint stands on the description window (3), under its texts (1); the clear marks stand over
// the highlight bar (15), as the quest list's marks do, so that the cursor's row shows its mark.
constexpr int kIconPriority = 20, kMarkPriority = 10, kHintPriority = 2;
constexpr int kModeRoom = 22;
constexpr int kSearchAgainWait = 8, kFadeOutSteps = 10, kMaxDifficulty = 5, kPulseSteps = 10;
// Where a row's texts may reach: the host name stops before the icons, the label at the bar's
// right end.
constexpr float kNameX = 38.0f, kIconX = 176.0f, kLabelX = 198.0f, kRowRight = 382.0f;
constexpr RColor kStarGold{240.0f / 255.0f, 208.0f / 255.0f, 0.0f, 1.0f};

// Skill level and preferred characters: the low nibble, at most 3; character level and play
// style: the high nibble, 4 for any byte above 79.
std::int32_t lowWish(std::uint8_t packed) {
    // 0x47 has the low nibble 7 and gives 3; 0x42 gives 2.
    return std::min(packed & 0x0F, 3);
}
std::int32_t highWish(std::uint8_t packed) {
    // 79 is 0x4F, the last byte whose high nibble is 4: 0x35 gives 3, while 0x50 gives 4 instead
    // of 5.
    return packed > 79 ? 4 : packed >> 4;
}

// A range test, which holds only while the versus play types stay consecutive.
bool versus(int playType) {
    return playType >= kPlayVersusFree && playType <= kPlayVersusUltimate;
}

}  // namespace room_list_mode

using namespace room_list_mode;

RoomListEntry makeRoomListEntry(const NetRoomEntry& room, bool japanese) {
    RoomListEntry entry;
    entry.joinable = room.open;
    entry.matchSize = room.memberLimit;
    entry.spare = room.spare;
    entry.playType = std::int32_t(gameCodeToPlayType(room.gameMode, room.memberLimit));
    // The view spans the whole fixed field, because a name that fills it has no terminator. find()
    // then returns npos and the min takes the full length.
    const std::u16string_view name(room.hostName.data(), kRoomHostNameUnits);
    entry.hostName = std::u16string(name.substr(0, std::min(name.find(u'\0'), name.size())));
    entry.stageId = room.stageId;
    entry.hostCharacterId = room.characterId;
    entry.hostLevel = room.level;
    entry.randomFlag = room.flag;
    // Each byte packs two wishes, low nibble first: 0x21 in wishes01 gives skill level 1 and
    // character level 2.
    entry.wishes = {lowWish(room.wishes01), highWish(room.wishes01), lowWish(room.wishes23),
                    highWish(room.wishes23)};
    // Must come last: the label is built from the stage id, play type and match size set above.
    entry.label = formatRoomLabel(entry, japanese);
    return entry;
}

std::u16string formatRoomLabel(const RoomListEntry& entry, bool japanese) {
    const LStageRow* stage = stageRow(entry.stageId);
    // An unknown stage gives an empty name, so a versus room still shows its size tag alone.
    std::u16string label = stage ? (japanese ? stage->nameJa : stage->nameEn) : u"";
    if (!versus(entry.playType)) return label;
    switch (entry.matchSize) {
        case 2:
            return label + (japanese ? u"（２人対戦）" : u"(2P)");
        case 3:
            return label + (japanese ? u"（３人対戦）" : u"(3P)");
        case 4:
            return label + (japanese ? u"（４人対戦）" : u"(4P)");
        default:
            return label + u"－";
    }
}

LGameMode_net_roomList::LGameMode_net_roomList(GameApp& app, LMenuContext& menu, LNetplay* netplay)
    : app_(app), menu_(menu), netplay_(netplay) {}

LGameMode_net_roomList::~LGameMode_net_roomList() {
    // The pulse that the X key starts may still be registered on the hint when the mode ends, so
    // it is taken off before the layer is released. hint_ is unset until start() has run.
    if (hint_) removeLayerBehaviors(hint_.get());
}

// Resets every cursor and state field, so the mode can be started again on the same object.
void LGameMode_net_roomList::start() {
    state_ = kBegin;
    wait_ = 0;
    cursor_ = 0;
    drawnCursor_ = -1;
    firstRow_ = 0;
    screen_.build({.headerFrame = 17, .barWidth = 360.0f, .arrowX = 164.0f, .upArrowY = 48.0f},
                  app_.services().save->gameData().record.gold);
    hint_ = makeFrameLayer(kScreenSet, kHintFrame, kHintPriority, 100, 178);
    for (int r = 0; r < kOnlineListRows; ++r) {
        const float y = LOnlineListScreen::rowY(r);
        rowIcons_[std::size_t(r)] = makeFrameLayer(kRowIconSet, 1, kIconPriority, 180, y);
        clearIcons_[std::size_t(r)] = makeFrameLayer(kClearIconSet, 0, kMarkPriority, kIconX, y);
    }
    // Comes after the layers are built, since drawing the list dereferences every row's icon and
    // clear mark.
    refreshRoomList();
}

bool LGameMode_net_roomList::online() const {
    return netplay_ && app_.services().save->gameData().play.connectMode != kConnectOffline;
}

// Without netplay or a mailbox the status reads as idle, which tryJoin() refuses like any status
// other than kRoomList.
std::int32_t LGameMode_net_roomList::mailboxStatus() const {
    const NetSceneMailbox* mailbox = netplay_ ? netplay_->mailbox() : nullptr;
    return mailbox ? mailbox->status() : st::kIdle;
}

void LGameMode_net_roomList::refreshRoomList() {
    std::array<NetRoomEntry, NetSceneMailbox::kRoomsMax> found{};
    const NetSceneMailbox* mailbox = netplay_ ? netplay_->mailbox() : nullptr;
    // The count bounds the reads from the fixed array below, so it is held between 0 and the
    // array's size.
    const int count = mailbox ? std::clamp(mailbox->copyRooms(found), 0, int(found.size())) : 0;
    const bool jp = menu_.japanese();
    rooms_.clear();
    // Keeps the mailbox's order and drops nothing, because tryJoin() sends cursor_ itself as the
    // room's index.
    for (int i = 0; i < count; ++i) rooms_.push_back(makeRoomListEntry(found[std::size_t(i)], jp));
    // No cursor equals -1, so the next update that reaches its redraw test draws the list again
    // even if the index is unchanged.
    drawnCursor_ = -1;
    firstRow_ = 0;
    // The max is applied last so that an empty list gives 0, not -1. With the cursor on 5, three
    // rooms give 2. std::clamp would not do here, as its upper bound would lie below its lower one
    // when count is 0.
    cursor_ = std::max(std::min(cursor_, count - 1), 0);
    firstRow_ = scrollListWindow(cursor_, firstRow_, kOnlineListRows, count).first;
    drawRoomList();
}

// Returns 0 to keep the mode running and 1 once it is over, after a mode request, an abort or a
// finish request.
int LGameMode_net_roomList::update() {
    const LMenuModeKit kit(app_);
    // While the wait runs nothing else happens: no keys, no redraw and no check for a network
    // error.
    if (wait_ > 0) {
        --wait_;
        return 0;
    }
    switch (state_) {
        case kBegin:
            kit.startMenuMusicAndFadeIn();
            state_ = kFadedIn;
            break;
        // This state and the next two only let one update pass each, so the keys are first read on
        // the fifth update after start().
        case kFadedIn:
            state_ = kSettle;
            break;
        case kSettle:
            state_ = kSettled;
            break;
        case kSettled:
            state_ = kList;
            break;
        case kList:
            // An answer of 0 or 1 skips the redraw and the error check below; -1 falls through to
            // both.
            if (const int done = listStep(); done >= 0) return done;
            break;
        case kJoin:
            // tryJoin() starts no fade, so this only waits out one that is still running.
            if (!kit.fading()) state_ = kJoinLeave;
            break;
        case kJoinLeave:
            app_.requestGameMode(kModeRoom, 0);
            return 1;
        case kOut:
            kit.fadeToBlack(kFadeOutSteps);
            state_ = kOutFaded;
            break;
        case kOutFaded:
            // The fade is started in one update and polled from the next; the mode request follows
            // one update after it has ended.
            if (!kit.fading()) state_ = kOutLeave;
            break;
        case kOutLeave:
            app_.requestGameMode(kLeaveMode, 0);
            return 1;
        default:
            break;
    }
    // Cursor moves made in listStep() reach the screen here, so that code need not draw.
    if (cursor_ != drawnCursor_) {
        drawnCursor_ = cursor_;
        drawRoomList();
    }
    // Reached from the fade-in and leaving states too, so a network error ends the mode there as
    // well, except in an update that has already returned.
    if (online() && mailboxStatus() == st::kError) {
        netplay_->abortToNetExit();
        return 1;
    }
    return 0;
}

// The list proper: -1 to go on with the step's end, else the update's answer.
int LGameMode_net_roomList::listStep() {
    if (finishRequested) return 1;
    PlayState& play = app_.services().save->gameData().play;
    const bool invitation = play.playType == kPlayJoinInvitation;
    const std::int32_t status = mailboxStatus();
    if (online()) {
        // Keys are ignored while a search runs, and also in the update that takes over new
        // results.
        if (status == st::kSearching) return 0;
        if (status == st::kRoomsPosted) {
            refreshRoomList();
            return 0;
        }
        // Searching and posted results are handled above, so anything but kRoomList here means the
        // session cannot go on.
        if (status != st::kRoomList) {
            netplay_->abortToNetExit();
            if (invitation) play.net.searchAgain(GAMEMODE_SELECT_PLAYMODE);
            return 1;
        }
        // Repeated on each online update of an invitation, before the keys are read, so that the
        // calls under X and B come later.
        if (invitation) play.net.searchAgain(GAMEMODE_SELECT_PLAYMODE);
    }
    // The order of the key tests is their priority: X wins over B, and B over A, when pressed in
    // the same update.
    if (menu_.pressed(KEY_X)) {
        play.net.searchAgain(GAMEMODE_NET_INIT);
        menu_.playSoundEffect(kSeDecide);
        screen_.fadeCursorOut(kPulseSteps);
        addLayerBehavior(
            std::make_unique<LLayerBehavior_changeScale>(hint_, kPulseSteps, 1.1f, 1.0f));
        // The next eight updates return early, which gives the hint's pulse time to show before
        // kOut starts the fade on the ninth.
        wait_ = kSearchAgainWait;
        state_ = kOut;
        return -1;
    }
    if (menu_.pressed(KEY_B)) {
        if (invitation) {
            // With rooms found, backing out keeps the invitation and passes on the equipment mode;
            // with none, the invitation is dropped and the play mode selection is passed on.
            if (!rooms_.empty()) {
                play.net.searchAgain(GAMEMODE_EQUIP);
            } else {
                if (SteamInvitationManImpl* invitations = invitationMan()) invitations->clear();
                play.net.searchAgain(GAMEMODE_SELECT_PLAYMODE);
            }
        }
        menu_.playSoundEffect(kSeCancel);
        state_ = kOut;
        return -1;
    }
    // The empty test guards tryJoin(), which indexes rooms_ with cursor_, and cursor_ is 0 even
    // when there are no rooms.
    if (!rooms_.empty() && (menu_.pressed(KEY_A) || menu_.pressed(KEY_START))) {
        tryJoin(status);
        return -1;
    }
    moveOnlineListCursor(menu_, cursor_, firstRow_, int(rooms_.size()));
    return -1;
}

void LGameMode_net_roomList::tryJoin(std::int32_t status) {
    const RoomListEntry& room = rooms_[std::size_t(cursor_)];
    // The status is tested here again because listStep() checks it only when online.
    if (!room.joinable || status != st::kRoomList) {
        menu_.playSoundEffect(kSeError);
        return;
    }
    const NetSceneMailbox* mailbox = netplay_ ? netplay_->mailbox() : nullptr;
    if (!mailbox || mailbox->roomCount() != int(rooms_.size())) {
        refreshRoomList();
        return;
    }
    // netplay_ cannot be null here: without it the mailbox is null too, and the method has
    // returned.
    NetPlaySessionData* session = netplay_->session();
    // A refused request returns silently with the state still kList, so the player can press
    // again. Nothing in the play state has changed yet, and an invitation stays pending.
    if (!netplay_->isNetSessionActive() || !session || !session->requestJoinRoom(cursor_)) return;
    menu_.playSoundEffect(kSeDecide);
    PlayState& play = app_.services().save->gameData().play;
    if (play.playType == kPlayJoinInvitation) {
        // The room's own type replaces the invitation type, so fromInvitation below is what still
        // records how the player got here.
        play.playType = room.playType;
        if (SteamInvitationManImpl* invitations = invitationMan()) invitations->clear();
        play.net.fromInvitation = true;
    }
    state_ = kJoin;
}

void LGameMode_net_roomList::drawRoomList() {
    // Takes the cursor off first; drawRow() puts it back only for a row that holds a room.
    screen_.placeCursor(-1);
    screen_.listText.clear();
    screen_.descriptionText.clear();
    screen_.sideText.clear();
    description_.clear();
    const int count = int(rooms_.size());
    const LListWindow window = scrollListWindow(cursor_, firstRow_, kOnlineListRows, count);
    firstRow_ = window.first;
    screen_.setMoreArrows(window.moreAbove, window.moreBelow);
    for (int r = 0; r < kOnlineListRows; ++r) {
        const int i = firstRow_ + r;
        rowIcons_[std::size_t(r)]->setVisible(i < count);
        clearIcons_[std::size_t(r)]->setVisible(i < count);
        if (i < count) drawRow(r, rooms_[std::size_t(i)]);
    }
    if (rooms_.empty()) {
        // describe() does not run for an empty list, so the HUD would otherwise keep the last
        // room's host.
        app_.showHudRoomInfo(false);
        description_ = menu_.japanese() ? u"ルームが見つかりません。\nしばらく時間をおいてから\n"
                                          u"検索しなおしてみてください。"
                                        : u"No games found. Please wait a few\nminutes and try "
                                          u"again.";
        screen_.descriptionText.setText(description_);
    }
}

void LGameMode_net_roomList::drawRow(int r, const RoomListEntry& room) {
    const LGameData& data = app_.services().save->gameData();
    const float y = LOnlineListScreen::rowY(r);
    LOnlineListScreen& s = screen_;
    // Grey rows can still be selected; tryJoin() is what refuses them.
    s.listText.setColor(room.joinable ? kOnlineListWhite : kOnlineListGrey);
    s.listText.setPen(kNameX, y - 1.0f, 0.0f);
    // The name gets 176 - 38 - 2 = 136 units, which leaves a gap of 2 before the icon.
    s.listText.append(fitTextWidth(s.listText, room.hostName, kIconX - kNameX - 2.0f));
    const LStageRow* stage = stageRow(room.stageId);
    LAnimeSprite* icon = rowIcons_[std::size_t(r)]->sprite();
    icon->position = stage && stage->questKind != 0 ? 2 : 1;
    icon->applyFrame();
    const int id = room.stageId;
    // The save's quest sets are asked only about ids within their range; any other id gets mark 0.
    const bool known = id >= 0 && id < kSaveStageCount;
    LAnimeSprite* mark = clearIcons_[std::size_t(r)]->sprite();
    // Cleared is tested before new, so a quest in both sets shows as cleared.
    mark->position = known && data.record.questsCleared.test(id) ? 2
                     : known && data.record.questsNew.test(id)   ? 1
                                                                 : 0;
    mark->applyFrame();
    s.listText.setPen(kLabelX, y - 1.0f, 0.0f);
    s.listText.append(fitTextWidth(s.listText, room.label, kRowRight - kLabelX));
    // Relies on the firstRow_ that drawRoomList() has just set: with firstRow_ 2 and cursor_ 3,
    // only row 1 goes on to take the cursor and the description.
    if (firstRow_ + r != cursor_) return;
    s.placeCursor(r);
    describe(room);
}

void LGameMode_net_roomList::describe(const RoomListEntry& room) {
    PlayState& play = app_.services().save->gameData().play;
    const bool jp = menu_.japanese();
    const LStageRow* stage = stageRow(room.stageId);
    if (stage) {
        description_ = jp ? stage->descriptionJa : stage->descriptionEn;
        screen_.descriptionText.setText(description_);
    }
    // Goes by the player's own play type, not the room's.
    if (stage && !versus(play.playType)) {
        // Both star counts come from d, so it must stay within 0 to 5: 3 gives three filled and
        // two empty stars, while an unclamped 7 would turn -2 into a huge string length.
        const int d = std::clamp(int(stage->difficulty), 0, kMaxDifficulty);
        screen_.sideText.setColor(kOnlineListWhite);
        screen_.sideText.append(jp ? u"難易度：" : u"Difficulty:");
        screen_.sideText.setColor(kStarGold);
        screen_.sideText.append(std::u16string(std::size_t(d), u'★'));
        screen_.sideText.setColor(kOnlineListWhite);
        screen_.sideText.append(std::u16string(std::size_t(kMaxDifficulty - d), u'☆'));
    }
    const int t = play.playType;
    // The wish is taken over as soon as the cursor shows a room, not when it is joined. Ranked
    // versus, which lies between the free and ultimate types, is left out and keeps its wish.
    if ((t >= kPlayOnlineQuestOther && t <= kPlayVersusFree) || t == kPlayVersusUltimate)
        play.roomWish = room.wishes;
    // The lower display names the room's host character and its conditions.
    app_.setHudRoomInfo(true, room.hostCharacterId, room.hostLevel, room.randomFlag != 0);
}
