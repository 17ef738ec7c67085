// The objects' stage view while the stage mode runs: the field's answers, plus the removal
// bookkeeping of the mode's book, quest and versus play and the online revival. Main thread only.
#pragma once

#include <functional>

#include "game/stage/stage_field_view.h"

class LGameMode_stage;

class LStageModeView final : public LStageFieldView {
public:
    explicit LStageModeView(LGameMode_stage& mode) : mode_(mode) {}

    bool approveRemoval(LCharacter& character) override;
    bool isQuestPlay() const override;
    bool isVersusPlay() const override;
    bool mayRevive(const LCharacter& character) const override;
    // The online revival: the mode's rejoin switch, its members' connections and its book.
    bool rejoinSwitchOn() const override;
    bool isPlayerSlotDisconnected(int slot) const override;
    bool reviveStagePlayer(LCharacter& character) override;
    // A player slot reads the pad source when one is set, else its input port (slot n, port
    // n) as the key configuration maps it; a slot whose port is empty reads an empty pad.
    void slotInput(int slot, CharaPad& out) const override;

private:
    LGameMode_stage& mode_;
};

// Where the player slots' pads come from instead of the input ports (scripted play); an empty
// function goes back to the ports.
using LStagePadSource = std::function<void(int slot, CharaPad& pad)>;
void setStagePadSource(LStagePadSource source);
