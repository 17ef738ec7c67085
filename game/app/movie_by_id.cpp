/*
 * Starts a movie through the game sound, then attaches its picture to the given targets or to an
 * image layer made for it. The start has to come first, because the layer's scale is worked out
 * from the movie state of the movie just set up.
 */
#include "game/app/movie_by_id.h"

#include "engine/movie/movie_state.h"
#include "game/app/movie_glue.h"
#include "game/app/movie_table.h"
#include "game/app/ui_system.h"

namespace {
constexpr std::int16_t kMovieScreen = 0;
constexpr int kMovieLayerPriority = 1;

// Without targets the movie covers display 0 (400 x 240) and the game's modes wait for it.
void showMovieOn(LUiSystem& ui, const LMovieTargets& targets) {
    // Both targets may be set, and then each gets its own behaviour.
    if (targets.layer) ui.addMovieTextureBehaviour(targets.layer);
    if (targets.node) ui.addMovieNodeBehaviour(targets.node);
    if (targets.layer || targets.node) return;
    const MovieState* movie = movieState();
    const bool sized = movie && movie->width > 0 && movie->height > 0;
    // Each axis is scaled by itself: 800 x 480 gives 0.5 and 0.5, while 800 x 600 gives 0.5 and
    // 0.4, so the picture fills the display and may be stretched. A missing or zero size keeps 1
    // and avoids a division by zero.
    const float scaleX = sized ? 400.0f / float(movie->width) : 1.0f;
    const float scaleY = sized ? 240.0f / float(movie->height) : 1.0f;
    RRef<RRefCounted> layer =
        ui.createImageLayer(kMovieScreen, kMovieLayerPriority, getMovieTexture(), scaleX, scaleY);
    setFullScreenMovie(true);
    if (layer) ui.addMovieTextureBehaviour(layer);
}
}  // namespace

bool playMovieById(LGameSound& sound, LUiSystem& ui, const LMovieTargets& targets, int movieId,
                   std::uint32_t skipButtons) {
    const char16_t* path = moviePath(movieId);
    if (!path || !sound.startMovie(path, skipButtons, targets)) return false;
    showMovieOn(ui, targets);
    return true;
}
