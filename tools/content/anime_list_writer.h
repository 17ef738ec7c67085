// Writer of anime list documents: numbered animes whose frames cut rectangles out of the
// listed textures, in rson text (".json") or binary form.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/pack_value.h"

struct AnimeListFrame {
    int texture = 0, x = 0, y = 0, width = 0, height = 0, extra = 0;
};

struct AnimeListSpec {
    std::vector<std::u16string> textures;  // file names relative to the document's folder
    std::vector<std::vector<AnimeListFrame>> animes;
    std::vector<std::u16string> animeNames;  // one per anime when given
};

PackValue animeListDocument(const AnimeListSpec& spec);
std::string writeAnimeListText(const AnimeListSpec& spec);
std::vector<std::uint8_t> writeAnimeListBinary(const AnimeListSpec& spec);
