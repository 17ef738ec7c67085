// Movies by the movie table's id, as modes, sub-modes and event sequences ask for them: the
// game sound starts the file and the user-interface layers show it on the targets given, or
// over display 0 (400 x 240) when there are none, which also holds the modes until the movie
// ends (the full-screen movie flag of movie_glue.h). Main thread only.
//
//   playMovieById(sound, ui, LMovieTargets{}, movieId, skipButtons);
#pragma once

#include <cstdint>

#include "game/app/game_sound.h"

class LUiSystem;

// False for an id outside the table, a row without a file or a movie that cannot start.
bool playMovieById(LGameSound& sound, LUiSystem& ui, const LMovieTargets& targets, int movieId,
                   std::uint32_t skipButtons);
