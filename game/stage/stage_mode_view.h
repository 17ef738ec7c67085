// The objects' stage view while the stage mode runs: the field's answers, plus the removal
// bookkeeping of the mode's book, quest and versus play and the online revival. Main thread only.
#pragma once

#include <functional>

#include "game/objects/step_input.h"
#include "game/stage/stage_field_view.h"

class LGameMode_stage;

// Where the player slots' pads come from instead of the input ports (scripted play: replays,
// benchmarks, tests); an empty function reads the ports.
using LStagePadSource = std::function<void(int slot, CharaPad& pad)>;
// Where a step's whole input record comes from (the application's session: the lock-step's
// record of a network game, else the ports); it fills the four pads and may set the frame.
using LStageInputSource = std::function<void(LStepInput& input)>;

class RInput;
// The input port of the slot (slot n, port n, as the key configuration maps it); null when empty.
const RInput* localInputPort(int slot);
// The device's three key words as a pad; an empty pad without a device.
void readDevicePad(const RInput* device, CharaPad& out);
class LOnlineSession;
// A step's input record as a session gives it: while a network game runs, the session's record
// of the lock-step frame the step applies (the four slots' words, the same on every machine); in
// online play outside it (the waits for a sync point, the ends) empty pads, as no machine's own
// keys may reach a world the others step without them; offline each slot's local port.
void readSessionInput(LOnlineSession* session, bool onlinePlay, LStepInput& input);

class LStageModeView final : public LStageFieldView {
public:
    LStageModeView(LGameMode_stage& mode, LStagePadSource pads, LStageInputSource input = {})
        : mode_(mode), pads_(std::move(pads)), input_(std::move(input)) {}

    bool approveRemoval(LCharacter& character) override;
    bool isQuestPlay() const override;
    bool isVersusPlay() const override;
    int sideOfTeam(int team) const override;
    bool mayRevive(const LCharacter& character) const override;
    // The online revival: the mode's rejoin switch, its members' connections and its book.
    bool rejoinSwitchOn() const override;
    bool isPlayerSlotDisconnected(int slot) const override;
    bool reviveStagePlayer(LCharacter& character) override;
    // A player slot's pad of the step's input record (stage_step.h); empty for another slot.
    void slotInput(int slot, CharaPad& out) const override;
    // The edge before a step: the pad source when one is set, else the input port (slot n, port
    // n) as the key configuration maps it; a slot whose port is empty reads an empty pad.
    void readPad(int slot, CharaPad& out) const;
    // The edge before a step: the input source's record when one is set, else each slot's pad
    // (readPad); the frame stays as given unless the source sets it.
    void readInput(LStepInput& input) const;
    int localPlayerSlot() const override;
    // The player-slot table of the world's stage part (stage_slot_table.h): a used slot's saved
    // state, level shares, control byte and pick-ups; an empty slot has no record and shares,
    // is driven by its device and records nothing.
    LPlayerSlotRecord* playerSlotRecord(int slot) override;
    std::array<std::int16_t, 6>* partyLevelShares(int slot) override;
    std::uint8_t slotControl(int slot) const override;
    void recordPickup(int slot, std::uint16_t itemId) override;
    // The scene's light: characters keep their own blend mode and take the light as a tint
    // while the field's light mode is the stage's; white otherwise.
    std::uint32_t areaCharacterBlend() const override;
    LColour areaCharacterTint() const override;

private:
    LGameMode_stage& mode_;
    LStagePadSource pads_;
    LStageInputSource input_;
};
