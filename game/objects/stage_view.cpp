#include "game/objects/stage_view.h"

#include "game/objects/command_input.h"

namespace {

LStageView gDefaultView;
LStageView* gView = nullptr;

}  // namespace

bool LStageView::probeGround(float x, float y, float& z, float& groundY) const {
    if (y > 0) return false;
    groundY = 0;
    return true;
}

void LStageView::slotInput(int slot, CharaPad& out) const {
    out = {};
}

LStageView& stageView() {
    return gView ? *gView : gDefaultView;
}

void setStageView(LStageView* view) {
    gView = view;
}

bool stageIsRunning() {
    return gView != nullptr;
}
