// LStageModeEventHost: the event host of a running stage mode, with the parts beyond the stage
// room: the scripted actions and effects started on a character, the heads-up display's panels,
// the narration voice and effects stopped through the stage mode's services, movies, mode
// requests and the save record's flags, and the language. It owns the event sequence it serves.
// The stage mode makes one at its start and drops it at its finish. Main thread only.
//
//   LStageModeEventHost events(japanese);
//   events.sequences().start(&sequence, {0, 0, 0, 0});
//   events.sequences().step();           // after the command queue
//   events.updateMessageWindow(keys);    // after the objects and hits
#pragma once

#include "game/stage/event_host_stage.h"

class LStageModeEventHost final : public LEventHost_stage {
public:
    explicit LStageModeEventHost(bool japaneseTexts);

    LEventSequences& sequences() { return sequences_; }
    const LEventSequences& sequences() const { return sequences_; }

    void characterAction(int op, LCharacter& character, const LEventArgs& a) override;
    // Hiding always reaches the panels; showing them again only while a stage mode exists whose
    // stage is not event-only.
    void setHudPanelsShown(bool shown) override;
    void stopSoundEffect(int id) override;
    void playNarration(int row) override;
    void stopNarration() override;
    void progressOp(int op, const LEventArgs& a) override;
    bool medalFlag(int flag) override;
    bool japanese() override { return japanese_; }

private:
    bool japanese_;
    LEventSequences sequences_{*this};
};
