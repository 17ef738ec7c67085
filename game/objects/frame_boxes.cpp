/*
 * Empties the shared boxes by count alone; old box data stays in the arrays.
 */
#include "game/objects/frame_boxes.h"

#include "game/objects/stage_world.h"

void clearFrameBoxLists() {
    FrameBoxLists& boxes = stageWorld().frameBoxes;
    for (FrameBoxList& list : boxes.lists) list.count = 0;
    boxes.attack.fill(0);
    boxes.attackOn = false;
}
