/*
 * Keeps three portrait layers in a file-level slot array and lets event code drive them by slot
 * number. createBustupLayers must run first; before it, and after releaseBustupLayers, bustupLayer
 * returns null and the slot functions quietly do nothing. Showing a portrait goes from the slot to
 * its layer, which loads the picture's file and then picks the animation to play. The two tables
 * turn picture ids into paths and position rows into screen points.
 */
#include "game/ui/bustup_layer.h"

#include "engine/core/memory/object_pool.h"

// The portrait files; the names are the characters' as the event scripts call them.
const std::array<LBustupPicture, kBustupPictureCount> kBustupPictureTable{{
    {u"-", nullptr, nullptr},
    {u"Sora", u"Sora", u"/spec_win/bu/BUP_01_sora.rani"},
    {u"Ally", u"Ally", u"/spec_win/bu/BUP_02_ally.rani"},
    {u"Zozo", u"Zozo", u"/spec_win/bu/BUP_03_zozo.rani"},
    {u"Alleg", u"Alleg", u"/spec_win/bu/BUP_04_alleg.rani"},
    {u"Hell", u"Hell", u"/spec_win/bu/BUP_05_hell.rani"},
    {u"Mrt", u"Mrt", u"/spec_win/bu/BUP_06_mrt.rani"},
    {u"Tuki", u"Tuki", u"/spec_win/bu/BUP_07_tuki.rani"},
    {u"Neko", u"Neko", u"/spec_win/bu/BUP_08_neko.rani"},
    {u"Lionka", u"Lionka", u"/spec_win/bu/BUP_09_lionka.rani"},
    {u"Lion", u"Lion", u"/spec_win/bu/BUP_10_lion.rani"},
    {u"Bakuka", u"Bakuka", u"/spec_win/bu/BUP_11_bakuka.rani"},
    {u"Baku", u"Baku", u"/spec_win/bu/BUP_12_baku.rani"},
    {u"Cocoa", u"Cocoa", u"/spec_win/bu/BUP_13_cocoa.rani"},
    {u"Dist", u"Dist", u"/spec_win/bu/BUP_14_dist.rani"},
    {u"Kokoa", u"Kokoa", u"/spec_win/bu/BUP_15_kokoa.rani"},
    {u"Destiny", u"Destiny", u"/spec_win/bu/BUP_16_destiny.rani"},
    {u"Alleggu", u"Alleggu", u"/spec_win/bu/BUP_17_alleggu.rani"},
    {u"Still", u"Still", u"/spec_win/bu/BUP_18_STILL.rani"},
}};
static_assert(kBustupPictureTable.size() == kBustupPictureCount);

// Centre, left and right of the 400 x 240 portrait screen.
const std::array<LVec2, kPortraitPositionCount> kPortraitPositionTable{{
    {200.0f, 240.0f},
    {60.0f, 240.0f},
    {340.0f, 240.0f},
}};
// createBustupLayers uses the slot number as a row of this table, so every slot needs a row.
static_assert(kPortraitPositionTable.size() == kPortraitSlotCount);

namespace {
RObjectPool g_bustupPool("LBustupLayer", sizeof(LBustupLayer));

std::array<RRef<LBustupLayer>, kPortraitSlotCount> g_slots;
bool g_slotsExist = false;

bool validPosition(std::int32_t index) {
    return index >= 0 && index < kPortraitPositionCount;
}
}  // namespace

void* LBustupLayer::operator new(std::size_t size) noexcept {
    return g_bustupPool.allocObject(size);
}
void LBustupLayer::operator delete(void* object) {
    g_bustupPool.freeObject(object);
}

LBustupLayer::LBustupLayer() : LRaniLayer8888(0, 7, nullptr, 0) {}

LBustupLayer::~LBustupLayer() = default;

void LBustupLayer::setPicture(std::int32_t id) {
    if (id == picture_ || id < 0 || id >= kBustupPictureCount) return;
    picture_ = id;
    const char16_t* path = kBustupPictureTable[id].path;
    if (!path) {
        // An empty source takes the portrait away; hideBustup ends here through picture 0.
        setRani(RRef<LRaniSource>());
        return;
    }
    RRef<RRaniLoader8888> loader = makeRef<RRaniLoader8888>();
    if (!loader->load(true, path)) return;
    setRani(RRef<RRaniLoader>(loader));
    setScale(kBustupScale, kBustupScale);
    if (validPosition(positionIndex_)) {
        const LVec2& at = kPortraitPositionTable[positionIndex_];
        setPosition(at.x, at.y, position().z);
    }
}

void LBustupLayer::setExpression(std::int32_t index) {
    // The requested number is kept even when no portrait is loaded or animation 0 is played
    // instead, so expression() can differ from the animation shown.
    expression_ = index;
    if (!rani()) return;
    // The range is tested before the cast, which would wrap: 65537 would pass as animation 1.
    // Looking up frame 0 tells whether the animation exists for the current variant.
    const bool exists = index >= 0 && index <= 0xFFFF &&
                        rani()->view().frameId(std::uint16_t(index), 0,
                                               std::int16_t(variant & 0xFFFF)) != kRaniNone;
    animation = exists ? std::uint16_t(index) : 0;
    time = 0.0f;
    refresh();
    playing = true;
}

void LBustupLayer::setPositionIndex(std::int32_t index) {
    if (!validPosition(index)) return;
    positionIndex_ = index;
    const LVec2& at = kPortraitPositionTable[index];
    // z holds the slot's depth from createBustupLayers, so a move to another row must keep it.
    setPosition(at.x, at.y, position().z);
}

void createBustupLayers(float baseZ, float zStep) {
    if (g_slotsExist) releaseBustupLayers();
    for (int n = 0; n < kPortraitSlotCount; ++n) {
        g_slots[n] = makeRef<LBustupLayer>();
        g_slots[n]->setPositionIndex(n);
        const LVec3& p = g_slots[n]->position();
        // Only z is replaced here: with baseZ 0 and zStep 0.3 the slots lie at 0, 0.3 and 0.6.
        g_slots[n]->setPosition(p.x, p.y, n * zStep + baseZ);
    }
    g_slotsExist = true;
}

void releaseBustupLayers() {
    if (!g_slotsExist) return;
    g_slots = {};
    g_slotsExist = false;
}

bool bustupLayersExist() {
    return g_slotsExist;
}

// The slot array keeps the reference, so the plain pointer must not be relied on after
// releaseBustupLayers.
LBustupLayer* bustupLayer(int slot) {
    if (!g_slotsExist || slot < 0 || slot >= kPortraitSlotCount) return nullptr;
    return g_slots[slot].get();
}

void setBustup(int slot, std::int32_t picture, std::int32_t expression) {
    LBustupLayer* layer = bustupLayer(slot);
    if (!layer) return;
    if (picture == 0) {
        hideBustup(slot);
        return;
    }
    // Tested here as well because setPicture would merely ignore the id, and setExpression would
    // then still restart the portrait already shown.
    if (picture < 0 || picture >= kBustupPictureCount) return;
    // The picture goes first because setExpression looks the animation up in the loaded portrait.
    // The same picture is not reloaded; only its animation restarts.
    layer->setPicture(picture);
    layer->setExpression(expression);
}

void setBustupExpression(int slot, std::int32_t expression) {
    if (LBustupLayer* layer = bustupLayer(slot)) layer->setExpression(expression);
}

void setBustupPosition(int slot, std::int32_t positionIndex) {
    if (LBustupLayer* layer = bustupLayer(slot)) layer->setPositionIndex(positionIndex);
}

void hideBustup(int slot) {
    if (LBustupLayer* layer = bustupLayer(slot)) layer->setPicture(0);
}

void hideAllBustups() {
    for (int slot = 0; slot < kPortraitSlotCount; ++slot) hideBustup(slot);
}
