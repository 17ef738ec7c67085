#include "game/objects/frame_boxes.h"

#include "game/objects/stage_world.h"

FrameBoxLists& frameBoxes() {
    return stageWorld().frameBoxes;
}

void clearFrameBoxLists() {
    FrameBoxLists& boxes = frameBoxes();
    for (FrameBoxList& list : boxes.lists) list.count = 0;
    boxes.attack.fill(0);
    boxes.attackOn = false;
}
