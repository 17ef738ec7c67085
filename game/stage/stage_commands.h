// Stage commands: small objects that carry out one step of a stage's script over one or more
// fixed steps (fades, waits, the stage lock, quest messages, the map, the player and enemy
// characters). The stage rules queue them; the queue runs once per fixed step, right after the
// rule, oldest first, and never starts a younger command while an older one is unfinished. The
// queue owns its commands. Main thread only.
//
//   queueChangeLock(1);
//   queueFadeIn(4);
//   stageCommands().run();  // each step
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

struct LEventSequence;

class LCmd {
public:
    virtual ~LCmd() = default;
    bool isDone() const { return done_; }
    virtual void execute() = 0;

protected:
    bool done_ = false;
};

class LStageCommandQueue {
public:
    // Queues a command behind every queued one.
    void push(std::unique_ptr<LCmd> command);
    // Runs the oldest commands, each at most once, until one is unfinished.
    void run();
    // Deletes every command, unfinished ones too.
    void clear();
    bool empty() const { return commands_.empty(); }
    std::size_t size() const { return commands_.size(); }
    // Visits the commands, the newest first.
    template <class Visit>
    void forEach(Visit visit) const {
        for (const auto& command : commands_) visit(*command);
    }

private:
    std::deque<std::unique_ptr<LCmd>> commands_;  // the newest in front
};

// The current stage world's queue.
LStageCommandQueue& stageCommands();

// The stage lock: 0 the stage runs, other values lock the pads, 2 also stops every think.
int& stageLock();

// Screen 4 (all) to opaque black.
void queueFadeOut(int frames);
// Over 30 frames.
void queueFadeIn(int screen);
void queueStageWait(int frames);
void queueChangeLock(int value);
// Shows a quest message (0 clear, 1 failed, 2 versus win, 3 versus loss, 4 and 5 the versus start,
// 6 draw, 7 versus time out, 8 time over) for its time; offline, a failure or time-over message
// then waits for KEY_A or KEY_B.
void queueShowQuestMessage(int kind);
// Runs an event sequence, then waits for the screens' fades and gives the camera back to the
// local player. Nothing is queued for a null table.
void queueCallSequence(const LEventSequence* sequence);
// The same for the table a field holds; nothing for a null address, and a null table finishes
// at once.
void queueCallSequenceByValue(const LEventSequence* const* sequence);
void queueChangeMap(int sceneRow);
void queueLoadPlayerChara();
void queueCreateStagePlayerChara();
void queueLoadEnemySetChara(int areaRow);
void queueCreateEnemySetChara(int areaRow);

// The stage row's player start that party member i (in order) takes: the members rotate by the
// shared seed, so every machine agrees. Always 0..3 and 0 for an empty party.
int playerStartIndex(int member, int partySize, std::int32_t seed);
// The cache slot of a party entry's order: 0..3 its player slot, the keyed slot 4 otherwise.
int partyResourceSlot(int order);
