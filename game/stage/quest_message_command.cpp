// The quest-message command: shows a message picture for a time that depends on its kind, then,
// for a failure or a time-over offline, waits for the player to confirm.
#include <memory>

#include "game/stage/stage_command_host.h"
#include "game/stage/stage_commands.h"
#include "game/stage/stage_state.h"

namespace {

constexpr int kShowing = 1, kClosing = 100;

struct QuestMessageStyle {
    int duration;
    bool waitForButton, backdrop;
};

QuestMessageStyle questMessageStyle(int kind) {
    switch (kind) {
        case 1:
        case 8:
            return {120, true, true};
        case 2:
        case 3:
            return {200, false, false};
        case 4:
            return {100, false, false};
        case 5:
            return {20, false, false};
        default:
            return {150, false, false};
    }
}

// The system voice announcing a versus message; 0 for the other kinds.
int announcementVoice(int kind) {
    switch (kind) {
        case 2:
            return 8;
        case 3:
            return 9;
        case 4:
            return 1;
        case 5:
            return 4;
        default:
            return 0;
    }
}

class LCmd_SHOW_QUEST_MESSAGE final : public LCmd {
public:
    explicit LCmd_SHOW_QUEST_MESSAGE(int kind) : kind_(kind), style_(questMessageStyle(kind)) {
        if (stageCommandHost().isOnline()) style_.waitForButton = false;
    }
    void execute() override;

private:
    int phase_ = 0;
    int counter_ = 0;
    int kind_;
    QuestMessageStyle style_;
    std::unique_ptr<LQuestMessagePictures> pictures_;  // released with the command
};

void LCmd_SHOW_QUEST_MESSAGE::execute() {
    LStageCommandHost& host = stageCommandHost();
    switch (phase_) {
        case 0:
            pictures_ = host.showQuestMessage(kind_, style_.backdrop);
            if (const int voice = announcementVoice(kind_)) host.announce(voice);
            counter_ = style_.duration;
            phase_ = kShowing;
            break;
        case kShowing:
            if (--counter_ < 0) phase_ = kClosing;
            break;
        default:
            done_ = !style_.waitForButton || stepConfirmed(stageState().input, stageState().slots);
            break;
    }
}

}  // namespace

void queueShowQuestMessage(int kind) {
    stageCommands().push(std::make_unique<LCmd_SHOW_QUEST_MESSAGE>(kind));
}
