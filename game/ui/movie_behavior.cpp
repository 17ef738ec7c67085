/*
 * Shows a playing movie on an image layer by handing its sprite the current frame on each run. The
 * frames come from one globally installed, borrowed source, which must stay alive until it is
 * replaced or removed.
 */
#include "engine/graphics/gl_info.h"
#include "engine/graphics/render_context.h"
#include "game/ui/image_layer.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/movie_frame_source.h"

namespace {
LMovieFrameSource* g_movieSource = nullptr;
}

void setMovieFrameSource(LMovieFrameSource* source) {
    g_movieSource = source;
}
LMovieFrameSource* movieFrameSource() {
    return g_movieSource;
}

LLayerBehavior_movieTexture::LLayerBehavior_movieTexture(const RRef<LImageLayer>& layer)
    : LLayerBehavior(layer), imageLayer_(layer) {
    RRenderContext* context = RRenderContext::instance();
    if (!imageLayer_ || !context || !glInfo().atLeast20 || !context->shadersEnabled()) return;
    const RRef<RSprite>& sprite = imageLayer_->sprite();
    sprite->setMaterialMode(MATERIAL_YUV_TO_RGB);
    sprite->setTextureAt(1, nullptr);
    sprite->setTextureAt(2, nullptr);
}

LLayerBehavior_movieTexture::~LLayerBehavior_movieTexture() {
    imageLayer_ = nullptr;
    // Done here so that the world is released however the behaviour ends, not just when the movie
    // stops.
    if (g_movieSource) g_movieSource->clearWorldHiddenForMovie();
}

bool LLayerBehavior_movieTexture::run(LLayer&) {
    if (!g_movieSource || !g_movieSource->isMoviePlaying()) return true;
    // Without a decoded frame the layer keeps its present texture.
    if (RRef<RTexture> frame = g_movieSource->movieTexture()) imageLayer_->setTexture(frame);
    return false;
}
