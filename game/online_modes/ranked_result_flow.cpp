/*
 * Settles a ranked game in the save record, then registers the points and reads the rank back, one
 * small step per call so that the caller never blocks. start() copies the old values and settles
 * the points; step() grades, uploads, waits, downloads and reads the player's row, and answers
 * true once the panel can be shown. Errors arrive through onRankingError and the retry answer
 * through onResult; both only change flags or the state that step() acts on next.
 */
#include "game/online_modes/ranked_result_flow.h"

#include <algorithm>

#include "game/netplay/netplay.h"
#include "game/save/game_data.h"

namespace ranked_result_flow {
namespace lb = steam_leaderboard;

constexpr std::int32_t kTopGrade = 6;
constexpr int kRankedBoardRow = 0;

// A rank or count read from a leaderboard row: never below 0.
std::uint32_t fromBoard(std::int32_t value) {
    // Clamped before the conversion: -1 would otherwise become 4294967295.
    return std::uint32_t(std::max<std::int32_t>(value, 0));
}
}  // namespace ranked_result_flow

std::vector<LRankedPlayer> rankedPlayersOf(const LNetplay* netplay) {
    std::vector<LRankedPlayer> players;
    if (!netplay) return players;
    const auto& info = netplay->playerInfo();
    // The count is held to the size of the info array, so the loop cannot index past it.
    const int count = std::clamp(netplay->playerCount(), 0, int(info.size()));
    for (int i = 0; i < count; ++i)
        players.push_back({info[std::size_t(i)].slot, info[std::size_t(i)].rankingPoints});
    return players;
}

LRankedGame rankedGameOf(const LGameData& data, std::span<const LRankedPlayer> players,
                         std::int32_t localSlot) {
    const LVersusResult& versus = data.play.versus;
    return {.oldPoints = data.record.rankingPoints,
            .outcome = versus.outcome,
            .place = versus.place,
            .healthRatio = versus.healthRatio,
            .players = players,
            .localSlot = localSlot};
}

LRankedResultFlow::~LRankedResultFlow() {
    // The leaderboard side holds a bare pointer to this object, which must not outlive it.
    stop();
}

void LRankedResultFlow::start(const LRankedGame& game) {
    using namespace ranked_result_flow;
    state_ = kStepGrade;
    retryDialogOpen_ = uploadFailed_ = downloadFailed_ = uploadSent_ = false;
    data_.play.onlineGoldEarned = 0;
    const SaveRecord& record = data_.record;
    values_.rankingKnownAtStart = record.rankingKnown != 0;
    // Each new value begins equal to the old one, so a rank that is never read simply shows as
    // unchanged.
    values_.oldPoints = values_.newPoints = record.rankingPoints;
    // A stored grade above the top one counts as 6.
    values_.oldGrade = values_.newGrade = std::min<std::int32_t>(record.rankTitleGrade, kTopGrade);
    values_.oldRank = values_.newRank = record.leaderboardRank;
    values_.oldEntries = values_.newEntries = record.leaderboardEntries;
    // Settling comes after the copies above, because it is given the record itself to work on.
    values_.newPoints = settleRankedGame(data_.record, game);
    lb::setRankingErrorListener(this);
    listening_ = true;
}

void LRankedResultFlow::stop() {
    using namespace ranked_result_flow;
    // A flow that is not listening leaves the listener alone, as it may belong to someone else by
    // then.
    if (!listening_) return;
    lb::setRankingErrorListener(nullptr);
    listening_ = false;
}

void LRankedResultFlow::gradeStep() {
    // Runs twice: from the first step, with the old rank, and again from the mode once the new
    // rank is in.
    values_.newGrade =
        applyRankedGradeStep(data_.record, values_.newPoints, values_.newRank, values_.newEntries);
}

bool LRankedResultFlow::step() {
    using namespace ranked_result_flow;
    switch (state_) {
        case kStepGrade:
            gradeStep();
            state_ = kStepBeforeUpload;
            return false;
        case kStepBeforeUpload:
            state_ = kStepUpload;
            return false;
        case kStepUpload:
            upload();
            return false;
        case kStepUploadWait:
            if (lb::isUploadDone()) afterUpload();
            return false;
        case kStepDownloadWait:
            if (lb::isDownloadDone()) readRank();
            return false;
        case kStepReadRank:
            // Copied from the record whether or not readRank found a row; without one these are
            // still the old values.
            values_.newRank = data_.record.leaderboardRank;
            values_.newEntries = data_.record.leaderboardEntries;
            state_ = kStepPanel;
            return true;
        case kStepPanel:
            // Calling again after the end keeps answering true.
            return true;
        default:  // kStepRetryWait: the dialog's answer moves on
            return false;
    }
}

// Without a found leaderboard nothing is sent and the upload counts as done at once.
void LRankedResultFlow::upload() {
    using namespace ranked_result_flow;
    uploadFailed_ = false;
    lb::selectLeaderboard(kRankedBoardRow);
    // The grade travels with the score as its detail. The points are capped before the conversion
    // to a signed number.
    const std::int32_t grade = values_.newGrade;
    uploadSent_ =
        lb::uploadScore(std::int32_t(std::min(values_.newPoints, kMaxRankingPoints)), &grade);
    host_.showBusyIndicator();
    state_ = kStepUploadWait;
}

void LRankedResultFlow::afterUpload() {
    using namespace ranked_result_flow;
    if (uploadFailed_) {
        host_.hideBusyIndicator();
        // The flag and the state are set before the host is called, because it may answer from
        // inside that call when no dialog opens. Set afterwards, the state would overwrite
        // kStepPanel and the flow would wait forever.
        retryDialogOpen_ = true;
        state_ = kStepRetryWait;
        host_.openRetryDialog(*this);
        return;
    }
    // The points are registered: nothing waits for the next visit, and the session has served
    // its purpose. Without a board nothing was sent and the points stay pending.
    if (uploadSent_) data_.record.rankingUploadPending = 0;
    host_.abortNetSession();
    // Cleared before the request, so that only an error of this download counts.
    downloadFailed_ = false;
    lb::downloadAroundUser();
    state_ = kStepDownloadWait;
}

// The player's row, when the download found it, makes the rank known. The busy indicator raised
// for the upload is lowered here, once.
void LRankedResultFlow::readRank() {
    using namespace ranked_result_flow;
    host_.hideBusyIndicator();
    if (downloadFailed_) {
        // The rank stays as it was; a failed download is not retried.
        state_ = kStepPanel;
        return;
    }
    const int row = lb::findOwnRow();
    if (row >= 0) {
        SaveRecord& record = data_.record;
        record.rankingKnown = record.rankKnown = 1;
        record.leaderboardEntries = fromBoard(lb::getLeaderboardEntryCount());
        record.leaderboardRank = fromBoard(lb::getEntryRank(row));
    }
    state_ = kStepReadRank;
}

void LRankedResultFlow::onResult(std::int32_t choice) {
    // An answer counts once, and only while the dialog is open.
    if (!retryDialogOpen_) return;
    retryDialogOpen_ = false;
    if (choice == 0) {
        // A retry sends the same settled points again; neither the settling nor the grade step is
        // repeated.
        state_ = kStepUpload;
        return;
    }
    SaveRecord& record = data_.record;
    // The save is marked as changed only when the pending flag really changes, so refusing again
    // while points are already pending adds nothing to save.
    if (record.rankingUploadPending != 1) data_.play.unsavedChanges = 1;
    record.rankingUploadPending = 1;
    state_ = kStepPanel;
}

void LRankedResultFlow::onRankingError(std::int32_t code) {
    // The failure is only noted here; step() looks at it once the client reports the transfer
    // done.
    if (code == steam_leaderboard::kErrorUpload) uploadFailed_ = true;
    if (code == steam_leaderboard::kErrorDownload) downloadFailed_ = true;
}
