// Event sequences: scripted scenes of a stage, run as tables of fixed-size instructions. At most
// one sequence runs at a time; the stage mode steps it once per fixed step, after the command
// queue and before the objects. Everything a sequence does to the world (characters, camera,
// screens, portraits, sound, modes, save flags) goes through the installed LEventHost; the
// interpreter itself keeps the flow: labels, jumps, variables, waits and the message window wait.
// A table carries its own length, a label search never leaves it, and one step runs at most
// kEventStepInstructionCap instructions: a table that loops without yielding ends its sequence
// rather than hang the game. Main thread only.
//
//   constexpr LEventInstruction kScene[] = {{60, {0, 0, speakerJa, speakerEn, textJa, textEn}},
//                                           {61}, {81}};
//   constexpr LEventSequence kSceneSequence{kScene};
//   eventSequences().start(&kSceneSequence, {0, 0, 0, 0});
//   eventSequences().step();  // each fixed step
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "game/objects/object_handle.h"

class LStateHasher;

struct LEventInstruction {
    std::uint32_t op = 0;  // 0..81
    std::array<std::uint32_t, 8> a{};
};

struct LEventSequence {
    std::span<const LEventInstruction> instructions;
};

using LEventArgs = std::array<std::int32_t, 8>;

inline constexpr int kEventOpcodeCount = 82;
inline constexpr std::uint32_t kEventOpLabel = 0;
inline constexpr std::uint32_t kEventOpEnd = 81;
inline constexpr int kEventVariableCount = 8;
inline constexpr int kEventStepInstructionCap = 4096;

// Argument words that read state instead of standing for themselves.
inline constexpr std::uint32_t kEventWordVariable1 = 0x80000001;  // .. 0x80000008
inline constexpr std::uint32_t kEventWordStartArg1 = 0x80000011;  // .. 0x80000014
inline constexpr std::uint32_t kEventWordAnswer = 0x80000018;
inline constexpr std::uint32_t kEventWordPartyFirst = 0x80000020;
inline constexpr std::uint32_t kEventWordPartySecond = 0x80000021;
inline constexpr std::uint32_t kEventWordPlayType = 0x80000028;
inline constexpr std::uint32_t kEventWordLanguage = 0x80000029;

// What sequences do to the world. The callee checks every table index it is given (portrait
// slots, position entries, lanes, voice rows, music and effect ids, stage and quest ids, medal
// flags) and ignores one out of range. Text arguments are words naming texts of the program's
// data (eventText resolves them).
class LEventHost {
public:
    virtual ~LEventHost() = default;

    // The named object of a slot when it is a live character; 0 otherwise.
    virtual ObjectHandle eventCharacter(std::int32_t slot) = 0;
    virtual ObjectHandle namedObject(std::int32_t slot) = 0;
    virtual bool objectExists(ObjectHandle handle) = 0;
    // Opcodes 12..38 on a resolved character (a[0] is its slot).
    virtual void characterOp(int op, ObjectHandle character, const LEventArgs& a) = 0;
    // Opcodes 39..53: camera, screen fades and the scroll range.
    virtual void cameraOp(int op, const LEventArgs& a) = 0;
    virtual void screenOp(int op, const LEventArgs& a) = 0;
    // Portraits: show (picture 0 hides), expression, position entry, hide, hide all.
    virtual void showPortrait(int slot, int picture, int expression) = 0;
    virtual void setPortraitExpression(int slot, int expression) = 0;
    virtual void movePortrait(int slot, int entry) = 0;
    virtual void hidePortrait(int slot) = 0;
    virtual void hideAllPortraits() = 0;
    // Whether this call made the portrait layers (the sequence releases them at its end).
    virtual bool createPortraitLayers() = 0;
    virtual void releasePortraitLayers() = 0;
    virtual void setHudPanelsShown(bool shown) = 0;
    // Drops a scroll range saved by an earlier sequence (each sequence starts without one).
    virtual void forgetScrollSave() = 0;
    virtual void idleAllStageCharacters() = 0;

    // Sound: music, effects and the narration voice (row of the voice name table).
    virtual void playMusic(int id) = 0;
    virtual void fadeOutMusic(int frames) = 0;
    virtual void playSoundEffect(int id) = 0;
    virtual void stopSoundEffect(int id) = 0;
    virtual void playNarration(int row) = 0;
    virtual void stopNarration() = 0;

    // Opcodes 70..80: movies, mode requests and the save record's flags.
    virtual void progressOp(int op, const LEventArgs& a) = 0;
    virtual bool medalFlag(int flag) = 0;

    // The message window.
    virtual const char16_t* eventText(std::uint32_t word) = 0;
    virtual void openMessage(const char16_t* speaker, const char16_t* text) = 0;
    virtual bool messageWindowOpen() = 0;
    // 0 closed, 1 finished, above: busy.
    virtual int messageWindowState() = 0;
    virtual void closeMessageWindow() = 0;
    // Answer word of the window: 1 or more answered, 0 while waiting, -1 before any prompt.
    virtual std::int32_t messageAnswer() = 0;

    virtual std::int32_t partyCharacter(int index) = 0;
    virtual std::int32_t playType() = 0;
    virtual bool japanese() = 0;
};

class LEventSequences {
public:
    explicit LEventSequences(LEventHost& host) : host_(host) {}

    void start(const LEventSequence* sequence, const std::array<std::int32_t, 4>& args);
    void step();
    void end(std::int32_t result, bool idleReset);
    bool running() const { return running_; }
    std::int32_t lastResult() const { return result_; }

    std::int32_t evaluate(std::uint32_t word) const;
    void setVariable(std::uint32_t word, std::int32_t value);
    std::int32_t variable(int index) const { return variables_.at(index); }
    std::uint16_t currentIndex() const { return index_; }
    // Adds the flow (position, waits, variables, result); the table by its length, as peers
    // run the same tables at different addresses.
    void hashState(LStateHasher& h) const;

private:
    bool execute();
    void findLabel(std::uint32_t label);
    bool runFlow(const LEventInstruction& in, const LEventArgs& a);
    bool runEffect(const LEventInstruction& in, const LEventArgs& a);
    bool runMessage(std::uint32_t op, const LEventArgs& a);

    LEventHost& host_;
    std::span<const LEventInstruction> table_;
    std::uint16_t index_ = 0;
    bool waitMessage_ = false;
    std::array<std::int32_t, 4> args_{};
    ObjectHandle waitObject_ = 0;
    std::uint16_t waitCounter_ = 0;
    std::uint16_t delay_ = 0;
    bool running_ = false;
    bool ownsPortraits_ = false;
    std::int32_t result_ = 0;
    std::array<std::int32_t, kEventVariableCount> variables_{};
};
