// Online play as two players meet it, in two copies of the shipped program on one machine: a
// lobby directory the test serves on 127.0.0.1; a host that goes from the title through Internet
// Play, Co-op, the character and the equipment to the matching menu and creates a lobby for the
// sample online quest; a guest that finds it in the room list and joins it. The guest leaves the
// room once through its menu, finds the room again and joins it again. Both ready up, the set-up
// starts the room's stage on both, and the host's heroine clears the quest by keys; both show the
// quest's result, save its rewards and stepped one world frame for frame. What a player reads is
// checked on the way: the matching menu's row, the room list's row, the room with both members,
// the result on both. Every program steps only when the test says (the step gate), the two in
// turn, so every wait is counted in the programs' own steps and the road takes as many of them on
// a slow machine as on a fast one.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/save/save_record.h"
#include "support/display_required.h"
#include "support/program_driver.h"
#include "support/program_fight.h"
#include "support/program_party.h"

namespace online_road_test {
using namespace std::chrono_literals;

// The game modes the programs report.
enum Mode : int {
    kTitle = 7,
    kStage = 8,
    kQuests = 9,
    kCharacters = 10,
    kQuestResult = 11,
    kLevelUp = 12,
    kEquip = 13,
    kPlayModes = 17,
    kMatching = 18,
    kNetEntry = 19,
    kNetExit = 20,
    kRoomList = 21,
    kRoom = 22,
    kBetweenModes = 42,  // reported while one mode hands over to the next
};

// What a player reads on a highlight bar in the box [x0, x1) x [y0, y1): the bar (the box's most
// common colour) fills most of it, and text of a clearly other brightness lies on it.
struct Box {
    int x0, x1, y0, y1;
};
bool textOnBar(const ProgramPicture& p, Box b) {
    if (p.width < b.x1 || p.height < b.y1) return false;
    std::map<int, int> counts;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const ProgramPicture::Rgb c = p.at(x, y);
            ++counts[c.r / 16 << 8 | c.g / 16 << 4 | c.b / 16];
        }
    const auto bar = std::max_element(counts.begin(), counts.end(),
                                      [](auto& a, auto& b) { return a.second < b.second; });
    const int area = (b.x1 - b.x0) * (b.y1 - b.y0);
    const int barLight = ((bar->first >> 8) + (bar->first >> 4 & 15) + (bar->first & 15)) * 16;
    int text = 0;
    for (int y = b.y0; y < b.y1; ++y)
        for (int x = b.x0; x < b.x1; ++x) {
            const ProgramPicture::Rgb c = p.at(x, y);
            text += std::abs(c.r + c.g + c.b - barLight) > 150 ? 1 : 0;
        }
    return bar->second > area / 3 && text > 150 && text < area / 2;
}
// Where the screens show what the road reads, in the 1280 x 720 window: the matching menu's third
// row (Create a Lobby) on its bar; the room list's first row, its host's name and its stage; the
// room's first two slots.
constexpr Box kMatchingThirdRow{120, 880, 266, 310};
constexpr Box kRoomHostName{150, 560, 172, 208}, kRoomStage{620, 980, 172, 208};
constexpr Box kFirstSlot{200, 800, 110, 220}, kSecondSlot{200, 800, 250, 360};

// The heroine, the character Co-op offers; the bounds of the quest's fight (beyond its two areas'
// three minutes each) and of the two exits after it, in the host's steps.
constexpr int kHeroine = 1;
constexpr long kQuestSteps = 30000, kQuestEndSteps = 6000;

// The near-white pixels of the room's texts on its dark screen in the box.
int lightText(const ProgramPicture& p, Box b) {
    return countNear(p, b.x0, b.x1, b.y0, b.y1, {255, 255, 255}, 40);
}

// One member's program, stepped through its gate.
class Member {
public:
    explicit Member(ProgramDriver& program) : program_(program) {}

    int mode() const { return program_.progress().mode; }
    int stage() const { return program_.progress().stage; }
    bool failed() const { return failed_; }
    ProgramDriver& program() { return program_; }

    // The members that step beside this one: a program the test does not step stands still,
    // and its peers see a silent peer.
    void stepBeside(std::vector<Member*> others) { others_ = std::move(others); }

    // Runs `frames` more of the program's steps, and as many of each member's beside it, ten at
    // a time in turn.
    bool pass(int frames) {
        for (int done = 0; done < frames && !failed_; done += 10) {
            const int run = std::min(10, frames - done);
            failed_ = program_.stepFrames(run) < 0;
            for (Member* other : others_) failed_ = failed_ || !other->passAlone(run);
        }
        return !failed_;
    }
    bool passAlone(int frames) {
        failed_ = failed_ || program_.stepFrames(frames) < 0;
        return !failed_;
    }
    // The key held for three steps, then `after` steps for what it opens.
    bool tap(const char* key, int after = 12) {
        failed_ = failed_ || program_.holdKeyForFrames(key, 3) < 0;
        return pass(after);
    }
    // Steps in runs of ten until done holds, at most `frames` steps.
    bool passUntil(long frames, const std::function<bool()>& done) {
        for (long taken = 0; taken <= frames; taken += 10) {
            if (done()) return true;
            if (!pass(10)) return false;
        }
        return done();
    }
    // What the program shows, drawn after its window was raised over the other's: a held program
    // draws nothing into its window until it steps.
    ProgramPicture shown() {
        program_.picture();
        passAlone(1);
        return program_.picture();
    }
    // The key held for `frames` steps.
    bool holdFor(const char* key, int frames) {
        failed_ = failed_ || !program_.pressKey(key);
        const bool passed = pass(frames);
        return program_.releaseKey(key) && passed;
    }
    // Taps the key until the mode is another than `leaving` (and not the hand-over between
    // modes), each tap given 120 steps.
    bool tapUntilModeLeaves(const char* key, int leaving, int tries) {
        const auto left = [&] { return mode() != leaving && mode() != kBetweenModes; };
        for (int i = 0; i < tries && !failed_; ++i) {
            if (left()) return true;
            if (!tap(key) || passUntil(120, left)) return !failed_;
        }
        return left();
    }
    // How many progress reports the program has written, and the modes reported after the
    // first `from` of them, each once in a row.
    std::size_t reports() const { return program_.progressReports().size(); }
    std::string modesSince(std::size_t from) const {
        std::string modes;
        int last = -1;
        const std::vector<ProgramProgress> all = program_.progressReports();
        for (std::size_t i = from; i < all.size(); ++i)
            if (all[i].mode != last) modes += " " + std::to_string(last = all[i].mode);
        return modes;
    }
    bool passUntilMode(int wanted, long frames) {
        return passUntil(frames, [&] { return mode() == wanted; });
    }
    // Taps the key until the mode is reported, each tap given `frames` steps to lead there.
    bool tapUntilMode(const char* key, int wanted, int tries, long frames = 120) {
        for (int i = 0; i < tries && !failed_; ++i) {
            if (mode() == wanted) return true;
            if (!tap(key) || passUntilMode(wanted, frames)) return !failed_;
        }
        return mode() == wanted;
    }

private:
    ProgramDriver& program_;
    std::vector<Member*> others_;
    bool failed_ = false;
};

class OnlineRoad : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) SKIP_OR_FAIL_WITHOUT_DISPLAY() << "needs a display";
    }

    // Writes the member's picture beside its program, for the report of a failed check.
    std::string keepPicture(Member& m, const std::string& name) {
        const auto file = m.program().folder() / (name + ".ppm");
        ProgramDriver::writePicture(m.shown(), file);
        return " (mode " + std::to_string(m.mode()) + ", picture " + file.string() + ")";
    }

    // From the boot logo to the title, Internet Play, Co-op, the offered character and the
    // equipment as it stands, to the matching menu.
    void toMatching(Member& m) {
        ASSERT_TRUE(m.pass(1)) << m.program().error();
        ASSERT_TRUE(m.tapUntilMode("Escape", kTitle, 60, 60)) << keepPicture(m, "title");
        m.pass(60);
        ASSERT_TRUE(m.tap("Down", 20));
        ASSERT_TRUE(m.tapUntilMode("Return", kPlayModes, 4)) << keepPicture(m, "title");
        m.pass(60);
        ASSERT_TRUE(m.tap("Down", 20));
        ASSERT_TRUE(m.tapUntilMode("Return", kCharacters, 4)) << keepPicture(m, "play modes");
        m.pass(60);
        ASSERT_TRUE(m.tapUntilMode("Return", kEquip, 4)) << keepPicture(m, "characters");
        m.pass(60);
        ASSERT_TRUE(m.tapUntilMode("Return", kMatching, 4)) << keepPicture(m, "equipment");
        m.pass(60);
    }

    // From the entry to the room list, where the host's room shows its host's name and stage on
    // the cursor's bar, then into that room.
    void joinFromTheList(Member& guest, const std::string& when) {
        ASSERT_TRUE(guest.passUntilMode(kRoomList, 3000)) << keepPicture(guest, when + " entry");
        guest.pass(100);
        const ProgramPicture list = guest.program().picture();
        EXPECT_TRUE(textOnBar(list, kRoomHostName) && textOnBar(list, kRoomStage))
            << keepPicture(guest, when + " room list");
        ASSERT_TRUE(guest.tap("Return", 60));
        ASSERT_TRUE(guest.passUntilMode(kRoom, 3000)) << keepPicture(guest, when + " joining");
        guest.pass(100);
    }

    // The quest played to its end by the two machines: the host's heroine fights by keys (told
    // from the guest's, who wears her second colour, by the colours only hers shows), the guest's
    // program stepped beside hers every few frames, until the host's program reports a mode off the
    // stage, and not a key after that. A quest not cleared (each area gives three minutes) ends in
    // the network exit too, which then leads elsewhere than the result. Then both step in turn,
    // the exits' notices (a medal the clear won) answered with Return as a player does, until both
    // show the quest's result.
    void playTheQuestTogether(Member& host, Member& guest) {
        const std::size_t hostFrom = host.reports(), guestFrom = guest.reports();
        const auto offStage = [&] { return host.mode() != kStage && host.mode() != kBetweenModes; };
        ProgramFight fight(host.program(), heroineOwnColoursOnScreen());
        fight.over = offStage;
        fight.won = [&](const ProgramPicture&) { return offStage(); };
        fight.lost = [](const ProgramPicture&) { return false; };
        fight.beside = [&](int frames) { return guest.passAlone(frames); };
        ASSERT_TRUE(fight.toTheResult(kQuestSteps, 3))
            << "the host's fight: " << fight.seen() << keepPicture(host, "host's fight")
            << keepPicture(guest, "guest's fight");
        const auto towardTheResult = [](const Member& m) {
            return m.mode() == kStage || m.mode() == kBetweenModes || m.mode() == kNetExit ||
                   m.mode() == kQuestResult;
        };
        for (long taken = 0; host.mode() != kQuestResult || guest.mode() != kQuestResult;
             taken += 120) {
            ASSERT_TRUE(taken < kQuestEndSteps && towardTheResult(host) && towardTheResult(guest))
                << "the quest's end, the host's modes " << host.modesSince(hostFrom)
                << keepPicture(host, "host's end") << ", the guest's "
                << guest.modesSince(guestFrom) << keepPicture(guest, "guest's end");
            Member& waiting = host.mode() == kNetExit ? host : guest;
            ASSERT_TRUE(waiting.mode() == kNetExit ? waiting.tap("Return", 120) : host.pass(120));
        }
        ASSERT_TRUE(host.pass(120));
        EXPECT_TRUE(ProgramFight::resultShown(host.shown())) << keepPicture(host, "host's result");
        EXPECT_TRUE(ProgramFight::resultShown(guest.shown()))
            << keepPicture(guest, "guest's result");
    }
    // Return turns the result's pages until the mode after it; a level-up's points are spent (Right
    // held on the first row) and Return leaves it. Either way the credit is saved.
    void throughTheResult(Member& m) {
        ASSERT_TRUE(m.tapUntilModeLeaves("Return", kQuestResult, 20)) << keepPicture(m, "result");
        if (m.mode() != kLevelUp) return;
        ASSERT_TRUE(m.holdFor("Right", 120));
        ASSERT_TRUE(m.tapUntilModeLeaves("Return", kLevelUp, 6)) << keepPicture(m, "level-up");
    }
    // Both machines stepped one world (their traces agree line for line); each save holds the
    // clear, the heroine's experience and the gold the quest gave, and the online game counted
    // finished: the exit's reachability check found the directory.
    void expectTheQuestsOutcome(int stage, const std::vector<SaveRecord>& before) {
        const std::vector<TracedFrame> hostTrace = ProgramParty::readTrace(party_.traceFile(0));
        EXPECT_GT(hostTrace.size(), 600u);
        EXPECT_EQ(hostTrace, ProgramParty::readTrace(party_.traceFile(1)));
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE("member " + std::to_string(i));
            SaveRecord saved;
            ASSERT_TRUE(readProgramSave(party_.saveFile(i), saved));
            EXPECT_TRUE(saved.questsCleared.test(stage));
            EXPECT_GT(saved.bestTime[std::size_t(stage)], 0u);
            EXPECT_GT(saved.gold, before[std::size_t(i)].gold);
            const SaveCharaRecord* was = getSaveCharaRecord(before[std::size_t(i)], kHeroine);
            const SaveCharaRecord* now = getSaveCharaRecord(saved, kHeroine);
            ASSERT_TRUE(was && now);
            EXPECT_GT(now->experience, was->experience);
            EXPECT_EQ(saved.ringCount, 1u);
            EXPECT_EQ(saved.onlineRing.countFirst(16), 0) << "the game counted unfinished";
        }
    }
    // The members' saves as they stand.
    std::vector<SaveRecord> savesNow() {
        std::vector<SaveRecord> saves(2);
        for (int i = 0; i < 2; ++i) EXPECT_TRUE(readProgramSave(party_.saveFile(i), saves[i]));
        return saves;
    }

    ProgramParty party_{2};
};

TEST_F(OnlineRoad, HostAndGuestMeetInARoomAndStartTheQuestTogether) {
    ASSERT_TRUE(party_.start()) << party_.error();
    Member host(party_.member(0)), guest(party_.member(1));
    host.stepBeside({&guest});
    guest.stepBeside({&host});

    // The host: Co-op, the offered character and equipment, then Create a Lobby (the third row,
    // read on its bar), the first quest type and the online quest, the wishes and conditions as
    // they stand.
    ASSERT_NO_FATAL_FAILURE(toMatching(host));
    ASSERT_TRUE(host.tap("Down", 20));
    ASSERT_TRUE(host.tap("Down", 40));
    EXPECT_TRUE(textOnBar(host.program().picture(), kMatchingThirdRow))
        << keepPicture(host, "matching");
    ASSERT_TRUE(host.tap("Return", 60));  // the quest types
    ASSERT_TRUE(host.tapUntilMode("Return", kQuests, 4)) << keepPicture(host, "quest types");
    host.pass(60);
    ASSERT_TRUE(host.tapUntilMode("Return", kNetEntry, 4)) << keepPicture(host, "quests");
    host.pass(100);
    ASSERT_TRUE(host.tap("Return", 60));  // the wishes
    ASSERT_TRUE(host.tap("Return", 60));  // the room's conditions
    ASSERT_TRUE(host.passUntilMode(kRoom, 3000)) << keepPicture(host, "entry");

    // The guest: Join a Lobby, the search as it stands; the room list shows the host's room,
    // its host's name and its stage on the cursor's bar.
    ASSERT_NO_FATAL_FAILURE(toMatching(guest));
    ASSERT_TRUE(guest.tapUntilMode("Return", kNetEntry, 4)) << keepPicture(guest, "matching");
    guest.pass(100);
    ASSERT_TRUE(guest.tap("Return", 60));  // the search's conditions
    ASSERT_NO_FATAL_FAILURE(joinFromTheList(guest, "first"));
    // Both members' names, characters and rates in their slots.
    const ProgramPicture room = guest.program().picture();
    EXPECT_GT(lightText(room, kFirstSlot), 1000) << keepPicture(guest, "room");
    EXPECT_GT(lightText(room, kSecondSlot), 1000) << keepPicture(guest, "room");

    // The guest leaves through the room menu (X, its first line "Leave Lobby"): the exit, then
    // the entry searches again with the same conditions and the room list shows the host's room
    // again, which the guest joins once more.
    ASSERT_TRUE(guest.tap("s", 20));
    ASSERT_TRUE(guest.tap("Left", 20));
    ASSERT_TRUE(guest.tap("Return", 20));
    ASSERT_NO_FATAL_FAILURE(joinFromTheList(guest, "again"));

    // Both ready: the host's room starts at once, the set-up starts the stage on both.
    ASSERT_TRUE(guest.tap("Return", 30));
    ASSERT_TRUE(host.tap("Return", 30));
    ASSERT_TRUE(
        host.passUntil(3000, [&] { return host.mode() == kStage && guest.mode() == kStage; }))
        << keepPicture(host, "host's room") << keepPicture(guest, "guest's room");
    const int stage = host.stage();
    EXPECT_EQ(guest.stage(), stage);

    EXPECT_GT(stage, 0);

    // The quest to its end on both machines, then each through its result.
    const std::vector<SaveRecord> before = savesNow();
    ASSERT_NO_FATAL_FAILURE(playTheQuestTogether(host, guest));
    ASSERT_NO_FATAL_FAILURE(throughTheResult(host));
    ASSERT_NO_FATAL_FAILURE(throughTheResult(guest));
    EXPECT_TRUE(party_.stopAll()) << party_.error();
    expectTheQuestsOutcome(stage, before);
}
}  // namespace online_road_test
