#include "game/actions/common_actions.h"
#include "game/actions/handler_rows.h"
#include "game/enemies/maou.h"
#include "game/objects/character.h"

namespace {

constexpr float kMaou1LaneFrames = 2.0f;

constexpr LCharaTypeOps kMaou1Ops = {{commonCharacterProcess, maou1_dispatchAction,
                                      mapCharacterInput, checkLockOnDrop, emptyOperation,
                                      emptyOperation, emptyOperation, emptyOperation, maou1_think}};

}  // namespace

void maou1_init(LCharacter& c) {
    typeSetUp(c, kMaou1Ops, kMaou1TypeId, kMaou1LaneFrames);
}

// Only the common actions the scenes start.
bool maou1_dispatchAction(LCharacter& c) {
    return commonActionHandler(c);
}

// The scene figure looks its target up and does nothing with it.
bool maou1_think(LCharacter& c) {
    (void)asCharacter(lookupObject(c.ai.aiTarget));
    return false;
}

LCharaTypeRow maou1TypeRow() {
    return {kMaou1TypeId, "maou1EV1", &kMaou1Ops, {}, {}, maou1_init, nullptr};
}
