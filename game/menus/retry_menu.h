// LSubMode_retryMenu: the "Try again?" prompt after a lost quest; "Yes" starts the same stage
// again. It has no layers of its own. Main thread only.
#pragma once

#include "game/app/dialog_listeners.h"
#include "game/app/mode.h"

class LStageMenuHost;

class LSubMode_retryMenu : public LSubMode, public LVoskDialogListener {
public:
    explicit LSubMode_retryMenu(LStageMenuHost& host) : host_(host) {}

    int update() override;
    void onResult(std::int32_t choice) override;

    bool answered() const { return state_ == kAnswered; }

private:
    static constexpr std::int32_t kAnswered = 1000;
    LStageMenuHost& host_;
    std::int32_t state_ = 0;
};

// LSubMode_netPlayQuitMenu: the quit prompt of online quests. A guest who says "Yes" leaves the
// online game; the host may not leave before the game has ended and is told so. Main thread
// only.
class LSubMode_netPlayQuitMenu : public LSubMode, public LVoskDialogListener {
public:
    enum State : std::int32_t {
        Opening = 0,
        Asking = 100,
        Closing = 200,
        Leaving = 300,
        WaitingForLeave = 301,
        Left = 302
    };

    explicit LSubMode_netPlayQuitMenu(LStageMenuHost& host) : host_(host) {}

    int update() override;
    void onResult(std::int32_t choice) override;
    bool shouldClose(std::int32_t framesShown) override;

    State state() const { return state_; }
    std::int32_t question() const { return question_; }

private:
    LStageMenuHost& host_;
    State state_ = Opening;
    std::int32_t question_ = 0;  // 1 the abandon question, 2 the host notice
};
