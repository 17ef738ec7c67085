// A versus match in play, as the stage mode holds it once the start's announcements are over and
// the versus timer runs: a stage mode of the first stage row the tables play by the versus rule
// (the sample arena), the current world's rule state at the rule's playing step, and that row's
// rule run through the rule host the stage mode hands its rule, over the stage mode services
// installed before it (the application's stage hosts, in the program). The mode is not started: the
// match's set-up (the arena, the fighters, the start's synchronisation) is left out, the playing
// step on is the stage's own. The world's rule state before the match comes back when it goes.
// Main thread only.
//
//   VersusMatchInPlay match;  // over the installed services
//   match.step();             // one fixed step of the rule
#pragma once

#include "game/stage/stage_mode.h"
#include "game/stage/stage_mode_rule_host.h"
#include "game/stage/stage_rule_state.h"
#include "game/stage/stage_rules.h"
#include "game/stage/stage_state.h"
#include "game/stage/stage_tables.h"

class VersusMatchInPlay {
public:
    // The versus rule's step while the match is played.
    static constexpr int kPlayingStep = 5;

    VersusMatchInPlay() : before_(stageState().rules) {
        LStageRuleState& rules = stageState().rules;
        rules = LStageRuleState{};
        rules.ruleStep = kPlayingStep;
        rules.versusEndMode = kVersusTimerRunning;
    }
    ~VersusMatchInPlay() { stageState().rules = before_; }
    VersusMatchInPlay(const VersusMatchInPlay&) = delete;
    VersusMatchInPlay& operator=(const VersusMatchInPlay&) = delete;

    // The stage row played; 0 when the tables play none by the versus rule.
    static int versusStage() {
        for (int n = 1; n < kStageRowCount; ++n)
            if (const LStageRow* row = stageRow(n); row && row->rule == LStageRule::Versus)
                return n;
        return 0;
    }

    // One fixed step of the rule, as the stage mode's rule step runs it.
    void step() {
        if (rule_) rule_(host_);
    }

private:
    static LStageRuleFunction ruleOf(int stage) {
        const LStageRow* row = stage ? stageRow(stage) : nullptr;
        return row ? stageRuleFunction(row->rule) : nullptr;
    }

    LStageRuleState before_;
    LGameMode_stage mode_{versusStage()};
    LStageModeRuleHost host_{mode_};
    LStageRuleFunction rule_ = ruleOf(versusStage());
};
