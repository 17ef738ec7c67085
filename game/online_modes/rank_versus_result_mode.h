// Game mode 25, the ranked versus result: after a ranked versus game it settles the player's
// ranking points, registers them on the leaderboard (asking whether to retry when that fails),
// reads the new rank, and shows the result panel: the player's name, class, rank and points with
// their changes, the chosen character and the ranked win rates. A then announces new medals,
// saves and hands over to the network exit. Until the player's rank has been read once the
// class, rank and points rows show "-". Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/core/memory/ref_counted.h"
#include "game/app/mode.h"
#include "game/menus/menu_mode_kit.h"
#include "game/online_modes/ranked_result_flow.h"
#include "game/ui/anime_layer.h"
#include "game/ui/fixed_text.h"

class GameApp;
class LNetplay;

// The panel's values as the player reads them.
struct LRankedResultPanel {
    std::u16string nickname, rankClass, rank, points, character, winRate, charaWinRate;
};

class LGameMode_net_rankVersusResult final : public LGameMode, private LRankedResultHost {
public:
    static constexpr int kStepStart = 0, kStepWaitConfirm = 510, kStepMedals = 1000,
                         kStepFadeOut = 2000, kStepSaveNotice = 2001, kStepSave = 2002,
                         kStepLeave = 2010;

    // The application and the netplay helpers (null: no session to end, no opponents) are
    // borrowed for the mode's life.
    LGameMode_net_rankVersusResult(GameApp& app, LNetplay* netplay)
        : kit_(app), netplay_(netplay) {}
    ~LGameMode_net_rankVersusResult() override;

    void start() override;
    void finish() override;
    int update() override;

    // The update's step: the flow's steps (1 .. 500) between kStepStart and kStepWaitConfirm.
    int state() const;
    const LRankedResultValues& values() const { return flow_->values(); }
    const LRankedResultPanel& panel() const { return panel_; }
    // The frames the change markers show (0: none) and whether each is shown.
    int classMarkerFrame() const;
    bool markerShown(int row) const;

private:
    void showBusyIndicator() override;
    void hideBusyIndicator() override;
    void openRetryDialog(LVoskDialogListener& listener) override;
    void abortNetSession() override;

    void buildLayers();
    void fillPanel();
    void writeLabel(std::u16string_view label, float right, float y);
    float writeValue(std::u16string_view value, float x, float y);
    void showMarker(RRef<LAnimeLayer>& marker, int frame, float x, float y);
    void confirm();

    LMenuModeKit kit_;
    LNetplay* netplay_;
    std::unique_ptr<LRankedResultFlow> flow_;
    int state_ = kStepStart;
    LRankedResultPanel panel_;
    RRef<LAnimeLayer> background_, header_, banner_, prompt_;
    RRef<LAnimeLayer> rowFrames_[6];
    // The class marker beside the title, then the class, rank and points markers at the rows'
    // left ends.
    RRef<LAnimeLayer> markers_[4];
    LText<1, 32> title_;
    LText<1, 160> labels_;
    LText<1, 192> values_;
};
