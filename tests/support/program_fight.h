// A quest's fight played by keys through the shipped program, in lockstep through its step gate:
// the program steps only when the fight says, so the fight goes alike however few pictures a
// second the machine gives. The fighter is found on the field by her palette's colours, the foes
// by theirs (the sample slime's body colour unless told); she follows the area's arrow while no foe
// shows, walks to the foe's lane and up to it, and swings the sword's chain (Z) when it is within
// reach. Messages and questions (the guide's, the "Try again?" after a lost fight) are answered
// with Return.
//
//   ProgramFight fight(program, fighterColoursOnScreen(kHeroineColours));
//   fight.won = [](const ProgramPicture& p) { return resultShown(p); };
//   fight.lost = [](const ProgramPicture& p) { return questSelectShown(p); };
//   fight.goInAgain = [&] { return intoTheQuest(); };  // the program runs freely meanwhile
//   ASSERT_TRUE(fight.toTheResult(9000, 3)) << fight.seen();
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "support/program_driver.h"

// A fighter's colours as they reach the window: the colours samplegen describes, rounded to the
// files' 4-bit channels, plain and under each status's tint.
std::vector<ProgramPicture::Rgb> fighterColoursOnScreen(
    const std::vector<ProgramPicture::Rgb>& described);

// The sample heroine's colours on the screen (fighterColoursOnScreen of her palette).
const std::vector<ProgramPicture::Rgb>& heroineColoursOnScreen();
// The colours that tell her colour 0 from her colour 1 (another player's of her in one game): her
// hair, tunic and boots on the screen, but for any that her colour 1 shows too, plain or tinted.
const std::vector<ProgramPicture::Rgb>& heroineOwnColoursOnScreen();

// Where a figure's pixels lie in the 1280 x 720 design area below the HUD's panels (whose foe
// counter shows a slime), from every second pixel of every second row.
struct FigureBox {
    int count = 0, left = 1 << 30, right = -1, bottom = -1;
    int centre() const { return (left + right) / 2; }
};

class ProgramFight {
public:
    // The fighter's pixels: exactly her colours, whose channels are whole multiples of 17.
    static FigureBox fighterBox(const ProgramPicture& p,
                                const std::vector<ProgramPicture::Rgb>& colours);
    static FigureBox slimeBox(const ProgramPicture& p);
    // The quest result's pages under their red title tab (the level-up's red tab ends higher up).
    static bool resultShown(const ProgramPicture& p);
    // The gold frame at the top left around the fighter's gauges while a stage is played, gone
    // under its fades.
    static bool gaugesShown(const ProgramPicture& p);
    // The way the arrow at the bottom of the field points, to the area's way on or to an
    // opponent off the screen: "Right", "Left", or null when none shows.
    static const char* arrowWay(const ProgramPicture& p);

    // Against the sample slimes: she goes for the box of every slime's pixels and changes lanes
    // as often as a slime's lane differs from hers.
    ProgramFight(ProgramDriver& program, std::vector<ProgramPicture::Rgb> fighterColours)
        : program_(program), fighter_(std::move(fighterColours)) {}
    // Foes told by their own colours, whose channels are whole multiples of 17: she goes for the
    // nearest figure, and swings after a few lane changes, as a flying foe keeps apart from her
    // feet in any lane.
    ProgramFight(ProgramDriver& program, std::vector<ProgramPicture::Rgb> fighterColours,
                 std::vector<ProgramPicture::Rgb> foeColours)
        : program_(program), fighter_(std::move(fighterColours)), foes_(std::move(foeColours)) {}

    // Whether the quest's result shows (the fight is won), and whether the quest select shows (a
    // lost fight answered "No" leads there). Each may read the picture or the program's report.
    std::function<bool(const ProgramPicture&)> won, lost;
    // From the quest select into the stage again, the program running freely.
    std::function<bool()> goInAgain;
    // The programs that step beside this one, as the other machines of an online game do: after
    // each run of at most 4 of this program's frames they are given as many, so no machine runs
    // further ahead than its game's input delay. False ends the fight. A fight with programs
    // beside it stays in lockstep at its end.
    std::function<bool(int frames)> beside;
    // The program's own word that the fight is over, from what it reports rather than from its
    // pictures (its mode off the stage, say): looked at after every few frames, and once it holds
    // the fight presses no key more and toTheResult answers true. Optional.
    std::function<bool()> over;

    // Plays from the stage's start until the result shows, within stepLimit of the program's own
    // steps (menus included) and at most `starts` starts; the program runs freely again after,
    // unless programs step beside it.
    bool toTheResult(long stepLimit, int starts);
    // What the fight saw last, for the report of a failed one.
    const std::string& seen() const { return seen_; }

private:
    // toTheResult's fight, which leaves the program as the fight's last run left it.
    bool fightToTheEnd(long stepLimit, int starts);
    FigureBox nearestFoe(const ProgramPicture& p, FigureBox her) const;
    // The foe she goes for: the slimes' box, or the nearest of the foes told by their colours.
    FigureBox foeBox(const ProgramPicture& p, FigureBox her) const {
        return foes_.empty() ? slimeBox(p) : nearestFoe(p, her);
    }
    long fightStep(const ProgramPicture& p, FigureBox her, FigureBox it);
    long lookOverAHop(FigureBox& her, FigureBox& it);
    long changeLane(const char* way);
    // The program's stepFrames and holdKeyForFrames, each run followed by the programs beside;
    // neither runs a frame once the fight is over. Each answers the program's step count. Frames
    // not `seen` are not drawn: the fight looks at none before its next seen run.
    long step(int frames, bool seen = true);
    long hold(const char* key, int frames, bool seen = true);

    ProgramDriver& program_;
    std::vector<ProgramPicture::Rgb> fighter_, foes_;
    std::string seen_;
    long lastStep_ = 0;    // the program's step count after the last run, -1 after a failure
    bool ended_ = false;   // over held after a run
    int laneChanges_ = 0;  // lane changes since her last swings
};
