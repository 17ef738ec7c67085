#include "support/sample_cast_colours.h"

#include <algorithm>
#include <array>

#include "support/program_fight.h"
#include "tools/samplegen/character_kit.h"

namespace sample_cast_colours {
using Rgb = ProgramPicture::Rgb;

// The campaign's heroes by id, and the foes of its quests: the slimes of the first two, then the
// bandits, the soldiers, the burrow's bugs, the pass's trolls and undead, the wood's beasts and
// the crypt's dead.
using Describe = CharacterDescription (*)();
constexpr std::array<Describe, 4> kHeroes = {voskDescription, touzokuDescription, zozokoDescription,
                                             asobininDescription};
constexpr std::array kFoes = {slimeDescription,
                              touzokuzako1Description,
                              touzokuzako2Description,
                              footSoldierDescription,
                              oSoldierDescription,
                              sSoldierDescription,
                              oakDescription,
                              soldierDescription,
                              soldierZakoDescription,
                              soldierHDescription,
                              soldierBDescription,
                              ghostDescription,
                              mandoraDescription,
                              bominsectDescription,
                              koboldDescription,
                              trollDescription,
                              trollsmallDescription,
                              skeletonDescription,
                              skeleton2PDescription,
                              zombiDescription,
                              treeDescription,
                              spiderDescription,
                              vbatDescription,
                              skeletonmagicDescription,
                              skeletonmagic2PDescription};

// A description's colours in its variants (all, or only colour 0), without the clear entry; a
// hand-posed drawing brings its own first palette.
std::vector<Rgb> described(const CharacterDescription& d, bool everyVariant) {
    std::vector<std::vector<Rgba>> palettes = d.palettes;
    if (d.art) palettes.insert(palettes.begin(), d.art().palette);
    if (!everyVariant && palettes.size() > 1) palettes.resize(1);
    std::vector<Rgb> colours;
    for (const auto& palette : palettes)
        for (std::size_t i = 1; i < palette.size(); ++i)
            if (palette[i].a) colours.push_back({palette[i].r, palette[i].g, palette[i].b});
    return colours;
}

bool same(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
bool dark(Rgb c) {
    return c.r < 68 && c.g < 68 && c.b < 68;
}
// The near whites of the heroes' rings and slashes, the sparks and the snow, which the cast's
// status tints reach too.
bool white(Rgb c) {
    return c.r >= 238 && c.g >= 238 && c.b >= 238;
}
// The colours of `from` that `other` lacks.
std::vector<Rgb> without(const std::vector<Rgb>& from, const std::vector<Rgb>& other) {
    std::vector<Rgb> kept;
    for (Rgb c : from)
        if (std::none_of(other.begin(), other.end(), [&](Rgb o) { return same(c, o); }))
            kept.push_back(c);
    return kept;
}

// On the screen: every hero's colours, and every foe's but the dark and the white ones.
const std::vector<Rgb>& allHeroes() {
    static const std::vector<Rgb> colours = [] {
        std::vector<Rgb> all;
        for (Describe hero : kHeroes) {
            const std::vector<Rgb> c = fighterColoursOnScreen(described(hero(), false));
            all.insert(all.end(), c.begin(), c.end());
        }
        return all;
    }();
    return colours;
}
const std::vector<Rgb>& allFoes() {
    static const std::vector<Rgb> colours = [] {
        std::vector<Rgb> all;
        for (Describe foe : kFoes)
            for (Rgb c : fighterColoursOnScreen(described(foe(), true)))
                if (!dark(c) && !white(c)) all.push_back(c);
        return all;
    }();
    return colours;
}

}  // namespace sample_cast_colours

const std::vector<ProgramPicture::Rgb>& sampleHeroColoursOnScreen(int hero) {
    using namespace sample_cast_colours;
    static const std::array<std::vector<Rgb>, kHeroes.size()> colours = [] {
        std::array<std::vector<Rgb>, kHeroes.size()> each;
        for (std::size_t i = 0; i < kHeroes.size(); ++i)
            for (Rgb c : without(fighterColoursOnScreen(described(kHeroes[i](), false)), allFoes()))
                if (!white(c)) each[i].push_back(c);
        return each;
    }();
    static const std::vector<Rgb> none;
    return hero >= 1 && hero <= int(kHeroes.size()) ? colours[std::size_t(hero - 1)] : none;
}

const std::vector<ProgramPicture::Rgb>& sampleFoeColoursOnScreen() {
    using namespace sample_cast_colours;
    static const std::vector<Rgb> colours = without(allFoes(), allHeroes());
    return colours;
}
