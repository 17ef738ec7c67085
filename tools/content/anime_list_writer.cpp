/*
 * Turns an anime list description into one document tree, which is then written as rson text or as
 * binary. Both forms come from the same tree, so they cannot differ in content. Animes, frames and
 * textures keep the order of the description, because they are referred to by number.
 */
#include "tools/content/anime_list_writer.h"

#include "tools/content/rson_binary_writer.h"
#include "tools/content/rson_text_writer.h"

PackValue animeListDocument(const AnimeListSpec& spec) {
    PackValue list = PackValue::array();
    for (const auto& anime : spec.animes) {
        PackValue frames = PackValue::array();
        for (const AnimeListFrame& f : anime) {
            PackValue row = PackValue::array();
            // A row has no keys, so a value's meaning is its place: texture 0 at (48, 0), 16 by
            // 16, becomes [0, 48, 0, 16, 16, 0].
            for (int v : {f.texture, f.x, f.y, f.width, f.height, f.extra})
                row.add(PackValue::ofInt(v));
            frames.add(std::move(row));
        }
        list.add(PackValue::table().set(u"frameList", std::move(frames)));
    }
    // A name's position becomes its anime number, so names must stand in the order of spec.animes.
    PackValue names = PackValue::table();
    for (std::size_t i = 0; i < spec.animeNames.size(); ++i)
        names.set(spec.animeNames[i], PackValue::ofInt(int(i)));
    PackValue textures = PackValue::array();
    for (const auto& name : spec.textures) textures.add(PackValue::ofString(name));
    PackValue doc = PackValue::table();
    doc.set(u"animeList", std::move(list))
        .set(u"animeNameToIndexTable", std::move(names))
        .set(u"texurePathList", std::move(textures));
    return doc;
}

std::string writeAnimeListText(const AnimeListSpec& spec) {
    return writeRsonText(animeListDocument(spec));
}

std::vector<std::uint8_t> writeAnimeListBinary(const AnimeListSpec& spec) {
    return writeRsonBinary(animeListDocument(spec));
}
