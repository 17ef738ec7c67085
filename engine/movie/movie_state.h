// The movie front end: the one movie that can play at a time, how it starts, how the player
// skips it and how playback ends. playMovie sets a movie up; the caller then starts it
// (startMoviePlayback on the player, playing = true, drawnFrames = 0, the skip buttons). While
// a movie is set up the frame loop calls updateMovie once per fixed step (after the input) and
// advanceMovie once per drawn frame (before drawing). Once the movie is over, skipped or
// stopped, its texture stays with the last picture for the drawn frame that finds the end and
// three more, then everything is freed. Main thread only.
//
//   if (playMovie(u"/movie/op.webm", kMovieConfirmSkip, HEAP_SECRET)) {
//       MovieState* movie = movieState();
//       movie->player.startMoviePlayback(volume);
//       movie->skipButtons = KEY_START;
//       movie->playing = true;
//   }
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/input/key_bits.h"
#include "engine/graphics/texture.h"
#include "engine/movie/movie_player.h"

// playMovie's flag: a skip needs a second press within the confirmation window.
constexpr std::uint32_t kMovieConfirmSkip = 2;
// Fixed steps in which a second press skips.
constexpr int kMovieConfirmSteps = 30;
// Drawn frames the last picture stays after the end.
constexpr int kMovieEndFrames = 3;

struct MovieState {
    bool ending = false;   // the movie is over and the end countdown runs
    int endCountdown = 0;  // drawn frames left before stopMovie
    std::u16string path;   // full path of the movie file
    bool playing = false;
    bool stopping = false;      // skipped or stopped: the sound fades out, the picture is frozen
    int width = 0, height = 0;  // px
    int drawnFrames = 0;        // since playback started
    KeyBits skipButtons = 0;    // 0: the movie cannot be skipped
    int skipPort = 0;
    bool confirmSkip = false;
    int confirmWindow = 0;  // fixed steps left for the second press
    MoviePlayer player;
};

// The movie set up, or null.
MovieState* movieState();

// A fresh movie state with an idle player (any old one is destroyed first).
bool createMoviePlayer();
void destroyMoviePlayer();

// Tears down any movie there was, then sets up the file under the data root and opens it with
// the heap of heapIndex for its bytes and audio. False (and no movie state) when the file is
// missing or cannot be opened.
bool playMovie(std::u16string_view path, std::uint32_t flags, int heapIndex);
// Stops the movie at once (its sound fading over 100 ms) and frees it; nothing without one.
void stopMovie();
// Ends a playing movie early: its sound fades out over 100 ms and advanceMovie ends it.
void skipMovie();
// The frame texture, or null without a movie.
RRef<RTexture> getMovieTexture();
// Per fixed step: the confirmation window and the skip buttons.
void updateMovie();
// Per drawn frame: the next picture, or the end countdown.
void advanceMovie();
