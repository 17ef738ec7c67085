// Every element a screen's layout shows, seen where the layout puts it: each screen a player
// reaches, drawn over the generated sheets and read from its pieces (each sprite's pixels from its
// quad and its texture's alpha), against five rules beside the rims' (a)-(f):
//  (g) every element of the screen's table of elements, reached in the state that shows it, shows:
//      its frame has opaque pixels, and each pixel its picture draws opaque is seen on the display,
//      except where an element the layout stacks over it stands (a smaller priority number, or a
//      backdrop or panel under every other element; elements of one priority may cover each
//      other);
//  (h) a badge's letter or digit reads: its strokes against the pixels right around them inside
//      the badge's disc at least 3:1;
//  (i) a list's cursor stands level with each of its rows, the exit row among them (the rims'
//      rule (b) over every row);
//  (j) a face that stands for a character is that character's: the quest list's best-time face is
//      the one the character select shows for the same character, and a quest no one has cleared
//      shows no padlock;
//  (k) a window's drawn rim lies inside the display.
// The tables are the screens' own layouts, written out here (not read from what the screens
// build, so that an element never built is missed). Each further case reads one thing a player
// sees of one element (a middle level with what it marks, amounts ending in line, labels beside
// the lower display's numbers) and prints what it measured. What the rims' audit accepts is
// accepted here: pixels past the display's edges, and a picture that lies under a window its
// layout draws over it.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/text/text_encoding.h"
#include "game/anime/anime_sets.h"
#include "game/app/screen_effects.h"
#include "game/hud/hud_chara_param.h"
#include "game/hud/hud_host.h"
#include "game/menus/menu_screen_kit.h"
#include "game/menus/quest_result_mode.h"
#include "game/menus/select_chara_mode.h"
#include "game/online/session/net_room.h"
#include "game/online/session/net_room_message.h"
#include "game/online_modes/net_exit_mode.h"
#include "game/online_modes/net_room_mode.h"
#include "game/play/stage_app_hosts.h"
#include "game/save/progress.h"
#include "game/stage/stage_tables.h"
#include "support/versus_match.h"
#include "tests/game/menus/lower_panel_labels.h"
#include "tests/game/menus/screen_reading_fixture.h"
#include "tools/samplegen/modelist_sheet.h"
#include "tools/samplegen/result_sheet.h"

class ScreenElements;

namespace screen_elements_test {

constexpr int kModeNetRoom = 22;
constexpr int kOpaque = 128;  // a texel's alpha from which it draws more than it lets through

// How a layout places an element: by its picture's top left or its middle at the place, its
// pieces inside a box of a given size about the place (a window), as a text's glyphs from the
// place, or where the screen's redraw puts it (the cursor, a row's icons).
enum class Place { Corner, Centre, Box, Text, Redraw };

// One element of a screen's table: what it shows (any of the frames, any glyph of a glyph set, a
// picture of a file of its own, or the message font's words), where, its priority (0 where the
// layout gives none), whether it is the ground the others stand on (a backdrop or a panel, under
// every other element) or a glow (a light over them, see-through by its picture), the display it
// stands on and the state of the screen that shows it; whether it is of what opens over the screen
// (a menu's words, not those of the screen under it).
struct Element {
    const char* name;
    std::vector<Frame> frames;
    std::uint16_t glyphs = 0;
    bool image = false;
    bool words = false;
    Place place = Place::Redraw;
    float x = 0, y = 0, width = 0, height = 0;
    int priority = 0;
    bool ground = false;
    bool glow = false;
    int state = 0;
    int display = 0;
    bool over = false;
};

// A state of a screen: how it is reached, and what runs once it shows (a wait for a sign).
struct State {
    ScreenCase screen;
    void (*settle)(ScreenElements&) = nullptr;
};

// A screen's table and the states that show its elements; the priority of the elements its layout
// gives none (7 where the layout says so, else 0: they may stand over or under any other).
struct ScreenTable {
    const char* name;
    std::vector<State> states;
    std::vector<Element> elements;
    int priority = 0;
};

std::vector<Frame> framesOf(std::uint16_t set, std::uint16_t first, std::uint16_t last) {
    std::vector<Frame> out;
    for (std::uint16_t f = first; f <= last; ++f) out.push_back({set, f});
    return out;
}
const std::vector<Frame> kHighlightBar = framesOf(33, 1, 3);

// An element showing any of the frames, placed by the layout (by the top left or the middle of
// its picture), or by the screen's redraw.
Element anyOf(const char* name, std::vector<Frame> frames, Place place, float x = 0, float y = 0,
              int priority = 0, int state = 0) {
    Element e{name};
    e.frames = std::move(frames);
    e.place = place;
    e.x = x, e.y = y;
    e.priority = priority;
    e.state = state;
    return e;
}
Element at(const char* name, Frame f, float x, float y, int priority = 0, int state = 0,
           Place place = Place::Corner) {
    return anyOf(name, {f}, place, x, y, priority, state);
}
Element centred(const char* name, Frame f, float x, float y, int priority = 0, int state = 0) {
    return at(name, f, x, y, priority, state, Place::Centre);
}
Element redrawn(const char* name, std::vector<Frame> frames, int priority = 0, int state = 0) {
    return anyOf(name, std::move(frames), Place::Redraw, 0, 0, priority, state);
}
// The backdrops and panels the others stand on; what the lower display shows; a light over the
// others; a picture of a file of its own; pieces inside a box about a place (a window).
Element under(Element e) {
    e.ground = true;
    return e;
}
Element ground(const char* name, Frame f, float x = 0, float y = 0, int state = 0) {
    return under(at(name, f, x, y, 0, state));
}
Element onLower(Element e) {
    e.display = 1;
    return e;
}
Element glowing(Element e) {
    e.glow = true;
    return e;
}
Element overTheScreen(Element e) {
    e.over = true;
    return e;
}
Element picture(const char* name, Place place, float x = 0, float y = 0) {
    Element e = anyOf(name, {}, place, x, y);
    e.image = true;
    return e;
}
Element box(const char* name, std::vector<Frame> frames, float x, float y, float width,
            float height, int priority = 0, int state = 0) {
    Element e = anyOf(name, std::move(frames), Place::Box, x, y, priority, state);
    e.width = width;
    e.height = height;
    return e;
}
// A text from a place, its lines `height` below the first, its glyphs starting within `width`
// of the place (240 when 0): of a glyph set's frames, or of the message font; or a glyph set's
// text wherever the redraw writes it.
Element glyphText(const char* name, std::uint16_t set, float x, float y, int priority = 0,
                  int state = 0, float height = 0, float width = 0) {
    Element e = anyOf(name, {}, Place::Text, x, y, priority, state);
    e.glyphs = set;
    e.width = width;
    e.height = height;
    return e;
}
Element glyphsAnywhere(const char* name, std::uint16_t set, int priority = 0) {
    Element e = glyphText(name, set, 0, 0, priority);
    e.place = Place::Redraw;
    return e;
}
Element words(const char* name, float x, float y, int state = 0, int display = 0, float height = 0,
              float width = 0) {
    Element e = glyphText(name, 0, x, y, 2, state, height, width);
    e.words = true;
    e.display = display;
    return e;
}
// The lists' description window: 376 x 72 about (200, 208).
Element descriptionWindow(int priority = 0, int state = 0) {
    return box("description window", kDescriptionWindow, 200, 208, 376, 72, priority, state);
}
Element goldText(int priority = 0, int state = 0) {
    return glyphText("gold", 76, 44, 8, priority, state);
}
Element goldIcon(int state = 0) {
    return at("gold icon", {41, 7}, 18, 8, 0, state);
}
Element cornerMark(int priority = 0, int state = 0) {
    return at("corner mark", {36, 2}, 2, 168, priority, state);
}
Element upArrow(float x, float y, int state) {
    return at("more-above arrow", {34, 1}, x, y, 0, state);
}
Element downArrow(float x, float y, int state = 0) {
    return at("more-below arrow", {34, 2}, x, y, 0, state);
}

// Save data the states are reached with. The heroine a third of the way through level 3: her
// level bars show.
void heroineOnHerWay(LGameData& d) {
    SaveCharaRecord& r = *getSaveCharaRecord(d.record, 1);
    r.level = 3;
    r.experience = std::int32_t(levelStartExperience(3) +
                                (levelStartExperience(4) - levelStartExperience(3)) / 3);
}
// Every character of the versus list unlocked, the heroine on her way.
void everyCharacter(LGameData& d) {
    heroineOnHerWay(d);
    for (int c = 1; c <= 61; ++c) unlockCharacter(d, c, true, false);
}
// The shop open (its notice seen), the restock flag set: the restock badge shows.
void shopOpen(LGameData& d) {
    setMedalFlag(d, 7, true);
    clearMedalFlagNew(d, 7);
    d.play.shopRestock = 1;
}
// The first weapon worn and the second new: the item list opens on the first, with the stat panel,
// and marks the second new.
void wearAndFind(LGameData& d) {
    obtainItem(d, 13);
    setEquippedItem(d, 1, 0, 13);
    obtainItem(d, 14);
}
// The bonus quests' first rows: the first cleared by character 2, the second by character 10 (both
// with best times), the third new; character 2 and 10 unlocked.
void clearedByTwo(LGameData& d) {
    buildQuestList(d, 1, 13, 1, true, false);
    setQuestClearRecord(d, d.play.questList[0], true, 2, 3725);
    setQuestClearRecord(d, d.play.questList[1], true, 10, 4000);
    unlockQuestNotify(d, d.play.questList[2]);
    unlockCharacter(d, 2, true, false);
    unlockCharacter(d, 10, true, false);
}
// Eight items found, two of them owned already (turned into gold): a list to scroll.
void eightFound(LGameData& d) {
    heroineOnHerWay(d);
    for (int item : {13, 14}) obtainItem(d, item);
    d.questOutcome.foundItems = {13, 50, 72, 111, 135, 14, 51, 73};
    d.questOutcome.experience = 10;
}
// Twenty characters unlocked, the heroine on her way: the reset's list scrolls.
void twentyCharacters(LGameData& d) {
    heroineOnHerWay(d);
    for (int c = 1; c <= 20; ++c) unlockCharacter(d, c, true, false);
}

// Internet play: the play-mode select offers its six kinds of game.
void internet(LGameData& d) {
    d.play.connectMode = kConnectInternet;
}
// Every character unlocked, character 2 or 10 chosen: the character select opens on its row.
void chooseTwo(LGameData& d) {
    everyCharacter(d);
    d.play.chosenChara = 2;
}
void chooseTen(LGameData& d) {
    everyCharacter(d);
    d.play.chosenChara = 10;
}
// Points the heroine has not spent: the level-up screen offers them.
void pointsToSpend(LGameData& d) {
    getSaveCharaRecord(d.record, 1)->statPoints = 5;
}
// The stage the room list's rooms play (20) cleared: their rows show the cleared mark.
void roomsStageCleared(LGameData& d) {
    setQuestClearRecord(d, 20, true, 1, 3725);
}

// The middle of a piece's drawn columns; a number as a case prints it.
float middleX(const Piece& p) {
    return (float(p.x0) + float(p.x1)) / 2;
}
std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}
// The badge of a picture: its disc's middle and radii in the picture's pixels (the face inside
// the disc's ring), as the sheets draw them.
struct Badge {
    Frame frame;
    float cx, cy, rx, ry;
};

// The screen of a case reached by more keys, under another name.
ScreenCase further(ScreenCase c, const char* name, const char* keys) {
    c.name = name;
    c.keys = keys;
    return c;
}
// A screen reached over a save that `prepare` changes.
ScreenCase prepared(const char* name, int mode, int playType, const char* keys,
                    void (*prepare)(LGameData&)) {
    return {name, mode, playType, keys, Opening::Mode, {}, prepare};
}

// The cases several screens' tables and rows reach.
const ScreenCase kClearedQuests =
    prepared("quest select", GAMEMODE_SELECT_QUEST, kPlayBonusQuests, "", clearedByTwo);
const ScreenCase kEveryVersus =
    prepared("versus", GAMEMODE_SELECT_CHARA, kPlayVersusFree, "", everyCharacter);
const ScreenCase kItemList =
    prepared("item list", GAMEMODE_EQUIP, kPlayBonusQuests, "DA", wearAndFind);
const ScreenCase kTwentyToReset =
    prepared("character reset", kModeOptionCharaReset, 0, "", twentyCharacters);
const ScreenCase kEightFound =
    prepared("items page", GAMEMODE_QUEST_RESULT, kPlayBonusQuests, "", eightFound);
const ScreenCase kEightRooms{"room list", LGameMode_net_roomList::kModeId, kPlayCoop, "",
                             Opening::ManyRooms};

// The character panel's reads of a game: its own panel outside a stage (the equipment), in a
// stage (before the heroine stands on the field, the chosen heroine's record), or the party's
// panels of an online game of the party's play type (a quest of three unless told), the local
// player first, a guest whose connection is lost, and a computer player.
class PanelHost final : public LHudHostOutsideStage {
public:
    explicit PanelHost(LPanelForm form, int partyPlayType = kPlayOnlineBonus3)
        : form_(form), partyPlayType_(partyPlayType) {}
    int playType() const override {
        return form_ == LPanelForm::PartyInStage ? partyPlayType_ : kPlayBonusQuests;
    }
    int gameModeId() const override { return form_ == LPanelForm::OwnOutside ? 13 : 8; }
    bool stageModeExists() const override { return form_ != LPanelForm::OwnOutside; }
    int stageRowFlags() const override { return stageModeExists() ? 0x0010 : -1; }
    bool isPlayerSlotDisconnected(int slot) const override { return slot == 1; }
    int connectMode() const override {
        return form_ == LPanelForm::PartyInStage ? kConnectInternet : kConnectOffline;
    }
    int partyCount() const override { return 3; }
    LHudPartyEntry partyEntry(int index) const override { return {index + 1, 10 + index}; }
    int memberCount() const override { return form_ == LPanelForm::PartyInStage ? 2 : 0; }
    LHudMember member(int index) const override {
        return {.local = index == 0,
                .score = 1200 + index,
                .leaderboardRank = 3 + index,
                .rankTitle = 2,
                .typeId = index + 1,
                .level = 12,
                .nickname = u"Ada"};
    }
    LHudChosenChara chosenCharacter() const override { return {true, false, 1}; }
    LHudSavedChara savedCharacter(int) const override {
        LHudSavedChara c;
        c.stats = {12, 10, 8, 9, 11, 7};
        c.level = 12;
        c.experience = 2000;
        c.items = {13, 50, 72, 111, 135};
        return c;
    }
    float levelExpProgress(int, int) const override { return 0.4f; }

private:
    LPanelForm form_;
    int partyPlayType_;
};

// At each display pixel, the piece drawn last with an opaque pixel there; null where none is.
std::vector<const Piece*> opaqueOnTop(const std::vector<Piece>& drawn) {
    std::vector<const Piece*> top(std::size_t(kPixels), nullptr);
    for (const Piece& p : drawn)
        for (std::size_t k = 0; k < p.on.size(); ++k)
            if (p.alphas[k] >= kOpaque) top[std::size_t(p.on[k])] = &p;
    return top;
}

}  // namespace screen_elements_test

using namespace screen_elements_test;

class ScreenElements : public ScreenPiecesTest {
public:
    // Prints what a case measured, under its rule's name, and expects the bound kept.
    void expectKeeps(const char* rule, const char* name, const Measure& m) {
        const char* side = m.least ? "at least" : "at most";
        std::printf("[ %-8s ] %s: %.3f (%s %.3f) - %s\n", rule, name, m.value, side, m.bound,
                    m.what.c_str());
        EXPECT_TRUE(m.keeps()) << name << ": " << m.value << ", not " << side << " " << m.bound
                               << ": " << m.what;
    }
    void expectKeeps(const char* name, const Measure& m) { expectKeeps("elements", name, m); }
    Measure badgeReads(const screen_elements_test::Badge& b);
    Measure cursorOnEveryRow(const ScreenCase& list, int rows);
    Measure windowInside(const ScreenCase& c, float cx, float cy, float w, float h,
                         bool framedDisplay);
    bool readsLocked(const Piece& p);

    // What the (g) rule found of one element.
    struct Shown {
        int pieces = 0;    // drawn pieces found at its place
        int opaque = 0;    // pixels its pictures draw opaque on the display
        int hidden = 0;    // of those, covered by what the layout does not stack over it
        std::string by;    // what covers them
        std::string bare;  // a frame of it that has no opaque pixel
    };

    // Runs the network exit that the room's Delete Lobby opened, the lobby scene answering as the
    // network does, until the exit stands at `state`: waiting while the room is left (the busy
    // indicator turning), or, the room left, at a later step; then `more` steps on.
    void runTheExitTo(int state, int more = 0) {
        // The indicators' sprites made again now that the sheets are handed out, as the program
        // makes them once its sheets are loaded.
        if (state == LGameMode_net_exit::kStateLeaveSession)
            app_->services().screens->createIndicatorSprites();
        for (int i = 0; i < 300; ++i) {
            const auto* exit =
                dynamic_cast<const LGameMode_net_exit*>(app_->modeMachine().currentMode());
            if (exit && exit->state() == state) break;
            if (exit && exit->state() == LGameMode_net_exit::kStateLeaveSession &&
                state != LGameMode_net_exit::kStateLeaveSession)
                machine_.setStatus(net_status::kLeftLobby);
            idle(1);
        }
        const auto* exit =
            dynamic_cast<const LGameMode_net_exit*>(app_->modeMachine().currentMode());
        ASSERT_TRUE(exit && exit->state() == state)
            << "the network exit did not reach step " << state << " (mode " << app_->currentModeId()
            << ", step " << (exit ? exit->state() : -1) << ")";
        idle(more);
    }

    // The room's connection times out: the lobby scene records why and reports its error, the
    // room ends online play, and the network exit, the room and the game left, tells the player.
    void timeOutTheRoom() {
        machine_.session.status().setError(NetPlayError::kTimedOut);
        machine_.setStatus(net_status::kError);
        runTheExitTo(LGameMode_net_exit::kStateMedals, 20);
    }

    // The host kicks this player from its room: the room is this player's as a guest's, the
    // host's kind 3 reaches the session record, which the guest's scene answers by closing the
    // room with error 2 and its error scene with the error status; the room ends online play, and
    // the network exit, the room and the game left, tells the player.
    void kickFromTheRoom() {
        NetRoom& room = machine_.session.room();
        room.setRole(NetRoom::kGuest);
        room.setOwnId(netplay_test::kGuestId);
        room.setHostId(netplay_test::kHostId);
        room.setPhase(1);  // as the guest's session scene holds it in the room
        const std::vector<std::uint8_t> kick = encodeStateMessage(3);
        machine_.session.onP2PMessage(netplay_test::kHostId, kick);
        ASSERT_TRUE(room.flags().kickSeen) << "the host's kick was not heard";
        machine_.session.status().setError(NetPlayError::kRoomBroke);
        machine_.setStatus(net_status::kError);
        runTheExitTo(LGameMode_net_exit::kStateMedals, 20);
        expectWordsShown(u"The host removed you from the room.", u"ホストにキックされました。");
        room.editFlags([](NetRoom::Flags& f) { f.kickSeen = 0; });  // the next case's room is new
    }

    // The ranked versus opponent leaves mid-match: the host's lock-step, alone, leaves the session
    // alone (as the host's scene records it). The arena's versus rule, run through the stage
    // mode's rule host over the application's stage hosts (handed the program's netplay helpers,
    // which the online modes are made over), sees the opponent gone and ends the game with the
    // departure as the cause; the network exit the mode machine makes then tells the player.
    void opponentLeavesTheMatch() {
        save_.data.play.playType = kPlayVersusRanked;
        NetSessionStatus& status = machine_.session.status();
        status.clearErrors();  // the match ran without an error of its own
        machine_.setStatus(net_status::kPlayingSynced);
        const int before = app_->nextModeId();
        int playing = 0;  // the mode the match asked for while both play
        {
            LStageAppHosts stage(app_.get(), *appNetplay_);
            stage.install();
            {
                VersusMatchInPlay match;
                match.step();
                playing = app_->nextModeId();
                status.aloneFlag = 1;
                match.step();
            }
            stage.uninstall();
        }
        EXPECT_EQ(playing, before) << "the match plays on while both play";
        ASSERT_EQ(app_->nextModeId(), GAMEMODE_NET_EXIT) << "the versus rule did not end the game";
        runTheExitTo(LGameMode_net_exit::kStateMedals, 20);
        expectWordsShown(u"Your opponent has left.", u"対戦相手が退出しました。");
    }

    // The words the message font's letters on the display spell, left to right, spaces left
    // out: each letter read back from its page and the cell of the page it is cut from, among the
    // characters of every message the network exit has (a letter of none reads "?").
    std::u16string wordsShown() {
        const RFontData& font = *font_->data();
        std::set<GLuint> pages;
        std::map<std::tuple<GLuint, long, long>, char16_t> letterAt;
        for (std::int32_t cause = 0; cause < 64; ++cause)
            for (const bool japanese : {false, true})
                for (const char16_t c : netEndMessage(cause, japanese)) {
                    const std::int32_t g = font.glyphIndex(c);
                    const RRef<RTexture> page = g < 0 ? nullptr : font.glyphPage(g);
                    if (c == u' ' || !page) continue;
                    const RFloat2 at = font.glyphSourcePosition(g);
                    letterAt[{page->glName(), std::lround(at.x), std::lround(at.y)}] = c;
                    pages.insert(page->glName());
                }
        std::vector<std::pair<float, char16_t>> read;
        for (const Piece& p : pieces(true)) {
            if (!pages.count(p.texture) || !pictureHasOpaquePixels(p)) continue;  // or a space
            const std::array<float, 4>& rect = p.sprite->rect();
            const auto it = letterAt.find({p.texture, std::lround(rect[0]), std::lround(rect[1])});
            read.emplace_back(p.left, it == letterAt.end() ? u'?' : it->second);
        }
        std::sort(read.begin(), read.end());
        std::u16string out;
        for (const auto& [left, c] : read) out += c;
        return out;
    }
    // The message shown reads the words of the player's language.
    void expectWordsShown(std::u16string_view english, std::u16string_view japanese) {
        std::u16string want(app_->language() == kLanguageJapanese ? japanese : english);
        std::erase(want, u' ');
        const std::u16string shown = wordsShown();
        std::printf("[ words    ] the exit's message reads \"%s\"\n", wideToUtf8(shown).c_str());
        EXPECT_EQ(wideToUtf8(shown), wideToUtf8(want));
    }

    // Runs the screen until the rewards page's level-up sign shows.
    void waitForTheLevelUpSign() {
        const auto* result =
            dynamic_cast<const LGameMode_questResult*>(app_->modeMachine().currentMode());
        for (int i = 0;
             i < 600 && result && result->pages() && !result->pages()->levelUpSign().visible(); ++i)
            idle(1);
        idle(2);
    }
    // The character panel of the form on the lower display, over the screen; the party's form
    // in a game of the play type.
    void showPanel(LPanelForm form, int partyPlayType = kPlayOnlineBonus3) {
        panelHost_ = std::make_unique<PanelHost>(form, partyPlayType);
        setHudHost(panelHost_.get());
        panel_ = std::make_unique<LBgTask_charaParam>();
        panel_->setVisible(true);
        panel_->update();
        idle(2);
    }
    // The panel of the form over a list screen in the language, its pieces read.
    void readPanel(LPanelForm form, int language = kLanguageEnglish) {
        arrive(inLanguage({"play-mode select", GAMEMODE_SELECT_PLAYMODE, 0, ""}, language));
        showPanel(form);
        readDisplay_ = 1;
        all_ = pieces();
        readDisplay_ = 0;
    }
    void dropPanel() {
        panel_.reset();
        setHudHost(nullptr);
        panelHost_.reset();
    }
    // What a display shows where the screen layout places it, read back and read by the display's
    // own pixels (displayWidth of them across).
    struct DisplayPicture {
        std::vector<Pixel> pixels;
        int width = 0;  // of the display's place, in the target's pixels
        float scale = 1;
        const Pixel& at(int x, int y) const {
            const int px = int(float(x) * scale), py = int(float(y) * scale);
            return pixels[std::size_t(py) * std::size_t(width) + std::size_t(px)];
        }
    };
    DisplayPicture readDisplay(int display, int displayWidth) {
        drawDisplay(display);
        const RDisplayRect r = context_.displayRect(display);
        return {readTargetBox(r.x0, r.y0, r.width(), r.height(), kTargetHeight), r.width(),
                float(r.width()) / float(displayWidth)};
    }
    // Runs read in each screen layout that shows the display; answers the layouts read, and
    // leaves the first layout.
    int inEachLayoutShowing(int display, const std::function<void(int layout)>& read) {
        int layouts = 0;
        // Wide enough for the third layout's lower display, which lies from x 450 to 770.
        target_ = std::make_unique<OffscreenTarget>(1024, kTargetHeight);
        for (int layout = 1; layout <= 4; ++layout) {
            app_->setScreenLayout(layout);
            idle(2);
            const RDisplayRect r = context_.displayRect(display);
            if (app_->services().screens->isDisplayHidden(layout, display) || r.width() <= 0)
                continue;
            ++layouts;
            read(layout);
        }
        app_->setScreenLayout(1);
        idle(2);
        target_ = std::make_unique<OffscreenTarget>(kTargetWidth, kTargetHeight);
        return layouts;
    }
    // Reads the lower display as shown in each screen layout that shows it.
    int inEachLayoutShowingTheLowerDisplay(
        const std::function<void(int layout, const DisplayPicture&)>& read) {
        return inEachLayoutShowing(
            1, [&](int layout) { read(layout, readDisplay(1, kLowerDisplayWidth)); });
    }
    // A long load: the loading indicator shows once it has run 540 steps.
    void runALongLoad() {
        LScreenEffects& screens = *app_->services().screens;
        screens.createIndicatorSprites();
        screens.beginLoad();
        // The indicator's own steps over the load (the application's frame runs one a step).
        for (int step = 0; step < 540; ++step) screens.updateLoadingIndicator(false);
        idle(2);
    }

protected:
    static void SetUpTestSuite() {
        ScreenPiecesTest::SetUpTestSuite();
        loadMessageFont();
    }
    void TearDown() override {
        dropPanel();
        ScreenPiecesTest::TearDown();
    }

    // The sheet image an anime frame is cut from, or null.
    static const RgbaImage* sheetOf(const AnimeSetFrame& a) {
        for (std::uint32_t id : {std::uint32_t(a.textureId), std::uint32_t(a.textureId) - 15})
            if (const auto found = images_->find(id); found != images_->end())
                return &found->second;
        return nullptr;
    }
    // Whether the frame's rectangle of its sheet has opaque pixels (an empty frame, or one cut
    // where the sheet draws nothing, has none).
    static bool frameHasOpaquePixels(Frame f) {
        const AnimeSetRow& row = kAnimeSetTable[f.set];
        if (f.frame >= row.frameCount) return false;
        const AnimeSetFrame& a = row.frames[f.frame];
        const RgbaImage* sheet = a.textureId ? sheetOf(a) : nullptr;
        if (!sheet || a.width == 0 || a.height == 0) return false;
        for (int y = a.y; y < a.y + a.height; ++y)
            for (int x = a.x; x < a.x + a.width; ++x)
                if (sheet->at(x, y).a >= kOpaque) return true;
        return false;
    }
    // Whether the piece shows any frame of the glyph set.
    bool showsGlyph(const Piece& p, std::uint16_t set) {
        for (std::uint16_t f = 0; f < kAnimeSetTable[set].frameCount; ++f)
            if (kAnimeSetTable[set].frames[f].textureId && shows(p, {set, f})) return true;
        return false;
    }
    // Whether the piece shows a picture of a file of its own (no sheet's).
    bool showsOwnPicture(const Piece& p) {
        return std::none_of(sheets_.byId.begin(), sheets_.byId.end(), [&](const auto& s) {
            return s.second && s.second->glName() == p.texture;
        });
    }
    // Whether the piece is the element drawn at its place: a picture of it, its top left or its
    // middle within a few pixels of the place along each axis (cursors sway and arrows bob by two),
    // inside its box, or for a text along its lines.
    bool isOf(const Piece& p, const Element& e) {
        const bool looks = e.words    ? isWord(p.texture)
                           : e.image  ? !isWord(p.texture) && showsOwnPicture(p)
                           : e.glyphs ? showsGlyph(p, e.glyphs)
                                      : std::any_of(e.frames.begin(), e.frames.end(),
                                                    [&](Frame f) { return shows(p, f); });
        if (!looks || (e.over && own_.count(p.sprite))) return false;
        constexpr float kSlack = 3;
        const auto near = [&](float low, float high, float place) {
            return std::abs(low - place) <= kSlack || std::abs((low + high) / 2 - place) <= kSlack;
        };
        switch (e.place) {
            case Place::Corner:
            case Place::Centre:
                return near(p.left, p.right, e.x) && near(p.top, p.bottom, e.y);
            case Place::Box:
                return p.left >= e.x - e.width / 2 - kSlack &&
                       p.right <= e.x + e.width / 2 + kSlack &&
                       p.top >= e.y - e.height / 2 - kSlack &&
                       p.bottom <= e.y + e.height / 2 + kSlack;
            case Place::Text:
                return p.left >= e.x - kSlack && p.left <= e.x + (e.width > 0 ? e.width : 240) &&
                       p.top >= e.y - (e.words ? 4 : 8) && p.top <= e.y + e.height + 8;
            case Place::Redraw:
                return true;
        }
        return false;
    }
    // Whether the layout stacks o over e: a smaller priority, a ground under what is not, a later
    // ground over an earlier; where the layout gives one of them no priority, or both the same,
    // either may stand over the other.
    static bool stacksOver(const ScreenTable& t, std::size_t o, std::size_t e) {
        const Element &a = t.elements[o], &b = t.elements[e];
        if (a.ground != b.ground) return b.ground;
        if (a.ground) return o > e;
        const int pa = a.priority ? a.priority : t.priority,
                  pb = b.priority ? b.priority : t.priority;
        return pa == 0 || pb == 0 || pa <= pb;
    }
    GLuint fontPage() const { return font_->data()->firstPage()->glName(); }
    // Whether the texture is a page of the font's: its first, or one its kana, kanji and
    // full-width forms lie on (a Japanese text's glyphs).
    bool isWord(GLuint texture) {
        if (wordPagesOf_ != font_.get()) {
            wordPagesOf_ = font_.get();
            wordPages_ = {fontPage()};
            for (const auto [first, last] :
                 {std::pair{0x3000, 0x30FF}, std::pair{0x4E00, 0x9FFF}, std::pair{0xFF00, 0xFFEF}})
                for (int c = first; c <= last; ++c)
                    if (const RRef<RTexture> page =
                            font_->data()->glyphPage(font_->data()->glyphIndex(char16_t(c))))
                        wordPages_.insert(page->glName());
        }
        return wordPages_.count(texture) > 0;
    }
    // The message font's letters on the display from every page the text's characters lie on
    // (the fixture's glyphs() are the first page's), each read from its own page.
    std::vector<Piece> lettersOf(std::u16string_view text) {
        std::set<GLuint> pages;
        for (char16_t c : text)
            if (const RRef<RTexture> page = font_->data()->glyphPage(font_->data()->glyphIndex(c)))
                pages.insert(page->glName());
        std::vector<Piece> out;
        for (const auto& [sprite, order] : upperSprites()) {
            if (!sprite->texture() || !pages.count(sprite->texture()->glName())) continue;
            Piece p = pieceOf(*sprite, *sprite->screen(), alphaOf(sprite->texture()->glName()));
            if (!p.on.empty()) out.push_back(std::move(p));
        }
        return out;
    }
    // The case's screen, the textures of the last read afresh but for the sheets' (read once).
    void arrive(const ScreenCase& c) {
        dropPanel();
        reachScreen(c);
        for (auto t = textures_.begin(); t != textures_.end();)
            t = std::any_of(sheets_.byId.begin(), sheets_.byId.end(),
                            [&](const auto& sheet) { return sheet.second->glName() == t->first; })
                    ? std::next(t)
                    : textures_.erase(t);
    }
    void reach(const State& s) {
        arrive(s.screen);
        if (s.settle) s.settle(*this);
    }

    // (g) Reads each element of the table in the state that shows it.
    std::vector<Shown> readElements(const ScreenTable& t) {
        std::vector<Shown> out(t.elements.size());
        for (std::size_t s = 0; s < t.states.size(); ++s) {
            reach(t.states[s]);
            for (int display : {0, 1}) {
                if (std::none_of(t.elements.begin(), t.elements.end(), [&](const Element& e) {
                        return e.state == int(s) && e.display == display;
                    }))
                    continue;
                readDisplay_ = display;
                readState(t, int(s), pieces(true), out);
                readDisplay_ = 0;
            }
            app_->services().screens->resetLoadingIndicator();
        }
        return out;
    }
    // The anime frame the piece shows, for what a case prints.
    std::string frameName(const Piece& p) {
        for (std::uint16_t set = 0; set < kAnimeSetCount; ++set)
            for (std::uint16_t f = 0; f < kAnimeSetTable[set].frameCount; ++f)
                if (kAnimeSetTable[set].frames[f].textureId && shows(p, {set, f}))
                    return std::to_string(set) + ":" + std::to_string(f);
        return p.texture == fontPage() ? "a word" : "a picture of its own";
    }
    void readState(const ScreenTable& t, int state, const std::vector<Piece>& drawn,
                   std::vector<Shown>& out) {
        // Each piece's element: the first that it is of those on the display, those of this state
        // before the others' (which may cover them), and those the layout places before those the
        // redraw places.
        std::vector<int> elementOf(drawn.size(), -1);
        for (const bool ofThisState : {true, false})
            for (const bool placed : {true, false})
                for (std::size_t i = 0; i < drawn.size(); ++i)
                    for (std::size_t e = 0; e < t.elements.size() && elementOf[i] < 0; ++e) {
                        const Element& element = t.elements[e];
                        if (element.display == readDisplay_ &&
                            (element.state == state) == ofThisState &&
                            (element.place != Place::Redraw) == placed && isOf(drawn[i], element))
                            elementOf[i] = int(e);
                    }
        // The last picture that draws each pixel opaque (the message font's words cover nothing).
        std::vector<int> top(std::size_t(kPixels), -1);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            for (std::size_t k = 0; k < drawn[i].on.size() && !isWord(drawn[i].texture); ++k)
                if (drawn[i].alphas[k] >= kOpaque) top[std::size_t(drawn[i].on[k])] = int(i);
        for (std::size_t e = 0; e < t.elements.size(); ++e) {
            const Element& element = t.elements[e];
            if (element.state != state || element.display != readDisplay_) continue;
            Shown& shown = out[e];
            std::map<std::string, int> coverers;
            for (std::size_t i = 0; i < drawn.size(); ++i) {
                if (elementOf[i] != int(e)) continue;
                const Piece& p = drawn[i];
                ++shown.pieces;
                if (element.glow) {
                    shown.opaque += int(p.on.size());
                    continue;
                }
                if (!element.words && !pictureHasOpaquePixels(p)) shown.bare = "its picture";
                for (std::size_t k = 0; k < p.on.size(); ++k) {
                    if (p.alphas[k] < kOpaque) continue;
                    ++shown.opaque;
                    const int c = top[std::size_t(p.on[k])];
                    if (c < 0 || drawn[std::size_t(c)].order <= p.order) continue;
                    const int o = elementOf[std::size_t(c)];
                    if (o == int(e) || (o >= 0 && stacksOver(t, std::size_t(o), e))) continue;
                    ++shown.hidden;
                    ++coverers[o >= 0 ? t.elements[std::size_t(o)].name
                                      : frameName(drawn[std::size_t(c)]) + " at " +
                                            placeOf(drawn[std::size_t(c)])];
                }
            }
            if (shown.pieces == 0 && !element.words && !element.image)
                for (Frame f : element.frames)
                    if (element.place != Place::Redraw && !frameHasOpaquePixels(f))
                        shown.bare = std::to_string(f.set) + ":" + std::to_string(f.frame);
            for (const auto& [name, count] : coverers)
                shown.by +=
                    (shown.by.empty() ? "" : ", ") + name + " (" + std::to_string(count) + ")";
        }
    }
    // Whether the texture rectangle the piece shows has opaque texels.
    bool pictureHasOpaquePixels(const Piece& p) {
        const TextureAlpha& t = alphaOf(p.texture);
        const int x0 = int(std::floor(std::min(p.u0, p.u1) * float(t.width) + 0.5f)),
                  x1 = int(std::floor(std::max(p.u0, p.u1) * float(t.width) + 0.5f));
        const int y0 = int(std::floor(std::min(p.v0, p.v1) * float(t.height) + 0.5f)),
                  y1 = int(std::floor(std::max(p.v0, p.v1) * float(t.height) + 0.5f));
        for (int y = std::max(y0, 0); y < std::min(y1, t.height); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, t.width); ++x)
                if (t.alpha[std::size_t(y * t.width + x)] >= kOpaque) return true;
        return false;
    }
    static std::string placeOf(const Piece& p) {
        return std::to_string(int(std::floor(p.left))) + ", " +
               std::to_string(int(std::floor(p.top)));
    }
    // Checks and prints each element of the table.
    void expectElementsShow(const ScreenTable& t) {
        const std::vector<Shown> shown = readElements(t);
        for (std::size_t e = 0; e < t.elements.size(); ++e) {
            const Element& element = t.elements[e];
            const Shown& s = shown[e];
            std::string what;
            if (!s.bare.empty())
                what = s.bare + " has no opaque pixel";
            else if (s.pieces == 0)
                what = "not drawn at its place";
            else if (s.opaque == 0)
                what = "no opaque pixel drawn";
            else if (s.hidden > 0)
                what = std::to_string(s.hidden) + " of its " + std::to_string(s.opaque) +
                       " opaque pixels hidden under " + s.by;
            const bool keeps = what.empty();
            const std::string seen = std::to_string(s.pieces) + " pieces, " +
                                     std::to_string(s.opaque) + " opaque pixels seen";
            std::printf("[ elements ] %s (%s), %s: %s\n", t.name,
                        t.states[std::size_t(element.state)].screen.name, element.name,
                        keeps ? seen.c_str() : what.c_str());
            EXPECT_TRUE(keeps) << t.name << ", " << element.name << ": " << what;
        }
    }

    std::unique_ptr<PanelHost> panelHost_;
    std::unique_ptr<LBgTask_charaParam> panel_;
    const RFont* wordPagesOf_ = nullptr;  // the font whose pages wordPages_ holds
    std::set<GLuint> wordPages_;
};

namespace screen_elements_test {

void levelUpSign(ScreenElements& s) {
    s.waitForTheLevelUpSign();
}
// The network exit: leaving the room, the busy indicator turning; the room left, its notice that
// the game saves; the save made, its message saying how it went.
void leavingTheRoom(ScreenElements& s) {
    s.runTheExitTo(LGameMode_net_exit::kStateLeaveSession, 8);
}
void savingAfterTheRoom(ScreenElements& s) {
    s.runTheExitTo(LGameMode_net_exit::kStateSave);
}
void timedOutInTheRoom(ScreenElements& s) {
    s.timeOutTheRoom();
}
void kickedFromTheRoom(ScreenElements& s) {
    s.kickFromTheRoom();
}
void opponentLeft(ScreenElements& s) {
    s.opponentLeavesTheMatch();
}
void savedAfterTheRoom(ScreenElements& s) {
    s.runTheExitTo(LGameMode_net_exit::kStateNextMode, 20);
}
void longLoad(ScreenElements& s) {
    s.runALongLoad();
}
void ownPanelOutside(ScreenElements& s) {
    s.showPanel(LPanelForm::OwnOutside);
}
void ownPanelInStage(ScreenElements& s) {
    s.showPanel(LPanelForm::OwnInStage);
}
void partyPanels(ScreenElements& s) {
    s.showPanel(LPanelForm::PartyInStage);
}

// The title: its pictures, the menu of the top page, and the helps beside it.
ScreenTable titleTable() {
    return {"title",
            {{{"title", GAMEMODE_TITLE, 0, ""}}},
            {ground("background", {59, 1}), onLower(ground("lower-screen background", {59, 4})),
             glowing(ground("glow", {59, 5})), ground("upper band", {59, 2}),
             ground("lower band", {59, 3}, 0, 212), redrawn("left arrow", {{60, 1}}),
             redrawn("right arrow", {{60, 2}}), picture("key help", Place::Corner, 8, 145),
             picture("language help", Place::Corner, 283, 190), words("name", 0, 80, 0, 1),
             words("description", 34, 102, 0, 1), at("menu frame", {61, 1}, 107, 124),
             redrawn("entry labels", framesOf(61, 2, 6))}};
}

// The play-mode select over the internet: six kinds of game.
ScreenTable playModeTable() {
    return {"play-mode select",
            {{prepared("play-mode select", GAMEMODE_SELECT_PLAYMODE, 0, "", internet)}},
            {ground("background", {72, 1}), ground("side panel", {72, 16}, 148, 0),
             redrawn("cursor arrow", {{32, 1}}), redrawn("highlight bar", kHighlightBar),
             redrawn("row backgrounds", {{39, 0}}), descriptionWindow(3),
             words("description", 36, 184), cornerMark(3), goldText(), goldIcon()}};
}

// The quest select of the bonus quests (cleared, new and unopened rows, scrolled), and of versus
// play (the random row).
ScreenTable questSelectTable() {
    return {
        "quest select",
        {{kClearedQuests},
         {further(kClearedQuests, "bonus quests, scrolled", "R")},
         {{"versus", GAMEMODE_SELECT_QUEST, kPlayVersusFree, ""}}},
        {ground("background", {72, 1}), ground("side panel", {72, 2}, 148, 0),
         redrawn("cursor arrow", {{32, 1}}), redrawn("highlight bar", kHighlightBar),
         redrawn("row backgrounds", {{38, 1}, {38, 2}}), redrawn("face icons", framesOf(77, 0, 62)),
         redrawn("new and cleared marks", {{40, 1}, {40, 2}}), descriptionWindow(),
         words("description", 36, 184), downArrow(134, 176), upArrow(134, 32, 1), goldText(),
         goldIcon(), ground("versus side panel", {72, 24}, 148, 0, 2),
         at("random row", {77, 1}, 30, 38, 0, 2)}};
}

// The character select of the bonus quests (the colour hint), of versus play (a list to scroll)
// and of ranked versus (the random row).
ScreenTable charaSelectTable() {
    return {
        "character select",
        {{prepared("bonus quests", GAMEMODE_SELECT_CHARA, kPlayBonusQuests, "", heroineOnHerWay)},
         {kEveryVersus},
         {further(kEveryVersus, "versus, scrolled", "R")},
         {prepared("ranked versus", GAMEMODE_SELECT_CHARA, kPlayVersusRanked, "", everyCharacter)},
         {inLanguage(prepared("bonus quests in Japanese", GAMEMODE_SELECT_CHARA, kPlayBonusQuests,
                              "", heroineOnHerWay),
                     kLanguageJapanese)}},
        {ground("backdrop", {72, 1}), ground("header", {72, 3}, 148, 0),
         redrawn("cursor arrow", {{32, 1}}), redrawn("highlight bar", kHighlightBar),
         ground("status backdrop", {72, 6}, 260, 40), at("colour hint", {72, 9}, 284, 38, 6),
         picture("character preview", Place::Redraw), redrawn("row icons", framesOf(77, 0, 62)),
         redrawn("level-bar backs", {{75, 1}}), redrawn("level-bar fills", {{75, 2}}, 3),
         glyphsAnywhere("level texts", 74, 3), descriptionWindow(3), words("description", 36, 184),
         cornerMark(3), goldText(3), goldIcon(), downArrow(134, 176, 1), upArrow(134, 32, 2),
         at("random row's icon", {77, 1}, 32, 38, 0, 3)},
        7};
}

// The equipment: the categories with the shop open and restocked, the item list and the item
// list scrolled.
ScreenTable equipmentTable() {
    return {
        "equipment",
        {{prepared("categories", GAMEMODE_EQUIP, kPlayBonusQuests, "", shopOpen)},
         {kItemList},
         {further(kItemList, "item list, scrolled", "DAR")},
         {inLanguage(
             prepared("categories in Japanese", GAMEMODE_EQUIP, kPlayBonusQuests, "", shopOpen),
             kLanguageJapanese)},
         {inLanguage(further(kItemList, "item list in Japanese", "DA"), kLanguageJapanese)}},
        {ground("backdrop", {72, 1}), ground("header", {72, 4}, 148, 0),
         redrawn("cursor arrow", {{32, 1}}, 7), ground("status backdrop", {72, 6}, 260, 40),
         picture("character preview", Place::Redraw), descriptionWindow(3),
         at("exit label", {72, 21}, 118, 142), redrawn("category icons", framesOf(41, 1, 5)),
         at("gold icon", {41, 7}, 18, 8), goldText(), cornerMark(3),
         at("shop hint", {72, 8}, 123, 175), at("restock badge", {72, 11}, 98, 158),
         words("character name", 260, 50, 0, 0, 0, 140),
         redrawn("highlight bar", kHighlightBar, 0, 1), at("stat panel", {72, 22}, 200, 34, 0, 1),
         glyphText("stat-change texts", 56, 244, 78, 3, 1, 84),
         // Where it stands is the shop's to settle (at (324, 177), or centred on (94, 177) where
         // the description's first line stays whole).
         redrawn("sort hint", {{36, 8}}, 0, 1),
         redrawn("item icons", {{41, 1}, {43, 1}, {42, 0}}, 7, 1),
         redrawn("new mark", {{40, 1}}, 6, 1), downArrow(134, 176, 1), upArrow(134, 32, 2)}};
}

// The shop: a lineup of items, the stat panel for the one under the cursor.
ScreenTable shopTable() {
    return {
        "shop",
        {{{"shop", kModeShop, kPlayBonusQuests, ""}},
         {inLanguage({"shop in Japanese", kModeShop, kPlayBonusQuests, ""}, kLanguageJapanese)}},
        {ground("backdrop", {72, 1}), ground("header", {72, 5}, 148, 0),
         under(centred("list header", {72, 10}, 222, 34)), redrawn("cursor arrow", {{32, 1}}, 7),
         redrawn("highlight bar", kHighlightBar), redrawn("row icons", framesOf(41, 1, 5)),
         descriptionWindow(3), words("description", 36, 184), at("list panel", {72, 7}, 1, 162, 3),
         at("stat panel", {72, 22}, 260, 34), glyphText("stat-change texts", 56, 304, 78, 3, 0, 84),
         goldText(), goldIcon()}};
}

// The options in the player's language: the three volume knobs and the language mark.
ScreenTable optionsTable(int language) {
    const bool japanese = language == kLanguageJapanese;
    return {
        japanese ? "options in Japanese" : "options",
        {{inLanguage({japanese ? "options in Japanese" : "options", kModeOption, 0, ""},
                     language)}},
        {under(at("backdrop", {63, 1}, 0, 0, 3)), redrawn("cursor arrow", {{32, 1}}),
         redrawn("volume knobs", framesOf(64, 1, 11), 3),
         redrawn("language mark", {{64, 12}, {64, 13}}, 3), at("corner mark", {36, 2}, 2, 219)}};
}

// The character reset over twenty characters, and scrolled.
ScreenTable charaResetTable() {
    return {
        "character reset",
        {{kTwentyToReset},
         {further(kTwentyToReset, "character reset, scrolled", "R")},
         {inLanguage(further(kTwentyToReset, "character reset in Japanese", ""),
                     kLanguageJapanese)}},
        {ground("backdrop", {72, 1}), ground("header", {72, 3}, 148, 0),
         ground("overlay", {72, 23}), redrawn("cursor arrow", {{32, 1}}),
         redrawn("highlight bar", kHighlightBar), ground("status backdrop", {72, 6}, 260, 40),
         picture("character preview", Place::Redraw), redrawn("face icons", framesOf(77, 0, 62)),
         redrawn("gauge backs", {{75, 1}}), redrawn("gauge bars", {{75, 2}}),
         glyphsAnywhere("level texts", 74, 0), descriptionWindow(), words("description", 36, 184),
         cornerMark(), downArrow(134, 176), upArrow(134, 32, 1)}};
}

// The quest result: the items page over eight found items, scrolled, the rewards page, and the
// rewards page of a level gained while its sign rises.
ScreenTable questResultTable() {
    return {
        "quest result",
        {{kEightFound},
         {further(kEightFound, "items page, scrolled", "D")},
         {further(kEightFound, "rewards page", "A")},
         {prepared("rewards page, a level gained", GAMEMODE_QUEST_RESULT, kPlayBonusQuests, "A",
                   gainALevel),
          levelUpSign}},
        {ground("backdrop", {80, 1}), centred("header", {80, 2}, 200, 32),
         centred("list panel", {80, 3}, 200, 144), centred("next prompt", {81, 1}, 54, 226),
         redrawn("row icons", framesOf(41, 1, 7)), centred("more-below arrow", {34, 2}, 200, 140),
         centred("more-above arrow", {34, 1}, 200, 49, 7, 1),
         centred("experience panel", {80, 4}, 200, 206, 7, 2),
         centred("back prompt", {81, 2}, 118, 226, 7, 2),
         centred("found gold icon", {41, 6}, 98, 154, 7, 2),
         centred("bonus gold icon", {41, 7}, 98, 170, 7, 2),
         redrawn("experience bar", {{82, 2}}, 3, 2), redrawn("start bar", {{82, 1}}, 3, 2),
         glyphText("level number", 56, 92, 194, 3, 2), redrawn("level-up sign", {{80, 5}}, 0, 3),
         words("title", 150, 24), words("total", 244, 144), words("gold labels", 118, 152, 2)},
        7};
}

// The level-up over points to spend, and with one of them added to the first row: each row's
// label, frame, value and the bar of its opening value, the bar of the points added and the raised
// value, the points left and the confirm prompt.
ScreenTable levelUpTable() {
    const ScreenCase opened =
        prepared("level-up", GAMEMODE_LEVEL_UP, kPlayBonusQuests, "", pointsToSpend);
    ScreenTable t{
        "level-up",
        {{opened}, {further(opened, "level-up, a point added", "R")}},
        {ground("backdrop", {65, 1}), ground("panel", {65, 2}, 12, 0),
         glowing(redrawn("highlight", {{66, 1}}, 3)), at("points label", {67, 12}, 288, 76),
         glyphText("points", 68, 350, 77), at("confirm prompt", {36, 1}, 32, 210),
         redrawn("added points' bar", {{71, 4}}, 0, 1),
         glyphText("raised value", 68, 360, 101, 0, 1)},
        7};
    struct Row {
        const char *label, *frame, *value, *bar;
    };
    const Row rows[] = {{"vitality label", "vitality frame", "vitality value", "vitality bar"},
                        {"piety label", "piety frame", "piety value", "piety bar"},
                        {"attack label", "attack frame", "attack value", "attack bar"},
                        {"defence label", "defence frame", "defence value", "defence bar"},
                        {"mind label", "mind frame", "mind value", "mind bar"},
                        {"speed label", "speed frame", "speed value", "speed bar"}};
    for (std::uint16_t r = 0; r < std::size(rows); ++r) {
        const float y = 100.0f + 16.0f * r;
        t.elements.push_back(at(rows[r].label, {67, std::uint16_t(r + 2)}, -3, y));
        t.elements.push_back(at(rows[r].frame, {67, 1}, 36, y + 2));
        t.elements.push_back(glyphText(rows[r].value, 69, 360, y + 1, 6));
        t.elements.push_back(at(rows[r].bar, {71, 1}, 38, y + 4, 6));
    }
    return t;
}

// The ranked versus result: its panel once the game's points are settled.
ScreenTable rankedResultTable() {
    return {"ranked versus result",
            {{{"ranked result", GAMEMODE_NET_RANK_VERSUS_RESULT, kPlayVersusRanked, ""}}},
            {ground("background", {80, 1}), centred("header", {80, 2}, 200, 32),
             anyOf("outcome banner", {{80, 10}, {80, 11}, {80, 12}}, Place::Centre, 200, 66),
             centred("first row frame", {80, 13}, 200, 92),
             centred("second row frame", {80, 13}, 200, 128),
             centred("third row frame", {80, 13}, 200, 132),
             centred("fourth row frame", {80, 13}, 200, 168),
             centred("fifth row frame", {80, 13}, 200, 188),
             centred("sixth row frame", {80, 13}, 200, 208),
             centred("confirm prompt", {81, 1}, 54, 226), words("title", 178, 24)}};
}

// The matching top menu over the internet.
ScreenTable matchingMenuTable() {
    return {"matching top menu",
            {{{"matching menu", kModeMatchingTopMenu, kPlayCoop, ""}}},
            {ground("backdrop", {72, 1}), ground("banner", {72, 12}, 148, 0),
             ground("tab", {72, 18}, 0, 42), redrawn("cursor arrow", {{32, 1}}),
             redrawn("highlight bar", kHighlightBar), descriptionWindow(),
             words("description", 36, 184), cornerMark(), goldText(), goldIcon()}};
}

// The password entry over the matching menu's row that asks for one.
ScreenTable passwordTable() {
    return {"password entry",
            {{{"password", kModeMatchingTopMenu, kPlayCoop, "D|A"}}},
            {box("window", framesOf(28, 1, 9), 180, 124, 120, 72, 2), words("title", 148, 98),
             glyphText("digits", 57, 163, 128, 2), redrawn("up arrow", {{34, 3}}, 2),
             redrawn("down arrow", {{34, 4}}, 2)}};
}

// The room list over eight rooms found, and scrolled.
ScreenTable roomListTable() {
    return {"room list",
            {{kEightRooms}, {further(kEightRooms, "room list, scrolled", "R")}},
            {ground("backdrop", {72, 1}), ground("banner", {72, 12}, 148, 0),
             ground("tab", {72, 17}, 0, 42), at("search hint", {72, 26}, 100, 178),
             redrawn("cursor arrow", {{32, 1}}), redrawn("highlight bar", kHighlightBar),
             redrawn("row icons", {{38, 1}, {38, 2}}), descriptionWindow(),
             words("description", 36, 184), cornerMark(), downArrow(164, 176), upArrow(164, 48, 1),
             goldText(), goldIcon()}};
}

// The room a machine hosts for three, one guest in it: the marks stand where they stand in every
// language, the words beside them fitted to the room they leave.
ScreenTable roomTable() {
    return {"room",
            {{{"room", kModeNetRoom, kPlayOnlineBonus3, "", Opening::Room}}},
            {ground("backdrop", {72, 1}), ground("banner", {72, 12}, 148, 0),
             under(redrawn("header plate", {{78, 1}})), ground("side rail", {72, 13}, 4, 45),
             at("A hint", {36, 7}, 49, 231), at("X hint", {36, 6}, 132, 231),
             at("first member plate", {72, 14}, 32, 34),
             at("second member plate", {72, 14}, 32, 82), at("open plate", {72, 15}, 32, 130),
             at("closed plate", {72, 25}, 32, 178), at("self mark", {54, 10}, 5, 46),
             redrawn("rate icons", {{37, 6}}), glyphText("rate texts", 56, 344, 63, 0, 0, 150),
             redrawn("connection icon", framesOf(72, 27, 30)),
             redrawn("ready icons", {{37, 4}, {37, 5}}), goldText(), goldIcon(),
             at("countdown icon", {78, 4}, 204, 215), glyphText("countdown", 51, 262, 218)}};
}

// The loading indicator over a screen during a long load, and the busy indicator.
ScreenTable loadingTable() {
    return {
        "loading indicator",
        {{{"long load", GAMEMODE_SELECT_PLAYMODE, 0, ""}, longLoad},
         {{"busy", GAMEMODE_SELECT_PLAYMODE, 0, "|", Opening::Busy}}},
        {at("hub", {30, 1}, 272, 220), redrawn("turning part", {{30, 2}}),
         at("busy hub", {31, 1}, 376, 226, 0, 1), redrawn("busy turning part", {{31, 2}}, 0, 1)}};
}

// The tutorial's message window with its speaker.
ScreenTable messageWindowTable() {
    return {
        "event message window",
        {{{"tutorial", GAMEMODE_TITLE, kPlayTutorial, "|", Opening::Message, {-6, 168, 406, 248}}}},
        {box("message frame", kDescriptionWindow, 200, 208, 412, 80),
         redrawn("name plate", framesOf(35, 11, 13)), words("message", 40, 184)}};
}

// The pause menu over a stage: the veil over the stage, its panel, its three rows and the cursor;
// and the restart's question over the menu: the question's window, the window of its two answers,
// the cursor and the highlight bar on the first.
ScreenTable pauseMenuTable() {
    return {
        "pause menu",
        {{{"pause", GAMEMODE_TITLE, kPlayBonusQuests, "|", Opening::Pause}},
         {{"pause's restart question", GAMEMODE_TITLE, kPlayBonusQuests, "|DA", Opening::Pause}}},
        {glowing(redrawn("veil", {{26, 0}})), redrawn("panel", {{44, 4}}),
         redrawn("cursor arrow", {{32, 1}}), words("rows", 160, 144, 0, 0, 40, 120),
         glowing(redrawn("veil under the question", {{26, 0}}, 0, 1)),
         box("question window", framesOf(29, 1, 9), 200, 96, 284, 54, 0, 1),
         words("question", 60, 78, 1, 0, 24, 280),
         box("answers window", framesOf(29, 1, 9), 200, 156, 124, 64, 0, 1),
         redrawn("answers' cursor", {{32, 1}}, 0, 1),
         redrawn("answers' highlight bar", kHighlightBar, 0, 1),
         words("answers", 150, 136, 1, 0, 20, 100)},
        2};
}

// The retry question after a lost quest: its window, its answers' window, cursor and bar.
ScreenTable retryTable() {
    return {"retry question",
            {{{"retry question", GAMEMODE_TITLE, kPlayBonusQuests, "|", Opening::Retry}}},
            {box("question window", framesOf(29, 1, 9), 200, 96, 284, 54),
             words("question", 60, 78, 0, 0, 24, 280),
             box("answers window", framesOf(29, 1, 9), 200, 156, 124, 64),
             redrawn("cursor arrow", {{32, 1}}), redrawn("highlight bar", kHighlightBar),
             words("answers", 150, 136, 0, 0, 20, 100)},
            2};
}

// The leaderboards' ranking over a board of ten: the backdrop, the back hint, the tabs' arrows,
// the marker of the world top's tab, and the rank, name, title and score columns of each row.
ScreenTable rankingTable() {
    return {"ranking",
            {{{"ranking", GAMEMODE_NET_RANKING, kPlayLeaderboards, "", Opening::Ranking}}},
            {ground("backdrop", {79, 1}), at("back hint", {36, 2}, 10, 220, 3),
             at("left arrow", {79, 5}, 110, 218, 3), at("right arrow", {79, 6}, 367, 218, 3),
             at("world top's tab marker", {79, 2}, 127.5f, 219, 3),
             words("ranks", 42, 40, 0, 0, 160, 40), words("names", 92, 40, 0, 0, 160, 140),
             words("titles", 244, 40, 0, 0, 160, 30), words("scores", 280, 40, 0, 0, 160, 80)},
            7};
}

// The matching menu's quest types: the dialog's window, its cursor and bar, its rows' labels and
// values.
ScreenTable questTypesTable() {
    return {
        "quest types",
        {{{"matching menu's quest types", kModeMatchingTopMenu, kPlayCoop, "DD|A"}}},
        {box("window", framesOf(28, 1, 9), 200, 90, 332, 140), redrawn("cursor arrow", {{32, 1}}),
         redrawn("highlight bar", kHighlightBar), words("rows", 40, 40, 0, 0, 100, 320)},
        2};
}

// The room's menu a host of three opens with X: its window, cursor and lines.
ScreenTable roomMenuTable() {
    Element lines = words("lines", 90, 60, 0, 0, 110, 220);
    lines.priority = 1;
    return {"room's menu",
            {{{"room's menu", kModeNetRoom, kPlayOnlineBonus3, "|X", Opening::Room}}},
            {box("window", framesOf(28, 1, 9), 200, 120, 300, 200, 2),
             redrawn("cursor arrow", {{32, 1}}, 1), lines}};
}

// A picture of a file of its own in a box about a place: the common interface's window pieces.
Element ownPictures(Element e) {
    e.image = true;
    return e;
}
const char* inWords(int language, const char* english, const char* japanese) {
    return language == kLanguageJapanese ? japanese : english;
}

// The notice window saying the game saves, over the options: its frame (text width + 32 by its
// height + 16 about the display's middle) and its words.
ScreenTable noticeTable(int language) {
    return {"notice window",
            {{inLanguage({inWords(language, "saving notice", "saving notice (Japanese)"),
                          kModeOption, 0, "|", Opening::Notice},
                         language)}},
            {ownPictures(box("frame", {}, 200, 120, 360, 80, 2)),
             words("words", 40, 96, 0, 0, 24, 320)}};
}

// The application's message dialog over the title, as an error's message box leaves it: its frame
// about the display's middle and its two lines.
ScreenTable messageDialogTable(int language) {
    return {"message dialog",
            {{inLanguage({inWords(language, "message dialog", "message dialog (Japanese)"),
                          GAMEMODE_TITLE, 0, "|", Opening::MessageBox},
                         language)}},
            {ownPictures(box("frame", {}, 200, 120, 400, 100, 2)),
             words("lines", 8, 80, 0, 0, 60, 384)}};
}

// The application's message dialog in its list form over the title: the message's window (its
// line + 16 high, its foot at y 120) and line, and the list's window (its rows + 16 high, about
// the middle of the space from the message window's foot to y 224) with its three choices (the
// highlight bar over the first is of the list window's pictures). Neither window covers the
// other: the message window is read as standing over the list's.
ScreenTable messageListTable(int language) {
    return {"message dialog's list",
            {{inLanguage(
                {inWords(language, "message dialog's list", "message dialog's list (Japanese)"),
                 GAMEMODE_TITLE, 0, "|", Opening::MessageList},
                language)}},
            {ownPictures(box("message window", {}, 200, 105, 400, 30, 1)),
             words("message", 8, 99, 0, 0, 0, 384),
             ownPictures(box("list window", {}, 200, 180, 200, 56, 2)),
             words("choices", 100, 160, 0, 0, 26, 200)},
            2};
}

// The online quest's quit prompt: its question's window, its answers' window, the cursor and the
// bar on "No", and the answers.
ScreenTable netQuitTable(int language) {
    return {"online quit prompt",
            {{inLanguage({inWords(language, "online quit prompt", "online quit prompt (Japanese)"),
                          GAMEMODE_TITLE, kPlayOnlineBonus3, "|", Opening::NetQuit},
                         language)}},
            {box("question window", framesOf(29, 1, 9), 200, 96, 360, 54),
             words("question", 30, 78, 0, 0, 24, 340),
             box("answers window", framesOf(29, 1, 9), 200, 156, 124, 64),
             redrawn("cursor arrow", {{32, 1}}), redrawn("highlight bar", kHighlightBar),
             words("answers", 150, 136, 0, 0, 20, 100)},
            2};
}

// An invitation's two notice popups slid in at the display's bottom right corner, over the
// title: the received one's frame (at least 140 x 32, its bottom right corner on the display's)
// and its words, and the how-to-join one's, risen above it by the received one's height.
ScreenTable invitationTable(int language) {
    const bool japanese = language == kLanguageJapanese;
    const float joinWidth = japanese ? 300 : 240, joinHeight = japanese ? 48 : 64;
    return {"invitation popups",
            {{inLanguage({inWords(language, "invitation popups", "invitation popups (Japanese)"),
                          GAMEMODE_TITLE, 0, "|", Opening::Invitation},
                         language)}},
            {ownPictures(box("received popup's frame", {}, 280, 224, 240, 32)),
             words("received popup's words", 160, 214, 0, 0, 8, 240),
             ownPictures(box("how-to-join popup's frame", {}, 400 - joinWidth / 2,
                             208 - joinHeight / 2, joinWidth, joinHeight)),
             words("how-to-join popup's words", 400 - joinWidth, 208 - joinHeight + 6, 0, 0,
                   joinHeight - 30, joinWidth)}};
}

// A guest's room search dialog of free versus over the title, in the player's language:
// its window (328 wide with English words, 320 with Japanese, rows x 16 + 56 high from y 24), the
// cursor and bar on the action row, the rows' labels and the option rows' values.
ScreenTable roomSearchTable(int language) {
    const bool japanese = language == kLanguageJapanese;
    return {"room search dialog",
            {{inLanguage({inWords(language, "room search dialog", "room search dialog (Japanese)"),
                          GAMEMODE_TITLE, kPlayVersusFree, "|", Opening::RoomSearch},
                         language)}},
            {box("window", framesOf(28, 1, 9), 200, 84, japanese ? 320 : 328, 120),
             redrawn("cursor arrow", {{32, 1}}), redrawn("highlight bar", kHighlightBar),
             words("labels", japanese ? 90 : 76, 42, 0, 0, 64, japanese ? 88 : 126),
             words("values", japanese ? 182 : 206, 42, 0, 0, 32, japanese ? 170 : 150)},
            2};
}

// The kick list the room's menu opens over the room: its window (at least 100 wide, its lines'
// height + 28 high about the display's middle), its cursor on "Back" and its lines (the members'
// names and "Back").
const std::vector<Frame> kWindowPieces = framesOf(28, 1, 9);
ScreenTable kickListTable() {
    Element lines = words("lines", 120, 90, 0, 0, 50, 160);
    lines.priority = 1;
    return {"kick list",
            {{{"kick list", kModeNetRoom, kPlayOnlineBonus3, "|XDDDA", Opening::Room}}},
            {box("window", framesOf(28, 1, 9), 200, 120, 240, 80, 2),
             redrawn("cursor arrow", {{32, 1}}, 1), lines}};
}

// Gold won in the online game: the network exit credits it, and saves.
void goldWon(LGameData& d) {
    d.play.onlineGoldEarned = 150;
}

// The network exit that a host's Delete Lobby opens over the room, in the player's language:
// the busy indicator turning while the room is left; the room left, the notice window saying the
// game saves (its frame about the display's middle, its words); the save made, the message dialog
// saying how it went (its window about the display's middle, its line); and, when the room's
// connection timed out instead, the message saying why online play ended, as when the host
// kicked the player or the versus opponent left. The room is gone by then:
// every sprite shown is the exit's.
ScreenTable netExitTable(int language) {
    const ScreenCase exit =
        inLanguage({inWords(language, "network exit", "network exit (Japanese)"),
                    kModeNetRoom,
                    kPlayOnlineBonus3,
                    "|XDDDDA",
                    Opening::Room,
                    {},
                    goldWon},
                   language);
    return {
        "network exit",
        {{exit, leavingTheRoom},
         {exit, savingAfterTheRoom},
         {exit, savedAfterTheRoom},
         {further(exit, inWords(language, "timed out", "timed out (Japanese)"), ""),
          timedOutInTheRoom},
         {further(exit, inWords(language, "kicked", "kicked (Japanese)"), ""), kickedFromTheRoom},
         {further(exit, inWords(language, "opponent left", "opponent left (Japanese)"), ""),
          opponentLeft}},
        {at("busy hub", {31, 1}, 376, 226), redrawn("busy turning part", {{31, 2}}),
         ownPictures(box("notice's frame", {}, 200, 120, 360, 80, 2, 1)),
         words("notice's words", 40, 96, 1, 0, 24, 320),
         box("message's window", framesOf(29, 1, 9), 200, 120, 300, 60, 2, 2),
         words("message's line", 50, 100, 2, 0, 20, 300),
         box("reason's window", framesOf(29, 1, 9), 200, 120, 300, 60, 2, 3),
         words("reason's line", 50, 100, 3, 0, 20, 300),
         box("kick's window", framesOf(29, 1, 9), 200, 120, 300, 60, 2, 4),
         words("kick's line", 50, 100, 4, 0, 20, 300),
         box("departure's window", framesOf(29, 1, 9), 200, 120, 300, 60, 2, 5),
         words("departure's line", 50, 100, 5, 0, 20, 300)}};
}

// The settings screen's pictures, placed in the sheets' 1200 x 720 units at a third of them: the
// body's picture under every other, the band of the cursor's row (a see-through light), the four
// option buttons (Window and Off chosen), the key row's glow and the controller mark of the key
// row; and the keyboard's keys beside the key rows; at rows 0 to 3 of the cursor. The key row's
// glow is read within its box (336 x 32 from (0, 356)), clear of the body's middle; the option
// buttons' glows stand at their buttons' places, which cannot tell them apart (the rims' (e)
// cases read them). The body's second picture, over the bands, stands at the first's place and is
// read with it: the sample sheet draws it clear.
Element onSheet(const char* name, float x, float y, int priority, int state = 0) {
    Element e = picture(name, Place::Corner, x / 3, y / 3);
    e.priority = priority;
    e.state = state;
    return e;
}
ScreenTable settingsTable() {
    return {
        "settings",
        {{{"settings", kModeSettings, 0, ""}},
         {{"settings' screen row", kModeSettings, 0, "D"}},
         {{"settings' sync row", kModeSettings, 0, "DD"}},
         {{"settings' first key row", kModeSettings, 0, "DDD"}}},
        {glowing(under(onSheet("body", 0, 0, 100))), glowing(onSheet("confirm band", 0, 61, 95)),
         onSheet("Window, chosen", 426, 164, 95), onSheet("Full Screen", 576, 164, 95),
         onSheet("Off, chosen", 326, 220, 95), onSheet("On", 454, 220, 95),
         glowing(onSheet("screen band", 0, 159, 95, 1)),
         glowing(onSheet("sync band", 0, 219, 95, 2)), glowing(onSheet("key band", 0, 275, 95, 3)),
         glowing(ownPictures(box("key row's glow", {}, 56, 124, 112, 32 / 3.0f, 96, 3))),
         onSheet("A's mark", 1042, 405, 96, 3), words("keyboard keys", 172, 120, 0, 0, 90, 60)}};
}
}  // namespace screen_elements_test

// (h) Whether the badge's letter reads: within the badge's face (its disc less the ring round it),
// the letter's strokes are the pixels at least 3:1 from the face's lightest colour; each stroke
// stands against the brightest pixel right around it (its eight neighbours on the face). Nine
// strokes in ten stand at least 3:1 (a stroke's middle where two cross has only strokes round it);
// printed is the contrast the tenth of them reaches. A dark rim round the letter fills the face
// with strokes, whose neighbours are strokes too.
Measure ScreenElements::badgeReads(const Badge& b) {
    const AnimeSetFrame& a = kAnimeSetTable[b.frame.set].frames[b.frame.frame];
    const RgbaImage* sheet = sheetOf(a);
    if (!sheet) return {0, 3, "no picture", true};
    const auto onFace = [&](int x, int y) {
        const float dx = (float(x) + 0.5f - b.cx) / (b.rx - 0.5f),
                    dy = (float(y) + 0.5f - b.cy) / (b.ry - 0.5f);
        return x >= 0 && y >= 0 && x < a.width && y < a.height && dx * dx + dy * dy <= 1.0f;
    };
    const auto colour = [&](int x, int y) {
        const Rgba c = sheet->at(a.x + x, a.y + y);
        return Pixel{c.r, c.g, c.b};
    };
    Pixel face{0, 0, 0};
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (onFace(x, y) && contrastRatio(colour(x, y), kBlack) > contrastRatio(face, kBlack))
                face = colour(x, y);
    std::vector<double> strokes;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            if (!onFace(x, y) || contrastRatio(colour(x, y), face) < 3) continue;
            double most = 1;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    if ((dx || dy) && onFace(x + dx, y + dy))
                        most = std::max(most, contrastRatio(colour(x, y), colour(x + dx, y + dy)));
            strokes.push_back(most);
        }
    if (strokes.empty()) return {0, 3, "no letter on the badge's face", true};
    std::sort(strokes.begin(), strokes.end());
    const double tenth = strokes[strokes.size() / 10];
    return {tenth, 3,
            std::to_string(strokes.size()) + " stroke pixels on the face " + describe(face) +
                "; the tenth weakest stands " + number(tenth) + ":1 against what is round it",
            true};
}

// (i) The cursor (anime 32 frame 1) level with each row of the list: its drawn middle within two
// pixels of the middle of the row's mark (the highlight bar, anime 33, where the row shows it;
// else the exit label, anime 72 frame 21; else the row's words), as the rims' rule (b) reads one
// row. The list is walked from the row the screen opens on with Down, rows times.
Measure ScreenElements::cursorOnEveryRow(const ScreenCase& list, int rows) {
    arrive(list);
    double worst = 0;
    std::string at;
    for (int r = 0; r < rows; ++r) {
        if (r > 0) pressKeys("D");
        all_ = pieces();
        const std::vector<const Piece*> cursor = showing({{32, 1}});
        std::vector<const Piece*> mark = showing(kHighlightBar);
        if (mark.empty()) mark = showing({{72, 21}});
        double row = middleY(mark);
        if (mark.empty() && !cursor.empty())
            row = wordsMiddleY(cursor, cursor.front()->y0 - 2, cursor.front()->y1 + 2);
        const double apart = cursor.empty() || row < 0 ? 999.0 : std::abs(middleY(cursor) - row);
        if (apart > worst)
            worst = apart, at = "row " + std::to_string(r) + ": the cursor's middle at y " +
                                number(middleY(cursor)) + ", its row's at y " + number(row);
    }
    return {worst, 2, at.empty() ? "every row level" : at};
}

// ---- the rows' own cases ----

// The quest list's best-time faces (anime 77 at (x + 236, y)) of the quests cleared by character
// 2 (the first row) and character 10 (the second) against the icon the character select (versus,
// every character unlocked) shows on the chosen character's row, beside the cursor: the same
// picture of the same sheet, or not.
TEST_F(ScreenElements, QuestFacesAreTheirCharacters) {
    struct Face {
        int chara, row;
        void (*choose)(LGameData&);
    };
    int differ = 0;
    std::string what;
    for (const Face face : {Face{2, 0, chooseTwo}, Face{10, 1, chooseTen}}) {
        arrive(kClearedQuests);
        all_ = pieces();
        const Piece* listed = placedAt(268, float(40 + 16 * face.row));
        const std::string listedFrame = listed ? frameName(*listed) : "none";
        const float lu = listed ? listed->u0 : -1, lv = listed ? listed->v0 : -1;
        const GLuint lt = listed ? listed->texture : 0;
        arrive({"character select",
                GAMEMODE_SELECT_CHARA,
                kPlayVersusFree,
                "",
                Opening::Mode,
                {},
                face.choose});
        all_ = pieces();
        const std::vector<const Piece*> cursor = showing({{32, 1}});
        const Piece* icon = cursor.empty() ? nullptr : placedAt(32, cursor.front()->top);
        const bool same = listed && icon && lt == icon->texture &&
                          std::abs(lu - icon->u0) < 1e-4f && std::abs(lv - icon->v0) < 1e-4f;
        differ += !same;
        what += "character " + std::to_string(face.chara) + ": the quest list shows " +
                listedFrame + ", the character select " + (icon ? frameName(*icon) : "none") + "; ";
    }
    return expectKeeps("quest select: best-time faces are the characters' own (j)",
                       {double(differ), 0, what});
}

// A padlock: a solid body of one colour (four rows or more with eight of its pixels each, a
// keyhole among them) under a shackle of the same colour: above the body two legs with the
// picture's ground between them, that ground covered by the colour further up.
bool ScreenElements::readsLocked(const Piece& p) {
    const TextureAlpha& t = alphaOf(p.texture);
    const int x0 = int(std::lround(std::min(p.u0, p.u1) * float(t.width))),
              y0 = int(std::lround(std::min(p.v0, p.v1) * float(t.height)));
    const int w = int(std::lround(std::abs(p.u1 - p.u0) * float(t.width))),
              h = int(std::lround(std::abs(p.v1 - p.v0) * float(t.height)));
    if (w <= 8 || h <= 8) return false;
    const auto at = [&](int x, int y) {
        return t.colour[std::size_t((y0 + y) * t.width + x0 + x)];
    };
    const auto solid = [&](int x, int y) {
        return t.alpha[std::size_t((y0 + y) * t.width + x0 + x)] >= 200;
    };
    const Pixel ground = at(w / 2, 2);
    std::map<Pixel, int> colours;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (solid(x, y) && channelDistance(at(x, y), ground) >= 40) ++colours[at(x, y)];
    for (const auto& entry : colours) {
        const Pixel c = entry.first;
        const int count = entry.second;
        if (count < 20) continue;
        const auto of = [&](int x, int y) {
            return solid(x, y) && channelDistance(at(x, y), c) <= 24;
        };
        // The body: the lowest run of four or more rows with eight of the colour's pixels each.
        int bottom = -1, top = -1;
        for (int y = h - 1; y >= 0; --y) {
            int n = 0;
            for (int x = 0; x < w; ++x) n += of(x, y);
            if (n >= 8) {
                if (bottom < 0) bottom = y;
                top = y;
            } else if (bottom >= 0) {
                if (bottom - top + 1 >= 4) break;
                bottom = top = -1;
            }
        }
        if (bottom < 0 || bottom - top + 1 < 4) continue;
        // The legs: a row above it where the colour stands on both sides of the ground.
        for (int legs = top - 1; legs >= 1 && legs >= top - 6; --legs) {
            std::vector<int> gap;
            int first = -1, last = -1;
            for (int x = 0; x < w; ++x)
                if (of(x, legs)) last = x, first = first < 0 ? x : first;
            for (int x = first + 1; x < last && first >= 0; ++x)
                if (!of(x, legs) && channelDistance(at(x, legs), ground) <= 24) gap.push_back(x);
            if (gap.empty()) continue;
            for (int arch = legs - 1; arch >= 0; --arch)
                if (std::all_of(gap.begin(), gap.end(), [&](int x) { return of(x, arch); }))
                    return true;
        }
    }
    return false;
}

// The quest list's face icons on the rows of quests no one has cleared (all but the first two of
// the bonus quests): those that read as a padlock.
TEST_F(ScreenElements, NoQuestReadsLocked) {
    arrive(kClearedQuests);
    all_ = pieces();
    int faces = 0, locked = 0;
    for (const Piece& p : all_) {
        if (std::abs(p.left - 268) > 1 || p.top < 40 + 2 * 16 - 1 || !showsGlyph(p, 77)) continue;
        ++faces;
        locked += readsLocked(p);
    }
    return expectKeeps("quest select: no quest no one has cleared reads locked (j)",
                       {faces ? double(locked) : 999.0, 0,
                        std::to_string(locked) + " of the " + std::to_string(faces) +
                            " faces of quests no one has cleared read as a padlock"});
}

// The random row's picture (anime 77 frame 1, the first row's, from (30, 38) on the quest select
// and (32, 38) on the character select) with the cursor on that row, on each list that offers a
// random entry: the versus stage lists (opened on it) and the ranked versus character list (its
// first row is the random one; the test stage's list, whose kinds no sample quest has, is empty
// and offers none). Counts the picture's opaque pixels that a later picture draws opaque over
// (the highlight bar on the cursor's row, the next row's icon), and names what covers them; the
// cursor's arrow and bar must stand on the row.
TEST_F(ScreenElements, RandomRowPictureSeenUnderTheCursor) {
    struct RandomList {
        ScreenCase list;
        float x;  // where the row's picture stands, at y 38
    };
    const RandomList lists[] = {
        {{"versus stage list", GAMEMODE_SELECT_QUEST, kPlayVersusFree, ""}, 30},
        {{"ranked versus stage list", GAMEMODE_SELECT_QUEST, kPlayVersusRanked, ""}, 30},
        {prepared("ranked versus character list", GAMEMODE_SELECT_CHARA, kPlayVersusRanked, "U",
                  everyCharacter),
         32}};
    double hidden = 0;
    std::string what;
    for (const RandomList& l : lists) {
        arrive(l.list);
        all_ = pieces();
        what += std::string(l.list.name) + ": ";
        const Piece* picture = nullptr;
        for (const Piece* p : showing({{77, 1}}))
            if (std::abs(p->left - l.x) <= 1 && std::abs(p->top - 38) <= 1) picture = p;
        const std::vector<const Piece*> bar = showing(kHighlightBar), arrow = showing({{32, 1}});
        const bool onRow = !bar.empty() && !arrow.empty() && std::abs(middleY(bar) - 47.5) <= 2 &&
                           std::abs(middleY(arrow) - 47.5) <= 3;
        if (!picture || !onRow) {
            hidden += 999;
            what += picture ? "the cursor not on the random row; " : "no random row's picture; ";
            continue;
        }
        const std::vector<const Piece*> top = opaqueOnTop(all_);
        int opaque = 0, covered = 0;
        std::map<std::string, int> by;
        for (std::size_t k = 0; k < picture->on.size(); ++k) {
            if (picture->alphas[k] < kOpaque) continue;
            ++opaque;
            const Piece* over = top[std::size_t(picture->on[k])];
            if (over == picture || over->order <= picture->order) continue;
            ++covered;
            ++by[frameName(*over) + " from x " + std::to_string(over->x0)];
        }
        hidden += covered;
        what += std::to_string(covered) + " of " + std::to_string(opaque) + " opaque pixels hidden";
        for (const auto& [name, count] : by)
            what += ", " + std::to_string(count) + " under " + name;
        what += "; the bar from x " + std::to_string(bar.front()->x0) + "; ";
    }
    return expectKeeps("lists: the random row's picture seen with the cursor on it",
                       {hidden, 0, what});
}

// The character select's colour hint (anime 72 frame 9 at (284, 38)) above the selected name
// (written from y 50 in the sample message font), in each language over its sheet, on the versus
// list's row of every playable character: the clear rows between the hint's lowest drawn pixel
// and the name's highest, where a Japanese name's marks merged with the pill's lower border.
TEST_F(ScreenElements, ColourHintClearOfTheName) {
    useMessageFont();
    int least = 1 << 20, read = 0;
    std::string what;
    for (const int language : {0, 1}) {
        arrive(inLanguage(kEveryVersus, language));
        auto* select = dynamic_cast<LGameMode_selectChara*>(app_->modeMachine().currentMode());
        const int rows = select ? select->rowCount() : 0;
        for (int row = 0; row < rows; ++row) {
            if (row > 0) pressKeys("D");
            const int chara = save_.data.play.chosenChara;
            if (chara < 1 || chara > 10) continue;
            all_ = pieces();
            const std::vector<const Piece*> hint = showing({{72, 9}});
            const std::vector<Piece> name = glyphsIn({262, 40, kDisplayWidth, 80});
            if (hint.empty() || name.empty()) {
                least = -999;
                what += "character " + std::to_string(chara) + ": no hint or name; ";
                continue;
            }
            int top = kDisplayHeight;
            for (const Piece& g : name) top = std::min(top, g.y0);
            const int clear = top - hint.front()->y1;
            least = std::min(least, clear);
            ++read;
            if (clear < 1)
                what += std::string(language ? "Japanese" : "English") + " character " +
                        std::to_string(chara) + ": " + std::to_string(clear) + " rows; ";
        }
    }
    font_ = makeBlockFont();
    Measure m{double(least), 1, what + std::to_string(read) + " names read", true};
    if (read < 20) m.value = -999;
    return expectKeeps("character select: a clear row between the colour hint and the name", m);
}

// The equipment's exit label (anime 72 frame 21) centred on (118, 142): how far its drawn middle
// stands from there.
TEST_F(ScreenElements, EquipmentExitLabel) {
    arrive({"equipment", GAMEMODE_EQUIP, kPlayBonusQuests, ""});
    all_ = pieces();
    const std::vector<const Piece*> label = showing({{72, 21}});
    if (label.empty())
        return expectKeeps("equipment: exit label centred on its place", {999, 2, "no exit label"});
    const double x = middleX(*label.front()), y = middleY(label);
    return expectKeeps("equipment: exit label centred on its place",
                       {std::max(std::abs(x - 118), std::abs(y - 142)), 2,
                        "its middle at (" + number(x) + ", " + number(y) + ")"});
}

// The quest result's page titles (written from (160, 24), (150, 24) and the Japanese (165, 24) in
// the sample message font) over the header (anime 80 frame 2 about (200, 32)), each language over
// its sheet: the middle of the header's band at the titles' rows against the middle of where the
// two pages' titles' middles fall (one band serves both pages, whose Japanese titles' middles
// stand 5.5 pixels apart).
TEST_F(ScreenElements, ResultTitlesOnTheirBand) {
    useMessageFont();
    double worst = 0;
    std::string what;
    for (const int language : {0, 1}) {
        double titles = 0, middle = 0;
        for (const char* keys : {"", "A"}) {
            arrive(inLanguage({"quest result", GAMEMODE_QUEST_RESULT, kPlayBonusQuests, keys},
                              language));
            all_ = pieces();
            const std::vector<const Piece*> header = showing({{80, 2}});
            if (header.empty())
                return expectKeeps("quest result: titles over the middle of their band",
                                   {999, 2, "no header"});
            // The title's letters: the white pixels the display shows on the band; the band's
            // span across the letters' rows.
            const Picture shown = draw(kBlack);
            std::vector<bool> band(std::size_t(kPixels), false);
            for (int i : header.front()->on) band[std::size_t(i)] = true;
            int left = kDisplayWidth, right = -1, top = kDisplayHeight, bottom = -1;
            for (int i = 0; i < kPixels; ++i) {
                const Pixel& c = shown.pixels[std::size_t(i)];
                if (!band[std::size_t(i)] || std::min({c[0], c[1], c[2]}) < 200) continue;
                left = std::min(left, i % kDisplayWidth),
                right = std::max(right, i % kDisplayWidth);
                top = std::min(top, i / kDisplayWidth),
                bottom = std::max(bottom, i / kDisplayWidth);
            }
            int bandLeft = kDisplayWidth, bandRight = -1;
            for (int y = std::max(top, 0); y <= bottom; ++y)
                for (int x = 0; x < kDisplayWidth; ++x)
                    if (band[std::size_t(y * kDisplayWidth + x)])
                        bandLeft = std::min(bandLeft, x), bandRight = std::max(bandRight, x);
            const double title = right < 0 ? 999.0 : (left + right) / 2.0;
            middle = (bandLeft + bandRight) / 2.0;
            titles += title / 2;
            what += std::string(language ? "Japanese " : "English ") +
                    (*keys ? "rewards" : "items") + ": title's middle at x " + number(title) +
                    ", band's " + number(middle) + "; ";
        }
        worst = std::max(worst, std::abs(titles - middle));
    }
    font_ = makeBlockFont();
    return expectKeeps("quest result: titles over the middle of their band", {worst, 2, what});
}

// The list icons (anime 77) of every character the versus character select and the character
// reset list, page by page: icons whose picture draws nothing.
TEST_F(ScreenElements, ListIconsOfEveryType) {
    int blank = 0, read = 0;
    std::string which;
    for (const ScreenCase& list : {kEveryVersus, prepared("character reset", kModeOptionCharaReset,
                                                          0, "", everyCharacter)}) {
        arrive(list);
        std::set<std::string> seen;
        for (int page = 0; page < 9; ++page) {
            if (page > 0) pressKeys("R");
            all_ = pieces(true);
            for (const Piece& p : all_) {
                if (std::abs(p.left - 32) > 1 || !showsGlyph(p, 77)) continue;
                const std::string frame = frameName(p) + " at y " + std::to_string(int(p.top));
                if (!seen.insert(frame).second) continue;
                ++read;
                if (!pictureHasOpaquePixels(p)) {
                    if (blank++ < 3) which += " " + frameName(p);
                }
            }
        }
    }
    return expectKeeps(
        "versus and reset lists: every character's icon drawn",
        {read ? double(blank) : 999.0, 0,
         std::to_string(blank) + " of " + std::to_string(read) + " icons blank" + which});
}

// The corner mark (anime 36 frame 2 at (2, 168)) over the description window (anime 35), as the
// character screens draw it: its opaque pixels the window's pieces draw over, on the play-mode
// select, the matching top menu and the room list.
TEST_F(ScreenElements, CornerMarksOverTheWindow) {
    int hidden = 0;
    std::string what;
    for (const ScreenCase& c :
         {ScreenCase{
              "play-mode select", GAMEMODE_SELECT_PLAYMODE, 0, "", Opening::Mode, {}, internet},
          ScreenCase{"matching menu", kModeMatchingTopMenu, kPlayCoop, ""},
          ScreenCase{"room list", LGameMode_net_roomList::kModeId, kPlayCoop, "",
                     Opening::Rooms}}) {
        arrive(c);
        all_ = pieces();
        const std::vector<const Piece*> mark = showing({{36, 2}});
        const std::vector<const Piece*> window = showing(kDescriptionWindow);
        if (mark.empty()) {
            hidden += 999;
            what += std::string(c.name) + ": no corner mark; ";
            continue;
        }
        int under = 0;
        for (const Piece* w : window)
            if (w->order > mark.front()->order) under += overlap({mark.front()}, {w});
        hidden += under;
        what += std::string(c.name) + ": " + std::to_string(under) +
                " of its pixels under the window; ";
    }
    return expectKeeps("list screens: corner mark over the description window",
                       {double(hidden), 0, what});
}

// The lists' more-below arrow (anime 34 frame 2, placed by its top left at (134, 176), the room
// list's at (164, 176)) on each screen whose list shows it, in a state with rows below the last
// row shown: at six moments of its bob, each pixel its picture draws opaque is seen, whatever is
// drawn over it (the description window below the list excused no more than a text or any other
// picture), and none lies on the window's border; its place, and how far it bobs. Prints the
// pixels hidden and on the border, and the rows its top stood at.
TEST_F(ScreenElements, MoreBelowArrowsShowWhole) {
    struct List {
        ScreenCase screen;
        float x;
    };
    const List lists[] = {{kClearedQuests, 134},
                          {kEveryVersus, 134},
                          {kItemList, 134},
                          {kTwentyToReset, 134},
                          {kEightRooms, 164}};
    for (const List& l : lists) {
        arrive(l.screen);
        int reads = 0, misplaced = 0, opaque = 0, hidden = 0, onRim = 0;
        float highest = kDisplayHeight, lowest = 0;
        std::map<std::string, int> coverers;
        for (int moment = 0; moment < 6; ++moment) {
            if (moment > 0) idle(5);
            all_ = pieces(true);
            const std::vector<const Piece*> arrow = showing({{34, 2}});
            if (arrow.size() != 1) continue;
            ++reads;
            const Piece& a = *arrow.front();
            const std::vector<const Piece*> window = showing(kDescriptionWindow);
            misplaced += std::abs(a.left - l.x) > 0.5f || std::abs(a.top - 176) > 1.5f;
            highest = std::min(highest, a.top), lowest = std::max(lowest, a.top);
            const std::vector<const Piece*> top = opaqueOnTop(all_);
            for (std::size_t k = 0; k < a.on.size(); ++k) {
                if (a.alphas[k] < kOpaque) continue;
                ++opaque;
                const Piece* over = top[std::size_t(a.on[k])];
                if (over == &a) continue;
                ++hidden;
                const bool ofWindow = std::count(window.begin(), window.end(), over) > 0;
                ++coverers[over->texture == fontPage() ? "a text"
                           : ofWindow                  ? "the description window"
                                                       : frameName(*over)];
            }
            onRim += onBorder(window, arrow);
        }
        std::string under;
        for (const auto& [name, count] : coverers)
            under += (under.empty() ? " under " : ", ") + name + " (" + std::to_string(count) + ")";
        const bool bobs = lowest - highest >= 1.0f;
        expectKeeps(
            ("more-below arrow, " + std::string(l.screen.name)).c_str(),
            {double(hidden + onRim) + (reads < 6 || misplaced || !bobs ? 999.0 : 0.0), 0,
             "read " + std::to_string(reads) + " times: " + std::to_string(hidden) + " of its " +
                 std::to_string(opaque) + " opaque pixels hidden" + under + ", " +
                 std::to_string(onRim) + " on the window's border; its top from y " +
                 number(highest) + " to " + number(lowest) + (misplaced ? ", off its place" : "")});
    }
}

// The title's key help (a picture of its own at (8, 145)) left of the menu frame (anime 61 frame
// 1 from (107, 124)): how far its drawn right edge reaches past the frame's left.
TEST_F(ScreenElements, KeyHelpLeftOfTheMenu) {
    arrive({"title", GAMEMODE_TITLE, 0, ""});
    all_ = pieces();
    const std::vector<const Piece*> frame = showing({{61, 1}});
    const Piece* help = nullptr;
    for (const Piece& p : all_)
        if (showsOwnPicture(p) && p.texture != fontPage() && std::abs(p.left - 8) <= 3) help = &p;
    if (!help || frame.empty())
        return expectKeeps("title: key help left of the menu frame",
                           {999, 0, help ? "no menu frame" : "the key help not drawn"});
    const int past = help->x1 - (frame.front()->x0 - 1);
    return expectKeeps("title: key help left of the menu frame",
                       {double(std::max(past, 0)), 0,
                        "the key help's right edge at x " + std::to_string(help->x1) +
                            ", the menu frame's left at x " + std::to_string(frame.front()->x0)});
}

namespace screen_elements_test {

// The drawn extent of a set of display pixels, x1 and y1 on it.
struct Extent {
    int x0 = kDisplayWidth, y0 = kDisplayHeight, x1 = -1, y1 = -1;
    void add(int x, int y) {
        x0 = std::min(x0, x), x1 = std::max(x1, x);
        y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    bool empty() const { return x1 < 0; }
    double middleX() const { return (x0 + x1) / 2.0; }
    double middleY() const { return (y0 + y1) / 2.0; }
};
// The pixels a piece's picture draws opaque.
Extent opaqueExtent(const Piece& p) {
    Extent e;
    for (std::size_t k = 0; k < p.on.size(); ++k)
        if (p.alphas[k] >= kOpaque) e.add(p.on[k] % kDisplayWidth, p.on[k] / kDisplayWidth);
    return e;
}
std::string narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

}  // namespace screen_elements_test

// The title's entry labels on both pages (the top menu's plates, anime 61 frames 2-6, and the
// single-play menu's, 62: 2-5) in both languages, their names written in the sample message font:
// each name's letters (the pixels the display shows apart with the names drawn and without, in
// the 16 rows of its plate's picture) inside its plate (the opaque pixels of the plate's picture),
// 3 or more of the plate's columns clear inside its rim at either end and none of its rim's rows
// under them, the plate's middle within 2 pixels of the letters' middle across and down, and the
// cursor's arrows (anime 60 frames 1 and 2) beside each entry, read at every step of one sway, a
// column or more clear of its plate.
TEST_F(ScreenElements, TitleLabelsOnTheirPlates) {
    useMessageFont();
    Measure margin{999, 3, "", true}, rim{999, 1, "", true}, middle{0, 2, ""},
        clear{999, 2, "", true};
    for (const int language : {kLanguageEnglish, kLanguageJapanese})
        for (const int page : {kTitleTopPage, kTitleSinglePlayPage}) {
            LGameMode_title::forgetRememberedMenu();
            arrive(inLanguage({"title", GAMEMODE_TITLE, 0, page == kTitleTopPage ? "" : "A"},
                              language));
            const TitleMenuPage menu = titleMenuPage(page);
            // The names' letters, from whichever of the font's pages holds each.
            std::set<GLuint> fontPages;
            for (const TitleMenuEntry& entry : menu.entries)
                for (char16_t c : std::u16string_view(language ? entry.nameJa : entry.nameEn))
                    if (const RRef<RTexture> p =
                            font_->data()->glyphPage(font_->data()->glyphIndex(c)))
                        fontPages.insert(p->glName());
            std::vector<RSprite*> letterSprites;
            for (const auto& [sprite, order] : upperSprites())
                if (sprite->texture() && fontPages.count(sprite->texture()->glName()))
                    letterSprites.push_back(sprite);
            const Picture with = draw(kBlack), without = drawWithout(letterSprites);
            all_ = pieces();
            std::vector<Extent> plates;
            for (std::size_t e = 0; e < menu.entries.size(); ++e) {
                const std::string name = std::string(language ? "Japanese " : "English ") +
                                         narrow(menu.entries[e].nameEn);
                const std::vector<const Piece*> shown =
                    showing({{menu.animeSet, std::uint16_t(2 + e)}});
                const Extent plate = shown.empty() ? Extent{} : opaqueExtent(*shown.front());
                plates.push_back(plate);
                Extent letters;
                const int top = plate.empty() ? 0 : int(std::floor(shown.front()->top));
                for (int y = std::max(top, 0); y < std::min(top + 16, kDisplayHeight); ++y)
                    for (int x = 0; x < kDisplayWidth; ++x)
                        if (channelDistance(with.at(x, y), without.at(x, y)) > 40)
                            letters.add(x, y);
                if (plate.empty() || letters.empty()) {
                    margin.value = -999, margin.what = name + ": no plate or no letters";
                    continue;
                }
                // The plate's columns clear of letters inside its rim column at the nearer end;
                // the rows from its rim's to the letters' nearest.
                const int across = std::min(letters.x0 - plate.x0, plate.x1 - letters.x1) - 1;
                const int down = std::min(letters.y0 - plate.y0, plate.y1 - letters.y1);
                const std::string extents =
                    name + ": letters x " + std::to_string(letters.x0) + "-" +
                    std::to_string(letters.x1) + ", y " + std::to_string(letters.y0) + "-" +
                    std::to_string(letters.y1) + ", plate x " + std::to_string(plate.x0) + "-" +
                    std::to_string(plate.x1) + ", y " + std::to_string(plate.y0) + "-" +
                    std::to_string(plate.y1);
                std::printf("[ elements ] title: %s\n", extents.c_str());
                if (across < margin.value) margin.value = across, margin.what = extents;
                if (down < rim.value) rim.value = down, rim.what = extents;
                const double off = std::max(std::abs(plate.middleX() - letters.middleX()),
                                            std::abs(plate.middleY() - letters.middleY()));
                if (off > middle.value) middle.value = off, middle.what = extents;
            }
            // The arrows beside each entry in turn, over one sway (8 steps one way, 22 back).
            for (std::size_t e = 0; e < plates.size(); ++e) {
                if (e > 0) pressKeys("D");
                const std::string name = std::string(language ? "Japanese " : "English ") +
                                         narrow(menu.entries[e].nameEn);
                int nearest = 999, seen = 0;
                for (int step = 0; step < 30; ++step) {
                    idle(1);
                    for (const auto& [sprite, order] : upperSprites()) {
                        const GLuint texture = pictureTexture(*sprite);
                        const std::array<float, 4>& rect = sprite->rect();
                        if (!texture || rect[2] != 16 || rect[3] != 16) continue;
                        Piece arrow = pieceOf(*sprite, *sprite->screen(), alphaOf(texture));
                        arrow.texture = texture;
                        const bool left = shows(arrow, {60, 1});
                        if (!left && !shows(arrow, {60, 2})) continue;
                        const Extent a = opaqueExtent(arrow);
                        if (a.empty() || plates[e].empty()) continue;
                        ++seen;
                        nearest =
                            std::min(nearest, left ? plates[e].x0 - a.x1 : a.x0 - plates[e].x1);
                    }
                }
                if (seen == 0) nearest = -999;
                if (nearest < clear.value)
                    clear.value = nearest, clear.what = name + ": the arrows come to " +
                                                        std::to_string(nearest) +
                                                        " columns from the plate";
            }
        }
    font_ = makeBlockFont();
    expectKeeps("title: each label's letters inside its plate, columns clear at either end",
                margin);
    expectKeeps("title: each label's letters on its plate's face, off the rim's rows", rim);
    expectKeeps("title: each plate centred on its letters", middle);
    expectKeeps("title: the arrows clear of the chosen entry's plate", clear);
}

// The equipment's restock badge (anime 72 frame 11) over the shop button of the shop hint (anime
// 72 frame 8, whose picture holds the button at kShopHintPill of the sheet): its tag's middle
// within the button's span and its foot above the button's top, how far it is off.
TEST_F(ScreenElements, RestockBadgeOverTheShopButton) {
    arrive(prepared("equipment", GAMEMODE_EQUIP, kPlayBonusQuests, "", shopOpen));
    all_ = pieces();
    const std::vector<const Piece*> badge = showing({{72, 11}}), hint = showing({{72, 8}});
    if (badge.empty() || hint.empty())
        return expectKeeps("equipment: restock badge over the shop button",
                           {999, 0, "no restock badge or shop hint"});
    const float buttonLeft = hint.front()->left + float(kShopHintPill.x - kShopHint.x);
    const float buttonTop = hint.front()->top + float(kShopHintPill.y - kShopHint.y);
    const float buttonRight = buttonLeft + float(kShopHintPill.width);
    const float tag = middleX(*badge.front());
    const double off = std::max({0.0f, buttonLeft - tag, tag - buttonRight}) +
                       std::max(0.0f, float(badge.front()->y1 + 1) - buttonTop);
    return expectKeeps(
        "equipment: restock badge over the shop button",
        {off, 0,
         "the tag's middle at x " + number(tag) + ", its foot at y " +
             std::to_string(badge.front()->y1 + 1) + "; the button from x " + number(buttonLeft) +
             " to " + number(buttonRight) + ", its top at y " + number(buttonTop)});
}

// The equipment's shop hint (anime 72 frame 8, placed by its top left at (123, 175) once the
// shop is open) draws nothing on the description window but its pill (from x 323): left of the
// pill, from x 123 to 321 and y 175 to 193, the window's face shows as it does with the hint
// hidden, in each screen layout that shows the upper display; the fourth draws it 1.35 times its
// size, where each pixel samples the sheet between its pixels, a picture's edge with what lies
// beside it on the sheet. Counts the window's pixels there more than 4 apart in a channel.
TEST_F(ScreenElements, ShopHintDrawsOnlyItsPill) {
    arrive(prepared("equipment", GAMEMODE_EQUIP, kPlayBonusQuests, "", shopOpen));
    all_ = pieces();
    const std::vector<const Piece*> hint = showing({{72, 8}});
    if (hint.size() != 1)
        return expectKeeps("equipment: the shop hint draws only its pill",
                           {999, 0, "no shop hint shown"});
    RSprite* sprite = const_cast<RSprite*>(hint.front()->sprite);
    int apart = 0, most = 0;
    std::string what;
    const int layouts = inEachLayoutShowing(0, [&](int layout) {
        const RDisplayRect r = context_.displayRect(0);
        // The display's pixels as the window shows them, rows top first.
        const std::vector<Pixel> with = readDisplay(0, kDisplayWidth).pixels;
        sprite->setVisible(false);
        updateUpperScreens();
        const std::vector<Pixel> without = readDisplay(0, kDisplayWidth).pixels;
        sprite->setVisible(true);
        updateUpperScreens();
        int here = 0;
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                const float dx = (float(x) + 0.5f) * float(kDisplayWidth) / float(r.width()),
                            dy = (float(y) + 0.5f) * float(kDisplayHeight) / float(r.height());
                if (dx < 123 || dx >= 321 || dy < 175 || dy >= 193) continue;
                const std::size_t i = std::size_t(y) * std::size_t(r.width()) + std::size_t(x);
                int d = 0;
                for (std::size_t c = 0; c < 3; ++c)
                    d = std::max(d, std::abs(with[i][c] - without[i][c]));
                here += d > 4;
                most = std::max(most, d);
            }
        apart += here;
        what += "layout " + std::to_string(layout) + ": " + std::to_string(here) + "; ";
    });
    expectKeeps("equipment: the shop hint draws only its pill",
                {layouts ? double(apart) : 999.0, 0,
                 "window pixels left of the pill changed by the hint, " + what + "most apart by " +
                     std::to_string(most)});
}

// The new and cleared marks (anime 40 frames 1 and 2, at (x - 4, y)) beside the row's icon or
// bar at (x, y): the share of that 16 x 16 square they draw over, at the most, on the
// equipment's item list, the quest select and the room list.
TEST_F(ScreenElements, MarksBesideTheirRows) {
    double most = 0;
    std::string what;
    for (const ScreenCase& c :
         {ScreenCase{
              "item list", GAMEMODE_EQUIP, kPlayBonusQuests, "DA", Opening::Mode, {}, wearAndFind},
          kClearedQuests,
          ScreenCase{"room list",
                     LGameMode_net_roomList::kModeId,
                     kPlayCoop,
                     "",
                     Opening::Rooms,
                     {},
                     roomsStageCleared}}) {
        arrive(c);
        all_ = pieces();
        int marks = 0;
        for (const Piece* m : showing({{40, 1}, {40, 2}})) {
            ++marks;
            const float x = m->left + 4, y = m->top;
            int over = 0;
            for (std::size_t k = 0; k < m->on.size(); ++k) {
                const int px = m->on[k] % kDisplayWidth, py = m->on[k] / kDisplayWidth;
                over += m->alphas[k] >= kOpaque && float(px) >= x && float(px) < x + 16 &&
                        float(py) >= y && float(py) < y + 16;
            }
            most = std::max(most, over / 256.0);
        }
        what += std::string(c.name) + ": " + std::to_string(marks) + " marks; ";
        if (marks == 0) most = std::max(most, 999.0);
    }
    return expectKeeps(
        "lists: new and cleared marks beside their rows' icons",
        {most, 0.25,
         what + "the most of a row's icon square under a mark " + number(most * 100) + "%"});
}

// The options' music knob (anime 64 frames 1-11 at the step's x) at each of its eleven steps
// against the ticks the backdrop (anime 63 frame 1 at (0, 0)) draws on its track: the columns of
// the backdrop's picture within the knob's rows that are pale for six rows or more; how far the
// knob's drawn middle stands from the nearest.
TEST_F(ScreenElements, KnobsOnTheirTicks) {
    arrive({"options", kModeOption, 0, ""});
    toTheTopRow();
    for (int i = 0; i < 10; ++i) press(KEY_LEFT), idle(2);
    const AnimeSetFrame& back = kAnimeSetTable[63].frames[1];
    const RgbaImage& picture = *sheetOf(back);
    double worst = 0;
    std::string at;
    for (int step = 0; step <= 10; ++step) {
        if (step > 0) press(KEY_RIGHT), idle(12);
        all_ = pieces();
        const std::vector<const Piece*> knob = showing({{64, std::uint16_t(step + 1)}});
        if (knob.empty())
            return expectKeeps("options: knobs on their ticks",
                               {999, 2, "no knob at step " + std::to_string(step)});
        const Piece& k = *knob.front();
        const float middle = middleX(k);
        double nearest = 999;
        for (int x = 0; x < kDisplayWidth; ++x) {
            int pale = 0;
            for (int y = k.y0; y <= k.y1; ++y) {
                const Rgba c = picture.at(back.x + x, back.y + y);
                pale += std::min({c.r, c.g, c.b}) >= 200;
            }
            if (pale >= 6) nearest = std::min(nearest, std::abs(double(x) + 0.5 - middle));
        }
        if (nearest > worst)
            worst = nearest, at = "step " + std::to_string(step) + ": the knob's middle at x " +
                                  number(middle) + ", " + number(nearest) +
                                  " from the nearest tick";
    }
    return expectKeeps("options: knobs on their ticks",
                       {worst, 2, at.empty() ? "each knob on its tick" : at});
}

// The password entry's arrows (anime 34 frames 3 and 4) over the digit chosen (glyphs of anime
// 57), each of the four: how far the arrows' drawn middle stands from the digit's.
TEST_F(ScreenElements, PasswordArrowsOverTheirDigit) {
    arrive({"password", kModeMatchingTopMenu, kPlayCoop, "D|A"});
    double worst = 0;
    std::string at;
    for (int digit = 0; digit < 4; ++digit) {
        if (digit > 0) pressKeys("L");
        all_ = pieces();
        std::vector<const Piece*> digits;
        for (const Piece& p : all_)
            if (p.over && showsGlyph(p, 57) && p.top > 110 && p.top < 150) digits.push_back(&p);
        std::sort(digits.begin(), digits.end(),
                  [](const Piece* a, const Piece* b) { return a->left < b->left; });
        std::vector<const Piece*> arrows;
        for (const Piece& p : all_)
            if (p.over && (shows(p, {34, 3}) || shows(p, {34, 4}))) arrows.push_back(&p);
        if (digits.size() != 4 || arrows.size() != 2)
            return expectKeeps("password: arrows over the chosen digit",
                               {999, 2,
                                std::to_string(digits.size()) + " digits and " +
                                    std::to_string(arrows.size()) + " arrows"});
        const double d = middleX(*digits[std::size_t(3 - digit)]);
        for (const Piece* a : arrows)
            if (std::abs(middleX(*a) - d) > worst)
                worst = std::abs(middleX(*a) - d), at = "digit " + std::to_string(digit) +
                                                        ": its middle at x " + number(d) +
                                                        ", an arrow's at x " + number(middleX(*a));
    }
    return expectKeeps("password: arrows over the chosen digit",
                       {worst, 2, at.empty() ? "the arrows over each digit" : at});
}

// The own panel's hit and skill points ("%4d/", glyphs of anime 57 from (80, 51) and (233, 51))
// end before their maxima begin (at x 128 and 279): how far past they reach.
TEST_F(ScreenElements, PanelNumbersEndInTime) {
    readPanel(LPanelForm::OwnInStage);
    int hp = -1, mp = -1;
    for (const Piece& p : all_) {
        if (!showsGlyph(p, 57) || std::abs(p.top - 51) > 3) continue;
        if (p.left >= 78 && p.left < 128) hp = std::max(hp, p.x1);
        if (p.left >= 231 && p.left < 279) mp = std::max(mp, p.x1);
    }
    dropPanel();
    if (hp < 0 || mp < 0)
        return expectKeeps("lower display: hit and skill points end before their maxima",
                           {999, 0, "no hit or skill points"});
    return expectKeeps("lower display: hit and skill points end before their maxima",
                       {double(std::max({0, hp + 1 - 128, mp + 1 - 279})), 0,
                        "the hit points end at x " + std::to_string(hp + 1) +
                            ", the skill points at x " + std::to_string(mp + 1)});
}

// The loading indicator (anime 30 frames 1 and 2 at (272, 220) and (288, 220), the second
// turning) over one turn, read at every fifth step: its pixels past the display, at the most.
TEST_F(ScreenElements, LoadingIndicatorOnTheDisplay) {
    arrive({"play-mode select", GAMEMODE_SELECT_PLAYMODE, 0, ""});
    runALongLoad();
    int most = 0, read = 0;
    for (int step = 0; step < 60; step += 5) {
        all_ = pieces();
        int past = 0;
        for (const Piece* p : showing({{30, 1}, {30, 2}})) past += p->past, ++read;
        most = std::max(most, past);
        idle(5);
    }
    app_->services().screens->resetLoadingIndicator();
    return expectKeeps("loading indicator: on the display through a turn",
                       {read ? double(most) : 999.0, 0,
                        std::to_string(most) + " of its pixels past the display at the most"});
}

// The off-screen enemy's arrow and marker (anime 52 frames 1 and 2, anime 53 frame 1) as the
// interface sheet draws them: the other sets' frames cut across their rectangles (anime 54's
// plates 2-6), and a picture cut square (a side of its rectangle half opaque or more; an arrow's
// shaft may run to its rectangle's edge).
TEST_F(ScreenElements, OffscreenArrowPictures) {
    int crossed = 0;
    double fullest = 0;
    for (const Frame f : {Frame{52, 1}, Frame{52, 2}, Frame{53, 1}}) {
        const AnimeSetFrame& a = kAnimeSetTable[f.set].frames[f.frame];
        for (std::uint16_t plate = 2; plate <= 6; ++plate) {
            const AnimeSetFrame& b = kAnimeSetTable[54].frames[plate];
            const int w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
            const int h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
            if (a.textureId == b.textureId && w > 0 && h > 0) crossed += w * h;
        }
        const RgbaImage& sheet = *sheetOf(a);
        const auto opaque = [&](int x, int y) { return sheet.at(a.x + x, a.y + y).a >= kOpaque; };
        int top = 0, bottom = 0, left = 0, right = 0;
        for (int x = 0; x < a.width; ++x) top += opaque(x, 0), bottom += opaque(x, a.height - 1);
        for (int y = 0; y < a.height; ++y) left += opaque(0, y), right += opaque(a.width - 1, y);
        fullest = std::max({fullest, double(std::max(top, bottom)) / a.width,
                            double(std::max(left, right)) / a.height});
    }
    return expectKeeps(
        "stage: off-screen arrow's pictures whole",
        {double(crossed) + (fullest >= 0.5 ? 1000.0 : 0.0), 0,
         std::to_string(crossed) + " pixels of the arrows' rectangles cut by the plates'; the " +
             "fullest side of their pictures " + number(fullest * 100) + "% opaque"});
}

// The own panel's labels on the lower display, in each screen layout that shows the display:
// beside each number the panel writes (the level at (56, 33), the hit and skill points at (80, 51)
// and (233, 51), the six stats at (137, 78-102) and (285, 78-102)), left of it (or of its bar), a
// label: eight or more pixels 3:1 apart from the commonest colour there; and on the panel's tab
// (anime 54 frame 2 at (86, 210), in a stage) inside its rim. Counts what lacks its label.
TEST_F(ScreenElements, LowerPanelLabels) {
    int missing = 0;
    std::string what;
    readPanel(LPanelForm::OwnInStage);
    const int layouts =
        inEachLayoutShowingTheLowerDisplay([&](int layout, const DisplayPicture& p) {
            const auto pixelAt = [&](int x, int y) { return p.at(x, y); };
            for (const lower_panel_labels::LabelBox& b : lower_panel_labels::labelBoxes(true)) {
                if (!lower_panel_labels::labelReads(pixelAt, b)) {
                    ++missing;
                    what += "layout " + std::to_string(layout) + " " + b.name + "; ";
                }
            }
        });
    dropPanel();
    return expectKeeps("lower display: labels beside the own panel's numbers",
                       {layouts ? double(missing) : 999.0, 0,
                        "read in " + std::to_string(layouts) +
                            " layouts; without a label: " + (what.empty() ? "none" : what)});
}

// The stats' names in Japanese are the level-up screen's words (体力 信仰 攻撃 防御 精神 速さ),
// where the English screens write VIT ... SPD and Vit ... Spd: on the lower display's own panel
// and on the change panel of the equipment's item list (anime 72 frame 22 at (200, 34)) and of
// the shop (at (260, 34)), whose change texts stand from 44 right of the panel's corner, 44 + 14 k
// below it. Read from what the displays show in each language and each screen layout that shows
// them: each name's box (the own panel's, left of its bar; the change panel's, from its left
// rim, 24 in, to the change texts, 14 rows from 42 + 14 k) holds a word of eight or more pixels
// at 4.5:1 against its panel, and the Japanese word's pixels are not the English word's: twelve
// or more of them differ. Counts the names that fail.
TEST_F(ScreenElements, StatNamesInJapaneseAreTheLevelUpsWords) {
    using lower_panel_labels::LabelBox;
    constexpr int kWord = 8, kApart = 12;
    // A name's box as a display shows it: where, its word's pixels, and the box's pixels.
    struct NameReading {
        std::string where;
        int word = 0;
        std::vector<Pixel> pixels;
    };
    const auto readName = [](const DisplayPicture& p, const LabelBox& b, const std::string& where) {
        NameReading r{
            where + " " + b.name,
            lower_panel_labels::wordPixels([&](int x, int y) { return p.at(x, y); }, b, 4.5),
            {}};
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x) r.pixels.push_back(p.at(x, y));
        return r;
    };
    constexpr const char* kStats[] = {"vitality", "piety", "attack", "defence", "mind", "speed"};
    std::vector<NameReading> read[2];
    for (const int language : {kLanguageEnglish, kLanguageJapanese}) {
        std::vector<NameReading>& names = read[language];
        readPanel(LPanelForm::OwnInStage, language);
        inEachLayoutShowingTheLowerDisplay([&](int layout, const DisplayPicture& p) {
            for (const LabelBox& b : lower_panel_labels::labelBoxes(false))
                if (std::string(b.name).find("stat") != std::string::npos)
                    names.push_back(readName(p, b, "own panel, layout " + std::to_string(layout)));
        });
        dropPanel();
        struct ChangePanel {
            const char* where;
            ScreenCase screen;
            int x;
        };
        for (const ChangePanel& c :
             {ChangePanel{"equipment", kItemList, 200},
              ChangePanel{"shop", {"shop", kModeShop, kPlayBonusQuests, ""}, 260}}) {
            arrive(inLanguage(c.screen, language));
            inEachLayoutShowing(0, [&](int layout) {
                const DisplayPicture p = readDisplay(0, kDisplayWidth);
                for (int k = 0; k < 6; ++k)
                    names.push_back(readName(
                        p, {kStats[k], c.x + 24, 34 + 42 + 14 * k, c.x + 44, 34 + 56 + 14 * k},
                        std::string(c.where) + ", layout " + std::to_string(layout)));
            });
        }
    }
    ASSERT_EQ(read[0].size(), read[1].size());
    ASSERT_GE(read[1].size(), 2u * 6 + 2u * 4 * 6) << "the own panel read in two layouts or more";
    int failing = 0, leastWord = 1 << 30, leastApart = 1 << 30;
    std::string what;
    for (std::size_t i = 0; i < read[1].size(); ++i) {
        const NameReading &english = read[0][i], &japanese = read[1][i];
        int apart = 0;
        for (std::size_t k = 0; k < japanese.pixels.size(); ++k)
            apart += channelDistance(japanese.pixels[k], english.pixels[k]) > 64;
        leastWord = std::min(leastWord, japanese.word);
        leastApart = std::min(leastApart, apart);
        if (english.word >= kWord && japanese.word >= kWord && apart >= kApart) continue;
        ++failing;
        what += japanese.where + ": " + std::to_string(english.word) + " and " +
                std::to_string(japanese.word) + " word pixels, " + std::to_string(apart) +
                " apart; ";
    }
    expectKeeps("stat names: the level-up's words in Japanese",
                {double(failing), 0,
                 std::to_string(read[1].size()) + " names read, the Japanese ones of " +
                     std::to_string(leastWord) + " word pixels or more, " +
                     std::to_string(leastApart) + " or more apart from the English; " + what});
}

// The party panels on the lower display (an online quest of three): each plate (anime 54 frames 6
// and 7 at (36, 54 k)) ends by x 320 and holds the name line (10 rows from y0 + 24) and the hit
// point bar (6 rows from y0 + 43), and the rank frames (anime 54 frame 9 at (205, y0 + 9)) end by
// x 320: pixels past the display and rows the plates leave out; and the plates and rank frames
// lie on the face of the party's backdrop (anime 54 frame 5 at (0, 0)), none of their pixels on
// the border its picture draws along its edges.
TEST_F(ScreenElements, PartyPlatesOnTheDisplay) {
    readPanel(LPanelForm::PartyInStage);
    int past = 0, rowsOut = 0, plates = 0, onFrame = 0;
    const std::vector<const Piece*> backdrop = showing({{54, 5}});
    const std::vector<bool> frame = backdrop.empty() ? std::vector<bool>() : borderOf(backdrop);
    for (const Piece* p : showing({{54, 6}, {54, 7}, {54, 9}})) {
        past += p->past;
        for (int i : p->on) onFrame += !frame.empty() && frame[std::size_t(i)];
    }
    for (const Piece* p : showing({{54, 6}, {54, 7}})) {
        ++plates;
        const int y0 = int(std::lround(p->top));
        for (int y = y0 + 24; y < y0 + 49; ++y)
            rowsOut += (y >= y0 + 34 && y < y0 + 43) ? 0 : (y < p->y0 || y > p->y1);
    }
    dropPanel();
    return expectKeeps("lower display: party plates on the display, holding their lines",
                       {plates && !backdrop.empty() ? double(past + rowsOut + onFrame) : 999.0, 0,
                        std::to_string(plates) + " plates; " + std::to_string(past) +
                            " pixels past the display's right edge, " + std::to_string(rowsOut) +
                            " rows of the names and bars outside their plates, " +
                            std::to_string(onFrame) + " pixels on the backdrop's border"});
}

// The party panels' texts on the lower display (an online quest of three) as the sample message
// font writes them, in English and in Japanese: each line (the nicknames, the computer player's
// name and the name and level lines) stands on the plate it is written on, none of its glyphs'
// pixels across the plate's edge, over another picture or on the plate's border.
TEST_F(ScreenElements, PartyPanelTextsStandOnTheirPlates) {
    useMessageFont();
    int outside = 0, lines = 0;
    std::string what;
    for (const int language : {0, 1}) {
        arrive(inLanguage({"play-mode select", GAMEMODE_SELECT_PLAYMODE, 0, ""}, language));
        showPanel(LPanelForm::PartyInStage);
        readDisplay_ = 1;
        all_ = pieces();
        const TextureAlpha alpha = readTextureAlpha(fontPage());
        std::vector<Piece> glyphs;
        for (const auto& [sprite, order] : upperSprites()) {
            if (!sprite->texture() || sprite->texture()->glName() != fontPage()) continue;
            Piece g = pieceOf(*sprite, *sprite->screen(), alpha, {}, kLowerDisplayWidth);
            g.order = order, g.sprite = sprite, g.over = !own_.count(sprite);
            glyphs.push_back(std::move(g));
        }
        readDisplay_ = 0;
        const TextFit fit = textFitOf(panelsOf(all_), glyphs, all_);
        lines += int(textLinesOf(glyphs).size());
        outside += fit.count();
        what += std::string(language ? "Japanese: " : "English: ") + std::to_string(fit.count()) +
                " pixels (off " + std::to_string(fit.off) + ", rim " + std::to_string(fit.rim) +
                ", over another picture " + std::to_string(fit.overOther) + ", across " +
                std::to_string(fit.acrossEdge) + ")" +
                (fit.count() ? " " + fit.last + fit.lastOver : std::string()) + "; ";
        dropPanel();
    }
    font_ = makeBlockFont();
    return expectKeeps(
        "lower display: party panels' texts on their plates",
        {lines >= 8 ? double(outside) : 999.0, 0, what + std::to_string(lines) + " lines read"});
}

// The lower display's corners under the party panels of an online quest of three and of a versus
// match, in English and in Japanese, in each screen layout that shows the display: in the squares
// of kCornerReach display pixels at its corners, where the party's backdrop (anime 54 frame 5 at
// (0, 0)) draws less than whole (it rounds its border off short of the bottom corners), each of
// the target's pixels the layout shows there is no brighter than the gold of that border, the
// brightest colour the backdrop draws opaque: the display's dark ground shows there, or the
// border's edge over it. Counts the brighter pixels.
TEST_F(ScreenElements, PartyBackdropCornersShowTheGround) {
    constexpr int kCornerReach = 16;
    const auto luminanceOf = [](const Pixel& p) {  // as the contrast ratio weighs it
        return 0.2126 * channelLuminance(p[0]) + 0.7152 * channelLuminance(p[1]) +
               0.0722 * channelLuminance(p[2]);
    };
    struct Game {
        const char* name;
        int playType;
    };
    int brighter = 0, outsidePixels = 0, layouts = 0;
    std::string what;
    for (const int language : {kLanguageEnglish, kLanguageJapanese})
        for (const Game game :
             {Game{"co-op", kPlayOnlineBonus3}, Game{"versus", kPlayVersusFree}}) {
            arrive(inLanguage({"play-mode select", GAMEMODE_SELECT_PLAYMODE, 0, ""}, language));
            showPanel(LPanelForm::PartyInStage, game.playType);
            readDisplay_ = 1;
            all_ = pieces();
            readDisplay_ = 0;
            std::vector<int> alpha(std::size_t(kPixels), 0);
            double gold = 0;
            for (const Piece* p : showing({{54, 5}}))
                for (std::size_t k = 0; k < p->on.size(); ++k) {
                    int& a = alpha[std::size_t(p->on[k])];
                    a = std::max(a, int(p->alphas[k]));
                    if (p->alphas[k] >= kOpaque) gold = std::max(gold, luminanceOf(p->colours[k]));
                }
            std::vector<std::pair<int, int>> outside;  // display pixels (x, y)
            for (int y = 0; y < kDisplayHeight; ++y)
                for (int x = 0; x < kLowerDisplayWidth; ++x) {
                    const bool corner =
                        (y < kCornerReach || y >= kDisplayHeight - kCornerReach) &&
                        (x < kCornerReach || x >= kLowerDisplayWidth - kCornerReach);
                    if (corner && alpha[std::size_t(y * kDisplayWidth + x)] < 255)
                        outside.emplace_back(x, y);
                }
            outsidePixels += int(outside.size());
            const std::string where = std::string(language ? "Japanese " : "English ") + game.name;
            if (gold == 0) what += where + ": no party backdrop; ";
            layouts += inEachLayoutShowingTheLowerDisplay([&](int layout, const DisplayPicture& d) {
                const int height = int(d.pixels.size()) / d.width;
                const auto targetRange = [&](int at, int limit) {
                    return std::pair{int(std::floor(float(at) * d.scale)),
                                     std::min(limit, int(std::floor(float(at + 1) * d.scale)))};
                };
                int left = 0, right = 0;
                Pixel brightest{0, 0, 0};
                for (const auto& [x, y] : outside) {
                    const auto [x0, x1] = targetRange(x, d.width);
                    const auto [y0, y1] = targetRange(y, height);
                    for (int ty = y0; ty < y1; ++ty)
                        for (int tx = x0; tx < x1; ++tx) {
                            const Pixel& c = d.pixels[std::size_t(ty * d.width + tx)];
                            if (luminanceOf(c) <= gold) continue;
                            ++(x < kLowerDisplayWidth / 2 ? left : right);
                            if (luminanceOf(c) > luminanceOf(brightest)) brightest = c;
                        }
                }
                brighter += left + right;
                if (left + right)
                    what += where + ", layout " + std::to_string(layout) + ": " +
                            std::to_string(left) + " left, " + std::to_string(right) +
                            " right, the brightest " + describe(brightest) + "; ";
            });
            dropPanel();
        }
    return expectKeeps(
        "lower display: the party backdrop's corners show the ground",
        {outsidePixels > 0 && layouts >= 8 ? double(brighter) : 999.0, 0,
         std::to_string(outsidePixels) + " corner pixels outside the border read in " +
             std::to_string(layouts) + " layouts of four games; " +
             (what.empty() ? "none brighter than the border's gold" : what)});
}

// The room's header plate (anime 78 frame 1) holds both header lines (from (112, 9) and (112,
// 26)): their pixels on the plate's border or off it, and over the first member plate (anime 72
// frame 14 at (32, 34)).
TEST_F(ScreenElements, RoomHeaderHoldsItsLines) {
    arrive({"room", kModeNetRoom, kPlayOnlineBonus3, "", Opening::Room});
    all_ = pieces();
    const std::vector<const Piece*> plate = showing({{78, 1}}), member = showing({{72, 14}});
    const std::vector<Piece> lines = glyphsIn({100, 0, 300, 46});
    if (plate.empty() || lines.empty())
        return expectKeeps("room: header plate holds both lines",
                           {999, 0, "no header plate or lines"});
    const std::vector<bool> border = borderOf(plate);
    int onBorder = 0, off = 0;
    for (const Piece& g : lines)
        for (int i : g.on) {
            const int x = i % kDisplayWidth, y = i / kDisplayWidth;
            if (border[std::size_t(i)])
                ++onBorder;
            else if (x < plate.front()->x0 || x > plate.front()->x1 || y < plate.front()->y0 ||
                     y > plate.front()->y1)
                ++off;
        }
    std::vector<const Piece*> first;
    for (const Piece* m : member)
        if (std::abs(m->top - 34) <= 1) first.push_back(m);
    const int overMember = overlap(first, pointers(lines));
    return expectKeeps(
        "room: header plate holds both lines",
        {double(onBorder + off + overMember), 0,
         "line pixels on the plate's border " + std::to_string(onBorder) + ", off it " +
             std::to_string(off) + ", over the first member plate " + std::to_string(overMember)});
}

// The room's slot texts in the sample message font, in each language: each line's letters (the
// drawn pixels of the glyphs written from one pen row inside the slot's plate, from right of its
// ready mark, x 64, the first of them left of x 100; each read from whichever of the font's pages
// holds it) against the rims of the slot's plate (anime 72 frames 14, 15 and 25 at (32, 34 +
// 48 s); its border as a frame's border is read, over the columns the line's letters take) and
// against the letters of the line below. Printed are the fewest clear rows between a line and a
// rim, and between two lines.
TEST_F(ScreenElements, RoomSlotLinesClearOfTheirRims) {
    useMessageFont();
    int fromRim = 999, apart = 999, lines = 0;
    std::string rimAt, apartAt;
    for (const int language : {0, 1}) {
        arrive(inLanguage({"room", kModeNetRoom, kPlayOnlineBonus3, "", Opening::Room}, language));
        const auto* room =
            dynamic_cast<const LGameMode_net_room*>(app_->modeMachine().currentMode());
        if (!room) break;
        all_ = pieces();
        std::u16string texts;
        for (int slot = 0; slot < 4; ++slot) texts += room->screen().slotText(slot);
        const std::vector<Piece> letters = lettersOf(texts);
        for (int slot = 0; slot < 4; ++slot) {
            const float top = 34.0f + 48.0f * float(slot);
            std::vector<const Piece*> plate;
            for (const Piece* p : showing({{72, 14}, {72, 15}, {72, 25}}))
                if (std::abs(p->top - top) <= 1) plate.push_back(p);
            if (plate.empty()) {
                fromRim = -1, rimAt = "slot " + std::to_string(slot) + ": no plate";
                continue;
            }
            const std::vector<bool> border = borderOf(plate);
            const int middle = (plate.front()->y0 + plate.front()->y1) / 2;
            // The rows and columns of each line's letters, by its pen row.
            struct Ink {
                int y0 = kDisplayHeight, y1 = -1, x0 = kDisplayWidth, x1 = -1;
            };
            std::map<int, Ink> rows;
            for (const Piece& g : letters) {
                if (g.top < top || g.top >= top + 44 || g.x0 < 64) continue;
                Ink& ink = rows[int(std::lround(g.top))];
                ink.y0 = std::min(ink.y0, g.y0), ink.y1 = std::max(ink.y1, g.y1);
                ink.x0 = std::min(ink.x0, g.x0), ink.x1 = std::max(ink.x1, g.x1);
            }
            const std::string where = std::string(language ? "Japanese" : "English") + " slot " +
                                      std::to_string(slot) + ", line at y ";
            std::erase_if(rows, [](const auto& row) { return row.second.x0 >= 100; });
            for (auto line = rows.begin(); line != rows.end(); ++line) {
                ++lines;
                const Ink& ink = line->second;
                int above = -1, below = kDisplayHeight;  // the rims' rows nearest the letters
                for (int y = 0; y < kDisplayHeight; ++y)
                    for (int x = ink.x0; x <= ink.x1; ++x)
                        if (border[std::size_t(y * kDisplayWidth + x)]) {
                            if (y < middle) above = std::max(above, y);
                            if (y >= middle) below = std::min(below, y);
                        }
                const int clear = std::min(ink.y0 - above, below - ink.y1) - 1;
                if (clear < fromRim)
                    fromRim = clear, rimAt = where + std::to_string(line->first) + ": letters " +
                                             std::to_string(ink.y0) + " to " +
                                             std::to_string(ink.y1) + ", rims to " +
                                             std::to_string(above) + " and from " +
                                             std::to_string(below);
                const auto next = std::next(line);
                if (next == rows.end()) continue;
                const int between = next->second.y0 - ink.y1 - 1;
                if (between < apart)
                    apart = between, apartAt = where + std::to_string(line->first) +
                                               ": letters to " + std::to_string(ink.y1) +
                                               ", the next line's from " +
                                               std::to_string(next->second.y0);
            }
        }
    }
    font_ = makeBlockFont();
    if (lines == 0) fromRim = -1, rimAt = "no slot lines";
    expectKeeps("room: slot lines clear of their plates' rims", {double(fromRim), 2, rimAt, true});
    expectKeeps("room: slot lines clear of each other", {double(apart), 1, apartAt, true});
}

// The shop's prices ("%dG" right-aligned to end at x 258) in the sample message font: where each
// row's words end (its price's last letter, the same "G" on every row), how far apart the rows
// end and how far the last letter stands from x 258.
TEST_F(ScreenElements, ShopPricesInLine) {
    useMessageFont();
    arrive({"shop", kModeShop, kPlayBonusQuests, ""});
    const Picture with = draw(kBlack), without = drawWithoutTexts();
    font_ = makeBlockFont();
    std::vector<int> ends;
    for (int row = 0; row < 8; ++row) {
        int end = -1;
        for (int y = 40 + 16 * row - 2; y < 40 + 16 * row + 14; ++y)
            for (int x = 150; x < 300; ++x)
                if (channelDistance(with.at(x, y), without.at(x, y)) > 60) end = std::max(end, x);
        if (end >= 0) ends.push_back(end + 1);
    }
    if (ends.empty())
        return expectKeeps("shop: prices end in line at x 258", {999, 0, "no prices"});
    const auto [low, high] = std::minmax_element(ends.begin(), ends.end());
    std::string list;
    for (int e : ends) list += " " + std::to_string(e);
    return expectKeeps("shop: prices end in line at x 258",
                       {double(*high - *low) + std::max(0, *high - 258) + std::max(0, 252 - *low),
                        0, "the rows' words end at x" + list});
}

// (k) A window's drawn rim inside the display: of the window's pieces (anime 35 in the window's
// box), the pixels past the display; on a list screen, whose backdrop draws a frame along the
// display's edges, also those over that frame's border (as the rims' rule (a) reads a border).
Measure ScreenElements::windowInside(const ScreenCase& c, float cx, float cy, float w, float h,
                                     bool framedDisplay) {
    arrive(c);
    all_ = pieces();
    std::vector<const Piece*> window;
    for (const Piece* p : showing(kDescriptionWindow))
        if (p->left >= cx - w / 2 - 1 && p->right <= cx + w / 2 + 1 && p->top >= cy - h / 2 - 1 &&
            p->bottom <= cy + h / 2 + 1)
            window.push_back(p);
    if (window.empty()) return {999, 0, std::string(c.name) + ": no window"};
    int past = 0;
    for (const Piece* p : window) past += p->past;
    int onFrame = 0;
    for (const Piece& p : all_)
        if (framedDisplay && p.layer && p.order < window.front()->order)
            onFrame += onBorder({&p}, window);
    return {double(past + onFrame), 0,
            std::string(c.name) + ": " + std::to_string(past) + " window pixels past the display" +
                (framedDisplay ? ", " + std::to_string(onFrame) + " on the display's frame" : "")};
}
TEST_F(ScreenElements, DescriptionWindowRims) {
    Measure worst{0, 0, ""};
    for (const ScreenCase& c :
         {ScreenCase{"character select", GAMEMODE_SELECT_CHARA, kPlayBonusQuests, ""},
          ScreenCase{"quest select", GAMEMODE_SELECT_QUEST, kPlayBonusQuests, ""},
          ScreenCase{"matching menu", kModeMatchingTopMenu, kPlayCoop, ""}}) {
        const Measure m = windowInside(c, 200, 208, 376, 72, true);
        worst.what += m.what + "; ";
        worst.value = std::max(worst.value, m.value);
    }
    expectKeeps("list screens: description window's rim inside the display (k)", worst);
}
TEST_F(ScreenElements, MessageWindowRims) {
    expectKeeps(
        "stage: message window's rim inside the display (k)",
        windowInside(
            {"tutorial", GAMEMODE_TITLE, kPlayTutorial, "|", Opening::Message, {-6, 168, 406, 248}},
            200, 208, 412, 80, false));
}

namespace screen_elements_test {

// The character panel on the lower display: the own panel outside a stage and in one (where its
// tab shows), and the party's panels of an online quest of three (members 0 and 1, the second
// disconnected, a computer player in slot 2, slot 3 empty). The bars of the party's members show
// only with characters on the field, which these states have not.
ScreenTable lowerPanelTable() {
    std::vector<Element> own = {ground("backdrop", {54, 1}),
                                at("tab", {54, 2}, 86, 210, 3, 1),
                                words("name", 32, 15),
                                glyphText("level", 57, 56, 33, 6, 0, 0, 20),
                                glyphText("hit points", 57, 80, 51, 6, 0, 0, 40),
                                glyphText("most hit points", 56, 128, 53, 6, 0, 0, 40),
                                at("hit-point bar", {55, 5}, 44, 65, 4),
                                at("lower bar", {55, 2}, 44, 65, 4),
                                glyphText("skill points", 57, 233, 51, 6, 0, 0, 40),
                                glyphText("most skill points", 56, 279, 53, 6, 0, 0, 40),
                                glyphText("left stats", 56, 137, 78, 6, 0, 24, 30),
                                glyphText("right stats", 56, 285, 78, 6, 0, 24, 30),
                                words("item names", 44, 124, 0, 0, 64, 140),
                                words("item effects", 192, 124, 0, 0, 64, 120),
                                redrawn("item icons", framesOf(41, 1, 5), 3),
                                at("experience bar", {55, 1}, 80, 37, 4),
                                at("skill bar", {55, 3}, 196, 65, 4),
                                redrawn("stat bars", {{55, 4}}, 4)};
    std::vector<Element> elements;
    for (Element e : own) elements.push_back(onLower(e));
    for (Element e : own) {
        if (std::string(e.name) == "tab") continue;
        e.state = 1;
        elements.push_back(onLower(e));
    }
    Element backdrop = ground("display's backdrop", {26, 0}, 160, 200, 2);
    backdrop.place = Place::Centre;
    elements.push_back(onLower(backdrop));
    elements.push_back(onLower(ground("party's backdrop", {54, 5}, 0, 0, 2)));
    elements.push_back(onLower(at("tab", {54, 2}, 86, 210, 3, 2)));
    static const char* const kSlots[] = {"slot 0", "slot 1", "slot 2", "slot 3"};
    for (int k = 0; k < 4; ++k) {
        const float y0 = 54.0f * float(k);
        Element plate = ground(kSlots[k], {54, std::uint16_t(k < 3 ? 6 : 7)}, 36, y0, 2);
        elements.push_back(onLower(plate));
        if (k == 3) continue;
        elements.push_back(onLower(words("name", 48, y0 + 24, 2, 1)));
        elements.push_back(onLower(words("nickname", 48, y0 + 8, 2, 1)));
        if (k == 2) continue;
        elements.push_back(onLower(at("rank frame", {54, 9}, 205, y0 + 9, 4, 2)));
        elements.push_back(onLower(at("rank title", {58, 3}, 261, y0 + 8, 5, 2)));
        elements.push_back(onLower(glyphText("rank", 56, 261, y0 + 21, 5, 2)));
        elements.push_back(onLower(glyphText("score", 56, 261, y0 + 34, 5, 2)));
    }
    elements.push_back(onLower(at("local mark", {54, 10}, 6, 11, 4, 2)));
    elements.push_back(onLower(at("disconnected mark", {58, 8}, 2, 90, 5, 2)));
    return {"lower display",
            {{{"outside a stage", GAMEMODE_SELECT_PLAYMODE, 0, ""}, ownPanelOutside},
             {{"a stage", GAMEMODE_SELECT_PLAYMODE, 0, ""}, ownPanelInStage},
             {{"an online quest", GAMEMODE_SELECT_PLAYMODE, 0, ""}, partyPanels}},
            elements};
}

// The table read in Japanese: each of its English states in Japanese, over the sheets' Japanese
// twins, with the elements that state shows (the table's own Japanese states, read in the English
// run, are left out).
ScreenTable inJapanese(const ScreenTable& t) {
    static std::set<std::string> names;  // the Japanese states' names, kept for the cases
    ScreenTable out{t.name, {}, {}, t.priority};
    for (std::size_t s = 0; s < t.states.size(); ++s) {
        State state = t.states[s];
        if (state.screen.language == kLanguageJapanese) continue;
        state.screen.language = kLanguageJapanese;
        state.screen.name =
            names.insert(std::string(state.screen.name) + " in Japanese").first->c_str();
        const int at = int(out.states.size());
        out.states.push_back(state);
        for (Element e : t.elements)
            if (e.state == int(s)) {
                e.state = at;
                out.elements.push_back(e);
            }
    }
    return out;
}

}  // namespace screen_elements_test

// (g) on every screen's table.
TEST_F(ScreenElements, EveryElementOfEachScreenShows) {
    for (const ScreenTable& t : {titleTable(),
                                 playModeTable(),
                                 questSelectTable(),
                                 charaSelectTable(),
                                 equipmentTable(),
                                 shopTable(),
                                 optionsTable(kLanguageEnglish),
                                 optionsTable(kLanguageJapanese),
                                 charaResetTable(),
                                 questResultTable(),
                                 levelUpTable(),
                                 rankedResultTable(),
                                 matchingMenuTable(),
                                 passwordTable(),
                                 roomListTable(),
                                 roomTable(),
                                 loadingTable(),
                                 messageWindowTable(),
                                 lowerPanelTable(),
                                 rankingTable()})
        expectElementsShow(t);
}

// (g) on every screen's table in Japanese: its words and its sheets' Japanese twins.
TEST_F(ScreenElements, EveryElementOfEachScreenShowsInJapanese) {
    for (const ScreenTable& t :
         {titleTable(), playModeTable(), questSelectTable(), charaSelectTable(), equipmentTable(),
          shopTable(), charaResetTable(), questResultTable(), levelUpTable(), rankedResultTable(),
          matchingMenuTable(), passwordTable(), roomListTable(), roomTable(), lowerPanelTable(),
          rankingTable()})
        expectElementsShow(inJapanese(t));
}

// (g) on the menus and questions that open over a screen: the pause menu and its question, the
// retry question, the matching menu's quest types and the room's menu, each element read among
// the pictures and words they draw (the screen's own cursor or words under them are not theirs).
TEST_F(ScreenElements, EveryElementOfEachMenuOverAScreenShows) {
    for (ScreenTable t : {pauseMenuTable(), retryTable(), questTypesTable(), roomMenuTable()}) {
        for (Element& e : t.elements) e = overTheScreen(e);
        expectElementsShow(t);
        expectElementsShow(inJapanese(t));
    }
}

// (g) on the notice window and the dialogs that open over a screen, in each language in the sample
// message font: the saving notice, the application's message dialog and its list form, and the
// online quest's quit prompt, each frame's pieces and each text read among what they draw.
TEST_F(ScreenElements, EveryElementOfEachNoticeAndDialogShows) {
    useMessageFont();
    for (const int language : {kLanguageEnglish, kLanguageJapanese})
        for (ScreenTable t : {noticeTable(language), messageDialogTable(language),
                              messageListTable(language), netQuitTable(language)}) {
            for (Element& e : t.elements) e = overTheScreen(e);
            expectElementsShow(t);
        }
    font_ = makeBlockFont();
}

// (g) on the windows that open over a screen from the online screens and the application: an
// invitation's notice popups at their corner, the room search dialog in each language's widths
// and the room's kick list, each frame's pieces and each text read among what they draw.
TEST_F(ScreenElements, EveryElementOfEachOnlineWindowShows) {
    useMessageFont();
    for (const int language : {kLanguageEnglish, kLanguageJapanese})
        for (ScreenTable t : {invitationTable(language), roomSearchTable(language)}) {
            for (Element& e : t.elements) e = overTheScreen(e);
            expectElementsShow(t);
        }
    font_ = makeBlockFont();
    ScreenTable kick = kickListTable();
    for (Element& e : kick.elements) e = overTheScreen(e);
    expectElementsShow(kick);
    expectElementsShow(inJapanese(kick));
}

// The invitation's received popup stands in the display's bottom right corner as a player sees
// it: its frame's pieces, drawn at depth -3 through the screen's perspective, reach the display's
// right and bottom edges (within half a pixel), in each language.
TEST_F(ScreenElements, NoticePopupInTheCorner) {
    double off = 0;
    std::string what;
    for (const int language : {kLanguageEnglish, kLanguageJapanese}) {
        arrive(invitationTable(language).states[0].screen);
        float right = 0, bottom = 0;
        for (const Piece& p : pieces(true))
            if (!own_.count(p.sprite) && !isWord(p.texture) && p.top >= 200 && !p.on.empty())
                right = std::max(right, p.right), bottom = std::max(bottom, p.bottom);
        off += std::max(std::abs(right - 400), std::abs(bottom - 240));
        what += std::string(language ? "Japanese" : "English") + ": right edge " + number(right) +
                ", bottom " + number(bottom) + "; ";
    }
    expectKeeps("notice popup: at the display's corner", {off, 1, what});
}

// The kick list's window is as tall as its own lines, in each language: the frame's pieces reach
// no farther above the first line's glyphs and below the last line's than the text's place 14
// under the frame's top and the window's 28 over the lines' height leave (24 pixels at most
// either side); the room menu's window, twice as tall, left round the kick list's three lines
// is not.
TEST_F(ScreenElements, KickListWindowHoldsItsLines) {
    double widest = 0;
    std::string what;
    for (const int language : {kLanguageEnglish, kLanguageJapanese}) {
        arrive(inLanguage(kickListTable().states[0].screen, language));
        float frameTop = 1e9f, frameBottom = -1e9f, textTop = 1e9f, textBottom = -1e9f;
        for (const Piece& p : pieces(true)) {
            if (own_.count(p.sprite) || p.on.empty()) continue;
            if (isWord(p.texture)) {
                textTop = std::min(textTop, float(p.y0)),
                textBottom = std::max(textBottom, float(p.y1 + 1));
            } else if (std::any_of(kWindowPieces.begin(), kWindowPieces.end(),
                                   [&](Frame f) { return shows(p, f); })) {
                frameTop = std::min(frameTop, p.top), frameBottom = std::max(frameBottom, p.bottom);
            }
        }
        const float above = textTop - frameTop, below = frameBottom - textBottom;
        widest = std::max({widest, double(above), double(below)});
        what += std::string(language ? "Japanese" : "English") + ": frame " + number(frameTop) +
                " to " + number(frameBottom) + ", lines " + number(textTop) + " to " +
                number(textBottom) + "; ";
    }
    expectKeeps("kick list: window about its lines", {widest, 24, what});
}

// The application's message dialog and the saving notice are windows as tall as their text's
// measure and 16 more, centred where they stand, their text 8 below the window's top, in each
// language in the sample message font: the measure counts each line with the gap after it (the
// text's line spacing, -2), the last line's too. A frame is never lower than its corners' two
// heights (32), so the one-line notice's is read by its text. Read from the pieces drawn: the
// lines are the rows of the glyphs' line boxes, the frame's pieces give its height and middle.
TEST_F(ScreenElements, MessageFramesFollowTheTextMeasure) {
    constexpr float kLineGap = -2, kMargin = 8, kCorners = 32;
    useMessageFont();
    double off = 0;
    std::string what;
    for (const int language : {kLanguageEnglish, kLanguageJapanese})
        for (const ScreenTable& t : {messageDialogTable(language), noticeTable(language)}) {
            arrive(t.states[0].screen);
            float frameTop = 1e9f, frameBottom = -1e9f, textTop = 1e9f, lineBox = 0;
            std::set<int> lineTops;
            for (const Piece& p : pieces(true)) {
                if (own_.count(p.sprite) || p.on.empty()) continue;
                if (isWord(p.texture)) {
                    textTop = std::min(textTop, p.top);
                    lineBox = std::max(lineBox, p.bottom - p.top);
                    lineTops.insert(int(std::lround(p.top)));
                } else {
                    frameTop = std::min(frameTop, p.top);
                    frameBottom = std::max(frameBottom, p.bottom);
                }
            }
            const float lines = float(lineTops.size()), height = frameBottom - frameTop,
                        window = lines * (lineBox + kLineGap) + 2 * kMargin,
                        textAt = (frameTop + frameBottom - window) / 2 + kMargin;
            off += std::abs(height - std::max(window, kCorners)) + std::abs(textTop - textAt);
            what += t.states[0].screen.name + std::string(": ") + number(lines) + " lines of " +
                    number(lineBox) + ", the window " + number(window) +
                    " by the measure, its frame " + number(height) + " high, its text from y " +
                    number(textTop) + " (" + number(textAt) + " by the measure); ";
        }
    font_ = makeBlockFont();
    expectKeeps("message frames: the text's measure and 16", {off, 1, what});
}

// (h) The badges' letters and the knobs' digits, where their pictures draw their discs.
TEST_F(ScreenElements, BadgeLettersRead) {
    std::vector<Badge> badges = {{{81, 1}, 10.5f, 9, 5.5f, 5.5f}, {{81, 2}, 10.5f, 9, 5.5f, 5.5f},
                                 {{72, 26}, 99, 45, 5.5f, 5.5f},  {{36, 1}, 12, 9, 7, 7},
                                 {{36, 6}, 10, 9, 7, 7},          {{36, 7}, 10, 9, 7, 7},
                                 {{36, 8}, 10, 9, 7, 7}};
    for (std::uint16_t knob = 1; knob <= 11; ++knob) badges.push_back({{64, knob}, 8, 12, 6, 7});
    for (const Badge& b : badges) {
        const std::string name = std::to_string(b.frame.set) + ":" + std::to_string(b.frame.frame);
        expectKeeps("badges", name.c_str(), badgeReads(b));
    }
}

// (i) The lists' cursors over every row.
TEST_F(ScreenElements, CursorsStandLevelWithEveryRow) {
    struct List {
        ScreenCase list;
        int rows;
    };
    const List lists[] = {
        {{"equipment's categories, the exit row first", GAMEMODE_EQUIP, kPlayBonusQuests, ""}, 6},
        {kItemList, 10},
        {prepared("play-mode select", GAMEMODE_SELECT_PLAYMODE, 0, "", internet), 6},
        {{"quest select", GAMEMODE_SELECT_QUEST, kPlayBonusQuests, ""}, 10},
        {kEveryVersus, 10},
        {{"shop", kModeShop, kPlayBonusQuests, ""}, 8},
        {{"options", kModeOption, 0, ""}, 6},
        {kTwentyToReset, 10},
        {{"matching menu", kModeMatchingTopMenu, kPlayCoop, ""}, 4},
        {{"room list", LGameMode_net_roomList::kModeId, kPlayCoop, "", Opening::ManyRooms}, 8},
    };
    for (const List& l : lists)
        expectKeeps("cursors", l.list.name, cursorOnEveryRow(l.list, l.rows));
}

// (j), (k) and the rows' own cases, each with the element it reads.

// The free play's first talk asks its question with two choices (a list after control 7, each
// entry's ▼ drawn where the entry begins), in each language over its own font spacing: the ▼
// of the first choice and of the second, and the glyphs of the line and its choices, each seen
// whole: the ▼'s ink pixels on a glyph's or right beside them, and those where one glyph stands
// over another.
TEST_F(ScreenElements, MessageChoicesAndTheirCursorApart) {
    useMessageFont();
    double over = 0;
    std::string what;
    for (const int language : {0, 1}) {
        arrive(inLanguage({"free play's first talk",
                           GAMEMODE_TITLE,
                           kPlayFreePlay,
                           "|",
                           Opening::Choices,
                           {-6, 168, 406, 248}},
                          language));
        const RFontText& line = messageScreen_->messageText();
        std::set<const RSprite*> lineGlyphs;
        for (std::uint32_t i = 0; i < line.glyphCount(); ++i)
            lineGlyphs.insert(line.glyphSprite(i).get());
        const TextureAlpha alpha = readTextureAlpha(font_->data()->firstPage()->glName());
        for (int choice = 0; choice < 2; ++choice) {
            if (choice > 0) window_->update({0, KEY_RIGHT});
            std::vector<Piece> text, cursor;
            for (RSprite* g : glyphs()) {
                Piece p = pieceOf(*g, *g->screen(), alpha);
                // The screen's own words under the window, and the speaker's name above the line.
                if (own_.count(g) || p.on.empty() || p.y0 < 176) continue;
                (lineGlyphs.count(g) ? text : cursor).push_back(std::move(p));
            }
            int onGlyphs = 0;
            for (std::size_t a = 0; a < text.size(); ++a)
                for (std::size_t b = a + 1; b < text.size(); ++b)
                    onGlyphs += overlap({&text[a]}, {&text[b]});
            // A ▼ touching a glyph reads as one mark with it: its pixels beside the text's count.
            std::vector<bool> nearText(std::size_t(kPixels), false);
            for (const Piece& g : text)
                for (int i : g.on)
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const int x = i % kDisplayWidth + dx, y = i / kDisplayWidth + dy;
                            if (x >= 0 && y >= 0 && x < kDisplayWidth && y < kDisplayHeight)
                                nearText[std::size_t(y * kDisplayWidth + x)] = true;
                        }
            int cursorOver = 0;
            for (const Piece& c : cursor)
                for (int i : c.on) cursorOver += nearText[std::size_t(i)];
            const bool found = cursor.size() == 1 && text.size() >= 6;
            over += found ? onGlyphs + cursorOver : 999;
            what += std::string(language ? "Japanese" : "English") + ", choice " +
                    std::to_string(choice + 1) + ": " + std::to_string(text.size()) + " glyphs, " +
                    std::to_string(cursor.size()) + " cursor, " + std::to_string(cursorOver) +
                    " cursor pixels on or beside them, " + std::to_string(onGlyphs) +
                    " over each other; ";
        }
    }
    font_ = makeBlockFont();
    return expectKeeps("message window: choices and their cursor seen whole", {over, 0, what});
}

// (g) on the network exit a host reaches by deleting the room, in each language in the sample
// message font: the busy indicator while the room is left, the saving notice and the message of
// how the save went.
TEST_F(ScreenElements, EveryElementOfTheNetworkExitShows) {
    useMessageFont();
    for (const int language : {kLanguageEnglish, kLanguageJapanese})
        expectElementsShow(netExitTable(language));
    font_ = makeBlockFont();
}

// (g) on the settings screen at its first four rows: its pictures, each where its row of the
// sheets places it.
TEST_F(ScreenElements, EveryElementOfTheSettingsShows) {
    expectElementsShow(settingsTable());
}
