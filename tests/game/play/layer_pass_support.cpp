/*
 * Steps all layers before animating them by 1.0, and reads a portrait's frame only once its rani
 * exists.
 */
#include "layer_pass_support.h"

#include "game/ui/bustup_layer.h"
#include "game/ui/layer.h"

void runLayerPasses() {
    stepAllLayers();
    animateAllLayers(1.0f);
}

std::uint16_t portraitShownFrame(int slot) {
    const LBustupLayer* layer = bustupLayer(slot);
    return layer && layer->rani() ? layer->shownFrame() : 0xFFFF;
}
