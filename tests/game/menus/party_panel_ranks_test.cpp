// The rank boxes of the party panels in an internet versus stage, as a player reads them on the
// lower display in every screen layout that shows it: each member's box (anime 54 frame 9 at
// (205, 54 k + 9)) holds the rank title's badge (anime 58 at (261, 54 k + 8)) above the
// leaderboard rank (from (261, 54 k + 21)) and the score (from (261, 54 k + 34)), each whole and
// clear of the others and of the box's rim, the numbers reading on the box at 4.5:1 or more, in
// English and in Japanese, whose box names the two numbers in its own words.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/events/event_sample_sequences.h"
#include "game/hud/hud_panel_texts.h"
#include "tests/game/menus/lower_display_fixture.h"

namespace party_panel_ranks_test {

// The members of the room, by slot: the host, this machine (a guest) and another guest, with
// their rank titles, leaderboard ranks (0: none) and scores.
struct RankedMember {
    int title, rank, score;
};
constexpr RankedMember kMembers[] = {{6, 1, 98765}, {0, 1234, 0}, {3, 0, 1520}};
constexpr int kMemberCount = int(std::size(kMembers));
// The fewest light pixels of a glyph that reads (the dash shows 8, the digits more).
constexpr int kGlyphStrokes = 4;

// The light strokes of a glyph's picture: its opaque texels bright in every channel (not its dark
// rim, nor the soft edges).
bool stroke(const Piece& g, std::size_t i) {
    const Pixel& c = g.colours[i];
    return g.alphas[i] >= 200 && std::min({c[0], c[1], c[2]}) >= 180;
}

// What one rank box showed in one layout, counted over the member's badge and glyphs.
struct BoxReading {
    int glyphs = 0;      // glyph pictures of the rank and score drawn
    int bare = 0;        // of those, glyphs of fewer than kGlyphStrokes strokes
    int strokes = 0;     // their stroke pixels
    int hidden = 0;      // of those, under a picture drawn after the glyph
    int faint = 0;       // of those, under 4.5:1 against what lies under the texts
    int underBadge = 0;  // glyph pixels the badge shares
    int outside = 0;     // badge and glyph pixels on the box's rim or outside it
    int badge = 0;       // the badge's pixels
    int badgeHidden = 0;
};

}  // namespace party_panel_ranks_test

using namespace party_panel_ranks_test;

class PartyPanelRanks : public LowerDisplayScreenTest {
protected:
    // The versus arena at the first guest of an internet room of three with their ranks, in the
    // language, until the lower display shows the party panels.
    void enterArena(int language) {
        using namespace netplay_test;
        ASSERT_TRUE(stageRow(kQuestVersusArena) &&
                    (stageRow(kQuestVersusArena)->flags & kPanelStage));
        app_->setLanguage(language);
        sheets_.japanese = language == kLanguageJapanese;
        freshSave(kPlayVersusFree);
        machine_ = std::make_unique<Machine>(kPlayVersusFree);
        Machine& machine = *machine_;
        play_.netplay->helpers().attach(&machine.session, &machine.mailbox, &machine.view);
        save_.data.play.connectMode = kConnectInternet;
        online_.kind = kConnectInternet;
        machine.joinRoom(kGuestId, {kGuestId, kThirdId}, kQuestVersusArena, 0, 1);
        NetRoom& room = machine.session.room();
        for (int entry = 0; entry < NetRoom::kEntries; ++entry) {
            NetRoomMember m = room.member(entry);
            if (m.userId == 0 || m.slot >= kMemberCount) continue;
            const RankedMember& r = kMembers[m.slot];
            m.grade = r.title;
            m.leaderboardRank = r.rank;
            m.rankingPoints = r.score;
            ASSERT_TRUE(room.updateMember(m.userId, m));
        }
        machine.setStatus(net_status::kPlaying);
        ASSERT_EQ(play_.netplay->helpers().buildPartyFromRoom(), net_result::kDone);
        app_->requestStageMode(kQuestVersusArena);
        enterMode(GAMEMODE_STAGE);
        untilTheLowerDisplayShows();
        ASSERT_EQ(panel()->form(), LPanelForm::PartyInStage);
        for (int k = 0; k < kMemberCount; ++k) {
            const LBgTask_charaParam::Panel& p = panel()->panel(k);
            ASSERT_TRUE(p.rankText && p.scoreText);
            ASSERT_EQ(p.rankText->text(), leaderboardRankText(kMembers[k].rank, language));
            ASSERT_EQ(p.scoreText->text(), decimal(kMembers[k].score));
        }
    }

    static std::u16string decimal(int value) {
        const std::string digits = std::to_string(value);
        return std::u16string(digits.begin(), digits.end());
    }
    static bool placed(const Piece& p, float x, float y) {
        return std::abs(p.anchorX - x) <= 0.5f && std::abs(p.anchorY - y) <= 0.5f;
    }

    // Member k's rank box in the layout drawn: the box and badge found at their places, the
    // glyphs of the rank and the score from x 261 on their rows; each glyph pixel and the badge
    // read against the pictures drawn after them and the display drawn without the glyphs.
    BoxReading readBox(int k, const LowerPicture& shown, const std::vector<Piece>& pictures,
                       const std::vector<int>& top, const LowerPicture& under) {
        BoxReading r;
        const float y0 = 54.0f * float(k);
        const auto at = [&](float x, float y) {
            return std::find_if(pictures.begin(), pictures.end(),
                                [&](const Piece& p) { return placed(p, x, y); });
        };
        const auto box = at(205, y0 + 9), badge = at(261, y0 + 8);
        if (box == pictures.end() || badge == pictures.end()) {
            ADD_FAILURE() << "member " << k << ": no rank box or no badge";
            return r;
        }
        // Inside the box: strictly within its rim's bounds, and on none of the rim's pixels.
        std::vector<bool> rim(std::size_t(kPixels), false);
        for (int i : box->on) rim[std::size_t(i)] = true;
        const auto inside = [&](int i) {
            const int x = i % kDisplayWidth, y = i / kDisplayWidth;
            return !rim[std::size_t(i)] && x > box->x0 && x < box->x1 && y > box->y0 && y < box->y1;
        };
        std::vector<bool> onBadge(std::size_t(kPixels), false);
        for (int i : badge->on) {
            onBadge[std::size_t(i)] = true;
            ++r.badge;
            r.badgeHidden += top[std::size_t(i)] != badge->order;
            r.outside += !inside(i);
        }
        for (const Piece& g : pictures) {
            if (numberRow(g) != k) continue;
            ++r.glyphs;
            int strokes = 0;
            for (std::size_t j = 0; j < g.on.size(); ++j) {
                const int i = g.on[j];
                r.underBadge += onBadge[std::size_t(i)];
                r.outside += !inside(i);
                if (!stroke(g, j)) continue;
                ++strokes;
                const int x = i % kDisplayWidth, y = i / kDisplayWidth;
                if (top[std::size_t(i)] != g.order)
                    ++r.hidden;
                else if (contrastRatio(shown.at(x, y), under.at(x, y)) < 4.5)
                    ++r.faint;
            }
            r.strokes += strokes;
            r.bare += strokes < kGlyphStrokes;
        }
        return r;
    }

    // The member whose rank or score row (from x 261, y 54 k + 21 and 54 k + 34) the piece is a
    // glyph of, or -1.
    static int numberRow(const Piece& p) {
        for (int k = 0; k < kMemberCount; ++k)
            for (const float row : {21.0f, 34.0f})
                if (std::abs(p.anchorY - (54.0f * float(k) + row)) <= 0.5f && p.anchorX >= 260.5f)
                    return k;
        return -1;
    }

    // The word pixels of a rank box's picture, left of its numbers and inside its rim: its
    // columns 3 to 54, 3 rows in from its top and foot, where the picture is mostly opaque; of
    // the piece drawn (whose box starts at the rim's corner) or of the sheet's frame.
    static bool inWords(int x, int y, int height) {
        return x >= 3 && x <= 54 && y >= 3 && y < height - 3;
    }
    static std::vector<Pixel> wordsOf(const Piece& box) {
        std::vector<Pixel> out;
        for (std::size_t j = 0; j < box.on.size(); ++j) {
            const int x = box.on[j] % kDisplayWidth - box.x0,
                      y = box.on[j] / kDisplayWidth - box.y0;
            if (inWords(x, y, box.y1 - box.y0 + 1) && box.alphas[j] >= 128)
                out.push_back(box.colours[j]);
        }
        return out;
    }
    static std::vector<Pixel> wordsOf(const RgbaImage& sheet, const AnimeSetFrame& f) {
        std::vector<Pixel> out;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x)
                if (const Rgba c = sheet.at(f.x + x, f.y + y);
                    inWords(x, y, f.height) && c.a >= 128)
                    out.push_back({c.r, c.g, c.b});
        return out;
    }

    // In every layout showing the lower display, each member's badge is seen whole inside the
    // rank box, and every glyph of the rank and the score shows each of its strokes, none under
    // the badge or another picture, all inside the box, reading at 4.5:1 or more against what
    // lies under them. Returns the words of member 0's box.
    std::vector<Pixel> readRankBoxes(int language) {
        std::vector<Pixel> words;
        enterArena(language);
        if (HasFatalFailure()) return words;
        inEveryLayoutShowingIt([&](const LowerPicture& picture) {
            alpha_.clear();
            const std::vector<Piece> pictures = piecesOf(lowerSprites(false));
            std::vector<int> top(std::size_t(kPixels), -1);
            for (const Piece& p : pictures)
                for (int i : p.on) top[std::size_t(i)] = std::max(top[std::size_t(i)], p.order);
            std::vector<RSprite*> texts;
            for (const Piece& p : pictures)
                if (numberRow(p) >= 0) texts.push_back(const_cast<RSprite*>(p.sprite));
            const LowerPicture under = drawLowerWithout(texts);
            for (int k = 0; k < kMemberCount; ++k) {
                SCOPED_TRACE("member " + std::to_string(k));
                const BoxReading r = readBox(k, picture, pictures, top, under);
                const LBgTask_charaParam::Panel& p = panel()->panel(k);
                EXPECT_EQ(r.glyphs, int(p.rankText->text().size() + p.scoreText->text().size()))
                    << "glyphs drawn";
                EXPECT_EQ(r.bare, 0) << "glyphs of fewer than " << kGlyphStrokes << " strokes";
                EXPECT_EQ(r.hidden, 0) << "glyph strokes under another picture";
                EXPECT_EQ(r.faint, 0) << "glyph strokes under 4.5:1";
                EXPECT_EQ(r.underBadge, 0) << "glyph pixels the badge shares";
                EXPECT_GE(r.badge, 40) << "badge pixels";
                EXPECT_EQ(r.badgeHidden, 0) << "badge pixels under another picture";
                EXPECT_EQ(r.outside, 0) << "pixels on the box's rim or outside it";
                std::printf(
                    "[ ranks    ] %s, layout %d, member %d: %d glyphs (%d bare), %d strokes, "
                    "%d hidden, %d faint, %d under the badge, %d outside; badge %d, %d "
                    "hidden\n",
                    language ? "Japanese" : "English", app_->screenLayout(), k, r.glyphs, r.bare,
                    r.strokes, r.hidden, r.faint, r.underBadge, r.outside, r.badge, r.badgeHidden);
            }
            for (const Piece& p : pictures)
                if (placed(p, 205, 9)) words = wordsOf(p);
        });
        return words;
    }
};

TEST_F(PartyPanelRanks, InEnglish) {
    const std::vector<Pixel> words = readRankBoxes(0);
    EXPECT_GE(words.size(), 40u) << "words on the box";
}

// The Japanese box names the numbers in words of its own, where the English sheet's box has its
// English words.
TEST_F(PartyPanelRanks, InJapanese) {
    const std::vector<Pixel> words = readRankBoxes(1);
    EXPECT_GE(words.size(), 40u) << "words on the box";
    const AnimeSetFrame* box = lookupAnimeFrame(54, 9);
    ASSERT_TRUE(box);
    EXPECT_TRUE(words != wordsOf(sheet(kUi), *box)) << "the Japanese box shows the English words";
}
