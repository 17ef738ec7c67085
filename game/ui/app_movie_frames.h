// The movie-texture behaviours' frame source over the application's movie glue: the movie
// plays while the front end's movie is playing, its frames are the front end's texture, and a
// movie layer that goes clears the full-screen movie flag. The program installs one for the
// application's run (setMovieFrameSource). Main thread only.
#pragma once

#include "game/ui/movie_frame_source.h"

class LAppMovieFrames final : public LMovieFrameSource {
public:
    bool isMoviePlaying() const override;
    RRef<RTexture> movieTexture() const override;
    void clearWorldHiddenForMovie() override;
};
