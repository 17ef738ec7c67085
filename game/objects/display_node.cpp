/*
 * Keeps one presentation pointer without owning it, so the installer must keep the object alive;
 * while it is null a shared silent one answers.
 */
#include "game/objects/display_node.h"

namespace {

LNoPresentation gNoPresentation;
LObjectPresentation* gPresentation = nullptr;

}  // namespace

LObjectPresentation& objectPresentation() {
    return gPresentation ? *gPresentation : gNoPresentation;
}

LObjectPresentation* installedObjectPresentation() {
    return gPresentation;
}

void setObjectPresentation(LObjectPresentation* presentation) {
    gPresentation = presentation;
}
