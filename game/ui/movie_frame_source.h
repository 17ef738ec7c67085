// What the movie-texture behaviours need of the movie player: whether a movie plays, the
// texture of its current frame, and the application's flag that keeps the 3D world from being
// drawn while a movie plays into a layer. The movie front end installs its implementation;
// without one no movie plays. Main thread only.
#pragma once

#include "engine/graphics/texture.h"

class LMovieFrameSource {
public:
    virtual ~LMovieFrameSource() = default;
    virtual bool isMoviePlaying() const = 0;
    // Null while no frame has been decoded.
    virtual RRef<RTexture> movieTexture() const = 0;
    // The movie shown on a layer has gone: the 3D world may be drawn again.
    virtual void clearWorldHiddenForMovie() = 0;
};

// Borrowed until it is replaced; null removes it.
void setMovieFrameSource(LMovieFrameSource* source);
LMovieFrameSource* movieFrameSource();
