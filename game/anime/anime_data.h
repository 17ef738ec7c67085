// LAnimeData: numbered flip-book animes read from a file, each a list of frames that cut a
// rectangle out of one of the data's textures. The file is an anime list document (rson,
// binary or ".json" text) or a KEY=VALUE frame table (anime_frame_table.h). Counted; main
// thread (textures are made on it).
//
//   RRef<LAnimeData> data = makeRef<LAnimeData>();
//   if (data->load(u"/spec_win/ui/common01_ui.json")) data->loadTextures();
//   LAnimeFrame frame;
//   if (data->getFrame(anime, index, frame)) ... data->texture(frame.texture) ...
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/memory/mem_block.h"
#include "engine/core/rson/rson_value.h"
#include "engine/graphics/texture.h"
#include "game/anime/anime_frame_table.h"

constexpr std::uint16_t kNoAnime = 0xFFFF;

class LAnimeData : public RRefCounted {
public:
    // Reads the file (or the given block, read from path when null). False, with the data
    // empty, for a missing file, a document without its three members, or a damaged table.
    bool load(std::u16string_view path, const RRef<RMemBlock>& block = nullptr);
    // Loads every texture name, relative to the file's folder; a failed one stays null.
    void loadTextures();
    void reset();

    bool isDocument() const { return !document_.isNull(); }
    const std::u16string& path() const { return path_; }
    std::uint16_t frameCount(std::uint16_t anime) const;
    // False when either index is out of range.
    bool getFrame(std::uint16_t anime, std::uint16_t frame, LAnimeFrame& out) const;
    RRef<RTexture> texture(std::uint16_t index) const;
    std::u16string textureName(std::size_t index) const;
    std::size_t textureCount() const;
    // The index of the texture name equal to name; 0xFFFF when none.
    std::uint16_t findTextureIndex(std::u16string_view name) const;

private:
    bool takeDocument(RsonValue document);

    std::u16string path_;
    std::vector<RRef<RTexture>> textures_;
    RsonValue document_;
    RsonValue animeList_, nameTable_, texturePaths_;
    LFrameTable table_;
};
