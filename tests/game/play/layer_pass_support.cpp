#include "layer_pass_support.h"

#include "game/ui/layer.h"

void runLayerPasses() {
    stepAllLayers();
    animateAllLayers(1.0f);
}
