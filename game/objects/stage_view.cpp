#include "game/objects/stage_view.h"

namespace {

LStageView gDefaultView;
LStageView* gView = nullptr;

}  // namespace

bool LStageView::probeGround(float x, float y, float& z, float& groundY) const {
    if (y > 0) return false;
    groundY = 0;
    return true;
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
