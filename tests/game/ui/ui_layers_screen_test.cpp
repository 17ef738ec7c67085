// Layers as a player sees them, read back by pixels: a nine-piece frame, a line of anime
// glyphs and a rani animation at two steps, all from content written in the game's formats;
// and the layers and texts that need a font or the render context's textures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/graphics/blink_rani.h"
#include "engine/graphics/file_root_gl_fixture.h"
#include "game/ui/anime_frame_quad.h"
#include "game/ui/anime_text_layer.h"
#include "game/ui/fixed_text.h"
#include "game/ui/frame_layer.h"
#include "game/ui/image_layer.h"
#include "game/ui/layer_behavior.h"
#include "game/ui/rani_layer.h"
#include "game/ui/text_layer.h"
#include "game/ui/ui_layers_service.h"
#include "tools/content/anime_list_writer.h"
#include "tools/content/rani_writer.h"
#include "tools/content/rson_text_writer.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000FFu, kGreen = 0x00FF00FFu, kBlue = 0x0000FFFFu;
constexpr std::uint32_t kYellow = 0xFFFF00FFu, kCyan = 0x00FFFFFFu, kWhite = 0xFFFFFFFFu;

// An RGBA texture file whose pixel (x, y) has colour(x, y) (0xRRGGBBAA).
template <class F>
std::vector<std::uint8_t> sheet(int width, int height, F colour) {
    std::vector<std::uint8_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = colour(x, y);
            pixels.insert(pixels.end(), {std::uint8_t(c >> 24), std::uint8_t(c >> 16),
                                         std::uint8_t(c >> 8), std::uint8_t(c)});
        }
    return writeRtex(std::uint16_t(width), std::uint16_t(height), 2, 32, pixels);
}

// Frame pieces on a 26 x 20 sheet: columns 10, 4 and 12 wide, rows 8, 4 and 8 high; corners
// red, edges green, the centre blue. Anime 0 lists them in setPieces order.
AnimeListSpec frameList() {
    AnimeListSpec s;
    s.textures = {u"frame.rtex"};
    const int xs[] = {0, 10, 14}, ws[] = {10, 4, 12}, ys[] = {0, 8, 12}, hs[] = {8, 4, 8};
    std::vector<AnimeListFrame> frames;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) frames.push_back({0, xs[col], ys[row], ws[col], hs[row]});
    s.animes = {frames};
    return s;
}
std::uint32_t framePixel(int x, int y) {
    const bool midColumn = x >= 10 && x < 14, midRow = y >= 8 && y < 12;
    return midColumn && midRow ? kBlue : midColumn || midRow ? kGreen : kRed;
}

// Glyphs " 0123456789" on a 108 x 16 sheet: the space 8 wide, digits 10 wide; '1' yellow,
// '2' cyan, the others white.
AnimeListSpec digitList() {
    AnimeListSpec s;
    s.textures = {u"digits.rtex"};
    std::vector<AnimeListFrame> frames{{0, 0, 0, 8, 16}};
    for (int i = 0; i < 10; ++i) frames.push_back({0, 8 + 10 * i, 0, 10, 16});
    s.animes = {frames};
    return s;
}
std::uint32_t digitPixel(int x, int) {
    const int digit = (x - 8) / 10;
    return x < 8 ? 0 : digit == 1 ? kYellow : digit == 2 ? kCyan : kWhite;
}

}  // namespace

class UiLayersScreen : public FileRootGlTest {
protected:
    void SetUp() override {
        FileRootGlTest::SetUp();
        if (IsSkipped()) return;
        std::filesystem::create_directories(root_->folder() / "fsroot" / "ui");
        ASSERT_TRUE(root_->start());
    }
    using FileRootGlTest::write;
    void write(const std::string& path, const std::string& text) {
        write(path, std::vector<std::uint8_t>(text.begin(), text.end()));
    }
    RRef<LAnimeData> animeData(const std::u16string& path) {
        RRef<LAnimeData> data = makeRef<LAnimeData>();
        if (!data->load(path)) return nullptr;
        data->loadTextures();
        return data->texture(0) ? data : nullptr;
    }
    // The passes of one drawn frame after one fixed step.
    void runFrame() {
        stepAllLayers();
        animateAllLayers(1.0f);
        drawFrame();
    }
};

TEST_F(UiLayersScreen, FrameGlyphsAndRaniDrawn) {
    write("ui/frame.rtex", sheet(26, 20, framePixel));
    write("ui/frame.json", writeAnimeListText(frameList()));
    write("ui/digits.rtex", sheet(108, 16, digitPixel));
    write("ui/digits.json", writeAnimeListText(digitList()));
    write("ui/blink.rani", writeRani(blinkRani(0, 0)));
    RRef<LAnimeData> frameData = animeData(u"/ui/frame.json");
    RRef<LAnimeData> digitData = animeData(u"/ui/digits.json");
    ASSERT_TRUE(frameData && digitData);

    // 80 x 60 around (64, 40): corners 24..34 / 82..94 by 10..18 / 62..70.
    RRef<LFrameLayer> frame = makeRef<LFrameLayer>(0, 8, frameData);
    frame->setPieces(0, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    frame->width = 80, frame->height = 60;
    frame->setPosition(64, 40, 0);

    RRef<LAnimeTextLayer> digits = makeRef<LAnimeTextLayer>(0, 2);
    digits->setAnimeData(digitData);
    digits->setGlyphSet(0, u" 0123456789", 2);
    digits->setPosition(4, 76, 0);
    digits->setText(u"12");

    RRef<RRaniLoader8888> loader = makeRef<RRaniLoader8888>();
    ASSERT_TRUE(loader->load(false, u"/ui/blink.rani"));
    RRef<LRaniLayer8888> rani =
        makeRef<LRaniLayer8888>(0, 2, raniSourceOf(RRef<RRaniLoader>(loader)), 0);
    rani->setPosition(100, 74, 0);
    rani->refresh();

    runFrame();
    EXPECT_TRUE(near(displayPixel(0, 28, 13), {255, 0, 0})) << "top-left corner";
    EXPECT_TRUE(near(displayPixel(0, 96, 66), {255, 0, 0})) << "bottom-right corner";
    EXPECT_TRUE(near(displayPixel(0, 60, 13), {0, 255, 0})) << "top edge, stretched";
    EXPECT_TRUE(near(displayPixel(0, 28, 40), {0, 255, 0})) << "left edge, stretched";
    EXPECT_TRUE(near(displayPixel(0, 60, 40), {0, 0, 255})) << "centre";
    EXPECT_TRUE(near(displayPixel(0, 20, 40), {0, 0, 0})) << "left of the frame";
    EXPECT_TRUE(near(displayPixel(0, 8, 84), {255, 255, 0})) << "glyph 1";
    EXPECT_TRUE(near(displayPixel(0, 15, 84), {0, 0, 0})) << "letter spacing";
    EXPECT_TRUE(near(displayPixel(0, 20, 84), {0, 255, 255})) << "glyph 2";
    EXPECT_TRUE(near(displayPixel(0, 108, 82), {0, 0, 255})) << "rani step 0";

    rani->playing = true;
    runFrame();
    EXPECT_TRUE(near(displayPixel(0, 108, 82), {255, 255, 0})) << "rani step 1";
    EXPECT_TRUE(near(displayPixel(0, 117, 82), {0, 0, 0})) << "beyond the doubled part";
    EXPECT_TRUE(near(displayPixel(0, 60, 40), {0, 0, 255})) << "frame unchanged";
}

// Stretched far beyond their sheet pixels, the edges and the centre keep their own colour up to
// the pieces beside them: filtering takes in none of the sheet's pixels around each piece, which
// on this sheet are the other pieces' colours.
TEST_F(UiLayersScreen, StretchedFramePiecesKeepTheirColourToTheirEnds) {
    write("ui/frame.rtex", sheet(26, 20, framePixel));
    write("ui/frame.json", writeAnimeListText(frameList()));
    RRef<LAnimeData> frameData = animeData(u"/ui/frame.json");
    ASSERT_TRUE(frameData);
    // 100 x 80 from (6, 4): the inside 16..94 by 12..76, the centre stretched 19.5 x 16.
    RRef<LFrameLayer> frame = makeRef<LFrameLayer>(0, 8, frameData);
    frame->setPieces(0, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    frame->width = 100, frame->height = 80;
    frame->setPosition(56, 44, 0);
    runFrame();
    struct Probe {
        int x, y;
        std::array<int, 3> colour;
        const char* what;
    };
    const Probe probes[] = {
        {16, 40, {0, 0, 255}, "centre's first column"},
        {93, 40, {0, 0, 255}, "centre's last column"},
        {50, 12, {0, 0, 255}, "centre's first row"},
        {50, 75, {0, 0, 255}, "centre's last row"},
        {16, 8, {0, 255, 0}, "top edge's first column"},
        {93, 80, {0, 255, 0}, "bottom edge's last column"},
        {11, 12, {0, 255, 0}, "left edge's first row"},
        {100, 75, {0, 255, 0}, "right edge's last row"},
    };
    for (const Probe& p : probes) EXPECT_TRUE(near(displayPixel(0, p.x, p.y), p.colour)) << p.what;
}

// A new image layer is the white 8 x 8 square; a texture rectangle sets its size.
TEST_F(UiLayersScreen, ImageLayerStartsAsAWhiteSquare) {
    RRef<LImageLayer> image = makeRef<LImageLayer>(0, 1);
    image->setPosition(10, 10, 0);
    EXPECT_FLOAT_EQ(image->width(), 8.0f);
    drawFrame();
    EXPECT_TRUE(near(displayPixel(0, 14, 14), {255, 255, 255}));
    EXPECT_TRUE(near(displayPixel(0, 19, 14), {0, 0, 0}));
    image->setTextureRect(makeSolid(0xFFFF0000u), 16, 0, 32, 32);  // larger than the texture
    EXPECT_FLOAT_EQ(image->width(), 32.0f);
    EXPECT_FLOAT_EQ(image->height(), 32.0f);
    image->setColor(0, 0, 1, 1);
    image->setTexture(context_.whiteTexture());
    drawFrame();
    EXPECT_TRUE(near(displayPixel(0, 14, 14), {0, 0, 255}));
}

namespace {
Rfnt2Spec messageFont() {
    Rfnt2Spec s;
    s.charWidth = s.charHeight = 16;
    s.glyphs = {{u'A', 0, 0, 0, 16, 16, 18, 0, 0}, {u' ', 0, 0, 0, 8, 16, 8, 0, 0}};
    s.pages = {blockPage({0xFFFFFFFFu})};
    return s;
}
}  // namespace

// The drawn colour is colour x tint, alpha too; the glyph's own tint stays white.
TEST_F(UiLayersScreen, TextLayerColourTimesTint) {
    RRef<RFont> font = makeFont(messageFont());
    ASSERT_TRUE(font);
    RRef<LTextLayer> text = makeRef<LTextLayer>(0, 3, font->id(), 2, 0);
    text->setColor(1, 0.5f, 1, 1);
    text->setTint(1, 1, 1, 0.5f);
    text->setPosition(10, 20, 0);
    text->setText(u"A A");
    text->animate(1.0f);
    ASSERT_EQ(text->glyphs().size(), 2u);
    EXPECT_EQ(text->glyphs()[0]->vertexColor(), (std::array<float, 4>{1, 0.5f, 1, 0.5f}));
    EXPECT_EQ(text->glyphs()[0]->materialColor(), (std::array<float, 4>{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(text->glyphs()[1]->x(), 10 + 18 + 2 + 8 + 2.0f);
    EXPECT_FLOAT_EQ(text->measuredWidth(), 50.0f);
}

// 40 characters on a 32-glyph text: the first 32 show, the rest are dropped; the same text again
// starts from empty; without a font of id 1 nothing shows.
TEST_F(UiLayersScreen, FixedTextCapacity) {
    {
        LText32 empty;
        empty.setText(u"AAAA");
        EXPECT_EQ(empty.glyphCount(), 0u);
    }
    RRef<RFont> font = makeFont(messageFont());
    ASSERT_TRUE(font);
    ASSERT_EQ(font->id(), 1);
    LText32 text;
    const std::u16string forty(40, u'A');
    text.setText(forty);
    EXPECT_EQ(text.glyphCount(), 32u);
    EXPECT_EQ(text.capacity(), 32u);
    text.setText(forty);
    EXPECT_EQ(text.glyphCount(), 32u);
    EXPECT_EQ(text.glyphSprite(0)->sortKey() >> 37 & 0x1FF, 511u - 3u);
}

namespace {
class OneTexture final : public LEffectTextureService {
public:
    RRef<RTexture> preloadEffectTexture(std::uint32_t, bool) override { return texture; }
    RRef<RTexture> getEffectTexture(std::uint32_t id, bool, std::int32_t) override {
        asked = id;
        return texture;
    }
    void releaseEffectTextureUse(std::uint32_t) override {}
    std::int32_t language() const override { return 0; }
    bool onlinePlayActive() const override { return false; }
    RRef<RTexture> texture;
    std::uint32_t asked = 0;
};
}  // namespace

// Without a texture the mesh stays as it was; with one it becomes the entry's scaled quad.
TEST_F(UiLayersScreen, AnimeSetEntryOnAMesh) {
    RRef<RMesh> mesh = createPlaneMesh(0, 1.0f, 1.0f, 0.0f, 0.0f);
    ASSERT_TRUE(mesh);
    OneTexture effects;
    setEffectTextureService(&effects);
    const AnimeSetFrame frame{7, 2, 3, 10, 4};
    EXPECT_FALSE(applyAnimeFrame(*mesh, frame, 2.0f, 0));
    mesh->computeBounds();
    EXPECT_FLOAT_EQ(mesh->bounds().max.x - mesh->bounds().min.x, 1.0f);

    effects.texture = makeRef<RTexture>();
    EXPECT_EQ(applyAnimeFrame(*mesh, frame, 2.0f, 0), effects.texture);
    EXPECT_EQ(effects.asked, 7u);
    mesh->computeBounds();
    EXPECT_FLOAT_EQ(mesh->bounds().max.x - mesh->bounds().min.x, 20.0f);
    EXPECT_FLOAT_EQ(mesh->bounds().max.y - mesh->bounds().min.y, 8.0f);
    setEffectTextureService(nullptr);
}

// The window skin of the sample data root (its common anime list's texture) drawn as a 96 x 64
// frame from the sample list's anime 0 (frames 0-8 the blue window, 9-17 the parchment one):
// corners as drawn, the centre piece stretched over the inside.
TEST_F(UiLayersScreen, GeneratedWindowSkin) {
    SampleRoot root;
    produceUi(root);
    ASSERT_TRUE(writeSampleRoot(root, root_->folder() / "fsroot"));
    RRef<LAnimeData> data = animeData(u"/spec_win/ui/common01_ui.json");
    ASSERT_TRUE(data);
    RRef<LFrameLayer> parchment = makeRef<LFrameLayer>(0, 8, data);
    parchment->setPieces(0, 9, 10, 11, 12, 13, 14, 15, 16, 17);
    EXPECT_EQ(parchment->leftWidth(), 16) << "the second skin's pieces are frames 9-17";
    EXPECT_EQ(parchment->bottomHeight(), 16);
    parchment = nullptr;
    RRef<LFrameLayer> frame = makeRef<LFrameLayer>(0, 8, data);
    frame->setPieces(0, 0, 1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(frame->leftWidth(), 16);
    EXPECT_EQ(frame->topHeight(), 16);
    frame->width = 96, frame->height = 64;
    frame->setPosition(64, 48, 0);
    runFrame();

    // Over the black clear colour a piece's pixel shows as its colour times its alpha.
    const RgbaImage skin = drawWindowSkin(0);
    const auto shown = [&](int x, int y) {
        const Rgba c = skin.at(x, y);
        return std::array<int, 3>{c.r * c.a / 255, c.g * c.a / 255, c.b * c.a / 255};
    };
    EXPECT_TRUE(near(displayPixel(0, 16 + 8, 16 + 8), shown(8, 8), 6)) << "top-left corner";
    EXPECT_TRUE(near(displayPixel(0, 96 + 8, 64 + 8), shown(40, 40), 6)) << "bottom-right corner";
    EXPECT_TRUE(near(displayPixel(0, 64, 48), shown(24, 24), 6)) << "centre, stretched";
    EXPECT_TRUE(near(displayPixel(0, 8, 48), {0, 0, 0})) << "left of the frame";
}

// Notices measured with the message font: the window is the text plus 32 x 16, centred on the
// display with the text centred in it; a popup's text is scaled to 0.725 and its frame is at
// least 140 x 32 with the bottom-right corner on the display's.
TEST_F(UiLayersScreen, NoticesFollowTheirTextSize) {
    RRef<RFont> font = makeFont(messageFont());
    ASSERT_TRUE(font);
    ASSERT_EQ(font->id(), 1);
    LUiLayersService ui;
    ui.createNoticeLayers();
    const std::u16string text(6, u'A');
    ui.showNotice(text, 1);
    const LNoticeWindow& notice = ui.notice();
    const float tw = notice.text()->measuredWidth(), th = notice.text()->measuredHeight();
    EXPECT_FLOAT_EQ(tw, 6 * 18.0f);
    EXPECT_FLOAT_EQ(th, 16.0f - 2.0f) << "the line (16) with the gap after it (-2)";
    EXPECT_FLOAT_EQ(notice.frame()->width, tw + 32);
    EXPECT_FLOAT_EQ(notice.frame()->height, th + 16);
    EXPECT_EQ(notice.text()->position(), (LVec3{(400 - tw) / 2, (240 - (th + 16)) / 2 + 8, -4}));

    ASSERT_TRUE(ui.addNoticePopup(std::u16string(10, u'A'), 60));
    ui.updateNoticePopups();
    const LNoticePopups::Entry& popup = ui.popups().entry(0);
    const float pw = popup.label->measuredWidth();
    EXPECT_FLOAT_EQ(pw, 10 * 18.0f * 0.725f);
    EXPECT_FLOAT_EQ(popup.frame->width, pw + 32);
    EXPECT_FLOAT_EQ(popup.frame->height, 32) << "a low text still gets a 32-high frame";
    EXPECT_FLOAT_EQ(popup.frame->position().x, 400 - (pw + 32) / 2);
    EXPECT_FLOAT_EQ(popup.label->position().x, 400 - (pw + 32 + pw) / 2);
    ui.releaseNoticeLayers();
    deleteAllLayerBehaviors();
}
