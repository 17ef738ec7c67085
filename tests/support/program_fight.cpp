#include "support/program_fight.h"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdlib>

#include "game/objects/palette_tint.h"

namespace program_fight {
using Rgb = ProgramPicture::Rgb;

// The 1280 x 720 window's design area, between the side bands of the widest display, and the
// rows below the HUD's panels.
constexpr int kLeft = 40, kRight = 1240, kBelowTheHud = 110;
// The program's fixed steps in a second of play.
constexpr long kStepsPerSecond = 60;
// The sample art's colours: the menus' and the area arrow's gold, the slime's body.
constexpr Rgb kFightGold{240, 200, 90};
constexpr Rgb kFightSlime{102, 204, 102};
// The sample heroine's hair, tunic and boots in her colour 0, and her whole palette in colour 1.
const std::vector<Rgb> kHeroineOwn = {{170, 85, 34}, {51, 119, 221}, {119, 68, 34}};
const std::vector<Rgb> kHeroineSecondColour = {
    {34, 17, 51},    {255, 221, 170}, {51, 34, 51},   {204, 51, 51}, {136, 34, 34}, {68, 68, 102},
    {204, 204, 187}, {221, 238, 255}, {238, 187, 51}, {221, 51, 68}, {17, 17, 34}};
// Fewer pixels than this (of every fourth) is no figure; figures stand further apart than the gap.
constexpr int kFigurePixels = 50, kFigureGap = 40;
// She changes lanes when her feet and the foe's bottom lie further apart on the screen than the
// slack and the foe is within reach across the field, both in pixels.
constexpr int kLaneSlack = 24, kLaneReach = 400, kLaneTries = 3;
// A slime's hop takes about 54 steps; it is looked at every 6 steps over one.
constexpr int kHopSteps = 60, kHopLookSteps = 6;
// The chain's presses between two looks at a foe within reach, one every six steps.
constexpr int kSwings = 8;
// The taps of the way to a foe told by its colours before each chain, one every six steps.
constexpr int kAimTaps = 4;
// After a chain against a foe told by its colours, the steps its attacks and recovery take to
// run out before the next look: the sample heroes' chains end up to some forty steps after their
// last press, and a tap of the way given before that is eaten.
constexpr int kChainSettle = 40;

bool same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

template <class Test>
FigureBox boxIn(const ProgramPicture& p, Test test) {
    FigureBox box;
    for (int y = kBelowTheHud; y < p.height; y += 2)
        for (int x = kLeft; x < std::min(kRight, p.width); x += 2) {
            if (!test(p.at(x, y))) continue;
            ++box.count;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    return box;
}

// The area's arrow, gold, in the lowest third of the picture in the 240 pixels from x.
bool arrowAt(const ProgramPicture& p, int x) {
    return countNear(p, x, x + 240, 480, 720, kFightGold, 24) > 1500;
}

}  // namespace program_fight

std::vector<ProgramPicture::Rgb> fighterColoursOnScreen(
    const std::vector<ProgramPicture::Rgb>& described) {
    const auto nibble = [](std::uint8_t v) { return std::uint16_t((v * 15 + 127) / 255); };
    LPalette4444 plain{};
    for (std::size_t i = 0; i < described.size() && i < plain.size(); ++i) {
        const ProgramPicture::Rgb c = described[i];
        plain[i] = std::uint16_t(nibble(c.r) | nibble(c.g) << 4 | nibble(c.b) << 8 | 0xF000);
    }
    std::vector<ProgramPicture::Rgb> colours;
    for (int kind = 0; kind <= 5; ++kind) {
        LPalette4444 palette = plain;
        applyPaletteTint(palette, kind);
        for (std::size_t i = 0; i < described.size() && i < palette.size(); ++i) {
            const auto channel = [&](int shift) {
                return std::uint8_t((palette[i] >> shift & 0xF) * 17);
            };
            colours.push_back({channel(0), channel(4), channel(8)});
        }
    }
    return colours;
}

const std::vector<ProgramPicture::Rgb>& heroineColoursOnScreen() {
    static const std::vector<ProgramPicture::Rgb> colours =
        fighterColoursOnScreen({{170, 85, 34}, {51, 119, 221}, {255, 221, 170}, {119, 68, 34}});
    return colours;
}

const std::vector<ProgramPicture::Rgb>& heroineOwnColoursOnScreen() {
    using namespace program_fight;
    static const std::vector<Rgb> colours = [] {
        const std::vector<Rgb> second = fighterColoursOnScreen(kHeroineSecondColour);
        std::vector<Rgb> own;
        for (Rgb c : fighterColoursOnScreen(kHeroineOwn))
            if (std::none_of(second.begin(), second.end(), [&](Rgb s) { return same(c, s); }))
                own.push_back(c);
        return own;
    }();
    return colours;
}

// The colours are looked up by their 4-bit channels: a picture is scanned many times a fight.
FigureBox ProgramFight::fighterBox(const ProgramPicture& p,
                                   const std::vector<ProgramPicture::Rgb>& colours) {
    using namespace program_fight;
    std::bitset<4096> hers;
    for (Rgb f : colours)
        if (f.r % 17 == 0 && f.g % 17 == 0 && f.b % 17 == 0)
            hers.set(std::size_t(f.r / 17 << 8 | f.g / 17 << 4 | f.b / 17));
    return boxIn(p, [&](Rgb c) {
        return c.r % 17 == 0 && c.g % 17 == 0 && c.b % 17 == 0 &&
               hers.test(std::size_t(c.r / 17 << 8 | c.g / 17 << 4 | c.b / 17));
    });
}

FigureBox ProgramFight::slimeBox(const ProgramPicture& p) {
    using namespace program_fight;
    return boxIn(p, [](Rgb c) { return same(c, kFightSlime); });
}

bool ProgramFight::resultShown(const ProgramPicture& p) {
    using namespace program_fight;
    int red = 0;
    for (int y = 108; y < std::min(122, p.height); ++y)
        for (int x = 300; x < std::min(980, p.width); ++x) {
            const Rgb c = p.at(x, y);
            red += c.r > c.g + 60 && c.r > c.b + 40 ? 1 : 0;
        }
    return red > 7000;
}

// The own gauge's frame hangs from the display's top edge: its gold foot (the frame's last row,
// y 35 of the 240, window rows 105 to 107) shows while the gauges do.
bool ProgramFight::gaugesShown(const ProgramPicture& p) {
    using namespace program_fight;
    return countNear(p, 46, 382, 103, 110, kFightGold, 2) > 200;
}

const char* ProgramFight::arrowWay(const ProgramPicture& p) {
    using namespace program_fight;
    return arrowAt(p, kRight - 240) ? "Right" : arrowAt(p, kLeft) ? "Left" : nullptr;
}

// The foes' pixels fall into figures apart across the field (columns with none between them over
// kFigureGap); the one whose middle stands nearest hers, the biggest when she is not seen.
FigureBox ProgramFight::nearestFoe(const ProgramPicture& p, FigureBox her) const {
    using namespace program_fight;
    std::bitset<4096> theirs;
    for (Rgb f : foes_)
        if (f.r % 17 == 0 && f.g % 17 == 0 && f.b % 17 == 0)
            theirs.set(std::size_t(f.r / 17 << 8 | f.g / 17 << 4 | f.b / 17));
    std::vector<FigureBox> columns(std::size_t(p.width / 2 + 1));
    for (int y = kBelowTheHud; y < p.height; y += 2)
        for (int x = kLeft; x < std::min(kRight, p.width); x += 2) {
            const Rgb c = p.at(x, y);
            if (c.r % 17 || c.g % 17 || c.b % 17 ||
                !theirs.test(std::size_t(c.r / 17 << 8 | c.g / 17 << 4 | c.b / 17)))
                continue;
            FigureBox& column = columns[std::size_t(x / 2)];
            ++column.count;
            column.left = column.right = x;
            column.bottom = std::max(column.bottom, y);
        }
    std::vector<FigureBox> figures;
    int lastColumn = -(1 << 20);
    for (const FigureBox& column : columns) {
        if (column.count == 0) continue;
        if (figures.empty() || column.left - lastColumn > kFigureGap) figures.push_back({});
        FigureBox& f = figures.back();
        f.count += column.count;
        f.left = std::min(f.left, column.left), f.right = std::max(f.right, column.right);
        f.bottom = std::max(f.bottom, column.bottom);
        lastColumn = column.left;
    }
    FigureBox nearest;
    for (const FigureBox& f : figures) {
        if (f.count <= kFigurePixels) continue;
        const bool better =
            nearest.count == 0 ||
            (her.count > kFigurePixels
                 ? std::abs(f.centre() - her.centre()) < std::abs(nearest.centre() - her.centre())
                 : f.count > nearest.count);
        if (better) nearest = f;
    }
    return nearest;
}

// However the fight ends, the program runs freely again after it, unless programs step beside
// it: a road that goes on after a lost fight waits for steps the program takes on its own.
bool ProgramFight::toTheResult(long stepLimit, int starts) {
    const bool won = fightToTheEnd(stepLimit, starts);
    return (beside || program_.runFreely()) && won;
}

// While she is on the field she fights (fightStep). Anything else that stays a while is a
// message or a question, and Return answers it ("Yes" starts again after a lost fight). Back on
// the field once the program has left its mode and come back to it (the stage started again) is
// a new start; the messages and questions of one start, the guide's at the stage's start among
// them, are not. After the foe is gone the result takes its time.
bool ProgramFight::fightToTheEnd(long stepLimit, int starts) {
    using namespace program_fight;
    long now = step(1);
    const long end = now + stepLimit;
    long onField = now, modeChanges = program_.progress().modeChanges;
    bool foeGone = false, fought = false;
    while (now >= 0 && now < end) {
        if (ended_) return true;
        const ProgramPicture shown = program_.picture();
        if (won(shown)) return true;
        if (lost(shown)) {
            if (--starts <= 0 || !program_.runFreely() || !goInAgain()) return false;
            now = onField = step(1);
            modeChanges = program_.progress().modeChanges;
            foeGone = false;
            continue;
        }
        const FigureBox her = fighterBox(shown, fighter_), it = foeBox(shown, her);
        seen_ = "step " + std::to_string(now) + ": her " + std::to_string(her.count) + " at " +
                std::to_string(her.centre()) + "," + std::to_string(her.bottom) + ", the foe " +
                std::to_string(it.count) + " at " + std::to_string(it.centre()) + "," +
                std::to_string(it.bottom) + ", " + std::to_string(starts) + " starts left";
        if (gaugesShown(shown) && her.count > kFigurePixels) {
            if (const long changes = program_.progress().modeChanges; changes != modeChanges) {
                modeChanges = changes;
                if (fought && --starts <= 0) return false;
            }
            fought = true;
            onField = now;
            foeGone = it.count <= kFigurePixels;
            now = fightStep(shown, her, it);
            continue;
        }
        if (now - onField > (foeGone ? 20 : 4) * kStepsPerSecond) {
            now = hold("Return", 12);
            onField = now - 3 * kStepsPerSecond;  // the next answer a second later
            continue;
        }
        now = step(24);  // a fade, a message or the clear's own show: looked at now and then
    }
    return false;
}

// One look's worth of play, in lockstep frames: she follows the area's arrow while the foe is off
// the screen; she steps to its lane (its feet's height on the screen, the lowest it reaches over
// a hop) when they are apart, walks up to it, and when it is within reach turns to it and swings
// the chain, each press soon after the last, as the chain wants. Answers the program's step count,
// -1 on a failure.
long ProgramFight::fightStep(const ProgramPicture& p, FigureBox her, FigureBox it) {
    using namespace program_fight;
    if (it.count <= kFigurePixels) {
        const char* way = arrowWay(p);
        return way ? hold(way, 36) : step(6);
    }
    if (std::abs(it.bottom - her.bottom) > kLaneSlack &&
        std::abs(it.centre() - her.centre()) < kLaneReach) {
        const long now = lookOverAHop(her, it);
        if (now < 0 || ended_ || it.count <= kFigurePixels) return now;
    }
    const int gap = it.centre() - her.centre();
    const int depth = it.bottom - her.bottom;
    const char* toward = gap > 0 ? "Right" : "Left";
    // A foe that flies stays apart from her feet in any lane: after a few changes she swings.
    if (std::abs(depth) > kLaneSlack && std::abs(gap) < kLaneReach &&
        (foes_.empty() || laneChanges_ < kLaneTries)) {
        ++laneChanges_;
        return changeLane(depth < 0 ? "Up" : "Down");
    }
    if (std::abs(gap) > 130) return hold(toward, std::min(30, std::abs(gap) * 6 / 100));
    laneChanges_ = 0;
    // She turns to the foe before each chain: against the slimes with a step toward it; against
    // the foes told by their colours with a few taps of the way to the foe, then the chain with Z
    // alone: a way held with Z starts another move, and the mage's flare then flies over a foe at
    // her side. A chain's attacks and its recovery eat the taps given meanwhile, so against those
    // foes the chain runs out before the next look, and the taps after it turn her.
    // Only the last frame is looked at, by the next look.
    const bool byColours = !foes_.empty();
    long now = byColours ? lastStep_ : hold(toward, 4, false);
    for (int tap = 0; byColours && tap < kAimTaps && now >= 0 && !ended_; ++tap) {
        now = hold(toward, 3, false);
        if (now >= 0) now = step(3, false);
    }
    for (int swing = 0; swing < kSwings && now >= 0 && !ended_; ++swing) {
        now = hold("z", 3, false);
        if (now >= 0) now = step(3, !byColours && swing + 1 == kSwings);
    }
    return byColours && now >= 0 ? step(kChainSettle) : now;
}

// A slime hops: a single look may catch its body in the air, over a lane behind the one it stands
// in. Its lane is judged by the lowest its body reaches over a whole hop, looked at every few steps
// while she stands; `her` and `it` become the last look's, the foe's bottom the lowest seen.
long ProgramFight::lookOverAHop(FigureBox& her, FigureBox& it) {
    using namespace program_fight;
    long now = lastStep_;
    int lowest = -1;
    for (int looked = 0; looked < kHopSteps && !ended_; looked += kHopLookSteps) {
        if ((now = step(kHopLookSteps)) < 0) return -1;
        const ProgramPicture p = program_.picture();
        her = fighterBox(p, fighter_), it = foeBox(p, her);
        if (it.count <= kFigurePixels) return now;
        lowest = std::max(lowest, it.bottom);
    }
    it.bottom = std::max(it.bottom, lowest);
    return now;
}

// Guard held (C), Up or Down steps to the lane behind or in front.
long ProgramFight::changeLane(const char* way) {
    if (ended_) return lastStep_;
    if (!program_.pressKeyAtNextFrame("c") || step(2, false) < 0) return -1;
    const long now = hold(way, 4, false);
    const long after = now < 0 ? -1 : step(12);
    return program_.releaseKeyAtNextFrame("c") ? after : -1;
}

// With programs beside it or a word that the fight is over, the program steps in short runs, each
// followed by the programs beside and a look at that word; once it holds, no frame more is run.
long ProgramFight::step(int frames, bool seen) {
    constexpr int kShortRun = 4;
    const bool shortRuns = beside || over;
    for (int done = 0, run = 0; done < frames && lastStep_ >= 0 && !ended_; done += run) {
        run = shortRuns ? std::min(kShortRun, frames - done) : frames - done;
        lastStep_ = seen && done + run == frames ? program_.stepFrames(run)
                                                 : program_.stepUnseenFrames(run);
        if (lastStep_ >= 0 && beside && !beside(run)) lastStep_ = -1;
        ended_ = lastStep_ >= 0 && over && over();
    }
    return lastStep_;
}

long ProgramFight::hold(const char* key, int frames, bool seen) {
    if (ended_) return lastStep_;
    if (!program_.pressKeyAtNextFrame(key)) return -1;
    const long now = step(frames, seen);
    return program_.releaseKeyAtNextFrame(key) ? now : -1;
}
