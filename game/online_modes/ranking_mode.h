// Game mode 24, the ranking screen: the ranked leaderboard in three tabs (around the player, the
// world top shown first, the top among friends), eleven rows of rank, name, title and score
// over the row bars of the ranking sheet. KEY_LEFT and KEY_RIGHT turn the tabs and download the
// new tab's rows while a spinner turns; B fades out and returns to the play-mode select, as any
// leaderboard error does. Without started leaderboards it returns there at its first step.
// Main thread only.
#pragma once

#include <array>
#include <memory>

#include "engine/core/memory/ref_counted.h"
#include "game/app/mode.h"
#include "game/menus/menu_mode_kit.h"
#include "game/online_modes/ranking_board.h"
#include "game/ui/anime_layer.h"
#include "game/ui/fixed_text.h"

class GameApp;

class LGameMode_netRanking final : public LGameMode {
public:
    // The application is borrowed for the mode's life.
    explicit LGameMode_netRanking(GameApp& app) : kit_(app) {}

    void start() override;
    void finish() override;
    int update() override;

    // The update's step: 0 waiting for the leaderboard, 1, 10, 11 starting, 110 downloading,
    // 100 browsing, 2000 fading out, 2001 leaving.
    int state() const { return state_; }
    int tab() const { return board_ ? board_->tab() : kRankingTabWorldTop; }
    // The rows as shown (empty while a download runs).
    const LRankingRows& rows() const { return rows_; }
    bool spinnerShown() const;

private:
    void requestDownload();
    void fillRows();
    void showRows();
    void placeTabMarker();
    void browse();
    void turnTab(bool left);
    void leaveOnError();

    LMenuModeKit kit_;
    std::unique_ptr<LRankingBoard> board_;
    int state_ = 0;
    int spinnerStep_ = 0;
    RRef<LAnimeLayer> background_, label_, leftArrow_, rightArrow_, tabMarker_, spinner_;
    LRankingRows rows_;
    // The columns: rank, name, title and score of the eleven rows.
    LText<1, 96> ranks_;
    LText<1, 512> names_;
    LText<1, 160> titles_;
    LText<1, 96> scores_;
};
