/*
 * Gathers the characters of the mode, movie, camera and event tables into one string, which
 * messageFontCharacters adds to its set.
 */
#include "tools/samplegen/fixed_texts.h"

#include "game/app/app_tables.h"
#include "game/app/game_mode_table.h"
#include "game/app/movie_table.h"
#include "game/events/event_texts.h"

std::u16string gameFixedTexts() {
    std::u16string all;
    for (const LGameModeRow& row : kGameModeTable) {
        // Either name may be null, which must not be appended.
        if (row.japaneseName) all += row.japaneseName;
        if (row.englishName) all += row.englishName;
    }
    for (const LMovieRow& row : kMovieTable)
        if (row.description) all += row.description;
    for (const LCameraPreset& preset : kCameraPresetTable)
        if (preset.name) all += preset.name;
    // Event texts, without their control characters.
    for (std::uint32_t id = 0; const char16_t* text = eventTextById(id); ++id)
        for (; *text; ++text)
            if (*text >= u' ') all += *text;
    all += u"\u25BC";  // the event message window's cursor
    // Repeats are left in; messageFontCharacters sorts and removes them.
    return all;
}
