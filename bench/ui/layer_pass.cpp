// One frame of the user interface against a plain reference doing the same work on flat
// arrays. 1,500 layers: a HUD (image and anime layers), four party panels (a frame, digit texts
// and pictures), ten gauges (a frame and bar segments) and a dialog (a frame and its rows).
// Each frame a few values change as they do in play (gauge fills, one digit text per panel, the
// dialog cursor, a blinking tint); then the step pass, the animate pass and the screen's
// draw-list update (every quad written, the keys sorted). The reference writes every sprite's
// sort key and four vertices from flat arrays in a plain loop and sorts the keys with
// std::stable_sort.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/support/bench_heaps.h"
#include "engine/graphics/quad_batch.h"
#include "engine/graphics/render_context.h"
#include "engine/graphics/screen.h"
#include "game/ui/anime_layer.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/frame_layer.h"
#include "game/ui/image_layer.h"

namespace {

constexpr int kLayers = 1500;
constexpr float kWidth = 1280, kHeight = 720;
constexpr std::uint16_t kFrameSet = 1;   // nine pieces
constexpr std::uint16_t kGlyphSet = 77;  // enough frames for " 0123456789"

// Every effect texture is one 512 x 512 sheet.
class SheetTextures final : public LEffectTextureService {
public:
    SheetTextures() {
        sheet_ = makeRef<RTexture>();
        sheet_->create(512, 512, 512, 512, 1, 1);
    }
    RRef<RTexture> preloadEffectTexture(std::uint32_t, bool) override { return sheet_; }
    RRef<RTexture> getEffectTexture(std::uint32_t, bool, std::int32_t) override { return sheet_; }
    void releaseEffectTextureUse(std::uint32_t) override {}
    std::int32_t language() const override { return 0; }
    bool onlinePlayActive() const override { return false; }
    RRef<RTexture> sheet_;
};

struct Hud {
    RRenderContext context;
    SheetTextures textures;
    RRef<R2dScreen> screen;
    std::vector<RRef<LLayer>> layers;
    std::vector<LImageLayer*> gaugeFills;
    std::vector<LAnimeTextLayer*> panelTexts;
    LAnimeLayer* cursor = nullptr;
    LImageLayer* blinking = nullptr;
    std::size_t sprites = 0;
};

void addImage(Hud& h, float x, float y) {
    RRef<LImageLayer> image = makeRef<LImageLayer>(0, 20);
    image->setTexture(h.textures.sheet_);
    image->setSourceRect(0, 0, 16, 16);
    image->setPosition(x, y, 1);
    h.layers.push_back(image);
    h.sprites += 1;
}
LAnimeLayer* addAnime(Hud& h, float x, float y) {
    RRef<LAnimeLayer> anime = makeRef<LAnimeLayer>(0, 20);
    anime->sprite()->animeId = kGlyphSet;
    anime->sprite()->position = float(h.layers.size() % 10);
    anime->sprite()->applyFrame();
    anime->setPosition(x, y, 1);
    h.layers.push_back(anime);
    h.sprites += 1;
    return anime.get();
}
void addFrame(Hud& h, float x, float y, float w, float height) {
    RRef<LFrameLayer> frame = makeRef<LFrameLayer>(0, 30);
    frame->setPieces(kFrameSet, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    frame->width = w, frame->height = height;
    frame->setTopLeft(x, y);
    h.layers.push_back(frame);
    h.sprites += 9;
}
LAnimeTextLayer* addDigits(Hud& h, float x, float y) {
    RRef<LAnimeTextLayer> text = makeRef<LAnimeTextLayer>(0, 10);
    text->setGlyphSet(kGlyphSet, u" 0123456789", 1);
    text->setPosition(x, y, 0);
    text->setText(u"123");
    h.layers.push_back(text);
    h.sprites += 3;
    return text.get();
}

void buildHud(Hud& h) {
    for (int i = 0; i < 200; ++i) {
        if (i % 2)
            addImage(h, float(i % 40) * 30, float(i / 40) * 30);
        else
            addAnime(h, float(i % 40) * 30, float(i / 40) * 30);
    }
    for (int panel = 0; panel < 4; ++panel) {
        const float px = 20 + panel * 310.0f, py = 560;
        addFrame(h, px, py, 300, 150);
        for (int t = 0; t < 20; ++t) {
            h.panelTexts.push_back(addDigits(h, px + (t % 4) * 70, py + (t / 4) * 25));
        }
        for (int i = 0; i < 179; ++i) {
            const float x = px + (i % 15) * 20, y = py + (i / 15) * 12;
            if (i % 2)
                addImage(h, x, y);
            else
                addAnime(h, x, y);
        }
    }
    for (int gauge = 0; gauge < 10; ++gauge) {
        const float gx = 40 + (gauge % 5) * 240.0f, gy = 200 + (gauge / 5) * 40;
        addFrame(h, gx, gy, 220, 24);
        for (int i = 0; i < 29; ++i) addImage(h, gx + 4 + i * 7, gy + 4);
        h.gaugeFills.push_back(static_cast<LImageLayer*>(h.layers.back().get()));
    }
    addFrame(h, 300, 300, 600, 200);
    for (int i = 0; i < 199; ++i) {
        LAnimeLayer* row = addAnime(h, 320 + (i % 20) * 28, 320 + (i / 20) * 16);
        if (i == 0) h.cursor = row;
    }
    h.blinking = h.gaugeFills.front();
}

Hud& hud() {
    static Hud* h = [] {
        benchHeaps();
        auto* made = new Hud;
        made->context.setUpDisplays({{{0, 0, int(kWidth), int(kHeight)}, {}, {}, {}}}, nullptr);
        setDefault2dFlags(R2D_DEPTH_SORT);
        setEffectTextureService(&made->textures);
        made->screen = makeRef<R2dScreen>(0, 0, 2048, 0u, "bench");
        buildHud(*made);
        stepAllLayers();
        animateAllLayers(1.0f);
        made->screen->update(1.0f);
        return made;
    }();
    return *h;
}

// The values that change in one frame of play.
void changeValues(Hud& h, int frame) {
    for (std::size_t g = 0; g < h.gaugeFills.size(); ++g) {
        h.gaugeFills[g]->setScale(float((frame + g) % 60) / 60.0f, 1.0f);
    }
    for (std::size_t p = 0; p < 4; ++p) {
        h.panelTexts[p * 20]->setText(frame % 2 ? u"124" : u"123");
    }
    h.cursor->setPosition(320, 320 + float(frame % 10) * 16, 1);
    h.blinking->setTint(1, 1, 1, float(frame % 30) / 30.0f);
}

void BM_LayerPassHud(benchmark::State& state) {
    Hud& h = hud();
    int frame = 0;
    for (auto _ : state) {
        changeValues(h, frame++);
        stepAllLayers();
        animateAllLayers(1.0f);
        h.screen->update(1.0f);
        benchmark::DoNotOptimize(h.screen->quadBatch().vertices());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kLayers);
    state.counters["sprites"] = double(h.screen->entryCount());
}
BENCHMARK(BM_LayerPassHud);

// The same sprites as flat records: position, scale, source size, colour and key fields.
struct FlatSprite {
    float x, y, z, sx, sy, w, h;
    float r, g, b, a;
    std::int32_t pass, band, priority;
};

void BM_LayerPassReference(benchmark::State& state) {
    Hud& h = hud();
    std::vector<FlatSprite> sprites;
    for (const RRef<LLayer>& layer : h.layers) {
        sprites.push_back({layer->worldX(), layer->worldY(), layer->worldZ(), layer->worldScaleX(),
                           layer->worldScaleY(), 16, 16, 1, 1, 1, 1, layer->sortPass(),
                           layer->sortBand(), layer->priority()});
    }
    // The frames and texts own several sprites each: as many flat records as the screen holds.
    for (std::size_t i = sprites.size(); i < h.sprites; ++i)
        sprites.push_back(sprites[i % kLayers]);
    std::vector<std::uint64_t> keys(sprites.size());
    std::vector<R2dQuadVertex> vertices(sprites.size() * 4);
    const float halfW = kWidth / 2, halfH = kHeight / 2;
    int frame = 0;
    for (auto _ : state) {
        sprites[frame % kLayers].a = float(frame % 30) / 30.0f;
        sprites[(frame + 7) % kLayers].sx = float(frame % 60) / 60.0f;
        ++frame;
        for (std::size_t i = 0; i < sprites.size(); ++i) {
            const FlatSprite& s = sprites[i];
            const auto depth =
                std::uint64_t((256.0f - (std::clamp(s.z, -48.0f, 208.0f) + 48.0f)) * 256.0f);
            keys[i] = std::uint64_t(std::clamp(s.pass, 0, 3)) << 61 |
                      std::uint64_t(std::clamp(s.band, 0, 15)) << 57 | std::uint64_t(128) << 46 |
                      std::uint64_t(511 - std::clamp(s.priority, 0, 511)) << 37 | depth << 3;
            const float x = s.x - halfW, y = halfH - s.y, w = s.w * s.sx, hh = s.h * s.sy;
            const float cx[4] = {x, x, x + w, x + w}, cy[4] = {y, y - hh, y, y - hh};
            const float u[4] = {0, 0, 1, 1}, v[4] = {0, 1, 0, 1};
            for (int c = 0; c < 4; ++c) {
                vertices[i * 4 + c] = {cx[c], cy[c], -s.z, s.r, s.g, s.b, s.a, u[c], v[c]};
            }
        }
        std::stable_sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
        benchmark::DoNotOptimize(vertices.data());
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kLayers);
    state.counters["sprites"] = double(sprites.size());
}
BENCHMARK(BM_LayerPassReference);

}  // namespace
