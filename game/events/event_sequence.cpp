/*
 * Runs the instruction tables of event sequences in bounded slices. start() loads a table; step()
 * first lets pending waits run out, then executes instructions until one yields, the sequence ends
 * or the cap is reached. An instruction's words are evaluated up front, then runFlow changes the
 * interpreter's own index, variables and waits, or runEffect hands the work to the host. A true
 * return from either stops this step, a false one goes on to the next instruction. end() gives
 * back the HUD panels and portrait layers that start() took.
 */
#include "game/events/event_sequence.h"

namespace {

// Both the fallback and the upper bound of an object wait, in steps.
constexpr int kObjectWaitDefault = 300;

LEventArgs evaluateAll(const LEventSequences& seq, const LEventInstruction& in) {
    LEventArgs a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = seq.evaluate(in.a[i]);
    return a;
}

// Sums and differences of the 32-bit words wrap around, as the words do.
std::int32_t wrapped(std::uint32_t word) {
    // The sum is formed unsigned, where overflow is defined, then turned back: 0x7FFFFFFF plus 1
    // becomes -2147483648.
    return static_cast<std::int32_t>(word);
}

}  // namespace

// Runs no instruction itself. Position and waits are reset, but variables_ and result_ keep what
// the previous sequence left. A null sequence gives an empty table, which the next step ends with
// result 0.
void LEventSequences::start(const LEventSequence* sequence,
                            const std::array<std::int32_t, 4>& args) {
    table_ = sequence ? sequence->instructions : std::span<const LEventInstruction>{};
    index_ = 0;
    waitMessage_ = false;
    args_ = args;
    waitObject_ = 0;
    waitCounter_ = 0;
    delay_ = 0;
    running_ = true;
    host_.forgetScrollSave();
    // A sequence started over a running one keeps the duty to release what the first made.
    if (host_.createPortraitLayers()) ownsPortraits_ = true;
    host_.setHudPanelsShown(false);
}

// Does not test running_, so a call with no sequence active still shows the panels and closes an
// open window.
void LEventSequences::end(std::int32_t result, bool idleReset) {
    result_ = result;
    running_ = false;
    host_.setHudPanelsShown(true);
    if (idleReset) host_.idleAllStageCharacters();
    if (ownsPortraits_) host_.releasePortraitLayers();
    ownsPortraits_ = false;
    if (host_.messageWindowOpen()) host_.closeMessageWindow();
}

void LEventSequences::step() {
    if (!running_) return;
    // The last count still uses up its step: a delay of 2 skips two steps and the third runs on.
    if (delay_ > 0) {
        --delay_;
        return;
    }
    if (waitObject_ != 0 && host_.objectExists(waitObject_)) {
        // The wait ends when the object is gone or the counter runs out, whichever is first. From
        // 3, two steps return here and the third goes on.
        if (--waitCounter_ > 0) return;
    }
    waitObject_ = 0;
    if (waitMessage_) {
        if (host_.messageWindowState() > 1) return;
        waitMessage_ = false;
    }
    for (int count = 0; count < kEventStepInstructionCap; ++count) {
        // running_ is tested too, for a host call that ends the sequence while execute() returns
        // false.
        if (execute() || !running_) return;
    }
    end(0, true);  // a table that never yields
}

// Word 0x80000003 reads variables_[2] and 0x80000012 reads args_[1]; a word outside the special
// ones stands for itself as a signed number, so 0xFFFFFFFF is -1.
std::int32_t LEventSequences::evaluate(std::uint32_t word) const {
    if (word >= kEventWordVariable1 && word < kEventWordVariable1 + kEventVariableCount)
        return variables_[word - kEventWordVariable1];
    if (word >= kEventWordStartArg1 && word < kEventWordStartArg1 + 4)
        return args_[word - kEventWordStartArg1];
    switch (word) {
        case kEventWordAnswer:
            return host_.messageAnswer();
        case kEventWordPartyFirst:
            return host_.partyCharacter(0);
        case kEventWordPartySecond:
            return host_.partyCharacter(1);
        case kEventWordPlayType:
            return host_.playType();
        case kEventWordLanguage:
            return host_.japanese() ? 1 : 0;
        default:
            return static_cast<std::int32_t>(word);
    }
}

void LEventSequences::setVariable(std::uint32_t word, std::int32_t value) {
    if (word >= kEventWordVariable1 && word < kEventWordVariable1 + kEventVariableCount)
        variables_[word - kEventWordVariable1] = value;
}

// Searches from the top, so jumps can go backward and the first of two equal labels wins. The
// search stops at the first end instruction: a jump to an unknown label lands there and finishes
// the sequence with that instruction's result.
void LEventSequences::findLabel(std::uint32_t label) {
    for (std::size_t i = 0; i < table_.size(); ++i) {
        const LEventInstruction& in = table_[i];
        if ((in.op == kEventOpLabel && in.a[0] == label) || in.op == kEventOpEnd) {
            index_ = static_cast<std::uint16_t>(i);
            return;
        }
    }
    index_ = static_cast<std::uint16_t>(table_.size());  // no end either: the sequence ends
}

bool LEventSequences::execute() {
    if (index_ >= table_.size()) {
        end(0, true);  // a table without its end instruction
        return true;
    }
    // The index moves on before the instruction runs, so that a jump can overwrite it.
    const LEventInstruction& in = table_[index_++];
    const LEventArgs a = evaluateAll(*this, in);
    // Opcode 17 lies inside the character range 12 to 38 of runEffect, so it has to be picked out
    // here.
    if (in.op <= 11 || in.op == 17) return runFlow(in, a);
    return runEffect(in, a);
}

bool LEventSequences::runFlow(const LEventInstruction& in, const LEventArgs& a) {
    // A jump's target is an argument like any other: a variable can hold it.
    const auto label = static_cast<std::uint32_t>(a[2]);
    switch (in.op) {
        case 1:
            findLabel(static_cast<std::uint32_t>(a[0]));
            return false;
        case 2:
            if (a[0] == a[1]) findLabel(label);
            return false;
        case 3:
            if (a[0] != a[1]) findLabel(label);
            return false;
        case 4:
            if (a[0] < a[1]) findLabel(label);
            return false;
        case 5:
            if (a[0] > a[1]) findLabel(label);
            return false;
        case 6:
            if (a[0] <= a[1]) findLabel(label);
            return false;
        case 7:
            if (a[0] >= a[1]) findLabel(label);
            return false;
        case 8:
            setVariable(in.a[0], a[1]);
            return false;
        case 9:
            // in.a[0] is the raw word naming the variable, a[0] its present value: with variable 1
            // at 7, {9, {0x80000001, 5}} stores 12.
            setVariable(in.a[0], wrapped(std::uint32_t(a[0]) + std::uint32_t(a[1])));
            return false;
        case 10:
            setVariable(in.a[0], wrapped(std::uint32_t(a[0]) - std::uint32_t(a[1])));
            return false;
        case 11:
            // Clamped because the counter has 16 bits: 70000 becomes 65535 instead of wrapping to
            // 4464.
            delay_ = static_cast<std::uint16_t>(a[0] < 0 ? 0 : a[0] > 0xFFFF ? 0xFFFF : a[0]);
            return true;
        case 17: {
            // A handle of 0 means no wait to step(), so the instruction then costs only this
            // yield.
            waitObject_ = host_.namedObject(a[0]);
            const bool outOfRange = a[1] <= 0 || a[1] > kObjectWaitDefault;
            waitCounter_ = static_cast<std::uint16_t>(outOfRange ? kObjectWaitDefault : a[1]);
            return true;
        }
        default:
            return false;  // 0: a label
    }
}

bool LEventSequences::runEffect(const LEventInstruction& in, const LEventArgs& a) {
    const std::uint32_t op = in.op;
    if (op >= 12 && op <= 38) {
        // A slot without a live character skips the instruction, and the sequence goes on.
        if (const ObjectHandle chara = host_.eventCharacter(a[0])) host_.characterOp(op, chara, a);
        return false;
    }
    if (op >= 39 && op <= 47) {
        host_.cameraOp(op, a);
        return false;
    }
    if (op >= 48 && op <= 53) {
        host_.screenOp(op, a);
        return false;
    }
    if (op >= 54 && op <= 69) return runMessage(op, a);
    // Must come before the 70 to 80 range, which would pass 75 to progressOp and leave the
    // variable unwritten.
    if (op == 75) {
        setVariable(in.a[0], host_.medalFlag(a[1]) ? 1 : 0);
        return false;
    }
    if (op == kEventOpEnd) {
        end(a[0], true);
        return true;
    }
    if (op >= 70 && op <= 80) {
        host_.progressOp(op, a);
        // 70 to 74 yield; 76 to 80 let the next instruction run in the same step.
        return op <= 74;
    }
    return false;  // an opcode outside the table does nothing
}

bool LEventSequences::runMessage(std::uint32_t op, const LEventArgs& a) {
    const bool ja = host_.japanese();
    switch (op) {
        case 54:
            host_.showPortrait(a[0], a[1], a[2]);
            return false;
        case 55:
            host_.setPortraitExpression(a[0], a[1]);
            return false;
        case 56:
            host_.movePortrait(a[0], a[1]);
            return false;
        case 57:
            host_.hidePortrait(a[0]);
            return false;
        case 58:
            host_.hideAllPortraits();
            return false;
        case 59:
            host_.openMessage(nullptr, host_.eventText(ja ? a[0] : a[1]));
            return false;
        case 60:
            host_.openMessage(host_.eventText(ja ? a[0] : a[1]), host_.eventText(ja ? a[2] : a[3]));
            return false;
        case 61:
            // The yield is needed because step() looks at waitMessage_ only before it runs
            // instructions.
            waitMessage_ = true;
            return true;
        case 62:
            if (host_.messageWindowOpen()) host_.closeMessageWindow();
            return false;
        case 64:
            host_.playMusic(a[0]);
            return true;
        case 65:
            host_.fadeOutMusic(30);
            return true;
        case 66:
            host_.playSoundEffect(a[0]);
            return false;
        case 67:
            host_.stopSoundEffect(a[0]);
            return false;
        case 68:
            host_.playNarration(a[0]);
            return true;
        case 69:
            host_.stopNarration();
            return true;
        default:
            return false;  // 63
    }
}
