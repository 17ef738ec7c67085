// The application's movie glue over the movie front end: starting a movie file with its skip
// buttons and volume, and the full-screen movie flag, set while a movie plays without a
// texture target (the application then updates no mode and draws no 3D world). The movie
// texture behaviour clears the flag when the movie ends; the flag also reads false once no
// movie is set up any more. Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/input/key_bits.h"
#include "engine/graphics/texture.h"

// playMovie's heap for the movie file and its decoded audio.
constexpr int kMovieHeap = 15;

// Sets the file under the data root up and starts it: skippable by skipButtons on port 0
// (with a confirming second press when confirmSkip), its sound at volume. False, with no movie
// left set up, when it cannot start.
bool startMovieFile(std::u16string_view path, KeyBits skipButtons, bool confirmSkip, float volume);
bool isMovieSetUpAndPlaying();
// The texture holding the movie's current picture; null without a movie.
RRef<RTexture> movieFrameTexture();

bool isFullScreenMovie();
void setFullScreenMovie(bool fullScreen);
