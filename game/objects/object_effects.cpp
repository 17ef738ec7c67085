#include "game/objects/object_effects.h"

namespace {

LObjectEffectsStandIn gStandIn;
LObjectEffects* gEffects = nullptr;

}  // namespace

LObjectEffects& objectEffects() {
    return gEffects ? *gEffects : gStandIn;
}

void setObjectEffects(LObjectEffects* effects) {
    gEffects = effects;
}
