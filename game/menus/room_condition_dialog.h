// The online room dialogs: a list of conditions, each picked from its options in a choice
// dialog, closed by an action row. LSubMode_net_dialogRoomSearch asks for the room search's
// conditions (or the host's room's), LSubMode_net_dialogRoomWish for the wishes the host
// publishes. The listener hears the outcome once; B cancels. Main thread only.
//
//   machine.pushSubMode(std::make_unique<LSubMode_net_dialogRoomSearch>(context, 1, 12, this));
#pragma once

#include <array>

#include "game/app/dialog_listeners.h"
#include "game/app/mode.h"
#include "game/app/room_condition_tables.h"
#include "game/ui/anime_layer.h"
#include "game/ui/fixed_text.h"
#include "game/ui/frame_layer.h"

class LMenuContext;

class LRoomConditionDialog : public LSubMode, public LVoskDialogListener {
public:
    enum State : std::int32_t { Opening = 0, Choosing = 10, Cancelled = 12, Confirmed = 1000 };

    ~LRoomConditionDialog() override;

    int update() override;
    void suspend() override;
    void resume() override;
    // The option chosen for the cursor row; -1 keeps the selection.
    void onResult(std::int32_t choice) override;

    std::int32_t cursor() const { return cursor_; }
    std::span<const RoomConditionRow> rows() const { return table_.rows; }
    const LText128& valueText(std::size_t row) const { return values_[row]; }
    const LAnimeLayer* cursorLayer() const { return cursorLayer_.get(); }

protected:
    // The search dialog in Japanese lays out further right in a narrower window.
    LRoomConditionDialog(LMenuContext& context, RoomConditionTable table, bool searchDialog);

    std::int32_t selection(std::size_t row) const { return table_.selection[row]; }
    virtual void reportCancelled() = 0;
    virtual void reportConfirmed() = 0;

private:
    void build();
    bool choose();
    void moveCursor();
    void redraw();
    void setShown(bool shown);
    std::int32_t selectedOption(std::size_t row) const;

    LMenuContext& context_;
    RoomConditionTable table_;
    bool searchJapanese_ = false;
    float labelX_ = 76, valueX_ = 226, cursorX_ = 46, barLeft_ = 56;
    State state_ = Opening;
    std::int32_t cursor_;
    std::int32_t drawnCursor_ = -1;
    RRef<LFrameLayer> frame_;
    RRef<LAnimeLayer> cursorLayer_;
    RRef<LFrameLayer> bar_;
    std::array<LText128, 5> labels_, values_;
};

class LSubMode_net_dialogRoomSearch final : public LRoomConditionDialog {
public:
    // The listener (may be null) and the context are borrowed for the dialog's life.
    LSubMode_net_dialogRoomSearch(LMenuContext& context, int roomRole, int playType,
                                  LDialogListener_net_dialogRoomSearch* listener);

private:
    void reportCancelled() override;
    void reportConfirmed() override;

    int roomRole_, playType_;
    LDialogListener_net_dialogRoomSearch* listener_;
};

class LSubMode_net_dialogRoomWish final : public LRoomConditionDialog {
public:
    LSubMode_net_dialogRoomWish(LMenuContext& context, int playType,
                                LDialogListener_net_dialogRoomWish* listener);

private:
    void reportCancelled() override;
    void reportConfirmed() override;

    int playType_;
    LDialogListener_net_dialogRoomWish* listener_;
};
