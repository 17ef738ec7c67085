// The game's movies by id: the id's name, a Japanese description and the file (none for the
// rows that have no movie).
#pragma once

#include <array>

struct LMovieRow {
    const char16_t* id;
    const char16_t* description;
    const char16_t* path;  // null: no file
};
constexpr int kMovieCount = 15;
extern const std::array<LMovieRow, kMovieCount> kMovieTable;

// The movie's file, or null for an id outside the table or a row without one.
const char16_t* moviePath(int movieId);
