/*
 * Drives board 0 of the process-wide leaderboard client, whose selected board is shared state; the
 * methods that depend on the selection therefore set it first. A find must succeed before a
 * download or an upload, and each of these is started by one call and then polled for its end.
 */
#include "game/online_modes/app_online_boards.h"

namespace lb = steam_leaderboard;

LAppOnlineBoards::~LAppOnlineBoards() {
    if (listener_) lb::setRankingErrorListener(nullptr);
}

bool LAppOnlineBoards::started() const {
    // A negative state still counts as started while a find is running.
    return lb::getLeaderboardState() >= 0 || !lb::isFindDone();
}

LOnlineBoards::Find LAppOnlineBoards::findState() {
    lb::selectLeaderboard(0);
    const int state = lb::getLeaderboardState();
    return state > 0 ? kFound : state == 0 ? kLooking : kFindFailed;
}

bool LAppOnlineBoards::findIdle() {
    lb::selectLeaderboard(0);
    return lb::isFindDone();
}

void LAppOnlineBoards::restartFind() {
    error_ = false;
    lb::findLeaderboardAgain(0);
}

std::uint64_t LAppOnlineBoards::handle() {
    lb::selectLeaderboard(0);
    return lb::getLeaderboardState() > 0 ? 1 : 0;
}

void LAppOnlineBoards::downloadAroundPlayer() {
    lb::downloadAroundUser();
}

bool LAppOnlineBoards::downloadDone() const {
    return lb::isDownloadDone();
}

bool LAppOnlineBoards::ownRow(std::int32_t& rank, std::int32_t& entries) {
    const int row = lb::findOwnRow();
    if (row < 0) return false;
    rank = lb::getEntryRank(row);
    entries = lb::getLeaderboardEntryCount();
    return true;
}

void LAppOnlineBoards::upload(std::int32_t score, std::int32_t detail) {
    lb::selectLeaderboard(0);
    lb::uploadScore(score, &detail);
}

bool LAppOnlineBoards::uploadDone() const {
    return lb::isUploadDone();
}

void LAppOnlineBoards::setErrorListener(LOnlineBoardErrors* listener) {
    listener_ = listener;
    // Registers this object rather than the listener, so that onRankingError can note a failed
    // find before passing the code on.
    lb::setRankingErrorListener(listener ? this : nullptr);
}

void LAppOnlineBoards::onRankingError(std::int32_t code) {
    // Stays set until restartFind clears it.
    if (code == lb::kErrorFind) error_ = true;
    if (listener_) listener_->onBoardError(code);
}
