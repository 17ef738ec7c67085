// What event sequences do to the stage camera (opcodes 39..47): its preset, its target, and the
// eye, look-at height and field of view in centi-units and degrees. Main thread only.
#pragma once

#include "game/events/event_sequence.h"
#include "game/objects/object_handle.h"

class LStageCamera;

// target is the named object a0 resolves to (opcode 40); other opcodes do nothing.
void runEventCameraOp(LStageCamera& camera, int op, const LEventArgs& a, ObjectHandle target);

// The scroll range a sequence narrowed (opcode 52) and gives back (opcode 53).
struct LEventScrollSave {
    bool saved = false;
    float scrollLeft = 0, scrollRight = 0, leftWall = 0, rightWall = 0;
};

// Opcodes 52 and 53; other opcodes do nothing.
void runEventScrollOp(LEventScrollSave& save, int op, const LEventArgs& a);
