// What the ranked versus result does before it shows its panel: it settles the game's points
// into the save record (upload pending set at once, so a lost upload never loses them), brings
// the rank title grade up to date, registers the points on the leaderboard (the new score
// always replaces the stored one, with the grade as its one detail value), asks the player
// whether to retry when that fails, ends the network session once the points are registered,
// and reads the player's new rank from the rows around the player's own. A declined retry keeps
// the upload pending for the network entry's next Leaderboards visit and leaves the session to
// the network exit; a good upload clears it (the grade step sets it again when the rank read
// afterwards changes the grade the board holds). The flow listens to the leaderboard client's
// errors while it runs; what it shows and ends goes through its host. Main thread only.
//
//   LRankedResultFlow flow(data, host);
//   flow.start(game);
//   ... each step: if (flow.step()) { flow.gradeStep(); fill the panel from flow.values(); }
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "game/app/dialog_listeners.h"
#include "game/online/lobby/steam_leaderboards.h"
#include "game/online_modes/ranking_points.h"

struct LGameData;
class LNetplay;

// What the flow reaches outside the save data and the leaderboard client.
class LRankedResultHost {
public:
    virtual void showBusyIndicator() = 0;
    virtual void hideBusyIndicator() = 0;
    // The registration retry dialog: "Yes" (0) and "No" (1), No chosen at first, never closing
    // by itself; its answer goes to the listener.
    virtual void openRetryDialog(LVoskDialogListener& listener) = 0;
    // Ends the network session (its record reset, the end requested).
    virtual void abortNetSession() = 0;

protected:
    ~LRankedResultHost() = default;
};

// The values the panel shows: the record's at the start and after the game.
struct LRankedResultValues {
    bool rankingKnownAtStart = false;
    std::uint32_t oldPoints = 0, newPoints = 0;
    std::int32_t oldGrade = 0, newGrade = 0;  // 0..6
    std::uint32_t oldRank = 0, newRank = 0;
    std::uint32_t oldEntries = 0, newEntries = 0;
};

class LRankedResultFlow final : public LVoskDialogListener,
                                public steam_leaderboard::IRankingErrorReciever {
public:
    // The steps of the flow; the panel's own steps follow kStepPanel.
    static constexpr int kStepGrade = 1, kStepBeforeUpload = 100, kStepRetryWait = 101,
                         kStepUpload = 110, kStepUploadWait = 120, kStepDownloadWait = 200,
                         kStepReadRank = 300, kStepPanel = 500;

    // The save data and the host are borrowed for the flow's life.
    LRankedResultFlow(LGameData& data, LRankedResultHost& host) : data_(data), host_(host) {}
    ~LRankedResultFlow();
    LRankedResultFlow(const LRankedResultFlow&) = delete;
    LRankedResultFlow& operator=(const LRankedResultFlow&) = delete;

    // Snapshots the record, settles the game's points into it, and listens to the leaderboard
    // client's errors.
    void start(const LRankedGame& game);
    // Stops listening (also when the flow goes).
    void stop();
    // One step from kStepGrade on; true once the flow has reached kStepPanel (it then stays).
    bool step();
    // The grade step: the record takes the new points and grade; a change marks the upload
    // pending.
    void gradeStep();

    int state() const { return state_; }
    void setState(int state) { state_ = state; }
    const LRankedResultValues& values() const { return values_; }
    bool retryDialogOpen() const { return retryDialogOpen_; }

    // The retry dialog's answer: 0 uploads again; anything else (No, -1 cancelled) keeps the
    // upload pending and goes to the panel without a new rank.
    void onResult(std::int32_t choice) override;
    // 2 the upload failed, 3 the download failed; other codes are not this flow's.
    void onRankingError(std::int32_t code) override;

private:
    void upload();
    void afterUpload();
    void readRank();

    LGameData& data_;
    LRankedResultHost& host_;
    LRankedResultValues values_;
    int state_ = kStepGrade;
    bool retryDialogOpen_ = false;
    bool uploadFailed_ = false;
    bool downloadFailed_ = false;
    bool uploadSent_ = false;  // the last upload reached a found board
    bool listening_ = false;
};

// The human players of the last online game as the party was built (none without helpers).
std::vector<LRankedPlayer> rankedPlayersOf(const LNetplay* netplay);
// The game the versus rule recorded in the play state, from the record's points at the start.
LRankedGame rankedGameOf(const LGameData& data, std::span<const LRankedPlayer> players,
                         std::int32_t localSlot);
