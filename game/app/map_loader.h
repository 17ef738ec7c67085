// Map loading: a stage's background is a map file, read whole on the file thread while the game
// runs and built on the main thread once the read is done. Packed maps (".rscn", in any case)
// are memory file system images whose "/index.rxscene" is the scene; its emitters are started
// and it hangs under the game scene root. An optional settings document forces one texture
// filter on every texture of the map. The application owns the one loader. Main thread only.
//
//   LMapLoader maps(gameRoot);
//   maps.loadSettings(u"/spec_win/map/map_setting.json");
//   maps.load(u"/map/stage01.rscn");
//   while (!maps.poll()) stepTheGame();   // once per fixed step
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/files/file_request.h"
#include "engine/core/memory/mem_block.h"
#include "engine/scene/node.h"

class LMapLoader {
public:
    static constexpr std::uint8_t kKeepFilters = 2;

    // root: the game scene root, borrowed for the loader's life.
    explicit LMapLoader(RNode* root) : root_(root) {}
    ~LMapLoader();
    LMapLoader(const LMapLoader&) = delete;
    LMapLoader& operator=(const LMapLoader&) = delete;

    // Called when a map read starts and once it has been finished (the loading indicator).
    void setLoadHooks(std::function<void()> begin, std::function<void()> end);

    // Reads "forceTextureFilter" (0 nearest, 1 linear, 2 or more keep; missing: 0) when the
    // document exists; otherwise the forced filter stays as it was.
    void loadSettings(std::u16string_view path);
    // Unloads the current map and starts reading path; a file that does not open loads nothing.
    void load(std::u16string_view path);
    // True when no read is in progress or the read has just been finished (and the map built);
    // false while the file is still being read.
    bool poll();
    void unload();

    const RRef<RNode>& mapNode() const { return mapNode_; }
    std::uint8_t forcedFilter() const { return forcedFilter_; }
    bool isReading() const { return request_.isOpen(); }

private:
    void build(std::size_t size);

    RNode* root_;
    std::function<void()> beginLoad_, endLoad_;
    RRef<RNode> mapNode_;
    bool packed_ = false;
    RFileRequest request_;
    RRef<RMemBlock> buffer_;
    std::uint8_t forcedFilter_ = kKeepFilters;
};

// Sets the filter (0 nearest, 1 linear) on every texture of the tree below and at node.
void setTreeTextureFilter(RNode& node, std::uint8_t filter);
