// The stage event host with the other rooms' parts stubbed, over a stage test fixture.
#pragma once

#include <vector>

#include "game/stage/event_host_stage.h"
#include "game/stage/stage_command_host.h"
#include "support/stage_stand_ins.h"

// Keeps the base host's own opcode handling and replaces the hooks that reach outside it. Only
// character actions are recorded; the other hooks do nothing or answer false.
class TestEventHost : public LEventHost_stage {
public:
    TestEventHost() : LEventHost_stage(false) {}
    std::vector<int> actions;
    // Keeps the opcode alone, in call order; the character and arguments are dropped.
    void characterAction(int op, LCharacter&, const LEventArgs&) override { actions.push_back(op); }
    void stopSoundEffect(int) override {}
    void setHudPanelsShown(bool) override {}
    void playNarration(int) override {}
    void stopNarration() override {}
    void progressOp(int, const LEventArgs&) override {}
    bool medalFlag(int) override { return false; }
    bool japanese() override { return false; }
};

class MusicHost : public LStageCommandHostStandIn {
public:
    std::vector<int> music;
    // Lists each requested track, so repeats show up too.
    void changeMusic(int bgm) override { music.push_back(bgm); }
};
