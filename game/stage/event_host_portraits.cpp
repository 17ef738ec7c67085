// The portrait operations of the stage's event host, apart from the objects' headers (the
// interface layers have a vector type of their own).
#include "game/stage/event_host_stage.h"
#include "game/ui/bustup_layer.h"

namespace {
constexpr float kPortraitDepthBase = 0.0f, kPortraitDepthStep = 0.3f;
}  // namespace

void LEventHost_stage::showPortrait(int slot, int picture, int expression) {
    setBustup(slot, picture, expression);
}
void LEventHost_stage::setPortraitExpression(int slot, int expression) {
    setBustupExpression(slot, expression);
}
void LEventHost_stage::movePortrait(int slot, int entry) {
    setBustupPosition(slot, entry);
}
void LEventHost_stage::hidePortrait(int slot) {
    hideBustup(slot);
}
void LEventHost_stage::hideAllPortraits() {
    hideAllBustups();
}

bool LEventHost_stage::createPortraitLayers() {
    if (bustupLayersExist()) return false;
    createBustupLayers(kPortraitDepthBase, kPortraitDepthStep);
    return true;
}

void LEventHost_stage::releasePortraitLayers() {
    releaseBustupLayers();
}
