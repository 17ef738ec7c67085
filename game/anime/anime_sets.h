// The built-in anime sets of the user interface and the heads-up display: flip-books whose
// entries cut rectangles out of effect textures named by id, and the groups of sets whose
// textures are loaded and released together when the game changes mode. The effect texture
// cache itself belongs to the effects layer, which the sets reach through
// LEffectTextureService. Main thread only.
#pragma once

#include <array>
#include <cstdint>

#include "engine/graphics/texture.h"

// One entry: texture id 0 shows nothing; width or height 0 means the texture's own size.
struct AnimeSetFrame {
    std::uint16_t textureId = 0;  // effect texture id, below 252
    std::uint16_t x = 0, y = 0;
    std::uint16_t width = 0, height = 0;
};

struct AnimeSetRow {
    const AnimeSetFrame* frames;
    std::uint16_t frameCount;
    std::uint16_t stepDivisor;  // 0: one entry per position unit; n: each entry lasts n units
    std::uint8_t loop;          // read by the game objects' animation player
};

struct AnimeSetGroupRow {
    const char16_t* name;
    const std::uint16_t* setIds;
    std::uint32_t count;  // only the low 16 bits are read
};

constexpr int kAnimeSetCount = 83;
// The first of the five sets that show the equipment categories' pictures on the field, in
// category order.
constexpr std::uint16_t kEquipmentFieldSetFirst = 17;
// The set whose entries 1-12 show the consumables (ids 1-12) on the field, entry id each.
constexpr std::uint16_t kConsumableFieldSet = 22;
constexpr int kAnimeSetGroupCount = 10;
constexpr std::uint32_t kEffectTextureCount = 252;

extern const std::array<AnimeSetRow, kAnimeSetCount> kAnimeSetTable;
extern const std::array<AnimeSetGroupRow, kAnimeSetGroupCount> kAnimeSetGroupTable;

// The entry shown at a position index of a set: index / divisor (when not 0); null for set
// 0xFFFF, an unknown set or an index past the set's entries.
const AnimeSetFrame* lookupAnimeFrame(std::uint16_t setId, std::uint16_t position);

// What the anime sets need of the effect texture cache (252 entries by effect texture id, each
// a use count and a texture).
class LEffectTextureService {
public:
    virtual ~LEffectTextureService() = default;
    // Loads the id's texture into the cache (for the current or both languages) and adds one
    // use; null for ids of 252 and above.
    virtual RRef<RTexture> preloadEffectTexture(std::uint32_t id, bool bothLanguages) = 0;
    // The cached texture after the language and online substitutions; null (or, with fallback,
    // the default texture) when none is cached. language 2 = the current one.
    virtual RRef<RTexture> getEffectTexture(std::uint32_t id, bool fallback,
                                            std::int32_t language) = 0;
    // Entry id loses one use (never below 0); at 0 its texture is released and the entry cleared.
    virtual void releaseEffectTextureUse(std::uint32_t id) = 0;
    // 1 = Japanese.
    virtual std::int32_t language() const = 0;
    virtual bool onlinePlayActive() const = 0;
};

// The service the sets use; null until the effects layer sets it. Setting one forgets the
// groups' acquisitions made from the one before.
LEffectTextureService* effectTextureService();
void setEffectTextureService(LEffectTextureService* service);

// One use of every texture of the group's sets, for the current language or both; a row of
// kAnimeSetGroupTable remembers the language and online state the uses were taken in.
void acquireAnimeSetTextures(bool bothLanguages, const AnimeSetGroupRow& group);
// Gives back the uses the latest acquisition of group g took, for the very texture ids it took
// them for, whatever the language or online state has become since (a release without an
// acquisition: the ids of the current language and online state).
void releaseAnimeGroupTextures(int group);
