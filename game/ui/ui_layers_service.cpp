/*
 * Connects the application's user-interface calls to the layer, behaviour and notice code. The
 * step and frame methods forward to the matching passes and do not call each other, so the caller
 * sets their order.
 */
#include "game/ui/ui_layers_service.h"

#include "game/app/game_app.h"
#include "game/ui/image_layer.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/node_behavior.h"

// The fallback skin is kept in a local and not stored in skin_, so a later call asks the
// application again unless a skin was set.
void LUiLayersService::createNoticeLayers() {
    RRef<LAnimeData> skin = skin_;
    if (!skin)
        if (app_) skin = app_->getAnimeData(0);
    notice_.create(skin);
    popups_.setSkin(skin);
}

void LUiLayersService::releaseNoticeLayers() {
    popups_.clear();
    popups_.setSkin(nullptr);
    notice_.release();
}

void LUiLayersService::deleteBehaviours() {
    deleteAllNodeBehaviors();
    deleteAllLayerBehaviors();
}

void LUiLayersService::addMovieTextureBehaviour(const RRef<RRefCounted>& layer) {
    // The cast gives null for a null reference or another type, and then no behaviour is added.
    if (auto* image = dynamic_cast<LImageLayer*>(layer.get())) {
        addLayerBehavior(std::make_unique<LLayerBehavior_movieTexture>(RRef<LImageLayer>(image)));
    }
}

void LUiLayersService::addMovieNodeBehaviour(const RRef<RRefCounted>& node) {
    if (auto* sceneNode = dynamic_cast<RNode*>(node.get())) {
        addNodeBehavior(std::make_unique<LNodeBehavior_movieTexture>(RRef<RNode>(sceneNode)));
    }
}

RRef<RRefCounted> LUiLayersService::createImageLayer(std::int16_t screenId, int priority,
                                                     const RRef<RTexture>& texture, float scaleX,
                                                     float scaleY) {
    RRef<LImageLayer> layer(new LImageLayer(screenId, priority));
    if (!layer) return nullptr;
    layer->setTexture(texture);
    layer->setPosition(0.0f, 0.0f, 0.0f);
    layer->setScale(scaleX, scaleY);
    return layer;
}

void LUiLayersService::nodeBehaviourStep() {
    stepNodeBehaviors();
}
void LUiLayersService::layerBehaviourStep() {
    stepLayerBehaviors();
}
// The leading :: in the call is needed: the plain name would find this member and recurse without
// end.
void LUiLayersService::stepAllLayers() {
    ::stepAllLayers();
}
void LUiLayersService::nodeBehaviourFrame() {
    animateNodeBehaviors();
}
void LUiLayersService::layerBehaviourFrame() {
    animateLayerBehaviors();
}
void LUiLayersService::animateLayers(float dt) {
    animateAllLayers(dt);
}
