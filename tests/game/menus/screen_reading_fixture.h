// The upper display of the menu screens as the screen audits read it: the generated sheets the
// screens draw, the screens reached as a player reaches them (the program's own menus, hosts and
// covers), and each visible sprite's pixels found from its quad and the alpha of the texture it
// samples, so that a picture's whole extent is known, past the display's edges and under what
// covers it; the panels those pieces make, with their bodies, their frames' rims and the face the
// rims carry on inside their border.
#pragma once

#include <GL/glew.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/graphics/rani_loader.h"
#include "engine/graphics/sprite.h"
#include "game/anime/anime_sets.h"
#include "game/app/invitation_listener.h"
#include "game/app/language_setting.h"
#include "game/events/event_message_screen.h"
#include "game/events/event_message_window.h"
#include "game/events/event_sample_sequences.h"
#include "game/events/event_texts.h"
#include "game/menus/menu_mode_kit.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/option_mode.h"
#include "game/menus/pause_menu.h"
#include "game/menus/quest_flow_mode_ids.h"
#include "game/menus/title_mode.h"
#include "game/objects/stage_world.h"
#include "game/online_modes/net_entry_mode.h"
#include "game/online_modes/online_modes_wiring.h"
#include "game/online_modes/room_list_mode.h"
#include "game/play/app_netplay.h"
#include "game/play/quest_message_layers.h"
#include "game/save/progress.h"
#include "game/shots/effect_texture_table.h"
#include "game/stage/stage_tables.h"
#include "game/ui/dialog_launchers.h"
#include "game/ui/message_dialog.h"
#include "game/ui/rani_source.h"
#include "support/netplay_machine.h"
#include "support/ranked_board_seed.h"
#include "tests/game/menus/display_picture.h"
#include "tests/game/menus/sample_sheet_screen_fixture.h"
#include "tools/samplegen/level_up_sheet.h"
#include "tools/samplegen/option_sheet.h"
#include "tools/samplegen/producers.h"
#include "tools/samplegen/ranking_sheet.h"
#include "tools/samplegen/result_sheet.h"
#include "tools/samplegen/sample_root.h"
#include "tools/samplegen/ui_sheet.h"

namespace screen_reading {

constexpr std::uint32_t kUi = 223, kModeList = 226, kOption = 229, kLevelUp = 230, kRanking = 232,
                        kResult = 233;
constexpr int kDisplayWidth = 400, kDisplayHeight = 240, kLowerDisplayWidth = 320;
constexpr Pixel kBlack{0, 0, 0};

// Experience for one level: the rewards page's count-up levels the heroine up once.
inline void gainALevel(LGameData& d) {
    d.questOutcome.experience = levelStartExperience(2) + 1;
}

// A box of display pixels, x1 and y1 past it.
struct TextBox {
    int x0, y0, x1, y1;
};

inline std::string describe(const Pixel& p) {
    return "(" + std::to_string(p[0]) + ", " + std::to_string(p[1]) + ", " + std::to_string(p[2]) +
           ")";
}

// How the screen is opened over the mode the case runs.
enum class Opening {
    Mode,         // the mode alone
    Pause,        // the pause menu over it
    Retry,        // the retry question over it
    TimeOver,     // the time-over message over it
    Message,      // the tutorial's message window over it
    Choices,      // the free play's first talk asking its question, its first choice marked
    Rooms,        // two rooms found before the room list runs
    ManyRooms,    // eight rooms found, more than the list shows at once
    NoRooms,      // a search that found no room
    Room,         // a room of three, this machine hosting
    NetEntry,     // the network entry waiting for the service
    Busy,         // the busy indicator over it
    Ranking,      // a leaderboard of nine players and this one
    Notice,       // the notice window saying the game saves, over it
    MessageBox,   // the application's message dialog over it, as an error's message box opens it
    NetQuit,      // the online quest's quit prompt over it
    Invitation,   // an invitation's two notice popups slid in at the corner, over it
    RoomSearch,   // the room search dialog of a guest's search over it
    MessageList,  // the application's message dialog over it, one line over three choices
};

// A screen: its mode, the play type it is reached with, and the keys pressed once it shows
// ('D' Down, 'U' Up, 'L' Left, 'R' Right, 'A', 'B', 'X'); after '|' they open what stands over
// the screen, whose own pictures may lie over the screen's panels.
struct ScreenCase {
    const char* name;
    int mode;
    int playType;
    const char* keys;
    Opening opening = Opening::Mode;
    // A frame that what opens over the screen places and sizes reaching past the display's edges
    // (the message window spans x -6 to 406 and y 168 to 248): its pictures' pixels past the
    // display inside it are that geometry, not pictures spreading from their places.
    TextBox partFrame = {};
    // What the save holds beyond a new one's, set before the mode runs.
    void (*prepare)(LGameData&) = nullptr;
    // The language the player has chosen (1 Japanese): the screen's words in it, over each
    // sheet's twin of that language.
    int language = 0;
};

// The case in the player's language (0 English, 1 Japanese).
inline ScreenCase inLanguage(ScreenCase c, int language) {
    c.language = language;
    return c;
}

inline void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

inline bool opensOver(const char* keys) {
    return std::strchr(keys, '|') != nullptr;
}

constexpr int kPixels = kDisplayWidth * kDisplayHeight;

// The alpha and colour of a texture's first level, read back from GL.
struct TextureAlpha {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
    std::vector<Pixel> colour;
    // The texel's index, or -1 off the texture.
    int texel(float u, float v) const {
        const int x = int(std::floor(u * float(width))), y = int(std::floor(v * float(height)));
        if (x < 0 || y < 0 || x >= width || y >= height) return -1;
        return y * width + x;
    }
    int at(float u, float v) const {
        const int t = texel(u, v);
        return t < 0 ? 0 : alpha[std::size_t(t)];
    }
};
inline TextureAlpha readTextureAlpha(GLuint name) {
    TextureAlpha t;
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glBindTexture(GL_TEXTURE_2D, name);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &t.width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &t.height);
    std::vector<std::uint8_t> rgba(std::size_t(t.width) * std::size_t(t.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    if (!rgba.empty()) glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    t.alpha.resize(rgba.size() / 4);
    t.colour.resize(rgba.size() / 4);
    for (std::size_t i = 0; i < t.alpha.size(); ++i) {
        t.alpha[i] = rgba[i * 4 + 3];
        t.colour[i] = {rgba[i * 4], rgba[i * 4 + 1], rgba[i * 4 + 2]};
    }
    glBindTexture(GL_TEXTURE_2D, GLuint(bound));
    return t;
}

// One sprite as drawn: where it is placed, and the pixels its texture shows, on the display (by
// index) and past it (counted).
struct Piece {
    const RSprite* sprite = nullptr;
    int order = 0;  // in drawing order
    GLuint texture = 0;
    float anchorX = 0, anchorY = 0;
    std::vector<int> on;
    std::vector<Pixel> colours;        // the texel each pixel of on shows
    std::vector<std::uint8_t> alphas;  // and its alpha
    float strength = 0;                // the alpha the sprite draws its texels with
    int past = 0;
    int pastInFrame = 0;  // of those, inside the case's frame
    int x0 = kDisplayWidth, y0 = kDisplayHeight, x1 = -1, y1 = -1;  // on the display
    float left = 0, top = 0, right = 0, bottom = 0;                 // its quad's box
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // the rectangle of its texture it shows, 0..1
    bool opaque = false;
    int seeThrough = 0;  // pixels its texture draws part transparent
    bool over = false;   // stands over the screen, opened after it
    bool layer = false;  // a quad as large as half the display: its picture places what it shows
};

// The pixels of a sprite's quad (four vertices: top left, bottom left, top right, bottom right,
// around the screen's centre with y up) where its texture is not clear, on a display `width`
// pixels wide.
inline Piece pieceOf(const RSprite& s, const R2dScreen& screen, const TextureAlpha& texture,
                     const TextBox& frame = {}, int width = kDisplayWidth) {
    Piece p;
    const R2dQuadVertex* v =
        const_cast<R2dScreen&>(screen).quadBatch().vertices() + s.firstVertex();
    const float hw = screen.halfWidth(), hh = screen.halfHeight();
    // A quad at a depth is drawn through the screen's perspective at its nominal place: its
    // vertices stand nearer the middle by (half height + depth) / half height (a notice popup at
    // depth -3 in the display's corner would read 5 pixels short of it).
    const float k = s.depth() != 0 && hh > 0 ? (hh + s.depth()) / hh : 1.0f;
    const auto at = [&](int i) { return std::pair{v[i].x / k + hw, hh - v[i].y / k}; };
    const auto [ox, oy] = at(0);
    const auto [bx, by] = at(1);
    const auto [rx, ry] = at(2);
    const float ex = rx - ox, ey = ry - oy, fx = bx - ox, fy = by - oy;
    const float det = ex * fy - ey * fx;
    p.anchorX = (s.flags() & R2D_CENTRE_COORDINATES) ? s.x() + hw : s.x();
    p.anchorY = (s.flags() & R2D_CENTRE_COORDINATES) ? s.y() + hh : s.y();
    p.strength = std::min(v[0].a, s.materialColor()[3]);
    p.opaque = p.strength >= 0.9f;
    p.layer = std::abs(det) >= float(kPixels) / 2;
    p.u0 = v[0].u, p.v0 = v[0].v, p.u1 = v[2].u, p.v1 = v[1].v;
    if (std::abs(det) < 1e-4f || v[0].a < 0.05f) return p;
    float left = ox, right = ox, top = oy, bottom = oy;
    for (int i = 1; i < 4; ++i) {
        const auto [x, y] = at(i);
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    p.left = left, p.top = top, p.right = right, p.bottom = bottom;
    constexpr int kReach = 200;  // how far past the display a picture is followed
    for (int y = std::max(int(std::floor(top)), -kReach);
         y < std::min(int(std::ceil(bottom)), kDisplayHeight + kReach); ++y)
        for (int x = std::max(int(std::floor(left)), -kReach);
             x < std::min(int(std::ceil(right)), width + kReach); ++x) {
            const float cx = float(x) + 0.5f - ox, cy = float(y) + 0.5f - oy;
            const float a = (cx * fy - cy * fx) / det, b = (ex * cy - ey * cx) / det;
            if (a < 0 || a >= 1 || b < 0 || b >= 1) continue;
            const float u = v[0].u + a * (v[2].u - v[0].u), w = v[0].v + b * (v[1].v - v[0].v);
            const int index = texture.texel(u, w);
            const int texel = index < 0 ? 0 : texture.alpha[std::size_t(index)];
            if (texel <= 8) continue;
            p.seeThrough += texel < 248;
            if (x < 0 || y < 0 || x >= width || y >= kDisplayHeight) {
                ++p.past;
                p.pastInFrame += x >= frame.x0 && x < frame.x1 && y >= frame.y0 && y < frame.y1;
                continue;
            }
            p.on.push_back(y * kDisplayWidth + x);
            p.colours.push_back(texture.colour[std::size_t(index)]);
            p.alphas.push_back(std::uint8_t(texel));
            p.x0 = std::min(p.x0, x), p.x1 = std::max(p.x1, x);
            p.y0 = std::min(p.y0, y), p.y1 = std::max(p.y1, y);
        }
    return p;
}

// A panel with the pieces of its frame: the opaque sprites (most of their pixels opaque) of at
// least 1,200 pixels, 40 wide and 24 high that are not the backdrop make its body, and the smaller
// sprites of the same sheet drawn next to them that touch them and lie mostly off them its rim.
struct Panel {
    std::vector<const Piece*> members;
    int order = 0;  // of its first body piece
    bool over = false;
    int x0 = kDisplayWidth, y0 = kDisplayHeight, x1 = -1, y1 = -1;
    // 1 body, 2 rim, 3 a rim piece's pixel that shows the body's face inside the border
    std::vector<std::uint8_t> mask = std::vector<std::uint8_t>(std::size_t(kPixels), 0);
    // Whether a piece placed there stands on the panel (4 pixels of slack for the pieces placed
    // just off a panel's edge).
    bool holds(float x, float y) const {
        return x >= float(x0) - 4 && x <= float(x1) + 4 && y >= float(y0) - 4 && y <= float(y1) + 4;
    }
    bool touches(const Piece& p) const {
        return p.x0 <= x1 + 1 && p.x1 >= x0 - 1 && p.y0 <= y1 + 1 && p.y1 >= y0 - 1;
    }
    void add(const Piece& p, std::uint8_t kind) {
        members.push_back(&p);
        x0 = std::min(x0, p.x0), y0 = std::min(y0, p.y0);
        x1 = std::max(x1, p.x1), y1 = std::max(y1, p.y1);
        for (int i : p.on) mask[std::size_t(i)] = std::max(mask[std::size_t(i)], kind);
    }
};
inline bool isPanelBody(const Piece& p) {
    return p.opaque && std::size_t(p.seeThrough) * 2 < p.on.size() && p.on.size() >= 1200 &&
           p.on.size() < std::size_t(kPixels) * 95 / 100 && p.x1 - p.x0 >= 40 && p.y1 - p.y0 >= 24;
}
// Adds to the panel the pieces of the seed's sheet drawn next to it that touch it: with a body,
// the smaller ones that lie mostly off it (its rim).
inline void growPanel(Panel& panel, const std::vector<Piece>& pieces, std::size_t seed,
                      std::vector<bool>& taken, bool withBody) {
    for (bool grew = true; grew;) {
        grew = false;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            if (taken[i] || p.layer || p.over != pieces[seed].over ||
                p.texture != pieces[seed].texture || std::abs(p.order - pieces[seed].order) > 8 ||
                !panel.touches(p))
                continue;
            if (withBody) {
                std::size_t onBody = 0;
                for (int j : p.on) onBody += panel.mask[std::size_t(j)] == 1;
                if (p.on.size() > pieces[seed].on.size() ||
                    (!isPanelBody(p) && onBody * 2 > p.on.size()))
                    continue;
            }
            panel.add(p, withBody && isPanelBody(p) ? 1 : 2);
            taken[i] = grew = true;
        }
    }
}
// A frame's edge pieces carry the body's face on inside their border (the description window's
// top edge is 16 rows of its picture, the border its top five, the window's ground below them):
// the pixels of a rim piece that show the face of the body beside them, as its picture draws
// them, are marked apart (3), so that a piece placed on the panel that covers them leaves the
// border drawn around the face whole.
inline void faceInsideRim(Panel& panel) {
    std::vector<const Pixel*> face(std::size_t(kPixels), nullptr);
    int x0 = kDisplayWidth, y0 = kDisplayHeight, x1 = -1, y1 = -1;  // the body's box
    for (const Piece* m : panel.members) {
        if (!isPanelBody(*m)) continue;
        for (std::size_t k = 0; k < m->on.size(); ++k) face[std::size_t(m->on[k])] = &m->colours[k];
        x0 = std::min(x0, m->x0), y0 = std::min(y0, m->y0);
        x1 = std::max(x1, m->x1), y1 = std::max(y1, m->y1);
    }
    if (x1 < 0) return;
    for (const Piece* m : panel.members) {
        if (isPanelBody(*m) || m->on.empty()) continue;
        // A rim piece drawn over the body (a label set on the panel's edge, as the room's
        // countdown label over its last plate) carries a face of its own, where its number
        // stands: its pixels of its commonest colour are face too; its border and what it draws
        // on that face stay rim.
        int overBody = 0;
        std::map<Pixel, int> shades;
        for (std::size_t k = 0; k < m->on.size(); ++k) {
            overBody += face[std::size_t(m->on[k])] != nullptr;
            ++shades[m->colours[k]];
        }
        const Pixel own = std::max_element(shades.begin(), shades.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
        const auto near = [](const Pixel& a, const Pixel& b) {
            int apart = 0;
            for (std::size_t c = 0; c < 3; ++c) apart = std::max(apart, std::abs(a[c] - b[c]));
            return apart <= 24;
        };
        for (std::size_t k = 0; k < m->on.size(); ++k) {
            const int i = m->on[k], x = i % kDisplayWidth, y = i / kDisplayWidth;
            if (panel.mask[std::size_t(i)] != 2) continue;
            if (overBody >= 4 && near(m->colours[k], own)) {
                panel.mask[std::size_t(i)] = 3;
                continue;
            }
            const Pixel* beside =
                face[std::size_t(std::clamp(y, y0, y1) * kDisplayWidth + std::clamp(x, x0, x1))];
            if (beside && near(m->colours[k], *beside)) panel.mask[std::size_t(i)] = 3;
        }
    }
}
// The screen's panels; what opens over it may frame its windows with rim pieces alone.
inline std::vector<Panel> panelsOf(const std::vector<Piece>& pieces) {
    std::vector<Panel> panels;
    std::vector<bool> taken(pieces.size(), false);
    for (const bool withBody : {true, false}) {
        // Rims alone frame a window only over a screen whose windows have no body.
        if (!withBody &&
            std::any_of(panels.begin(), panels.end(), [](const Panel& g) { return g.over; }))
            break;
        for (std::size_t b = 0; b < pieces.size(); ++b) {
            const Piece& seed = pieces[b];
            if (taken[b] || (withBody ? !isPanelBody(seed) : !seed.over || seed.layer)) continue;
            Panel panel;
            panel.order = seed.order;
            panel.over = seed.over;
            panel.add(seed, withBody ? 1 : 2);
            std::vector<bool> before = taken;
            taken[b] = true;
            growPanel(panel, pieces, b, taken, withBody);
            if (!withBody && (panel.members.size() < 4 || panel.x1 - panel.x0 < 40 ||
                              panel.y1 - panel.y0 < 24)) {
                taken = std::move(before);  // not a frame
                continue;
            }
            if (withBody) faceInsideRim(panel);
            panels.push_back(std::move(panel));
        }
    }
    return panels;
}

}  // namespace screen_reading

using namespace screen_reading;

// The screens drawn over the suite's sheets: the upper display read back whole.
class UpperDisplayTest : public SampleSheetScreenTest {
protected:
    static void SetUpTestSuite() {
        drawSuiteSheets({{kUi, drawUiSheetIn(false)},
                         {kUi + kJapaneseSheet, drawUiSheetIn(true)},
                         {kModeList, drawModeListSheet()},
                         {kModeList + kJapaneseSheet, drawModeListSheet(true)},
                         {kOption, drawOptionSheet()},
                         {kOption + kJapaneseSheet, drawOptionSheet(true)},
                         {kLevelUp, drawLevelUpSheet()},
                         {kLevelUp + kJapaneseSheet, drawLevelUpSheet(true)},
                         {kRanking, drawRankingSheet()},
                         {kRanking + kJapaneseSheet, drawRankingSheet(true)},
                         {kResult, drawResultSheet()},
                         {kResult + kJapaneseSheet, drawResultSheet(true)}});
    }
    // The options start on the row they were last left on, in the process's run so far, which
    // may be another test's; a case's keys count from the top row.
    void toTheTopRow() {
        auto* option = dynamic_cast<LGameMode_option*>(app_->modeMachine().currentMode());
        for (int i = 0; option && i < kOptionRowCount && option->cursor() != 0; ++i)
            press(KEY_DOWN);
    }

    // The upper display drawn over a clear colour, read back whole; with only, that one of its
    // screens alone.
    Picture draw(const Pixel& clearColour, const R2dScreen* only = nullptr) {
        target_->bind();
        glDrawBuffer(GL_COLOR_ATTACHMENT0);
        glReadBuffer(GL_COLOR_ATTACHMENT0);
        context_.clear();
        const RDisplayRect r = context_.displayRect(0);
        context_.setScissorViewport(r.x0, kTargetHeight - r.y1, r.width(), r.height());
        glClearColor(clearColour[0] / 255.0f, clearColour[1] / 255.0f, clearColour[2] / 255.0f,
                     1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        context_.beginDisplay(0);
        for (int order = 0; order < k2dScreenCount; ++order) {
            R2dScreen* screen = app_->screen(order);
            if (screen && screen->displayIndex() == 0 && (!only || screen == only)) screen->draw();
        }
        return readUpperDisplay(kTargetHeight);
    }
};

// The screens a player reaches, with the program's own fades and indicators, each read as pieces.
class ScreenReadingTest : public UpperDisplayTest {
protected:
    // The application's own fades and indicators, the busy indicator among them; the common
    // interface's window pieces in the data root it starts with, as the program loads them at its
    // start (its notice window and message dialogs frame their texts with them).
    ScreenReadingTest() {
        realScreens_ = true;
        startFiles_ = *commonUi_;
    }

    static void SetUpTestSuite() {
        UpperDisplayTest::SetUpTestSuite();
        files_ = std::make_unique<std::map<std::string, std::vector<std::uint8_t>>>();
        const auto produce = [](SampleRoot& root) {
            produceSettingsScreen(root);
            produceQuestMessages(root);
            produceAccessPicture(root);
            produceTitleHelps(root);
        };
        commonUi_ = std::make_unique<std::map<std::string, std::vector<std::uint8_t>>>();
        SampleRoot ui;
        produceUi(ui);
        for (const char* path : {"/spec_win/ui/common01_ui.json", "/spec_win/ui/common01_ui.rtex"})
            (*commonUi_)[path] = *ui.find(path);
        keepSampleFiles(
            produce,
            {"/spec_win/lang_en/setting/vsk_STM_setting_body.rtex",
             "/spec_win/lang_en/setting/vsk_STM_setting_casol.rtex",
             "/spec_win/lang_en/misc/quest_hyouji.rani", "/spec_win/lang_en/misc/access_pic.rani",
             "/spec_win/ui/usekey.rtex", "/spec_win/ui/background_apphelp_en.rtex",
             "/spec_win/ui/background_apphelp_jp.rtex"});
    }
    // The files of the sample root the producer writes that every case's data root holds.
    static void keepSampleFiles(void (*produce)(SampleRoot&),
                                std::initializer_list<const char*> paths) {
        SampleRoot root;
        produce(root);
        for (const char* path : paths) (*files_)[path] = *root.find(path);
    }
    static void TearDownTestSuite() {
        files_.reset();
        commonUi_.reset();
        UpperDisplayTest::TearDownTestSuite();
    }
    void SetUp() override {
        UpperDisplayTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sheets_.sheetForLanguage = resolveEffectTextureId;
        for (const auto& [path, bytes] : *files_) writeData(path, bytes);
        // The program wires its online modes before it loads its fonts.
        font_ = nullptr;
        // The program's helpers over the application, as the program makes them: the modes'
        // requests reach its mode machine and the busy indicator shows on its screens.
        appNetplay_ = std::make_unique<LAppNetplay>(app_.get());
        netplay_ = &appNetplay_->helpers();
        netplay_->attach(&machine_.session, &machine_.mailbox, &machine_.view);
        onlineModes_ = std::make_unique<LOnlineModesWiring>(*app_, *menus_, netplay_);
        font_ = makeBlockFont();
        ASSERT_TRUE(font_);
    }
    void TearDown() override {
        leave();
        UpperDisplayTest::TearDown();
    }

    // Closes what the last case opened over its screen. A network entry it left waiting for the
    // service gives up, as on a failed log-in, before the next case's statuses could end it so;
    // a network exit it left waiting for the room to be left runs to its end, the lobby scene
    // answering that it was.
    void leave() {
        if (app_->currentModeId() == GAMEMODE_NET_INIT) {
            machine_.setStatus(net_status::kInRoom);
            for (int i = 0; i < 10 && app_->currentModeId() == GAMEMODE_NET_INIT; ++i) frame(1.0);
        }
        for (int i = 0; i < 300 && app_->currentModeId() == GAMEMODE_NET_EXIT; ++i) {
            machine_.setStatus(net_status::kLeftLobby);
            frame(1.0);
        }
        if (leaderboards_) {
            steam_leaderboard::stopLeaderboards();
            platform::steam::shutdown();
            leaderboards_ = false;
        }
        if (app_->services().screens) app_->services().screens->clearBusyIndicator();
        app_->services().ui->hideNotice();
        if (popups_) {  // popups outlast the modes: their layers made again empty
            app_->services().ui->releaseNoticeLayers();
            app_->services().ui->createNoticeLayers();
            popups_ = false;
        }
        message_.reset();
        window_.reset();
        messageScreen_.reset();
        // B does not cancel the message dialog's list: A decides it.
        if (messageList_) press(KEY_A), idle(20), messageList_ = false;
        for (int i = 0; i < 8 && app_->subModeCount() > 0; ++i) press(KEY_B), idle(20);
        idle(2);
    }

    // Presses the keys one after another, as the player does.
    void pressKeys(const char* keys) {
        for (const char* k = keys; *k; ++k) {
            const KeyBits key = *k == 'D'   ? KEY_DOWN
                                : *k == 'U' ? KEY_UP
                                : *k == 'L' ? KEY_LEFT
                                : *k == 'R' ? KEY_RIGHT
                                : *k == 'B' ? KEY_B
                                : *k == 'X' ? KEY_X
                                            : KEY_A;
            press(key);
            idle(4);
        }
    }

    // Runs the case's mode with its keys, notes the sprites shown so far as the screen's own and
    // opens what stands over it.
    void reachScreen(const ScreenCase& c) {
        leave();
        partFrame_ = c.partFrame;
        app_->setLanguage(c.language);
        sheets_.japanese = c.language == kLanguageJapanese;
        freshSave(c.playType);
        if (c.prepare) c.prepare(save_.data);
        PlayState& play = save_.data.play;
        if (c.playType >= kPlayOnlineQuestOther) play.connectMode = kConnectInternet;
        switch (c.opening) {
            case Opening::Rooms:
            case Opening::ManyRooms:
            case Opening::NoRooms:
                machine_.postFoundRooms(c.opening == Opening::Rooms       ? 2
                                        : c.opening == Opening::ManyRooms ? 8
                                                                          : 0,
                                        20);
                break;
            case Opening::Room:
                play.matchSize = 3;
                play.roomRole = kRoomHost;
                machine_.joinRoom(netplay_test::kHostId, {netplay_test::kGuestId},
                                  netplay_test::kCoopStage, 0);
                machine_.setStatus(net_status::kInRoom);
                break;
            case Opening::Ranking:
                startSteamStandInBelow(folder_);
                startBoardOfNine();
                leaderboards_ = true;
                break;
            case Opening::NetEntry:
                play.roomRole = kRoomGuest;
                machine_.setStatus(net_status::kLeaving);
                break;
            default:
                break;
        }
        app_->requestGameMode(c.mode, 0);
        enterMode(c.mode);
        idle(40);
        toTheTopRow();
        const std::string keys = c.keys;
        const std::size_t split = keys.find('|');
        pressKeys(keys.substr(0, split).c_str());
        own_.clear();
        for (const Piece& p : pieces()) own_.insert(p.sprite);
        for (const RSprite* g : glyphs()) own_.insert(g);
        switch (c.opening) {
            case Opening::Pause:
                app_->pushSubMode(menus_->modes().createPauseMenu());
                break;
            case Opening::Retry:
                app_->pushSubMode(menus_->modes().createRetryMenu());
                break;
            case Opening::Notice:
                showSavingNotice(*app_, c.language == kLanguageJapanese);
                break;
            case Opening::MessageBox:
                app_->pushSubMode(menus_->modes().createMessageDialog(
                    c.language == kLanguageJapanese
                        ? u"実績が初期化できませんでした。\nゲームが起動できません。"
                        : u"It is not able to initialize the achievement.\nThe game can not be "
                          u"continued."));
                break;
            case Opening::NetQuit:
                app_->pushSubMode(menus_->modes().createNetQuitMenu());
                break;
            case Opening::Invitation:
                // The how-to-join popup and the received one, each 30 steps sliding in, the
                // first risen above the second.
                showInvitationNotices(*app_->services().ui, c.language == kLanguageJapanese, "Ada");
                popups_ = true;
                idle(50);
                break;
            case Opening::MessageList: {
                const bool japanese = c.language == kLanguageJapanese;
                const std::vector<std::u16string> choices =
                    japanese
                        ? std::vector<std::u16string>{u"もう一度", u"タイトルへ", u"やめる"}
                        : std::vector<std::u16string>{u"Try again", u"Back to the title", u"Quit"};
                app_->pushSubMode(std::make_unique<LSubMode_dialog>(
                    app_->getAnimeData(0), nullptr, 0,
                    japanese ? u"通信が切断されました。どうしますか？"
                             : u"The connection was lost. What now?",
                    0, 0, 0, choices));
                messageList_ = true;
                break;
            }
            case Opening::RoomSearch:
                save_.data.play.roomRole = kRoomGuest;
                ASSERT_TRUE(openRoomSearchDialog(nullptr));
                break;
            case Opening::TimeOver: {
                RRef<RRaniLoader8888> loader = makeRef<RRaniLoader8888>();
                ASSERT_TRUE(loader->load(true, u"/spec_win/lang_en/misc/quest_hyouji.rani"));
                message_ = std::make_unique<LQuestMessageLayers>(raniSourceOf(loader), 8, true);
                for (int i = 0; i < 10 && message_->message(); ++i) message_->message()->step();
                break;
            }
            case Opening::Busy:
                // Its sprites made again now that the sheets are handed out, as the program makes
                // them once its sheets are loaded.
                ASSERT_NE(app_->services().screens, nullptr);
                app_->services().screens->createIndicatorSprites();
                app_->services().screens->showBusyIndicator();
                break;
            case Opening::Message:
                messageScreen_ = std::make_unique<LEventMessageOutput_screen>(false, [] {});
                window_ = std::make_unique<LEventMessageWindow>(*messageScreen_);
                window_->open(u"Guide Mira", u"Hold right to walk. Press A to jump over it.");
                for (int i = 0; i < 120; ++i) window_->update(LMenuKeys{});
                break;
            case Opening::Choices: {
                // In the case's language, as the stage opens it; stepped until the list shows
                // its cursor.
                const bool japanese = c.language == kLanguageJapanese;
                messageScreen_ = std::make_unique<LEventMessageOutput_screen>(japanese, [] {});
                window_ = std::make_unique<LEventMessageWindow>(*messageScreen_);
                window_->open(
                    eventTextById(japanese ? kEventTextGuideJa : kEventTextGuideEn),
                    eventTextById(japanese ? kEventTextStage1AskJa : kEventTextStage1AskEn));
                for (int i = 0; i < 200 && window_->state() != LMessageState::List; ++i)
                    window_->update(LMenuKeys{});
                window_->update(LMenuKeys{});
                break;
            }
            default:
                break;
        }
        idle(20);
        if (split != std::string::npos) pressKeys(keys.substr(split + 1).c_str());
        idle(30);
    }

    // The visible sprites of the read display's screens (the upper one unless a case reads the
    // lower) in drawing order, each with its place among the screens' visible entries. A sprite
    // released after the screens' last update (a frame's sweep of the objects only their lists
    // held) still stands in their entries until they are updated: they are updated first.
    std::vector<std::pair<RSprite*, int>> upperSprites() {
        std::vector<std::pair<RSprite*, int>> out;
        int order = 0;
        updateUpperScreens();
        for (int s = 0; s < k2dScreenCount; ++s) {
            R2dScreen* screen = app_->screen(s);
            if (!screen || screen->displayIndex() != readDisplay_) continue;
            for (R2dRenderObject* o : screen->entries()) {
                if (!o->isVisible()) break;
                ++order;
                if (o->isSprite()) out.emplace_back(static_cast<RSprite*>(o), order);
            }
        }
        return out;
    }
    // The texture of a sprite drawn whole (not the font's, which the glyphs hold), or 0.
    GLuint pictureTexture(const RSprite& sprite) {
        if (!sprite.texture() || sprite.firstVertex() == kNoSlot) return 0;
        const GLuint name = sprite.texture()->glName();
        return name == font_->data()->firstPage()->glName() ? 0 : name;
    }
    // The alpha of a texture, read back once a case.
    const TextureAlpha& alphaOf(GLuint name) {
        auto known = textures_.find(name);
        if (known == textures_.end()) known = textures_.emplace(name, readTextureAlpha(name)).first;
        return known->second;
    }

    // The message font's glyphs on the upper display's screens.
    std::vector<RSprite*> glyphs() {
        std::vector<RSprite*> out;
        const GLuint page = font_->data()->firstPage()->glName();
        for (const auto& [sprite, order] : upperSprites())
            if (sprite->texture() && sprite->texture()->glName() == page) out.push_back(sprite);
        return out;
    }
    // The pixels the glyphs' blocks cover on the display; with overOnly, of the glyphs that opened
    // over the screen.
    std::vector<int> glyphPixels(bool overOnly = false) {
        const RRef<RTexture> page = font_->data()->firstPage();
        const TextureAlpha alpha = readTextureAlpha(page->glName());
        std::vector<int> out;
        for (RSprite* g : glyphs()) {
            if (overOnly && own_.count(g)) continue;
            const Piece p = pieceOf(*g, *g->screen(), alpha);
            out.insert(out.end(), p.on.begin(), p.on.end());
        }
        return out;
    }
    // The screen's own sprites drawn see-through at this step (a highlight at a moment of its
    // blink, a glow), of at least 200 pixels, with their pixels.
    std::vector<std::pair<RSprite*, const Piece*>> highlights() {
        std::vector<std::pair<RSprite*, const Piece*>> out;
        for (const auto& [sprite, order] : upperSprites()) {
            const GLuint name = pictureTexture(*sprite);
            if (name == 0) continue;
            const Piece drawn = pieceOf(*sprite, *sprite->screen(), alphaOf(name));
            // What opens over the screen covers its words; its own are the font's.
            if (drawn.layer || drawn.on.size() < 200 || !own_.count(sprite)) continue;
            if (drawn.opaque && drawn.seeThrough * 2 < int(drawn.on.size())) continue;
            out.emplace_back(sprite, &(highlightPieces_[sprite] = drawn));
        }
        return out;
    }
    // The pixels of the glyphs drawn at less than full strength.
    std::vector<bool> fadingTexts() {
        const TextureAlpha alpha = readTextureAlpha(font_->data()->firstPage()->glName());
        std::vector<bool> out(std::size_t(kPixels), false);
        for (RSprite* g : glyphs()) {
            const Piece p = pieceOf(*g, *g->screen(), alpha);
            if (p.opaque) continue;
            for (int i : p.on) out[std::size_t(i)] = true;
        }
        return out;
    }
    // Updates the upper display's screens, and those of the display read.
    void updateUpperScreens() {
        for (int s = 0; s < k2dScreenCount; ++s)
            if (R2dScreen* screen = app_->screen(s);
                screen && (screen->displayIndex() == 0 || screen->displayIndex() == readDisplay_))
                screen->update(0.0f);
    }
    // The upper display as it shows without its texts.
    Picture drawWithoutTexts() { return drawWithout(glyphs()); }
    // The upper display as it shows without the sprites.
    Picture drawWithout(const std::vector<RSprite*>& hidden) {
        for (RSprite* g : hidden) g->setVisible(false);
        updateUpperScreens();
        Picture p = draw(kBlack);
        for (RSprite* g : hidden) g->setVisible(true);
        updateUpperScreens();
        return p;
    }

    // Every sprite of the read display's screens in drawing order, the message font's glyphs
    // left out; with whole, the glyphs too, and the sprites whose picture draws nothing where
    // their quads lie on the display.
    std::vector<Piece> pieces(bool whole = false) {
        std::vector<Piece> out;
        const int width = readDisplay_ == 0 ? kDisplayWidth : kLowerDisplayWidth;
        for (const auto& [sprite, order] : upperSprites()) {
            const GLuint name = whole && sprite->texture() && sprite->firstVertex() != kNoSlot
                                    ? sprite->texture()->glName()
                                    : pictureTexture(*sprite);
            if (name == 0) continue;
            Piece p = pieceOf(*sprite, *sprite->screen(), alphaOf(name), partFrame_, width);
            p.order = order;
            p.texture = name;
            p.sprite = sprite;
            p.over = !own_.count(p.sprite);
            const bool onDisplay = p.right > 0 && p.bottom > 0 && p.left < float(width) &&
                                   p.top < float(kDisplayHeight);
            if (!p.on.empty() || p.past > 0 || (whole && onDisplay)) out.push_back(std::move(p));
        }
        return out;
    }

    netplay_test::Machine machine_;
    std::unique_ptr<LAppNetplay> appNetplay_;
    LNetplay* netplay_ = nullptr;  // appNetplay_'s helpers
    std::unique_ptr<LQuestMessageLayers> message_;
    std::unique_ptr<LEventMessageOutput_screen> messageScreen_;
    std::unique_ptr<LEventMessageWindow> window_;
    std::set<const RSprite*> own_;  // the screen's own sprites
    TextBox partFrame_{};           // the case's frame reaching past the display
    int readDisplay_ = 0;           // the display whose screens are read: 0 upper, 1 lower
    std::map<GLuint, TextureAlpha> textures_;
    std::map<const RSprite*, Piece> highlightPieces_;
    bool leaderboards_ = false;
    bool popups_ = false;       // the last case opened notice popups
    bool messageList_ = false;  // the last case opened the message dialog's list
    static inline std::unique_ptr<std::map<std::string, std::vector<std::uint8_t>>> files_;
    // The common interface's anime list and its pieces, written before the application starts.
    static inline std::unique_ptr<std::map<std::string, std::vector<std::uint8_t>>> commonUi_;
};

namespace screen_reading {

// What a row measured, and whether the screen keeps the rule.
struct Measure {
    double value = 0;
    double bound = 0;  // the rule's bound: at most, or with least, at least
    std::string what;
    bool least = false;
    bool keeps() const { return least ? value >= bound : value <= bound; }
};

// An anime set's frame, as the sheets draw it.
struct Frame {
    std::uint16_t set, frame;
};

// The description window's nine pieces: corners, edges and its face.
inline const std::vector<Frame> kDescriptionWindow = {{35, 1}, {35, 2}, {35, 3}, {35, 4}, {35, 5},
                                                      {35, 6}, {35, 7}, {35, 8}, {35, 9}};

// A rectangle of a sheet the settings' pictures are cut from, in its pixels.
struct SheetCut {
    int x, y, width, height;
};

constexpr int kBorderDepth = 10;  // how far in from a frame's drawn edge its border may lie
constexpr int kFaceApart = 40;    // a border pixel's channel distance from the face further in

// The border of the frame the pieces make: each of their pixels near the frame's drawn edge
// (the edge of its pictures' drawn pixels, or of its quads where they reach past the display)
// that differs from the frame's face kBorderDepth + 2 further in, as its pictures draw them.
inline std::vector<bool> borderOf(const std::vector<const Piece*>& frame) {
    std::vector<const Pixel*> colour(std::size_t(kPixels), nullptr);
    float left = kDisplayWidth, top = kDisplayHeight, right = -1, bottom = -1;
    std::vector<const Piece*> ordered = frame;
    std::sort(ordered.begin(), ordered.end(),
              [](const Piece* a, const Piece* b) { return a->order < b->order; });
    for (const Piece* p : ordered) {
        for (std::size_t k = 0; k < p->on.size(); ++k)
            colour[std::size_t(p->on[k])] = &p->colours[k];
        if (p->on.empty()) continue;
        left = std::min(left, p->left < 0 ? p->left : float(p->x0));
        top = std::min(top, p->top < 0 ? p->top : float(p->y0));
        right = std::max(right, p->right > kDisplayWidth ? p->right : float(p->x1));
        bottom = std::max(bottom, p->bottom > kDisplayHeight ? p->bottom : float(p->y1));
    }
    std::vector<bool> border(std::size_t(kPixels), false);
    for (int y = 0; y < kDisplayHeight; ++y)
        for (int x = 0; x < kDisplayWidth; ++x) {
            const Pixel* c = colour[std::size_t(y * kDisplayWidth + x)];
            if (!c) continue;
            const float fromLeft = float(x) - left, fromRight = right - float(x);
            const float fromTop = float(y) - top, fromBottom = bottom - float(y);
            const float nearest = std::min({fromLeft, fromRight, fromTop, fromBottom});
            if (nearest > kBorderDepth) continue;
            int ix = x, iy = y;  // the face, further in from the nearest edge
            constexpr float kIn = kBorderDepth + 2;
            if (nearest == fromLeft)
                ix = int(left + kIn);
            else if (nearest == fromRight)
                ix = int(right - kIn);
            else if (nearest == fromTop)
                iy = int(top + kIn);
            else
                iy = int(bottom - kIn);
            if (ix < 0 || iy < 0 || ix >= kDisplayWidth || iy >= kDisplayHeight) continue;
            const Pixel* face = colour[std::size_t(iy * kDisplayWidth + ix)];
            int apart = 0;  // the largest difference of their channels
            for (std::size_t k = 0; face && k < 3; ++k)
                apart = std::max(apart, std::abs((*c)[k] - (*face)[k]));
            if (face && apart > kFaceApart) border[std::size_t(y * kDisplayWidth + x)] = true;
        }
    return border;
}

// What a piece and a panel are called in the readings' reports.
inline std::string placeOf(const Piece& a) {
    return "the piece placed at " + std::to_string(int(std::floor(a.anchorX))) + ", " +
           std::to_string(int(std::floor(a.anchorY)));
}
inline std::string boxOf(const Panel& p) {
    return "the panel at " + std::to_string(p.x0) + ", " + std::to_string(p.y0) + " - " +
           std::to_string(p.x1) + ", " + std::to_string(p.y1);
}

// Where a screen's texts stand against what they are written on, in pixels, with the text that
// runs farthest: each line of a text (its glyphs written one after another along it) stands on
// the panel whose pictures draw the pixel under its first glyph's middle, the last drawn before
// it; its glyphs' pixels off that
// panel's box, on its frame's rim (the border its pictures draw along its edge), and past the
// display.
struct TextFit {
    int off = 0, rim = 0, past = 0;
    // Glyph pixels over another picture than the one the text is written on (drawn over that
    // ground, under the text), and across the edge of that ground (where it does not reach).
    int overOther = 0, acrossEdge = 0;
    int farthest = 0;  // how far the farthest text runs past its panel's edge or the display's
    std::string last, lastOver;
    // The block font's glyphs fill their whole cells, the message font's draw their own shapes:
    // what lies beside a text's ground is read with the latter.
    int offPanel() const { return off + rim + past; }
    int count() const { return offPanel() + overOther + acrossEdge; }
};
// A line of a text: its glyphs' pieces, in drawing order.
struct TextLine {
    std::vector<const Piece*> glyphs;
};
// The glyphs written one after another on one line (a space's width apart at most) make one line;
// the characters drawn as nothing (spaces) are left out.
inline std::vector<TextLine> textLinesOf(const std::vector<Piece>& glyphs) {
    constexpr float kWordGap = 12;  // a space's advance and a glyph's own gap
    std::vector<TextLine> out;
    const Piece* previous = nullptr;
    for (const Piece& g : glyphs) {
        if (g.on.empty() && g.past == 0) continue;
        if (!previous || previous->sprite->screen() != g.sprite->screen() ||
            std::abs(previous->top - g.top) > 0.5f || g.left < previous->right - 0.5f ||
            g.left - previous->right > kWordGap)
            out.emplace_back();
        out.back().glyphs.push_back(&g);
        previous = &g;
    }
    return out;
}
inline std::string textAt(const TextLine& t) {
    const Piece& first = *t.glyphs.front();
    return "the text of " + std::to_string(t.glyphs.size()) + " glyphs at " +
           std::to_string(int(std::floor(first.left))) + ", " +
           std::to_string(int(std::floor(first.top)));
}
// The pieces a text is written on: the picture drawn last under its first glyph's middle, with
// the panel it makes part of, or, off a panel, the pieces of its sheet drawn beside it that
// join it edge to edge without covering it (a frame layer's corners, edges and middle), so that a
// band made of such pieces is one ground, while bands laid over each other stay apart.
inline std::set<const Piece*> groundOf(const std::vector<Panel>& panels,
                                       const std::vector<Piece>& all, const Piece& ground) {
    for (const Panel& g : panels) {
        if (std::find(g.members.begin(), g.members.end(), &ground) == g.members.end()) continue;
        // The panel's body and the pieces of its frame around it; a piece of its sheet laid over
        // its body (a pill, a label set on it) is a picture of its own.
        std::vector<bool> body(std::size_t(kPixels), false);
        for (const Piece* m : g.members)
            if (isPanelBody(*m))
                for (int i : m->on) body[std::size_t(i)] = true;
        std::set<const Piece*> out;
        for (const Piece* m : g.members) {
            int overBody = 0;
            if (!isPanelBody(*m))
                for (int i : m->on) overBody += body[std::size_t(i)];
            if (overBody < 4) out.insert(m);
        }
        if (!out.count(&ground)) return {&ground};
        return out;
    }
    std::set<const Piece*> out{&ground};
    std::vector<bool> covered(std::size_t(kPixels), false);
    for (int i : ground.on) covered[std::size_t(i)] = true;
    for (bool grew = true; grew;) {
        grew = false;
        for (const Piece& p : all) {
            if (out.count(&p) || p.layer || p.on.empty() || p.texture != ground.texture ||
                p.over != ground.over || std::abs(p.order - ground.order) > 8)
                continue;
            std::size_t shared = 0, beside = 0;
            for (int i : p.on) {
                const int x = i % kDisplayWidth, y = i / kDisplayWidth;
                shared += covered[std::size_t(i)];
                beside += (x > 0 && covered[std::size_t(i - 1)]) ||
                          (x + 1 < kDisplayWidth && covered[std::size_t(i + 1)]) ||
                          (y > 0 && covered[std::size_t(i - kDisplayWidth)]) ||
                          (y + 1 < kDisplayHeight && covered[std::size_t(i + kDisplayWidth)]);
            }
            if (beside == 0 || shared * 50 > p.on.size()) continue;
            out.insert(&p);
            for (int i : p.on) covered[std::size_t(i)] = true;
            grew = true;
        }
    }
    return out;
}
inline TextFit textFitOf(const std::vector<Panel>& panels, const std::vector<Piece>& glyphs,
                         const std::vector<Piece>& all) {
    TextFit r;
    // The pictures under each pixel, in drawing order.
    std::vector<std::vector<const Piece*>> under{std::size_t(kPixels)};
    for (const Piece& p : all)
        for (int i : p.on) under[std::size_t(i)].push_back(&p);
    // The picture a glyph drawn at order, over the screen or not, shows over at pixel i.
    const auto topmost = [&](int i, int order, bool over) -> const Piece* {
        const auto& at = under[std::size_t(i)];
        for (auto p = at.rbegin(); p != at.rend(); ++p)
            if ((*p)->order < order && (over || !(*p)->over)) return *p;
        return nullptr;
    };
    const auto note = [&](int by, const std::string& what) {
        if (by < r.farthest) return;
        r.farthest = by, r.last = what;
    };
    std::map<const Panel*, std::vector<bool>> borders;
    for (const TextLine& t : textLinesOf(glyphs)) {
        const Piece& first = *t.glyphs.front();
        const int mx = int(std::floor((first.left + first.right) / 2)),
                  my = int(std::floor((first.top + first.bottom) / 2));
        const Panel* on = nullptr;
        if (mx >= 0 && my >= 0 && mx < kDisplayWidth && my < kDisplayHeight)
            for (const Panel& g : panels)
                if (g.order < first.order && (!on || g.order > on->order) &&
                    g.mask[std::size_t(my * kDisplayWidth + mx)] != 0)
                    on = &g;
        if (on && !borders.count(on)) borders[on] = borderOf(on->members);
        const Piece* ground = mx >= 0 && my >= 0 && mx < kDisplayWidth && my < kDisplayHeight
                                  ? topmost(my * kDisplayWidth + mx, first.order, first.over)
                                  : nullptr;
        const std::set<const Piece*> grounds =
            ground ? groundOf(panels, all, *ground) : std::set<const Piece*>{};
        for (const Piece* p : t.glyphs) {
            if (p->past > 0) {
                r.past += p->past;
                const float by = std::max({-p->left, p->right - float(kDisplayWidth), -p->top,
                                           p->bottom - float(kDisplayHeight)});
                note(int(std::ceil(by)), textAt(t) + " past the display");
            }
            for (int i : p->on) {
                const int x = i % kDisplayWidth, y = i / kDisplayWidth;
                const int by = on ? std::max({on->x0 - x, x - on->x1, on->y0 - y, y - on->y1}) : 0;
                if (by > 0) {
                    ++r.off;
                    note(by, textAt(t) + " off " + boxOf(*on));
                    continue;
                }
                if (on && borders[on][std::size_t(i)]) {
                    ++r.rim;
                    note(0, textAt(t) + " on the rim of " + boxOf(*on));
                    continue;
                }
                if (!ground) continue;
                // What the glyph's pixel shows over: its own ground, or another picture drawn
                // over that ground, or what lies beyond the ground's edge.
                const Piece* at = topmost(i, p->order, p->over);
                if (at && grounds.count(at)) continue;
                const bool above = at && at->order > ground->order;
                ++(above ? r.overOther : r.acrossEdge);
                r.lastOver = textAt(t) +
                             (above ? " over " + placeOf(*at) : " across the edge of ") +
                             (above ? std::string() : placeOf(*ground)) + " at " +
                             std::to_string(x) + ", " + std::to_string(y);
            }
        }
    }
    return r;
}

}  // namespace screen_reading

// A screen's pieces found by what they show: the sheet frames, the places and the texts a case
// reads, and how they stand against each other (a frame's border, an overlap, a row's middle).
class ScreenPiecesTest : public ScreenReadingTest {
protected:
    // The screen of the case, its pieces read afresh.
    void open(const ScreenCase& c) {
        reachScreen(c);
        textures_.clear();
        all_ = pieces();
    }
    // Whether the piece shows the sheet rectangle (in its texture's pixels).
    bool showsCut(const Piece& p, const SheetCut& r) {
        const TextureAlpha& t = alphaOf(p.texture);
        const float x0 = std::min(p.u0, p.u1) * float(t.width),
                    x1 = std::max(p.u0, p.u1) * float(t.width);
        const float y0 = std::min(p.v0, p.v1) * float(t.height),
                    y1 = std::max(p.v0, p.v1) * float(t.height);
        return std::abs(x0 - float(r.x)) <= 1.5f && std::abs(y0 - float(r.y)) <= 1.5f &&
               std::abs(x1 - float(r.x + r.width)) <= 1.5f &&
               std::abs(y1 - float(r.y + r.height)) <= 1.5f;
    }
    // Whether the piece shows the anime set's frame from its sheet.
    bool shows(const Piece& p, Frame f) {
        const AnimeSetRow& row = kAnimeSetTable[f.set];
        if (f.frame >= row.frameCount) return false;
        const AnimeSetFrame& a = row.frames[f.frame];
        const auto sheet = sheets_.byId.find(sheets_.resolved(a.textureId));
        if (sheet == sheets_.byId.end() || !sheet->second || sheet->second->glName() != p.texture)
            return false;
        return showsCut(p, {a.x, a.y, a.width, a.height});
    }
    // The pieces showing any of the frames.
    std::vector<const Piece*> showing(const std::vector<Frame>& frames) {
        std::vector<const Piece*> out;
        for (const Piece& p : all_)
            if (std::any_of(frames.begin(), frames.end(), [&](Frame f) { return shows(p, f); }))
                out.push_back(&p);
        return out;
    }
    // The pieces showing any frame of the set.
    std::vector<const Piece*> showingSet(std::uint16_t set) {
        std::vector<const Piece*> out;
        for (const Piece& p : all_)
            for (std::uint16_t f = 1; f < kAnimeSetTable[set].frameCount; ++f)
                if (shows(p, {set, f})) {
                    out.push_back(&p);
                    break;
                }
        return out;
    }
    // The piece whose quad's top left is the place, within a pixel.
    const Piece* placedAt(float x, float y, const SheetCut* cut = nullptr) {
        for (const Piece& p : all_)
            if (std::abs(p.left - x) <= 1.0f && std::abs(p.top - y) <= 1.0f &&
                (!cut || showsCut(p, *cut)))
                return &p;
        return nullptr;
    }
    // The glyphs' pixels, glyph by glyph, of the texts whose glyphs lie in the box; with overOnly,
    // of the texts opened over the screen only.
    std::vector<Piece> glyphsIn(const TextBox& box, bool overOnly = false) {
        const TextureAlpha alpha = readTextureAlpha(font_->data()->firstPage()->glName());
        std::vector<Piece> out;
        for (RSprite* g : glyphs()) {
            if (overOnly && own_.count(g)) continue;
            Piece p = pieceOf(*g, *g->screen(), alpha);
            if (p.on.empty() || p.x0 < box.x0 || p.x1 >= box.x1 || p.y0 < box.y0 || p.y1 >= box.y1)
                continue;
            p.order = 1 << 20;  // the texts are drawn over the pictures they stand on
            out.push_back(std::move(p));
        }
        return out;
    }

    // Pixels of the marks drawn after the frame that lie on its border; the place of the last.
    static int onBorder(const std::vector<const Piece*>& frame,
                        const std::vector<const Piece*>& marks, std::string* last = nullptr) {
        const std::vector<bool> border = borderOf(frame);
        int first = 1 << 30;
        for (const Piece* f : frame) first = std::min(first, f->order);
        int count = 0;
        for (const Piece* m : marks) {
            if (m->order < first) continue;  // drawn under the frame, which covers it
            for (int i : m->on)
                if (border[std::size_t(i)]) {
                    ++count;
                    if (last)
                        *last = std::to_string(i % kDisplayWidth) + ", " +
                                std::to_string(i / kDisplayWidth);
                }
        }
        return count;
    }
    // The pixels the later pieces draw over the earlier ones.
    static int overlap(const std::vector<const Piece*>& under,
                       const std::vector<const Piece*>& over) {
        std::vector<bool> lower(std::size_t(kPixels), false);
        for (const Piece* p : under)
            for (int i : p->on) lower[std::size_t(i)] = true;
        std::vector<bool> counted(std::size_t(kPixels), false);
        int count = 0;
        for (const Piece* p : over)
            for (int i : p->on)
                if (lower[std::size_t(i)] && !counted[std::size_t(i)])
                    counted[std::size_t(i)] = true, ++count;
        return count;
    }
    // The middle of the pieces' drawn rows.
    static double middleY(const std::vector<const Piece*>& pieces) {
        int top = kDisplayHeight, bottom = -1;
        for (const Piece* p : pieces)
            if (!p->on.empty()) top = std::min(top, p->y0), bottom = std::max(bottom, p->y1);
        return bottom < 0 ? -1000.0 : (top + bottom) / 2.0;
    }
    // The middle of a row's words: the pale pixels (each channel 170 or more) the display shows
    // across the row's rows y0 to y1, whoever draws them (the backdrop's label, a text, a choice's
    // picture), but the cursor.
    double wordsMiddleY(const std::vector<const Piece*>& cursor, int y0, int y1) {
        std::vector<bool> isCursor(std::size_t(kPixels), false);
        for (const Piece* p : cursor)
            for (int i : p->on) isCursor[std::size_t(i)] = true;
        const Picture shown = draw(kBlack);
        int top = kDisplayHeight, bottom = -1;
        for (int y = std::max(y0, 0); y <= std::min(y1, kDisplayHeight - 1); ++y)
            for (int x = 0; x < kDisplayWidth; ++x) {
                const Pixel& c = shown.at(x, y);
                if (isCursor[std::size_t(y * kDisplayWidth + x)] ||
                    std::min({c[0], c[1], c[2]}) < 170)
                    continue;
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        return bottom < 0 ? -1000.0 : (top + bottom) / 2.0;
    }
    // How far the cursor's middle stands from its row's.
    static Measure cursorLevel(const std::vector<const Piece*>& cursor, double row,
                               const char* rowIs) {
        const double c = middleY(cursor);
        char what[128];
        std::snprintf(what, sizeof what, "cursor's middle at y %.1f, its row's %s at y %.1f", c,
                      rowIs, row);
        return {cursor.empty() || row < 0 ? 999.0 : std::abs(c - row), 2.0, what};
    }
    // A frame's border under marks drawn after it.
    Measure borderUnder(const std::vector<const Piece*>& frame,
                        const std::vector<const Piece*>& marks, const char* what) {
        std::string last;
        const int n = onBorder(frame, marks, &last);
        const bool found = !frame.empty() && !marks.empty();
        return {
            found ? double(n) : 999.0, 0,
            std::string(what) + (found ? "" : " (not found)") + (n ? "; the last at " + last : "")};
    }
    static std::vector<const Piece*> pointers(const std::vector<Piece>& pieces) {
        std::vector<const Piece*> out;
        for (const Piece& p : pieces) out.push_back(&p);
        return out;
    }

    std::vector<Piece> all_;
};
