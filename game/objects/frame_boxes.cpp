#include "game/objects/frame_boxes.h"

namespace {

FrameBoxLists gBoxes;

}  // namespace

FrameBoxLists& frameBoxes() {
    return gBoxes;
}

void clearFrameBoxLists() {
    for (FrameBoxList& list : gBoxes.lists) list.count = 0;
    gBoxes.attack.fill(0);
    gBoxes.attackOn = false;
}
