/*
 * Takes the player from the menus into a network room, a room list or the leaderboards, as a state
 * machine whose number space is split into phases. update calls step, which hands the state to the
 * method of its phase; those methods poll the netplay object or the boards and move on when an
 * answer is there. Dialog states do nothing until a listener method such as onRoomSearch,
 * onRoomWish or onResult sets the next state. Whichever way it ends, a next mode is requested or
 * the abort is handed to netplay, and done_ makes the following update return 1. start must run
 * before the first update, and finish undoes its listener and pictures.
 */
#include "game/online_modes/net_entry_mode.h"

#include <algorithm>
#include <array>
#include <string_view>

#include <cmath>
#include <numbers>

#include "engine/core/input/key_bits.h"
#include "engine/core/util/random.h"
#include "engine/graphics/rani_loader.h"
#include "game/menus/menu_context.h"
#include "game/menus/menu_mode_kit.h"
#include "game/netplay/netplay.h"
#include "game/save/game_data.h"
#include "game/save/progress.h"
#include "game/ui/anime_layer.h"
#include "game/ui/rani_layer.h"

namespace net_entry_mode {
constexpr int kFadeSteps = 10;
constexpr int kModeNetExit = 20, kModeRoomList = 21, kModeRoom = 22, kModeEquip = 13,
              kModeSelectPlayMode = 17;
// This stands where onRoomSearch passes the dialog's area, so a room with a password is marked by
// a kind of its own in that argument.
constexpr int kRoomKindPassword = 2;
// These are the fixed conditions of a search that no dialog was asked for: one by password or one
// on the local connection.
constexpr int kSearchKind = 2, kSearchRank = 2, kSearchSize = 3;
// The search among the lobbies of the queued invitations, whatever their conditions.
constexpr int kSearchInvited = 3;
constexpr int kDialogSkin = 0;
// The entry's table, numbered by phase: the service 0-20, 30 and 350-351 (the way out), the own
// leaderboard row 24-27, the host's room 50-110, the guest's search 200-210, the Leaderboards
// upload 300-320.
enum : int {
    kFadeIn = 0,
    kServiceReady = 1,
    kServiceStarted = 10,
    kStartPlay = 20,
    kBoardIdle = 24,
    kBoardFind = 25,
    kBoardDownload = 26,
    kBoardOwnRow = 27,
    kServiceMenu = 30,
    kRoomWish = 50,
    kCreate = 100,
    kCreateWait = 101,
    kToRoom = 110,
    kSearch = 200,
    kSearchWait = 201,
    kToRoomList = 210,
    kBoardsEntry = 300,
    kBoardsWait = 301,
    kBoardsIdle = 305,
    kUpload = 310,
    kUploadWait = 320,
    kFadeOut = 350,
    kToExit = 351,
    kDialogOpen = 999,  // a dialog of the mode's own answers through its listener
};
// The phase a state of the entry's table belongs to; the dialog states wait for an answer.
enum class Phase { kService, kBoards, kCreate, kSearch, kUpload, kDialog };
// The order of the tests matters. The two dialog states come first, since 999 would otherwise
// count as service and 301 as upload. The rest goes down from the highest threshold: 305 is below
// 350 but not below 300, so it is upload, and 27 falls through to the boards, while 30 fails the
// upper bound there and is service.
constexpr Phase phaseOf(int state) {
    if (state == kDialogOpen || state == kBoardsWait) return Phase::kDialog;
    if (state >= kFadeOut) return Phase::kService;
    if (state >= kBoardsEntry) return Phase::kUpload;
    if (state >= kSearch) return Phase::kSearch;
    if (state >= kRoomWish) return Phase::kCreate;
    if (state >= kBoardIdle && state < kServiceMenu) return Phase::kBoards;
    return Phase::kService;
}
// These checks pin the ends of the phases, so renumbering a state across a border fails to compile
// instead of sending it to the wrong method.
static_assert(phaseOf(kServiceMenu) == Phase::kService && phaseOf(kToExit) == Phase::kService);
static_assert(phaseOf(kBoardIdle) == Phase::kBoards && phaseOf(kBoardOwnRow) == Phase::kBoards);
static_assert(phaseOf(kRoomWish) == Phase::kCreate && phaseOf(kToRoom) == Phase::kCreate);
static_assert(phaseOf(kSearch) == Phase::kSearch && phaseOf(kToRoomList) == Phase::kSearch);
static_assert(phaseOf(kBoardsEntry) == Phase::kUpload && phaseOf(kUploadWait) == Phase::kUpload);
constexpr std::int32_t kNoPassword = -1;
// The busy spinner (anime 30 frame 3) and the access picture, whose file holds seven looks
// drawn at three pixels a unit and placed by their parts' offsets from (600, 362).
constexpr std::uint16_t kSpinnerSet = 30, kSpinnerFrame = 3;
constexpr float kSpinnerX = 348, kSpinnerY = 200, kAccessX = 600, kAccessY = 362;
constexpr int kSpinnerSteps = 60, kAccessLooks = 7;
constexpr std::int32_t kPicturePriority = 7;
constexpr std::u16string_view kAccessPictureEnglish = u"/spec_win/lang_en/misc/access_pic.rani",
                              kAccessPictureJapanese = u"/spec_win/lang_jp/misc/access_pic.rani";
// The characters a random versus pick draws from.
constexpr std::array<std::int32_t, 52> kRandomCharas{
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 15, 17, 19, 20, 21,
    22, 23, 24, 25, 26, 28, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
    42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 55, 58, 60, 61};

// A free or ranked versus with the random flag draws an unlocked character here.
void drawRandomVersusChara(LGameData& data) {
    PlayState& play = data.play;
    const bool versus = play.playType == kPlayVersusFree || play.playType == kPlayVersusRanked;
    // Outside free and ranked versus, or without the random flag, the character chosen earlier
    // stays as it is.
    if (!versus || !play.randomChara) return;
    // The save data's own generator is preferred when there is one; the general one is the
    // fallback.
    RRandom32& random = data.random ? *data.random : generalRandom();
    std::int32_t id = 0;
    // Draws again until the character is unlocked. Character 1 is accepted without looking at the
    // record, so the loop can end even when nothing else is unlocked.
    do {
        // The product is cut to an index and held at 51, so a draw that rounds up to 52 cannot
        // read past the table. A draw of 0.5 gives index 26, which is character 32.
        const auto i = std::min<std::size_t>(std::size_t(random.nextFloat() * 52.0f), 51);
        id = kRandomCharas[i];
    } while (id != 1 && !data.record.charasUnlocked.test(int(id)));
    play.chosenChara = id;
    // Characters 1 to 4 draw from four colours and the others from two: a draw of 0.6 gives colour
    // 2 for character 3 but colour 1 for character 9.
    play.chosenColour = int(random.nextFloat() * (id <= 4 ? 4.0f : 2.0f));
    play.chosenValue = 1.0f;
    // The party list is emptied first, so the entry of the character chosen before does not stay
    // beside the drawn one.
    clearPartyList(play);
    addLocalPartyEntry(data, 0, id, play.chosenColour, 1.0f);
}
}  // namespace net_entry_mode

LRememberedSearch& rememberedSearch() {
    // A function's static lives until the program ends, so the conditions outlast the mode object
    // and a later visit can repeat the search.
    static LRememberedSearch remembered;
    return remembered;
}

LGameMode_net_init::~LGameMode_net_init() = default;

// The access picture plays one of its looks from the start; the spinner waits hidden.
void LGameMode_net_init::showPictures() {
    using namespace net_entry_mode;
    accessPicture_ = makeRef<LRaniLayer8888>(0, kPicturePriority, nullptr, 0);
    RRef<RRaniLoader8888> loader = makeRef<RRaniLoader8888>();
    // When the picture cannot be loaded the layer still exists, without a picture, and the lines
    // after this block can place it without a test.
    if (loader->load(false, menu_.japanese() ? kAccessPictureJapanese : kAccessPictureEnglish)) {
        accessPicture_->setRani(RRef<RRaniLoader>(loader));
        accessPicture_->setPixelScale(3);
        // The draw times 7 is cut to a look from 0 to 6; the upper limit guards the case where it
        // reaches 7.
        accessPicture_->animation = std::uint16_t(
            std::min(int(generalRandom().nextFloat() * float(kAccessLooks)), kAccessLooks - 1));
        accessPicture_->playing = true;
        accessPicture_->refresh();
    }
    accessPicture_->setScale(1, 1);
    accessPicture_->setPosition(kAccessX, kAccessY, 0);
    spinnerLayer_ = makeRef<LAnimeLayer>(0, kPicturePriority);
    spinnerLayer_->sprite()->animeId = kSpinnerSet;
    spinnerLayer_->sprite()->position = kSpinnerFrame;
    spinnerLayer_->sprite()->applyFrame();
    spinnerLayer_->setPosition(kSpinnerX, kSpinnerY, 0);
    spinnerLayer_->setVisible(false);
}

void LGameMode_net_init::turnSpinner() {
    using namespace net_entry_mode;
    // One turn takes 60 updates, 6 degrees each; frame 15 is a quarter turn. The count goes on
    // while the spinner is hidden.
    spinnerFrame_ = (spinnerFrame_ + 1) % kSpinnerSteps;
    if (!spinnerLayer_) return;
    spinnerLayer_->setRotation(float(spinnerFrame_) / float(kSpinnerSteps) * 2.0f *
                               std::numbers::pi_v<float>);
    // The other methods just set spinner_; the layer follows here, at the end of the same update.
    spinnerLayer_->setVisible(spinner_);
}

// Built from the save record at the moment of a request, so a rank read by the boards phase is
// already in it when the room is created or searched.
LNetProfile LGameMode_net_init::profile() const {
    const SaveRecord& r = host_.gameData().record;
    return {std::int32_t(r.rankingPoints), std::int32_t(r.leaderboardRank), r.disconnectRate,
            r.rankTitleGrade};
}

void LGameMode_net_init::start() {
    done_ = false;
    state_ = wait_ = dialogPurpose_ = 0;
    // In the ranked path this stays true, so a failed download can offer a retry. The upload phase
    // sets it anew from the pending mark.
    retryOffered_ = true;
    uploadFailed_ = downloadFailed_ = findRetried_ = false;
    retryState_ = 0;
    spinnerFrame_ = 0;
    spinner_ = false;
    LGameData& data = host_.gameData();
    // The results of an earlier game are cleared before a new one can begin.
    data.play.net.questCleared = false;
    data.play.versus = LVersusResult{};
    if (host_.boards().started()) host_.boards().setErrorListener(this);
    // The random character is settled here, before the first step can ask for a room.
    net_entry_mode::drawRandomVersusChara(data);
    showPictures();
}

void LGameMode_net_init::finish() {
    spinnerLayer_ = nullptr;
    accessPicture_ = nullptr;
    host_.gameData().play.net.forgetSearch();
    // The listener is taken back so that the boards do not keep a pointer to a mode that has
    // ended.
    if (host_.boards().started()) host_.boards().setErrorListener(nullptr);
}

int LGameMode_net_init::update() {
    // The update in which a step sets done_ still returns 0; the end is reported one update later
    // and no further step is run.
    if (done_) return 1;
    if (wait_ > 0) {
        --wait_;
        turnSpinner();
        return 0;
    }
    step();
    turnSpinner();
    return 0;
}

// One step of the entry's table, in the phase its state belongs to.
void LGameMode_net_init::step() {
    using net_entry_mode::Phase;
    // The method is chosen once per update, so a state set by one phase for another is acted on in
    // the next update.
    switch (net_entry_mode::phaseOf(state_)) {
        case Phase::kService:
            stepService();
            return;
        case Phase::kBoards:
            stepBoards();
            return;
        case Phase::kCreate:
            stepCreate();
            return;
        case Phase::kSearch:
            stepSearch();
            return;
        case Phase::kUpload:
            stepUpload();
            return;
        case Phase::kDialog:
            return;  // a dialog answers through the listener
    }
}

// The network service: the fade in, the service's start, the service menu's answer (which picks
// the next phase), and the fade out to the network exit.
void LGameMode_net_init::stepService() {
    using namespace net_entry_mode;
    const PlayState& play = host_.gameData().play;
    switch (state_) {
        case kFadeIn:
            host_.fadeIn(kFadeSteps);
            spinner_ = true;
            state_ = kServiceReady;
            return;
        case kServiceReady:
            switch (netplay_.pollNetServiceReady()) {
                case net_result::kDone:
                    state_ = kServiceStarted;
                    return;
                case net_result::kFailed:
                    abort();
                    return;
                // Any other result means still pending: the state stays and the poll is repeated
                // in the next update.
                default:
                    return;
            }
        case kServiceStarted:
            state_ = kStartPlay;
            return;
        case kStartPlay:
            if (!netplay_.startNetPlay())
                abort();
            else
                state_ = play.playType == kPlayVersusRanked ? kBoardFind : kServiceMenu;
            return;
        case kServiceMenu:
            switch (netplay_.pollNetServiceMenu()) {
                case net_result::kFailed:
                    abort();
                    return;
                case net_result::kDone:
                    // The leaderboards are tested before the role because they need no room. A
                    // host goes on to the wish dialog, and any other role searches.
                    state_ = play.playType == kPlayLeaderboards ? kBoardsEntry
                             : play.roomRole == kRoomHost       ? kRoomWish
                                                                : kSearch;
                    return;
                default:
                    return;
            }
        case kFadeOut:
            host_.fadeOut(kFadeSteps);
            state_ = kToExit;
            return;
        case kToExit:
            // The exit is requested after the fade has ended, so the picture does not change while
            // it is still visible.
            if (host_.fading()) return;
            spinner_ = false;
            netplay_.host().requestMode(kModeNetExit);
            done_ = true;
            return;
        default:
            return;
    }
}

// A host's room: the wish dialog for its conditions, the create request, the wait for the room.
void LGameMode_net_init::stepCreate() {
    using namespace net_entry_mode;
    const PlayState& play = host_.gameData().play;
    switch (state_) {
        case kRoomWish: {
            // The wishes are asked for online quests and unranked versus. A room being repeated, a
            // local connection and ranked versus skip the dialog and go straight to the create
            // request.
            const bool asks = !play.net.researchPending && play.connectMode != kConnectLocal &&
                              play.playType >= kPlayOnlineQuestOther &&
                              play.playType <= kPlayVersusUltimate &&
                              play.playType != kPlayVersusRanked;
            if (asks) {
                // The spinner is stopped while the player has the dialog open; the listener starts
                // it again when the conditions are accepted.
                spinner_ = false;
                host_.openRoomWishDialog(this);
                state_ = kDialogOpen;
            } else {
                state_ = kCreate;
            }
            return;
        }
        case kCreate:
            hostCreate();
            return;
        case kCreateWait:
            switch (netplay_.pollRoomCreate()) {
                case net_result::kDone:
                    state_ = kToRoom;
                    return;
                case net_result::kFailed:
                    // Unlike the other failures, the player who asked for a room is told so.
                    abort(NetPlayError::kRoomNotCreated);
                    return;
                default:
                    // B is looked at just while the request is pending, so a room that is ready in
                    // the same update wins over the cancel.
                    if (menu_.pressed(KEY_B)) cancel();
                    return;
            }
        case kToRoom:
            netplay_.host().requestMode(kModeRoom);
            spinner_ = false;
            done_ = true;
            return;
        default:
            return;
    }
}

// A guest's search: the request, the wait for the rooms (an invitation's search that fails or is
// cancelled searches again from the mode the exit goes on to), the room list.
void LGameMode_net_init::stepSearch() {
    using namespace net_entry_mode;
    PlayState& play = host_.gameData().play;
    switch (state_) {
        case kSearch:
            guestSearch();
            return;
        case kSearchWait:
            switch (netplay_.pollRoomSearch()) {
                case net_result::kDone:
                    state_ = kToRoomList;
                    return;
                case net_result::kFailed:
                    abort();
                    // An invitation that fails is tried again from the play mode select, while one
                    // the player cancels below is tried again from the equipment.
                    if (play.playType == kPlayJoinInvitation)
                        play.net.searchAgain(kModeSelectPlayMode);
                    return;
                default:
                    if (!menu_.pressed(KEY_B)) return;
                    // The repeat is noted before cancel, which ends this mode.
                    if (play.playType == kPlayJoinInvitation) play.net.searchAgain(kModeEquip);
                    cancel();
                    return;
            }
        case kToRoomList:
            netplay_.host().requestMode(kModeRoomList);
            spinner_ = false;
            done_ = true;
            return;
        default:
            return;
    }
}

// A host's room: the password of the room, or the room search dialog for its conditions.
void LGameMode_net_init::hostCreate() {
    using namespace net_entry_mode;
    const PlayState& play = host_.gameData().play;
    std::int32_t password = play.password;
    // Local and ranked rooms are created without a password, whatever value the play state still
    // holds.
    if (play.connectMode == kConnectLocal || play.playType == kPlayVersusRanked)
        password = kNoPassword;
    else if (!play.passwordFlag) {
        spinner_ = false;
        // The answer comes to onRoomSearch, which sees the host role and creates the room itself,
        // so kCreate is not entered again after an accepted dialog.
        host_.openRoomSearchDialog(this);
        state_ = kDialogOpen;
        return;
    }
    // The guest's search and this request take the profile by the same method, so both sides
    // describe the player alike.
    netplay_.setupRoomCreate(profile(), play.matchSize, kRoomKindPassword, password);
    state_ = kCreateWait;
}

// A guest's search: with the password, for the invitation, again, or by the dialog.
void LGameMode_net_init::guestSearch() {
    using namespace net_entry_mode;
    const PlayState& play = host_.gameData().play;
    std::int32_t password = kNoPassword;
    if (play.connectMode != kConnectLocal) {
        // The order decides when several conditions hold: a password goes before an invitation,
        // and an invitation before a repeated search. A local connection skips them all and
        // searches at once without a password.
        if (play.passwordFlag) {
            password = play.password;
        } else if (play.playType == kPlayJoinInvitation) {
            netplay_.setupRoomSearch(profile(), kSearchInvited, kSearchRank, kSearchSize,
                                     kNoPassword);
            state_ = kSearchWait;
            return;
        } else if (play.net.researchPending) {
            repeatRoomSearch();
            return;
        } else {
            spinner_ = false;
            // With nothing to go by, the player is asked; onRoomSearch then sends the request.
            host_.openRoomSearchDialog(this);
            state_ = kDialogOpen;
            return;
        }
    }
    netplay_.setupRoomSearch(profile(), kSearchKind, kSearchRank, kSearchSize, password);
    state_ = kSearchWait;
}

void LGameMode_net_init::repeatRoomSearch() {
    const int type = host_.gameData().play.playType;
    // Plays the remembered answers back through onRoomSearch, as if the dialog had been accepted
    // again. That method writes into this same object, which does no harm because the arguments
    // are passed by value. A quest of the first type takes just the area from memory and uses 2
    // and 3 for the rest, while the other quests take the number of players too.
    const LRememberedSearch& r = rememberedSearch();
    if (type == kPlayOnlineQuestOther)
        onRoomSearch(false, r.area, 2, 3);
    else if (type >= kPlayOnlineBonus2 && type <= kPlayCoop)
        onRoomSearch(false, r.area, 2, r.players);
    else if (type >= kPlayVersusFree && type <= kPlayVersusUltimate)
        onRoomSearch(false, r.versus[0], r.versus[1], r.versus[2]);
}

void LGameMode_net_init::onRoomSearch(bool cancelled, std::int32_t area, std::int32_t rank,
                                      std::int32_t playerCount) {
    using namespace net_entry_mode;
    PlayState& play = host_.gameData().play;
    const bool host = play.roomRole == kRoomHost;
    if (cancelled) {
        // A host who had the wish dialog before this one goes back to it. A guest, or a host
        // without that dialog, leaves the mode.
        const bool wishes = host && play.connectMode == kConnectInternet &&
                            play.playType >= kPlayOnlineQuestOther &&
                            play.playType <= kPlayVersusUltimate &&
                            play.playType != kPlayVersusRanked;
        if (wishes)
            state_ = kRoomWish;
        else
            leave();
        return;
    }
    LRememberedSearch& r = rememberedSearch();
    // Versus and quests are remembered apart, so searching for one does not change the conditions
    // kept for the other. The rank is kept for versus alone.
    if (play.playType >= kPlayVersusFree && play.playType <= kPlayVersusUltimate)
        r.versus = {area, rank, playerCount};
    else
        r.area = area, r.players = playerCount;
    spinner_ = true;
    // One dialog serves both roles. A host uses just the area from it and takes the size of the
    // room from the play state; a guest sends all three conditions.
    if (host) {
        netplay_.setupRoomCreate(profile(), play.matchSize, area, kNoPassword);
        state_ = kCreateWait;
    } else {
        netplay_.setupRoomSearch(profile(), area, rank, playerCount, kNoPassword);
        state_ = kSearchWait;
    }
}

void LGameMode_net_init::onRoomWish(bool cancelled, std::int32_t skill, std::int32_t characterLevel,
                                    std::int32_t preferredCharacters, std::int32_t playStyle) {
    if (cancelled) {
        leave();
        return;
    }
    spinner_ = true;
    // The wishes must be stored before the state moves on, since the next update starts the
    // creation of the room.
    host_.gameData().play.roomWish = {skill, characterLevel, preferredCharacters, playStyle};
    // The lower display shows the conditions the room is made with while it is made.
    host_.showHudRoomInfo(true);
    state_ = net_entry_mode::kCreate;
}

// Only leaves a mark. The step that waits for the upload or the download looks at it once the
// boards report the work done, so the error may arrive at any point of the wait.
void LGameMode_net_init::onBoardError(std::int32_t kind) {
    if (kind == 2) uploadFailed_ = true;
    if (kind == 3) downloadFailed_ = true;
}

// The quick way out: the network exit is requested at once, without the fade that kFadeOut makes
// first.
void LGameMode_net_init::leave() {
    spinner_ = false;
    netplay_.host().requestMode(net_entry_mode::kModeNetExit);
    done_ = true;
}

// Unlike leave, this hands the exit to netplay together with the error to use; done_ is set either
// way so that the mode ends.
void LGameMode_net_init::abort(NetPlayError otherwise) {
    spinner_ = false;
    netplay_.abortToNetExit(otherwise);
    done_ = true;
}

void LGameMode_net_init::cancel() {
    menu_.playSoundEffect(kSeCancel);
    leave();
}

// The own leaderboard row before ranked versus: find the board (once more after a failure), read
// the rows around the player, keep the own rank.
void LGameMode_net_init::stepBoards() {
    using namespace net_entry_mode;
    LOnlineBoards& boards = host_.boards();
    SaveRecord& record = host_.gameData().record;
    switch (state_) {
        case kBoardIdle:
            if (boards.findIdle()) state_ = kBoardFind;
            return;
        case kBoardFind:
            switch (boards.findState()) {
                case LOnlineBoards::kFound:
                    // The mark of an earlier attempt is cleared before the new request, or a
                    // successful retry would be taken for a failure.
                    downloadFailed_ = false;
                    boards.downloadAroundPlayer();
                    state_ = kBoardDownload;
                    return;
                case LOnlineBoards::kFindFailed:
                    // A failed search for the board is started again the first time. The default
                    // branch is shared: any result but found first goes to kBoardIdle to wait, and
                    // a second one fades out.
                    if (!findRetried_) boards.restartFind();
                    [[fallthrough]];
                default:
                    // The state is chosen before the mark is set, which is what grants the one
                    // extra try: the first pass sees false and waits, the second sees true and
                    // gives up.
                    state_ = findRetried_ ? kFadeOut : kBoardIdle;
                    findRetried_ = true;
                    return;
            }
        case kBoardDownload:
            if (!boards.downloadDone()) return;
            if (!downloadFailed_) {
                netplay_.abortNetSession();
                state_ = kBoardOwnRow;
            } else {
                // A retry goes back to kBoardFind, not to the download state, because that is
                // where the rows are requested.
                openRetryDialog(kBoardFind, false);
            }
            return;
        case kBoardOwnRow: {
            std::int32_t rank = 0, entries = 0;
            const bool found = boards.ownRow(rank, entries);
            // A player without a row is not an error: the rank becomes 0 and both marks say
            // unknown, while the number of entries keeps its last value. Either way the service
            // menu comes next.
            record.rankingKnown = record.rankKnown = found ? 1 : 0;
            record.leaderboardRank = found ? std::uint32_t(rank) : 0;
            if (found) record.leaderboardEntries = std::uint32_t(entries);
            state_ = kServiceMenu;
            return;
        }
        default:
            return;
    }
}

// The Leaderboards entry: the board's handle (found once more when missing), then the pending
// ranking points registered.
void LGameMode_net_init::stepUpload() {
    using namespace net_entry_mode;
    LOnlineBoards& boards = host_.boards();
    SaveRecord& record = host_.gameData().record;
    switch (state_) {
        case kBoardsIdle:
            if (boards.findIdle()) state_ = kBoardsEntry;
            return;
        case kBoardsEntry: {
            spinner_ = false;
            std::uint64_t handle = 0;
            // The handle is asked for only when the boards have started without a client error. In
            // the other cases it stays 0 and is treated like a board that was not found.
            if (boards.started() && !boards.clientError()) handle = boards.handle();
            if (handle != 0) {
                // From here the flag has two uses: it says that points are waiting to be sent, and
                // it allows the retry dialog if sending them fails.
                retryOffered_ = record.rankingUploadPending == 1;
                spinner_ = true;
                state_ = kUpload;
            } else if (findRetried_) {
                // The second pass without a handle ends the mode through the fade.
                state_ = kFadeOut;
            } else {
                // The one further try: the search is restarted, and kBoardsIdle returns to this
                // entry when the boards are idle again.
                if (boards.started()) boards.restartFind();
                spinner_ = true;
                findRetried_ = true;
                state_ = kBoardsIdle;
            }
            return;
        }
        case kUpload:
            // Cleared before each attempt, since the wait below reads it as the result of this
            // one.
            uploadFailed_ = false;
            if (retryOffered_)
                boards.upload(std::int32_t(record.rankingPoints), record.rankTitleGrade);
            state_ = kUploadWait;
            return;
        case kUploadWait:
            // With nothing pending no upload was sent, so there is nothing to wait for and the
            // mode goes on to the fade at once.
            if (retryOffered_ && !boards.uploadDone()) return;
            if (!retryOffered_ || !uploadFailed_) {
                // The pending points reached the board.
                if (retryOffered_) record.rankingUploadPending = 0;
                netplay_.abortNetSession();
                state_ = kFadeOut;
            } else {
                // A retry enters kUpload again, which sends the points anew.
                openRetryDialog(kUpload, true);
            }
            return;
        default:
            return;
    }
}

void LGameMode_net_init::openRetryDialog(int retryState, bool registration) {
    using namespace net_entry_mode;
    spinner_ = false;
    // When no retry may be offered the dialog is left out and the mode fades to the exit.
    if (!retryOffered_) {
        state_ = kFadeOut;
        return;
    }
    netplay_.host().clearBusy();
    dialogPurpose_ = 1;
    retryState_ = retryState;
    // This state belongs to the dialog phase, so updates do no work until onResult answers. The
    // state to return to is kept in retryState_.
    state_ = kBoardsWait;
    const bool jp = menu_.japanese();
    std::u16string_view text;
    if (registration)
        text =
            jp ? u"ランキングにスコアを登録できませんでした。\nもう一度、スコアを登録しますか？\n"
               : u"The Leaderboards could not be accessed.\nWould you like to retry "
                 u"registration?\n";
    else
        text = jp ? u"ランキングを取れませんでした。\nもう一度、ランキングを取りますか？\n"
                  : u"The Leaderboards could not be accessed.\nWould you like to retry?\n";
    const std::array<std::u16string_view, 2> choices =
        jp ? std::array<std::u16string_view, 2>{u"は　い", u"いいえ"}
           : std::array<std::u16string_view, 2>{u"Yes", u"No"};
    // The 1 is the index of the second choice, No, given where the matching menu passes its
    // remembered row.
    menu_.openDialog(text, choices, 1, kDialogSkin, this);
}

void LGameMode_net_init::onResult(std::int32_t choice) {
    using namespace net_entry_mode;
    // An answer that arrives with no question open is ignored; clearing the purpose below makes
    // the same question count once.
    if (dialogPurpose_ != 1) return;
    dialogPurpose_ = 0;
    // Choice 0 is Yes and resumes at the stored state. Anything else, a cancel included, counts as
    // No.
    if (choice == 0) {
        spinner_ = true;
        state_ = retryState_;
        return;
    }
    SaveRecord& record = host_.gameData().record;
    // Tested before the mark is written, so the save data is noted as changed only when the mark
    // really changes. With the mark set, the next visit to the leaderboards sends the points
    // again.
    if (record.rankingUploadPending != 1) host_.gameData().play.unsavedChanges = 1;
    record.rankingUploadPending = 1;
    spinner_ = false;
    netplay_.host().requestMode(kModeNetExit);
    done_ = true;
}
