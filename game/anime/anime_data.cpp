/*
 * Loads flip-book animes and answers frame and texture queries from either of two sources, a
 * document tree or a parsed frame table. A successful load fills exactly one of them, and
 * isDocument() then steers the accessors to it. Textures are a second step: loadTextures() needs
 * the names and the path that load() stored.
 */
#include "game/anime/anime_data.h"

#include "engine/core/files/file_loader.h"
#include "engine/core/memory/heap.h"
#include "engine/core/rson/rson_binary.h"
#include "engine/core/rson/rson_text_parser.h"
#include "engine/core/text/path_utils.h"
#include "engine/graphics/texture_loader.h"

namespace {

constexpr std::uint32_t kAnimeFileMode = fileMode(FILE_LOCATION_SAVE_OR_DATA, 0);
constexpr std::uint32_t kDetectEncoding = 254;

// Present, not null, and not false.
bool present(const RsonValue& v) {
    // Only null and a false boolean count as absent; a zero or an empty list passes.
    return !v.isNull() && (v.kind() != RSON_BOOL || v.toBool());
}

}  // namespace

void LAnimeData::reset() {
    path_.clear();
    textures_.clear();
    document_ = animeList_ = nameTable_ = texturePaths_ = RsonValue();
    table_ = {};
}

// Starts from empty, so nothing of an earlier load survives, whether this one succeeds or fails.
// Even when a block is given, the path matters: its extension helps choose the parser and its
// folder is where textures are looked up.
bool LAnimeData::load(std::u16string_view path, const RRef<RMemBlock>& given) {
    reset();
    path_ = path;
    RRef<RMemBlock> block =
        given ? given : loadFile(HEAP_MAIN, 4, kAnimeFileMode, nullptr, nullptr, path);
    bool ok = false;
    if (!block) {
        ok = false;
    } else if (rsonIsBinaryDocument(block.get())) {
        // The content is checked before the extension, so a binary document is read as binary even
        // under a .json name. Whatever matches neither test is tried as a frame table.
        ok = takeDocument(rsonReadBinary(block));
    } else if (pathExtensionLower(path) == u".json") {
        ok = takeDocument(rsonParseTextBlock(block.get(), kDetectEncoding));
    } else {
        ok = parseAnimeFrameTable(block->bytes(), table_);
    }
    // takeDocument stores the members before it checks them, so a failure has to be cleared here.
    if (!ok) reset();
    return ok;
}

bool LAnimeData::takeDocument(RsonValue document) {
    animeList_ = document.member(u"animeList");
    nameTable_ = document.member(u"animeNameToIndexTable");
    texturePaths_ = document.member(u"texurePathList");
    if (!present(document) || !present(animeList_) || !present(nameTable_) ||
        !present(texturePaths_))
        return false;
    // Set only after every check, because a non-null document_ is what makes isDocument() true.
    document_ = std::move(document);
    return true;
}

std::size_t LAnimeData::textureCount() const {
    return isDocument() ? texturePaths_.arraySize() : table_.textureNames.size();
}

std::u16string LAnimeData::textureName(std::size_t index) const {
    if (index >= textureCount()) return {};
    return isDocument() ? texturePaths_.elementAt(std::uint32_t(index)).toString()
                        : table_.textureNames[index];
}

std::uint16_t LAnimeData::findTextureIndex(std::u16string_view name) const {
    const std::size_t count = textureCount();
    // Stops below kNoAnime, so a real index can never be mistaken for the "none" result. With
    // duplicate names the lowest index wins.
    for (std::size_t i = 0; i < count && i < kNoAnime; ++i)
        if (textureName(i) == name) return std::uint16_t(i);
    return kNoAnime;
}

// Call it after load(). The list gets its full size first, so slot i always belongs to name i, and
// a texture that fails leaves a null slot without shifting the others.
void LAnimeData::loadTextures() {
    const std::size_t count = textureCount();
    textures_.assign(count, nullptr);
    const std::u16string folder = pathDirectory(path_);
    for (std::size_t i = 0; i < count; ++i) {
        const std::u16string file = folder + u"/" + textureName(i);
        textures_[i] =
            loadTexture(file, TEXTURE_FORMAT_FROM_FILE, 1, kAnimeFileMode, nullptr, nullptr);
    }
}

RRef<RTexture> LAnimeData::texture(std::uint16_t index) const {
    // Before loadTextures() the list is empty, so every index gives null, even one that getFrame
    // has just returned.
    return index < textures_.size() ? textures_[index] : nullptr;
}

std::uint16_t LAnimeData::frameCount(std::uint16_t anime) const {
    if (isDocument()) {
        if (anime >= animeList_.arraySize()) return 0;
        return std::uint16_t(animeList_.elementAt(anime).member(u"frameList").arraySize());
    }
    return anime < table_.animes.size() ? std::uint16_t(table_.animes[anime].size()) : 0;
}

// On false, out keeps its former contents.
bool LAnimeData::getFrame(std::uint16_t anime, std::uint16_t frame, LAnimeFrame& out) const {
    if (!isDocument()) {
        if (anime >= table_.animes.size() || frame >= table_.animes[anime].size()) return false;
        out = table_.animes[anime][frame];
        return true;
    }
    if (anime >= animeList_.arraySize()) return false;
    const RsonValue frames = animeList_.elementAt(anime).member(u"frameList");
    if (frame >= frames.arraySize()) return false;
    const RsonValue f = frames.elementAt(frame);
    auto at = [&](std::uint32_t n) { return std::uint16_t(f.element(n).toInt()); };
    // The document keeps a frame as a list whose sixth element goes second here: 10, 20, 30, 40,
    // 50, 2 fills the frame as 10, 2, 20, 30, 40, 50.
    out = {at(0), at(5), at(1), at(2), at(3), at(4)};
    return true;
}
