#include "game/actions/common_actions.h"
#include "game/actions/handler_rows.h"
#include "game/enemies/maou.h"
#include "game/objects/character.h"

namespace {

constexpr float kLaneFrames = 2.0f;

constexpr LCharaTypeOps kOps = {{commonCharacterProcess, maou1_dispatchAction, mapCharacterInput,
                                 checkLockOnDrop, emptyOperation, emptyOperation, emptyOperation,
                                 emptyOperation, maou1_think}};

}  // namespace

void maou1_init(LCharacter& c) {
    typeSetUp(c, kOps, kMaou1TypeId, kLaneFrames);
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
    return {kMaou1TypeId, "maou1EV1", &kOps, {}, {}, maou1_init, nullptr};
}
