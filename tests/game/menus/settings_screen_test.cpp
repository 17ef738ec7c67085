// The system settings screen over its generated sheets, in each language, read as a player reads
// it at every row of its cursor and at both ends of the glow's blink (half and full opacity): the
// white words of the body sheet against the boxes and panel they stand on, and the assignment and
// keyboard texts (black, red once changed) against what the display shows without the interface
// screen they are written on, by the contrast ratio of relative luminance; and the key rows' glow
// bar, whose visible pixels begin where the rows' boxes do.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/input/key_bits.h"
#include "engine/core/text/string_format.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/setting_mode.h"
#include "game/menus/settings_snapshot.h"
#include "game/ui/image_layer.h"
#include "game/ui/text_layer.h"
#include "tests/game/menus/display_picture.h"
#include "tests/game/menus/sample_sheet_screen_fixture.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/settings_sheet.h"

namespace settings_screen_test {

constexpr int kDisplayWidth = Picture::kWidth, kDisplayHeight = Picture::kHeight;
// The body sheet's first picture starts 2 pixels into the sheet and is drawn at a third of its
// size from the display's top left: display pixel x samples its texels 3x + 1 and 3x + 2.
constexpr int kPictureOffset = 2, kSheetScale = 3;
// The least channel of a texel of the words' white strokes (their edges blend into the box).
constexpr int kNearlyWhite = 224;
constexpr double kLeast = 4.5;
// The red of a changed assignment, (1, 0, 0), reads at most 4.0:1 on any ground (on white) and
// the black beside it needs a light one: the red is held to the ratio of large text.
constexpr double kLeastRed = 3.0;

// The colour of the n x n texels of the first picture from (x, y), when they all share one.
std::optional<Rgba> uniformTexels(const RgbaImage& sheet, int x, int y, int n) {
    const Rgba first = sheet.at(kPictureOffset + x, kPictureOffset + y);
    for (int dy = 0; dy < n; ++dy)
        for (int dx = 0; dx < n; ++dx) {
            const Rgba c = sheet.at(kPictureOffset + x + dx, kPictureOffset + y + dy);
            if (c.r != first.r || c.g != first.g || c.b != first.b || c.a != first.a)
                return std::nullopt;
        }
    return first;
}

// The lowest contrast of a text's pixels against what lies under them, where it lies.
struct Reading {
    int textPixels = 0;
    double lowest = 1e9;
    int x = -1, y = -1;
    void take(double c, int atX, int atY) {
        if (c < lowest) lowest = c, x = atX, y = atY;
    }
};

// Where the body sheet's first picture shows its white words on the display: the pixels whose
// two by two texels are all of a word's strokes (nearly white, with other texels near them, and no
// white area such as a text field near them), and the pixels of the ground they stand on (whose
// texels are all of one colour that fills areas of the picture, a box's or the panel's, not the
// blend of a stroke's edge).
struct WordMap {
    std::vector<char> word, ground;
    bool at(const std::vector<char>& map, int x, int y) const {
        return map[std::size_t(y) * kDisplayWidth + std::size_t(x)] != 0;
    }
};
constexpr int kWidth = kDisplayWidth * kSheetScale, kHeight = kDisplayHeight * kSheetScale;
WordMap mapWords(const RgbaImage& sheet) {
    constexpr int kArea = 12;  // a white square this wide is an area, wider than any stroke
    // Sums of the nearly white texels, and of the white areas' top left corners, from (0, 0).
    std::vector<int> white((kWidth + 1) * (kHeight + 1)), areas((kWidth + 1) * (kHeight + 1));
    auto sumOf = [](const std::vector<int>& sums, int x0, int y0, int x1, int y1) {
        x0 = std::clamp(x0, 0, kWidth), x1 = std::clamp(x1, 0, kWidth);
        y0 = std::clamp(y0, 0, kHeight), y1 = std::clamp(y1, 0, kHeight);
        auto s = [&](int x, int y) { return sums[std::size_t(y) * (kWidth + 1) + x]; };
        return s(x1, y1) - s(x0, y1) - s(x1, y0) + s(x0, y0);
    };
    auto accumulate = [](std::vector<int>& sums, auto value) {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                sums[std::size_t(y + 1) * (kWidth + 1) + x + 1] =
                    value(x, y) + sums[std::size_t(y) * (kWidth + 1) + x + 1] +
                    sums[std::size_t(y + 1) * (kWidth + 1) + x] -
                    sums[std::size_t(y) * (kWidth + 1) + x];
    };
    accumulate(white, [&](int x, int y) {
        const Rgba c = sheet.at(kPictureOffset + x, kPictureOffset + y);
        return c.a == 255 && std::min({c.r, c.g, c.b}) >= kNearlyWhite ? 1 : 0;
    });
    accumulate(areas, [&](int x, int y) {
        return sumOf(white, x, y, x + kArea, y + kArea) == kArea * kArea ? 1 : 0;
    });
    std::set<std::array<int, 3>> areaColours;
    for (int y = 0; y + kArea <= kHeight; y += kArea / 3)
        for (int x = 0; x + kArea <= kWidth; x += kArea / 3)
            if (const std::optional<Rgba> c = uniformTexels(sheet, x, y, kArea); c && c->a == 255)
                areaColours.insert({c->r, c->g, c->b});
    WordMap m;
    m.word.resize(std::size_t(kDisplayWidth) * kDisplayHeight);
    m.ground.resize(m.word.size());
    for (int y = 1; y + 2 < kDisplayHeight; ++y)
        for (int x = 1; x + 2 < kDisplayWidth; ++x) {
            const int tx = kSheetScale * x, ty = kSheetScale * y;
            const bool stroke = sumOf(white, tx + 1, ty + 1, tx + 3, ty + 3) == 4;
            const bool edged = sumOf(white, tx - 3, ty - 3, tx + 7, ty + 7) < 100;
            const bool nearArea = sumOf(areas, tx - 6 - kArea, ty - 6 - kArea, tx + 7, ty + 7) > 0;
            m.word[std::size_t(y) * kDisplayWidth + x] = stroke && edged && !nearArea;
            const std::optional<Rgba> c = uniformTexels(sheet, tx + 1, ty + 1, 2);
            m.ground[std::size_t(y) * kDisplayWidth + x] =
                c && c->a == 255 && std::min({c->r, c->g, c->b}) < kNearlyWhite &&
                areaColours.contains({c->r, c->g, c->b});
        }
    return m;
}

// The words' pixels against the ground beside, above and below them (one pixel apart).
Reading readSheetWords(const Picture& d, const WordMap& m) {
    Reading r;
    for (int y = 3; y < kDisplayHeight - 3; ++y)
        for (int x = 3; x < kDisplayWidth - 3; ++x) {
            if (!m.at(m.word, x, y)) continue;
            ++r.textPixels;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if (m.at(m.ground, x + dx, y + dy))
                        r.take(contrastRatio(d.at(x, y), d.at(x + dx, y + dy)), x, y);
        }
    return r;
}

// Run in each language (true: Japanese), over that language's body sheet.
class SettingsScreenReading : public SampleSheetScreenTest,
                              public ::testing::WithParamInterface<bool> {
protected:
    static void SetUpTestSuite() {
        drawSuiteSheets({});
        for (const bool japanese : {false, true}) {
            body_[japanese] = std::make_unique<RgbaImage>(drawSettingsBodySheet(japanese));
            words_[japanese] = std::make_unique<WordMap>(mapWords(*body_[japanese]));
        }
    }
    static void TearDownTestSuite() {
        for (const bool japanese : {false, true}) {
            body_[japanese].reset();
            words_[japanese].reset();
        }
        SampleSheetScreenTest::TearDownTestSuite();
    }
    void SetUp() override {
        SampleSheetScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        SampleRoot root;
        produceSettingsScreen(root);
        for (const auto& [path, bytes] : root.files()) writeData(path, bytes);
        freshSave(0);
        storeAssignment();
        app_->setLanguage(GetParam() ? GameApp::kLanguageJapanese : GameApp::kLanguageEnglish);
        runMode(kModeSettings);
        screen_ = dynamic_cast<LGameMode_setting*>(app_->modeMachine().currentMode());
        ASSERT_NE(screen_, nullptr);
        ASSERT_EQ(screen_->state(), LGameMode_setting::kInput);
    }

    // A stored assignment of a pad's buttons to the nine keys, the last the Z axis's negative
    // direction, the longest name a row shows ("Z-AXIS Negative").
    void storeAssignment() {
        RsonValue port = RsonValue::makeTable();
        port.setMember(u"JOYSTICK_ID", RsonValue::fromInt(0));
        for (int k = 0; k < kAssignableKeyCount; ++k) {
            const int button = k + 1 < kAssignableKeyCount ? k + 1 : 22;
            port.setMember(widenString(keyBitName(kAssignableKeys[std::size_t(k)])),
                           RsonValue::fromString(formatWString(u"BUTTON_%02d", button)));
        }
        RsonValue doc = RsonValue::makeTable();
        doc.setMember(u"INPUT_00", port);
        ASSERT_EQ(storeSettingsToSaveRecord(LSettingsSnapshot{doc, 0, 1}, save_.data.record),
                  LSettingsStore::Stored);
    }

    // The upper display as drawn, read back whole; with skipped, without that screen.
    Picture read(const R2dScreen* skipped = nullptr) {
        drawDisplay(0, skipped);
        return readUpperDisplay(kTargetHeight);
    }
    // The display under the assignment and keyboard texts: without the interface screen they
    // stand on, over the sheets' screen drawn before it.
    Picture readUnderTexts() { return read(findScreenById(SCREEN_UI_WORLD0)); }

    // A text colour's pixels, drawn where the display differs from the display under the texts,
    // against that display there and around.
    static Reading readTexts(const Picture& shown, const Picture& under, const Pixel& ink) {
        Reading r;
        for (int y = 1; y < kDisplayHeight - 1; ++y)
            for (int x = 1; x < kDisplayWidth - 1; ++x) {
                const Pixel& p = shown.at(x, y);
                if (channelDistance(p, ink) > 6 || channelDistance(p, under.at(x, y)) <= 24)
                    continue;
                ++r.textPixels;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        r.take(contrastRatio(ink, under.at(x + dx, y + dy)), x, y);
            }
        return r;
    }

    // A moment of the screen: the glow's alpha, the display, and the display under the texts.
    struct Moment {
        float alpha;
        Picture shown, under;
    };
    // Steps through one blink of the glow (63 steps) and returns the first moments it shows at
    // half and at full opacity; on the confirm row, which shows no glow, the next moment twice.
    std::vector<Moment> blinkEnds() {
        std::vector<Moment> ends;
        bool half = false, full = false;
        for (int step = 0; step < 70 && !(half && full); ++step) {
            idle(1);
            const float alpha = screen_->glow()->color()[3];
            const bool none = screen_->cursorRow() == 0;
            const bool atHalf = !half && (none || alpha < 0.53f);
            const bool atFull = !full && (none || alpha > 0.995f);
            if (!atHalf && !atFull) continue;
            half = half || atHalf, full = full || atFull;
            ends.push_back({alpha, read(), readUnderTexts()});
            if (none) ends.push_back(ends.back());
        }
        EXPECT_EQ(ends.size(), 2u) << "the blink's ends";
        return ends;
    }

    static const RgbaImage& body() { return *body_[GetParam()]; }
    static const WordMap& words() { return *words_[GetParam()]; }

    static inline std::unique_ptr<RgbaImage> body_[2];
    static inline std::unique_ptr<WordMap> words_[2];
    LGameMode_setting* screen_ = nullptr;
};

// At every row of the cursor and both ends of the glow's blink, the white words read on what they
// stand on and the assignment and keyboard texts on the rows' boxes: the odd keys' assignments
// shown red, as a changed assignment is.
TEST_P(SettingsScreenReading, EveryTextReadsAtBothEndsOfTheGlowsBlink) {
    for (int k = 1; k < kAssignableKeyCount; k += 2) screen_->keyText(k)->setColor(1, 0, 0, 1);
    struct Ink {
        const char* name;
        Pixel colour;
        double least;
        Reading lowest;
    } inks[] = {{"black", {0, 0, 0}, kLeast, {}}, {"red", {255, 0, 0}, kLeastRed, {}}};
    Reading faintestWords;
    for (int row = 0; row < LGameMode_setting::kRowCount; ++row) {
        SCOPED_TRACE("cursor row " + std::to_string(row));
        if (row > 0) press(KEY_DOWN);
        ASSERT_EQ(screen_->cursorRow(), row);
        for (const Moment& m : blinkEnds()) {
            SCOPED_TRACE("glow alpha " + std::to_string(m.alpha));
            const Reading w = readSheetWords(m.under, words());
            EXPECT_GT(w.textPixels, 100) << "pixels of the sheet's words";
            EXPECT_GE(w.lowest, kLeast) << "white words at " << w.x << ", " << w.y;
            if (w.lowest < faintestWords.lowest) faintestWords = w;
            for (Ink& ink : inks) {
                const Reading t = readTexts(m.shown, m.under, ink.colour);
                EXPECT_GT(t.textPixels, 40) << ink.name << " pixels";
                EXPECT_GE(t.lowest, ink.least) << ink.name << " text at " << t.x << ", " << t.y;
                if (t.lowest < ink.lowest.lowest) ink.lowest = t;
            }
        }
    }
    std::printf(
        "[ screen   ] settings (%s): lowest contrast %.2f (white words at %d, %d), %.2f (%s), "
        "%.2f (%s)\n",
        GetParam() ? "Japanese" : "English", faintestWords.lowest, faintestWords.x, faintestWords.y,
        inks[0].lowest.lowest, inks[0].name, inks[1].lowest.lowest, inks[1].name);
}

// On each key row the glow's bar lights the row from where the row's box begins: the pixels the
// blink changes (from half to full opacity) begin at the box's left rim as the body sheet draws
// it, not at the display's edge.
TEST_P(SettingsScreenReading, TheKeyRowsGlowBeginsWhereTheRowsBegin) {
    for (int row = 1; row < LGameMode_setting::kRowCount; ++row) {
        press(KEY_DOWN);
        if (row < LGameMode_setting::kFirstKeyRow) continue;
        SCOPED_TRACE("cursor row " + std::to_string(row));
        // The row's box: the first texel unlike the panel at the edge on the middle line of the
        // glow's bar (32 tall from 32 x row + 260).
        const int middle = 32 * row + 276;
        const Rgba panel = body().at(kPictureOffset, kPictureOffset + middle);
        int boxTexel = 0;
        for (Rgba c = panel; std::max({std::abs(c.r - panel.r), std::abs(c.g - panel.g),
                                       std::abs(c.b - panel.b)}) <= 24;)
            c = body().at(kPictureOffset + ++boxTexel, kPictureOffset + middle);
        const int rowLeft = boxTexel / kSheetScale;
        const std::vector<Moment> ends = blinkEnds();
        int glowLeft = kDisplayWidth, glowPixels = 0;
        for (int y = 0; y < kDisplayHeight; ++y)
            for (int x = 0; x < kDisplayWidth; ++x)
                if (channelDistance(ends[0].shown.at(x, y), ends[1].shown.at(x, y)) > 4)
                    ++glowPixels, glowLeft = std::min(glowLeft, x);
        EXPECT_GT(glowPixels, 300) << "pixels the glow's blink changes";
        EXPECT_GE(glowLeft, rowLeft - 1)
            << "the glow starts left of the row, at x " << glowLeft << "; the row at " << rowLeft;
        EXPECT_LE(glowLeft, rowLeft + 2)
            << "the glow starts right of the row, at x " << glowLeft << "; the row at " << rowLeft;
        std::printf("[ screen   ] settings (%s) row %d: glow from x %d, the row's box from x %d\n",
                    GetParam() ? "Japanese" : "English", row, glowLeft, rowLeft);
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, SettingsScreenReading, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Japanese" : "English");
                         });

}  // namespace settings_screen_test
