// What the stage commands need from the application: screen fades, quest messages, the stage mode's
// wait counter and respawn budgets, the map loader, music, and the party the players are made from.
// The application installs its implementation; using it before then stops the program. Main thread
// only.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

struct LEventSequence;

struct LStagePartyEntry {
    int order = 0;  // 0..3 the player slot; other values use the keyed cache slot
    int characterId = 1;
    int colour = 0;
    int level = 1;
    int controller = 0;
    int team = 0;  // the member's side: 0 for a quest's whole party, the slot in versus
    int textureType = 1;
    bool remote = false;  // a computer ally; players of every machine play through their slots
    float scale = 1;
    std::array<std::uint16_t, 5> equipment{};
    // The member's stats from its save record, which its character adds to its type's weights.
    std::array<std::int16_t, 6> statBonus{};  // Attack .. Piety
};

// A quest message's pictures on the screen (the backdrop and the message); destroying it takes
// them off again.
class LQuestMessagePictures {
public:
    virtual ~LQuestMessagePictures() = default;
};

class LStageCommandHost {
public:
    virtual ~LStageCommandHost() = default;

    // Screen 4 means every screen.
    virtual void fadeOut(int screen, const std::array<float, 4>& colour, int frames) = 0;
    virtual void fadeIn(int screen, int frames) = 0;
    // Holds the stage rule for frames steps.
    virtual void setStageWait(int frames) = 0;
    virtual void addRespawnBudget(int typeId, int delta) = 0;

    // Reads the map settings, then starts loading the map scene when path is not null.
    virtual void beginMapLoad(const char16_t* path) = 0;
    virtual bool mapLoadFinished() = 0;

    // Music: a music id (36 keeps the current one, 0 stops it), or fading it out.
    virtual void changeMusic(int bgm) = 0;
    virtual void fadeOutMusic(int frames) = 0;
    // How long the stage's commands fade the music out (frames).
    static constexpr int kMusicFadeFrames = 30;

    // Event sequences: start one with four arguments, whether one runs, end the running one
    // (result 0, characters left as they are); and whether a screen of the layout is fading.
    virtual void startEventSequence(const LEventSequence* sequence,
                                    const std::array<int, 4>& args) = 0;
    virtual bool eventSequenceRunning() const = 0;
    virtual void endEventSequence() = 0;
    virtual bool screenFading() const = 0;

    // Quest messages: shows the message picture of a kind (over a dimmed backdrop when asked);
    // plays a voice of the stage mode's system voice bank when it holds one.
    virtual std::unique_ptr<LQuestMessagePictures> showQuestMessage(int kind, bool backdrop) = 0;
    virtual void announce(int voice) = 0;

    virtual std::span<const LStagePartyEntry> party() const = 0;
    // The seed every player agrees on (0 offline).
    virtual std::int32_t sharedRandomSeed() const = 0;
    virtual bool isOnline() const = 0;
};

// The installed host (the program stops when there is none).
LStageCommandHost& stageCommandHost();
// The installed host, or null.
LStageCommandHost* installedStageCommandHost();
void setStageCommandHost(LStageCommandHost* host);
