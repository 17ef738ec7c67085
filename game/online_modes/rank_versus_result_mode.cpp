/*
 * Runs the result screen as a chain of steps driven by update(). start() hands the finished game
 * to the flow and builds the pictures; update() then steps the flow until it is done, fills the
 * panel, waits for A and walks through medals, fade, save and the request for the next mode.
 * Meanwhile the flow calls back into this object, its host, for the busy indicator, the retry
 * dialog and the end of the session. finish() stops the flow and releases the layers.
 */
#include "game/online_modes/rank_versus_result_mode.h"

#include <algorithm>

#include "game/app/game_app.h"
#include "game/app/screen_effects.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/mode_helper_host.h"
#include "game/menus/mode_helpers.h"
#include "game/netplay/netplay.h"
#include "game/objects/chara_type_param.h"
#include "game/online_modes/ranked_result_texts.h"
#include "game/ui/dialog_launchers.h"
#include "game/ui/layer_behavior.h"

namespace rank_versus_result_mode {
constexpr int kNetExitMode = 20;
constexpr std::uint16_t kPanelSet = 80, kPromptSet = 81;
// The row frames are the set's row band: its frame 3 is the quest result's list panel, a board
// as large as the whole list, which six times over would stack its edges down the panel.
constexpr std::uint16_t kBackdrop = 1, kHeader = 2, kRowFrame = 13, kClassUp = 6, kClassDown = 7,
                        kRowUp = 8, kRowDown = 9;
// Larger priorities draw first: the backdrop, the row frames, the header and the banner on
// them, then the markers and the prompt.
constexpr std::int32_t kBackPriority = 7, kFramePriority = 5, kBannerPriority = 4,
                       kPartPriority = 3;
constexpr float kRowFrameY[6] = {92, 128, 132, 168, 188, 208};
constexpr float kPanelX = 200, kHeaderY = 32, kBannerY = 66, kPromptX = 54, kPromptY = 226;
// Labels end at x 128 (the win rates' at 312); values begin at x 140 (the win rates' at 312);
// the row markers stand at x 125, one pixel below their row.
constexpr float kLabelRight = 128, kValueX = 140, kRateX = 312, kMarkerX = 125;
constexpr float kNicknameY = 94, kClassY = 110, kRankY = 134, kPointsY = 150, kCharacterY = 190;
constexpr float kClassMarkerGap = 6;
constexpr int kPromptScaleSteps = 10;
constexpr float kPromptScaleFrom = 1.1f;
// The order indexes markers_; fillPanel counts on the class, rank and points markers following one
// another when it computes kClassMarker + i.
enum Marker { kClassTitleMarker, kClassMarker, kRankMarker, kPointsMarker };

std::uint16_t bannerFrame(std::int32_t outcome) {
    // An outcome that is neither a win nor a loss gets frame 12.
    return outcome == kRankedWin ? 11 : outcome == kRankedLoss ? 10 : 12;
}

int rowMarkerFrame(LRankedChange change) {
    // 0 stands for no change; fillPanel skips such rows before asking for a frame.
    return change == LRankedChange::Up ? kRowUp : change == LRankedChange::Down ? kRowDown : 0;
}

void drop(RRef<LAnimeLayer>& layer) {
    if (!layer) return;
    // Behaviors are taken off before the reference goes, since one may still be running on the
    // layer, as the prompt's scaling does after A. An empty reference returns early, so dropping
    // twice does no harm.
    removeLayerBehaviors(layer.get());
    layer = nullptr;
}
}  // namespace rank_versus_result_mode

LGameMode_net_rankVersusResult::~LGameMode_net_rankVersusResult() = default;

void LGameMode_net_rankVersusResult::start() {
    LGameData& data = kit_.data();
    // The host interface is a private base, so this conversion has to be made inside a member;
    // std::make_unique would not be allowed to make it.
    LRankedResultHost& host = *this;
    flow_ = std::make_unique<LRankedResultFlow>(data, host);
    // rankedGameOf keeps only a span over this vector, so it has to live until flow_->start has
    // returned.
    const std::vector<LRankedPlayer> players = rankedPlayersOf(netplay_);
    const std::int32_t localSlot = netplay_ ? netplay_->localPlayerSlot() : 0;
    flow_->start(rankedGameOf(data, players, localSlot));
    buildLayers();
    state_ = kStepStart;
}

void LGameMode_net_rankVersusResult::finish() {
    using namespace rank_versus_result_mode;
    // Stopping the flow takes it off as the leaderboard's error listener. flow_ itself stays, so
    // values() can still be read, and its destructor's second stop() does nothing.
    if (flow_) flow_->stop();
    for (RRef<LAnimeLayer>* layer : {&background_, &header_, &banner_, &prompt_}) drop(*layer);
    for (RRef<LAnimeLayer>& layer : rowFrames_) drop(layer);
    for (RRef<LAnimeLayer>& layer : markers_) drop(layer);
}

int LGameMode_net_rankVersusResult::state() const {
    // state_ rests on the flow's first step for as long as the flow runs, so the flow's own step
    // is reported in its place.
    return state_ == LRankedResultFlow::kStepGrade && flow_ ? flow_->state() : state_;
}

int LGameMode_net_rankVersusResult::update() {
    using namespace rank_versus_result_mode;
    switch (state_) {
        case kStepStart:
            kit_.startMenuMusicAndFadeIn();
            state_ = LRankedResultFlow::kStepGrade;
            return 0;
        case LRankedResultFlow::kStepGrade:
            if (!flow_->step()) return 0;
            // The flow's first grade step worked with the rank known at the start; this one
            // repeats it with the rank just read. It must come before fillPanel, which shows
            // newGrade.
            flow_->gradeStep();
            if (LModeHelperHost* host = modeHelperHost()) awardRankMedals(*host);
            fillPanel();
            state_ = kStepWaitConfirm;
            return 0;
        case kStepWaitConfirm:
            // A finish request ends the mode here, without the medals, the save or the request for
            // the network exit.
            if (finishRequested) return 1;
            if (kit_.keys().pressed & KEY_A) confirm();
            return 0;
        case kStepMedals:
            // One notice per update: the step repeats while a notice was shown, and the first
            // false answer, or a missing helper host, moves on.
            if (LModeHelperHost* host = modeHelperHost(); host && showMedalUnlock(*host)) return 0;
            state_ = kStepFadeOut;
            return 0;
        case kStepFadeOut:
            kit_.fadeToBlack(kMenuFadeSteps);
            state_ = kStepSaveNotice;
            return 0;
        case kStepSaveNotice:
            // The notice waits until the fade to black is over. The save is left to the next
            // update, so the notice goes up one step before saving begins.
            if (kit_.fading()) return 0;
            kit_.showSavingNotice();
            state_ = kStepSave;
            return 0;
        case kStepSave:
            kit_.saveAndSayHow();
            state_ = kStepLeave;
            return 0;
        case kStepLeave:
            // The next mode is requested before 1 is returned, as that answer ends this mode.
            kit_.requestMode(kNetExitMode, 0);
            return 1;
        default:
            return 0;
    }
}

void LGameMode_net_rankVersusResult::confirm() {
    using namespace rank_versus_result_mode;
    kit_.sound(kSeDecide);
    // Clears whatever still runs on the prompt, so that nothing else works on it while it shrinks
    // from 1.1 to 1.0 over 10 steps. The state changes at once, and as only kStepWaitConfirm reads
    // the key, a second press has no effect.
    removeLayerBehaviors(prompt_.get());
    addLayerBehavior(std::make_unique<LLayerBehavior_changeScale>(prompt_, kPromptScaleSteps,
                                                                  kPromptScaleFrom, 1.0f));
    state_ = kStepMedals;
}

void LGameMode_net_rankVersusResult::showBusyIndicator() {
    kit_.app().services().screens->showBusyIndicator();
}

void LGameMode_net_rankVersusResult::hideBusyIndicator() {
    kit_.app().services().screens->hideBusyIndicator();
}

// A dialog that cannot be stacked counts as declined: the points stay pending rather than the
// mode waiting for an answer that never comes.
void LGameMode_net_rankVersusResult::openRetryDialog(LVoskDialogListener& listener) {
    const bool opened =
        kit_.japanese()
            ? openDialog(
                  &listener,
                  u"ランキングにスコアを登録できませんでした。\nもう一度、スコアを登録しますか？\n",
                  1, -1, u"は　い", u"いいえ")
            : openDialog(&listener,
                         u"The Leaderboards could not be accessed.\nWould you like to retry "
                         u"registration?",
                         1, -1, u"Yes", u"No");
    // The flow takes any answer but 0 as a refusal. It marks the dialog open before calling here,
    // so this immediate answer is accepted.
    if (!opened) listener.onResult(-1);
}

void LGameMode_net_rankVersusResult::abortNetSession() {
    if (netplay_) netplay_->abortNetSession();
}

void LGameMode_net_rankVersusResult::buildLayers() {
    using namespace rank_versus_result_mode;
    // All pictures are made in start(), so the banner already stands while the points are being
    // registered; only the texts and the change markers wait for fillPanel.
    background_ = makeFrameLayer(kPanelSet, kBackdrop, kBackPriority, 0, 0);
    // The panel's pictures stand centred on their places.
    header_ = makeCentredFrameLayer(kPanelSet, kHeader, kBannerPriority, kPanelX, kHeaderY);
    banner_ = makeCentredFrameLayer(kPanelSet, bannerFrame(kit_.data().play.versus.outcome),
                                    kBannerPriority, kPanelX, kBannerY);
    for (int i = 0; i < 6; ++i)
        rowFrames_[i] =
            makeCentredFrameLayer(kPanelSet, kRowFrame, kFramePriority, kPanelX, kRowFrameY[i]);
    // Centred on its place, as the quest result's prompts: whole above the display's foot.
    prompt_ = makeCentredFrameLayer(kPromptSet, 1, kPartPriority, kPromptX, kPromptY);
    for (RRef<LAnimeLayer>& marker : markers_) {
        // Frame 0 at the origin is a placeholder: showMarker sets the frame and the place before a
        // marker becomes visible.
        marker = makeFrameLayer(kPanelSet, 0, kPartPriority, 0, 0);
        marker->setVisible(false);
    }
}

// The label ends at `right`.
void LGameMode_net_rankVersusResult::writeLabel(std::u16string_view label, float right, float y) {
    // A label 50 pixels wide with right 128 starts at x 78.
    labels_.setPen(right - float(labels_.measureText(label, 0).width), y, 0);
    labels_.append(label);
}

// Answers where the value ends.
float LGameMode_net_rankVersusResult::writeValue(std::u16string_view value, float x, float y) {
    values_.setPen(x, y, 0);
    values_.append(value);
    return x + float(values_.measureText(value, 0).width);
}

void LGameMode_net_rankVersusResult::showMarker(RRef<LAnimeLayer>& marker, int frame, float x,
                                                float y) {
    LAnimeSprite& sprite = *marker->sprite();
    // The sprite's position is its frame number, not a place on the screen; classMarkerFrame reads
    // it back. applyFrame has to follow for the new number to take effect.
    sprite.position = std::uint16_t(frame);
    sprite.applyFrame();
    marker->setPosition(x, y, 0);
    marker->setVisible(true);
}

void LGameMode_net_rankVersusResult::fillPanel() {
    using namespace rank_versus_result_mode;
    const LGameData& data = kit_.data();
    const SaveRecord& record = data.record;
    const LRankedResultValues& v = flow_->values();
    const bool jp = kit_.japanese();
    // The old values come from the copies the flow took at its start, because the record may have
    // been written over since. The initializer is positional, so its order must match the
    // parameter's fields.
    const LRankedResultRows rows =
        rankedResultRows({jp, record.rankKnown != 0, v.rankingKnownAtStart, v.oldGrade, v.newGrade,
                          v.oldRank, v.newRank, v.oldPoints, v.newPoints});
    // Null when the save has no record for the chosen character; its win rate is then formatted
    // from 0 wins and 0 losses.
    const SaveCharaRecord* chara = getSaveCharaRecord(record, data.play.chosenChara);
    const auto rateOf = [](const std::array<std::uint32_t, kVersusCounterCount>& counters) {
        return formatWinRate(counters[kVersusRankedWins], counters[kVersusRankedLosses]);
    };
    // Index 0 is the Japanese name and 1 the English one; a null entry shows as an empty text.
    const char16_t* name = charaTypeParam(data.play.chosenChara).shortName[jp ? 0 : 1];
    // Filled in the order the panel's fields are declared: the overall win rate comes before the
    // character's.
    panel_ = {netplay_ ? netplay_->getPlayerName() : std::u16string(jp ? u"？？？" : u"???"),
              rows.rankClass.text,
              rows.rank.text,
              rows.points.text,
              name ? name : u"",
              rateOf(record.versusCounters),
              chara ? rateOf(chara->versusCounters) : formatWinRate(0, 0)};

    title_.setOrigin(178, 24);
    title_.setText(kit_.text(u"対戦結果", u"Results"));
    // Both texts are built by appending, so they are emptied first; otherwise a second fill would
    // add to the first.
    labels_.clear();
    values_.clear();
    writeLabel(kit_.text(u"ニックネーム：", u"Nickname:"), kLabelRight, kNicknameY);
    writeLabel(kit_.text(u"クラス：", u"Class:"), kLabelRight, kClassY);
    writeLabel(kit_.text(u"ランキング：", u"Rank:"), kLabelRight, kRankY);
    writeLabel(kit_.text(u"PP：", u"PP:"), kLabelRight, kPointsY);
    writeLabel(kit_.text(u"キャラクター：", u"Character:"), kLabelRight, kCharacterY);
    // The points row carries the overall ranked win rate and the character row the chosen
    // character's. These labels end at x 312, exactly where their values begin.
    writeLabel(kit_.text(u"勝率：", u"Wins:"), kRateX, kPointsY);
    writeLabel(kit_.text(u"勝率：", u"Wins:"), kRateX, kCharacterY);
    writeValue(panel_.nickname, kValueX, kNicknameY);
    // The end of the class title is kept because the marker beside it depends on the title's
    // width: a title ending at x 200 puts the marker at (206, 111).
    const float classEnd = writeValue(panel_.rankClass, kValueX, kClassY);
    writeValue(panel_.rank, kValueX, kRankY);
    writeValue(panel_.points, kValueX, kPointsY);
    writeValue(panel_.character, kValueX, kCharacterY);
    writeValue(panel_.winRate, kRateX, kPointsY);
    writeValue(panel_.charaWinRate, kRateX, kCharacterY);

    // Hiding all four first means the early return below leaves none showing, and rows without a
    // change need no further handling.
    for (RRef<LAnimeLayer>& marker : markers_) marker->setVisible(false);
    if (!record.rankKnown) return;
    const LRankedChange classChange = rows.rankClass.change;
    // Unlike the row markers, this one is made visible even without a change, with frame 0, so
    // classMarkerFrame can tell an unchanged class (0) from an unknown rank (-1).
    showMarker(markers_[kClassTitleMarker],
               classChange == LRankedChange::Up     ? kClassUp
               : classChange == LRankedChange::Down ? kClassDown
                                                    : 0,
               classEnd + kClassMarkerGap, kClassY + 1);
    // In the order of the row markers. A better rank, for example, shows marker kRankMarker with
    // frame 8 at (125, 135).
    const std::pair<LRankedChange, float> rowMarks[3] = {
        {classChange, kClassY}, {rows.rank.change, kRankY}, {rows.points.change, kPointsY}};
    for (int i = 0; i < 3; ++i)
        if (rowMarks[i].first != LRankedChange::None)
            showMarker(markers_[kClassMarker + i], rowMarkerFrame(rowMarks[i].first), kMarkerX,
                       rowMarks[i].second + 1);
}

int LGameMode_net_rankVersusResult::classMarkerFrame() const {
    using namespace rank_versus_result_mode;
    const RRef<LAnimeLayer>& marker = markers_[kClassTitleMarker];
    // -1 covers both a marker that is hidden and one not yet built or already dropped.
    return marker && marker->visible() ? marker->sprite()->position : -1;
}

bool LGameMode_net_rankVersusResult::markerShown(int row) const {
    // The range is tested before the array is indexed. Rows follow the Marker order, so 0 is the
    // marker beside the class title and 1 to 3 are the row markers.
    return row >= 0 && row < 4 && markers_[row] && markers_[row]->visible();
}
