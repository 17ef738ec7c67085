/*
 * Builds the layers the menu screens have in common, from single anime frames to framed windows, a
 * gold display and a character preview. The make functions return a counted reference and keep
 * none themselves, so the caller decides how long a piece lives. Several pieces also get a looping
 * behaviour registered outside the layer; LScrollArrows removes its own on destruction, while for
 * the cursor arrow and the highlight bar that is left to whoever holds them.
 */
#include "game/menus/menu_screen_kit.h"

#include "engine/core/files/file_system.h"
#include "engine/graphics/rani_loader.h"
#include "engine/graphics/screen.h"
#include "game/app/game_app.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/layer_behavior.h"

namespace menu_screen_kit {
constexpr std::uint16_t kArrowSet = 32, kArrowFrame = 1, kBarSet = 33, kWindowSet = 35,
                        kScrollArrowSet = 34, kAboveFrame = 1, kBelowFrame = 2;
constexpr std::int32_t kArrowPriority = 7;
constexpr std::uint16_t kCoinSet = 41, kCoinFrame = 7, kGoldGlyphSet = 76;
}  // namespace menu_screen_kit

// Dereferences without a check, so the pointer must not be null.
GameApp& modeApp(GameApp* app) {
    return *app;
}

// The set and frame are stored before applyFrame, which takes no arguments and works from the
// sprite's own fields; makeFrameSprite keeps the same order.
RRef<LAnimeLayer> makeFrameLayer(std::uint16_t set, std::uint16_t frame, std::int32_t priority,
                                 float x, float y) {
    RRef<LAnimeLayer> layer = makeRef<LAnimeLayer>(0, priority);
    layer->sprite()->animeId = set;
    layer->sprite()->position = frame;
    layer->sprite()->applyFrame();
    layer->setPosition(x, y, 0.0f);
    return layer;
}

RRef<LAnimeSprite> makeFrameSprite(std::uint16_t set, std::uint16_t frame, std::int32_t priority) {
    RRef<LAnimeSprite> sprite = makeRef<LAnimeSprite>(0, priority);
    sprite->animeId = set;
    sprite->position = frame;
    sprite->applyFrame();
    return sprite;
}

// Measures the frame the sprite shows now, so a later change to a frame of another size needs a
// new call. A 32 x 16 frame centred on (200, 120) gets its top left at (184, 112). If no size is
// written, w and h stay 0 and the top left lands on the centre point itself.
void centreFrameLayerOn(LAnimeLayer& layer, float cx, float cy) {
    std::uint16_t w = 0, h = 0;
    animeFrameSize(nullptr, layer.sprite()->animeId, std::uint16_t(layer.sprite()->position), w, h);
    layer.setPosition(cx - float(w) / 2.0f, cy - float(h) / 2.0f, 0.0f);
}

RRef<LAnimeLayer> makeCentredFrameLayer(std::uint16_t set, std::uint16_t frame,
                                        std::int32_t priority, float cx, float cy) {
    // Placed at (0, 0) for the moment, because the centring reads the set and frame back from the
    // finished layer.
    RRef<LAnimeLayer> layer = makeFrameLayer(set, frame, priority, 0, 0);
    centreFrameLayerOn(*layer, cx, cy);
    return layer;
}

RRef<LAnimeLayer> makeCursorArrow() {
    using namespace menu_screen_kit;
    RRef<LAnimeLayer> arrow = makeFrameLayer(kArrowSet, kArrowFrame, kArrowPriority, 0, 0);
    addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(arrow, LVec3{-2, 0, 0},
                                                                     LVec3{2, 0, 0}, 8, 22));
    return arrow;
}

LScrollArrows::LScrollArrows(std::int32_t priority, float x, float aboveY, float belowY)
    : above_(makeFrameLayer(menu_screen_kit::kScrollArrowSet, menu_screen_kit::kAboveFrame,
                            priority, x, aboveY)),
      below_(makeFrameLayer(menu_screen_kit::kScrollArrowSet, menu_screen_kit::kBelowFrame,
                            priority, x, belowY)) {
    // The braces copy the references, not the layers, so the behaviours act on the very arrows the
    // members hold.
    for (const RRef<LAnimeLayer>& arrow : {above_, below_})
        addLayerBehavior(std::make_unique<LLayerBehavior_loopMoveOffset>(arrow, LVec3{0, -1, 0},
                                                                         LVec3{0, 1, 0}, 8, 22));
    show(false, false);
}

LScrollArrows::~LScrollArrows() {
    for (const RRef<LAnimeLayer>& arrow : {above_, below_}) removeLayerBehaviors(arrow.get());
}

void LScrollArrows::show(bool above, bool below) {
    above_->setVisible(above);
    below_->setVisible(below);
}

// No position is set here; the caller moves the bar to the chosen row. The tint is 236, 215, 158
// out of 255.
RRef<LFrameLayer> makeHighlightBar(std::int32_t priority) {
    using namespace menu_screen_kit;
    RRef<LFrameLayer> bar = makeRef<LFrameLayer>(0, priority);
    bar->setHorizontalPieces(kBarSet, 1, 2, 3);
    bar->width = 260.0f;
    bar->height = 16.0f;
    bar->setTint(0.9254902f, 0.84313726f, 0.61960787f, 1.0f);
    addLayerBehavior(std::make_unique<LLayerBehavior_blinkAlpha>(bar, 60, 1.0f, 0.2f));
    return bar;
}

RRef<LFrameLayer> makeDescriptionWindow(std::int32_t priority) {
    using namespace menu_screen_kit;
    RRef<LFrameLayer> window = makeRef<LFrameLayer>(0, priority);
    // The set's nine frames as its corners, edges and centre lie in it, as on the list screens.
    window->setPieces(kWindowSet, 1, 6, 2, 8, 5, 9, 3, 7, 4);
    window->width = 376.0f;
    window->height = 72.0f;
    window->setPosition(200, 208, 0);
    return window;
}

RRef<LFrameLayer> makeListDescriptionWindow(std::int32_t priority) {
    using namespace menu_screen_kit;
    RRef<LFrameLayer> window = makeRef<LFrameLayer>(SCREEN_UI_WORLD0, priority);
    window->setPieces(kWindowSet, 1, 6, 2, 8, 5, 9, 3, 7, 4);
    window->width = 376.0f;
    window->height = 72.0f;
    // Half of 376 is 188 and half of 72 is 36, so the corner is (12, 172) and the window covers
    // the same area as makeDescriptionWindow's, which is placed by its centre.
    window->setTopLeft(200.0f - 188.0f, 208.0f - 36.0f);
    window->setVisible(true);
    return window;
}

// The caller gets a layer in every case: when the file can't be read, the layer is made with a
// null source instead of the function failing.
RRef<LRaniLayer> makeCharaPreviewLayer(std::int32_t priority) {
    constexpr std::u16string_view kPath = u"/spec_win/ui/chara_preview.rani";
    constexpr std::uint32_t kRead = fileMode(FILE_LOCATION_DATA, FILE_ACCESS_READ);
    RRef<RRaniLoader> loader = makeRef<RRaniLoader8888>();
    // The existence test comes first, so load is not tried on a missing file. Either failure drops
    // the loader, which the layer's construction below tests.
    if (!fileExists(kPath, kRead) || !loader->load(false, kPath)) loader = nullptr;
    RRef<LRaniLayer> layer = makeRef<LRaniLayer8888>(SCREEN_UI_WORLD0, priority,
                                                     loader ? raniSourceOf(loader) : nullptr, 0);
    layer->setPosition(336, 220, 0);
    return layer;
}

LGoldCorner::LGoldCorner(std::int32_t priority)
    : coin_(
          makeFrameLayer(menu_screen_kit::kCoinSet, menu_screen_kit::kCoinFrame, priority, 18, 8)),
      amount_(makeRef<LAnimeTextLayer>(0, priority)) {
    // The string lists the characters the glyph set stands for, so what setGold writes has to keep
    // to them: 250 becomes "250G". There is no minus sign among them, so amounts are expected to
    // be 0 or more.
    amount_->setGlyphSet(menu_screen_kit::kGoldGlyphSet, u" 0123456789G", -1);
    amount_->setPosition(44, 8, 0);
}

// Defined here and not in the header, where LAnimeTextLayer is only declared and its reference
// could not be released.
LGoldCorner::~LGoldCorner() = default;

void LGoldCorner::setGold(std::int32_t gold) {
    amount_->setTextf(u"%dG", gold);
}

const std::u16string& LGoldCorner::text() const {
    return amount_->text();
}
