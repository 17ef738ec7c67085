#include "game/objects/stage_view.h"

#include "game/objects/command_input.h"
#include "game/objects/stage_world.h"

bool LStageView::probeGround(float x, float y, float& z, float& groundY) const {
    if (y > 0) return false;
    groundY = 0;
    return true;
}

void LStageView::slotInput(int slot, CharaPad& out) const {
    out = {};
}

LStageView& stageView() {
    return stageWorld().view();
}

void setStageView(LStageView* view) {
    stageWorld().setView(view);
}

bool stageIsRunning() {
    return stageWorld().hasView();
}
