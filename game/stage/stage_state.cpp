/*
 * Clears, hashes and looks up the stage's part of the world. stageState() creates the part when it
 * is absent and findStageState() does not; the player-slot writer uses the first and the reader
 * the second, so reading a slot never creates anything. The hash takes its values in a fixed
 * order, so peers can compare results only if they add the same fields in the same sequence.
 */
#include "game/stage/stage_state.h"

#include <cstring>
#include <typeinfo>

#include "game/objects/state_hasher.h"

namespace {

void hashText(LStateHasher& h, const char* text) {
    for (std::size_t i = 0, n = std::strlen(text); i < n; ++i) h.add(std::uint64_t(text[i]));
}

void hashField(LStateHasher& h, const LStageField& f) {
    for (float v : {f.ground, f.ceiling, f.backWall, f.frontWall, f.leftWall, f.rightWall,
                    f.scrollLeft, f.scrollRight, f.spareA, f.spareB, f.characterLight.r,
                    f.characterLight.g, f.characterLight.b, f.characterLight.a})
        h.add(v);
    h.add(std::uint64_t(f.lightMode));
    h.add(std::uint64_t(f.lanes.count));
    h.add(f.lanes.spacing);
    for (float depth : f.lanes.depths) h.add(depth);
    for (const LObstacleRange& range : f.lanes.blocked) {
        h.add(range.first);
        h.add(range.last);
    }
    for (float v : f.fixedValues) h.add(v);
    // Both values share one word with areaReady at bit 8, so they stay distinct as long as
    // blockHead is below 256.
    h.add(std::uint64_t(f.blockHead) | std::uint64_t(f.areaReady) << 8);
    for (const LStageBlock& block : f.blocks) {
        h.add(block.centre);
        h.add(block.halfSize);
        h.add(block.motion);
        h.add(std::uint64_t(block.next));
    }
}

}  // namespace

void LStageState::reset() {
    groups = LStageGroups{};
    commands.clear();
    lock = 0;
    slots = LStageSlotTable{};
    playerCharacters.fill(0);
    // The camera was constructed with this generator, so it is reseeded in place.
    shakeRandom.seed(0);
    camera.reset();
    field = LStageField{};
    ranking = LVersusRanking{};
    rules = LStageRuleState{};
    input = LStepInput{};
}

void LStageState::hash(LStateHasher& h) const {
    hashField(h, field);
    groups.hash(h);
    h.add(std::uint64_t(commands.size()));
    // Of each command only the type name and the done flag are added here, in queue order; other
    // data a command carries does not reach the hash.
    commands.forEach([&h](const LCmd& command) {
        hashText(h, typeid(command).name());
        h.add(std::uint64_t(command.isDone()));
    });
    h.add(std::uint64_t(std::uint32_t(lock)));
    slots.hash(h);
    for (ObjectHandle character : playerCharacters) h.add(std::uint64_t(character));
    for (int team : ranking.teams) h.add(std::uint64_t(std::uint32_t(team)));
    h.add(std::uint64_t(std::uint32_t(ranking.count)));
    rules.hash(h);
    // The record's step number stays out: it counts the steps this machine ran, the waits for a
    // sync point included, which differ between machines; nothing in a step reads it.
    for (const CharaPad& pad : input.pads) {
        // held fills the low 32 bits and pressed the high 32: held 1 with pressed 2 adds
        // 0x200000001.
        h.add(std::uint64_t(pad.held) | std::uint64_t(pad.pressed) << 32);
        h.add(std::uint64_t(pad.released));
    }
    h.add(std::uint64_t(events != nullptr));
    if (events) {
        events->sequences().hashState(h);
        events->messageWindow().hashState(h);
    }
}

LStageState& stageState() {
    LStageWorld& world = stageWorld();
    if (!world.stagePart()) world.adoptStagePart(std::make_unique<LStageState>());
    // The cast is unchecked and relies on the world's stage part being an LStageState, the type
    // adopted above.
    return static_cast<LStageState&>(*world.stagePart());
}

LStageState* findStageState() {
    if (!hasStageWorld()) return nullptr;
    return static_cast<LStageState*>(stageWorld().stagePart());
}

ObjectHandle playerSlotCharacter(int slot) {
    const LStageState* state = findStageState();
    if (!state || slot < 0 || slot >= kStageSlotCount) return 0;
    return state->playerCharacters[std::size_t(slot)];
}

void setPlayerSlotCharacter(int slot, ObjectHandle character) {
    // The range check comes before stageState(), so an ignored slot does not create a stage part.
    if (slot < 0 || slot >= kStageSlotCount) return;
    stageState().playerCharacters[std::size_t(slot)] = character;
}
