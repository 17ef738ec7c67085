#include "game/objects/display_node.h"

namespace {

LNoPresentation gNoPresentation;
LObjectPresentation* gPresentation = nullptr;

}  // namespace

LObjectPresentation& objectPresentation() {
    return gPresentation ? *gPresentation : gNoPresentation;
}

void setObjectPresentation(LObjectPresentation* presentation) {
    gPresentation = presentation;
}
